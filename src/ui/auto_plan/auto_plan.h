#pragma once
// 自動作成: the week planned from the staff's availability (kibou.dat) against the staffing
// target. The weekdays to plan, whether the lines already there stay, and a time limit are
// chosen; 作成 runs the solver on a thread of its own with its progress shown and 中止 to stop
// it. The proposal is shown before anything is stored: 適用 puts it on the roster and writes
// the roster files (one undoable step), 破棄 drops it.

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <array>
#include <atomic>
#include <functional>
#include <optional>

#include "plan/planner.h"
#include "ui/common/context.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QThread;
class QTimer;

namespace hm::ui {

inline const QString kAutoPlanStep = QStringLiteral("自動作成");

class AutoPlanWindow : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> roster_replaced;  // after 適用 put the plan on the roster
    };
    AutoPlanWindow(Context ctx, Hooks hooks, QWidget* parent = nullptr);
    ~AutoPlanWindow() override;

    void open_from(const QRect& frame);
    // 作成: checks what the plan needs, then starts the solver; false when it did not start
    // (a message said why).
    bool start();
    // 中止: the solver stops soon with the plan so far.
    void cancel();
    // 適用 and 破棄 of the proposal shown.
    void apply();
    void discard();

    bool running() const { return thread_ != nullptr; }
    bool has_proposal() const { return proposal_.has_value(); }
    const std::optional<plan::PlanResult>& proposal() const { return proposal_; }
    // The result view's text.
    QString result_text() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void finished();
    void show_progress(const plan::PlanProgress& p);
    void tick();
    void follow_state();
    // Stops a running search and waits for its thread; its result is dropped.
    void stop_and_wait();

    Context ctx_;
    Hooks hooks_;
    std::array<QCheckBox*, kDays> days_{};
    QRadioButton* keep_ = nullptr;
    QRadioButton* replace_ = nullptr;
    QSpinBox* limit_ = nullptr;
    QPushButton* plan_button_ = nullptr;
    QPushButton* cancel_button_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QLabel* progress_ = nullptr;
    QLabel* state_ = nullptr;
    QPlainTextEdit* result_ = nullptr;
    QPushButton* apply_button_ = nullptr;
    QPushButton* discard_button_ = nullptr;
    QTimer* timer_ = nullptr;
    QElapsedTimer elapsed_;
    bool placed_ = false;

    // The search: its thread, what it was started from, and what it gives back.
    QThread* thread_ = nullptr;
    std::atomic<bool> cancel_{false};
    int generation_ = 0;  // of the search last started; what an older one posts is dropped
    plan::PlanInput input_;
    plan::PlanRequest request_;
    bool no_target_ = false;
    QString limits_note_;  // why the check's default limits were used, if they were
    plan::PlanResult worker_result_;
    std::optional<plan::PlanResult> proposal_;
};

}  // namespace hm::ui
