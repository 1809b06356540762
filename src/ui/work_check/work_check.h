#pragma once
// The working-time check (勤務チェック): lists what the check finds in the edited week, with
// 更新, 設定... and 閉じる. It only reads the roster.

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

#include "core/check_settings.h"
#include "ui/common/context.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace hm::ui {

// The status line of the main window: "勤務チェック: 3 件の指摘" or "勤務チェック: 指摘なし".
QString check_status_text(int findings);

// The limits of the check, as one number box each in the order of the settings file.
// 決定 checks and writes check.dat, then closes; 閉じる and Esc close without writing.
class CheckSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // `saved` runs after new limits were written and taken.
    CheckSettingsDialog(Context ctx, std::function<void()> saved, QWidget* parent = nullptr);

    // Shows the limits in use.
    void load();
    // 決定.
    void decide();

private:
    Context ctx_;
    std::function<void()> saved_;
    std::array<QSpinBox*, kCheckValues> spins_{};
};

class WorkCheckWindow : public QWidget {
    Q_OBJECT
public:
    // `settings_changed` runs after the limits were changed through 設定....
    WorkCheckWindow(Context ctx, std::function<void()> settings_changed, QWidget* parent = nullptr);

    // Shows the window beside the main window with fresh findings; a settings file that could
    // not be used is told first.
    void open_from_main(const QRect& main_frame);
    // 更新: the findings of the roster as it is now.
    void refresh();
    // 設定...
    void open_settings();
    CheckSettingsDialog* settings_dialog() const { return settings_dialog_; }

    QStringList lines() const;

private:
    Context ctx_;
    std::function<void()> settings_changed_;
    QLabel* heading_ = nullptr;
    QListWidget* list_ = nullptr;
    QPointer<CheckSettingsDialog> settings_dialog_;
    bool placed_ = false;
};

}  // namespace hm::ui
