/*
 * Runs the automatic weekly planner from a window of weekday boxes, a keep or replace choice and a
 * time limit, and shows its proposal before anything is stored. start checks the availability and
 * target files and fills input_ and request_ from the session. It then runs plan::plan_week on a
 * QThread: progress comes back to the window through queued calls, and a 100 ms timer moves the
 * time bar. finished turns the thread's result into proposal_ and a text report. apply checks that
 * the session still matches input_, puts the proposal on the roster, writes the files and records
 * one undo step. follow_state enables the controls from two facts, whether a thread is running and
 * whether a proposal exists.
 */
#include "ui/auto_plan/auto_plan.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/availability.h"
#include "core/check_settings.h"
#include "core/roster_history.h"
#include "core/staff_target.h"
#include "ui/common/fonts.h"
#include "ui/common/keys.h"

namespace hm::ui {

namespace {

const QString kCaption = QStringLiteral("自動作成");

const QString kNoDays = QStringLiteral("作成する曜日を選んで下さい。");
const QString kNoWishes = QStringLiteral(
    "希望シフト（%1）がありません。操作 > 希望シフト... で入れてから作成して下さい。");
const QString kTargetDamaged = QStringLiteral(
    "目標人数のファイル「%1」が読めないため、作成できません。"
    "割当状況 > 目標人数 で入れ直して下さい。");
// Shown by apply when the session no longer matches the snapshot the search started from; the
// proposal is dropped before this appears.
const QString kStale = QStringLiteral(
    "この案を作った後に、勤務表・メンバー・一日の設定のどれかが変わりました。"
    "案は破棄しました。もう一度 作成 して下さい。");

const QString kSearching = QStringLiteral("案を探しています…");
// Filled by show_progress: the shortfall, the cost, and the gap as a percentage with two decimals,
// so a gap of 0.0123 shows as 1.23.
const QString kProgress =
    QStringLiteral("いまの案: 不足 %1 (15分×人)　人件費 %2円　最適性の差 %3%");
const QString kStateIdle = QStringLiteral("曜日と制限時間を選んで 作成 を押して下さい。");
const QString kStateRunning = QStringLiteral("作成中です。中止 でそれまでの案になります。");
const QString kStateDone =
    QStringLiteral("案ができました。内容を確かめて 適用 か 破棄 を押して下さい。");
const QString kStateStopped =
    QStringLiteral("中止しました。それまでの案です。内容を確かめて 適用 か 破棄 を押して下さい。");
const QString kStateNone = QStringLiteral("案はできませんでした。");
const QString kStateApplied =
    QStringLiteral("適用しました。編集 > 元に戻す（自動作成） で元に戻せます。");
const QString kStateDiscarded = QStringLiteral("案を破棄しました。勤務表は変わっていません。");

// Geometry in twips.
constexpr int kWidth = 9600;
constexpr int kRowHeight = 330;
constexpr int kCaptionX = 120;
constexpr int kCaptionW = 1440;
constexpr int kFieldX = 1620;
constexpr int kDaysY = 150;
constexpr int kDayStep = 660;
constexpr int kDayW = 600;
constexpr int kLinesY = 570;
constexpr QRect kKeep{kFieldX, kLinesY, 1200, kRowHeight};
constexpr QRect kReplace{kFieldX + 1320, kLinesY, 1800, kRowHeight};
constexpr int kLimitY = 990;
constexpr QRect kLimit{kFieldX, kLimitY, 960, kRowHeight};
constexpr QRect kLimitUnit{kFieldX + 1080, kLimitY, 2400, kRowHeight};
constexpr QSize kButtonSize{1440, 420};
// 9600 − 120 − 1440 = 8040, so 作成 and 中止 sit flush right with a 120-twip margin.
constexpr int kRightButtonX = kWidth - 120 - kButtonSize.width();
constexpr QRect kPlan{kRightButtonX, 120, kButtonSize.width(), kButtonSize.height()};
constexpr QRect kCancel{kRightButtonX, 660, kButtonSize.width(), kButtonSize.height()};
constexpr QRect kBar{120, 1470, kWidth - 240, kRowHeight};
constexpr QRect kProgressAt{120, 1860, kWidth - 240, 300};
constexpr QRect kStateAt{120, 2220, kWidth - 240, 300};
constexpr QRect kResultAt{120, 2580, kWidth - 240, 5340};
// 2580 + 5340 + 150 = 8070, the top of the bottom button row.
constexpr int kBottomY = kResultAt.y() + kResultAt.height() + 150;
// 適用 starts at 9600 − 4320 − 360 = 4920 and ends at 6360. 破棄 starts at 6480 and 閉じる at 8040, so
// the buttons sit 120 twips apart.
constexpr QRect kApply{kWidth - 3 * kButtonSize.width() - 360, kBottomY, kButtonSize.width(),
                       kButtonSize.height()};
constexpr QRect kDiscard{kWidth - 2 * kButtonSize.width() - 240, kBottomY, kButtonSize.width(),
                         kButtonSize.height()};
constexpr QRect kClose{kWidth - kButtonSize.width() - 120, kBottomY, kButtonSize.width(),
                       kButtonSize.height()};
// 8070 + 420 + 150 = 8640 twips of window height.
constexpr int kHeight = kBottomY + kButtonSize.height() + 150;
constexpr QPoint kFromFrame{900, 1200};

// The bar counts tenths of a second, so this interval and bar_->setRange(0, limit × 10) must
// agree.
constexpr int kTickMs = 100;

QLabel* label(QWidget* parent, const QString& text, const QRect& twips) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(px(twips));
    return l;
}

// For example, 135 minutes gives "2時間15分"; the minutes are padded to two digits, so 60 gives
// "1時間00分".
QString hours_text(int minutes) {
    return QStringLiteral("%1時間%2分").arg(minutes / 60).arg(minutes % 60, 2, 10, QChar('0'));
}

// The clock hour of a quarter hour of the working day: past midnight it is the next morning's.
QString hour_text(int clock_hour) {
    // For example, 9 gives "09時台" and 25 gives "翌01時台".
    const QString h = QStringLiteral("%1時台").arg(clock_hour % 24, 2, 10, QChar('0'));
    return clock_hour >= 24 ? QStringLiteral("翌") + h : h;
}

// What the proposal would do, for the result view: the lines it writes, where the target is
// not met, what it costs, and each member's hours against their wishes.
QStringList report(const plan::PlanResult& r, const Options& options, bool no_target,
                   const QString& limits_note) {
    // The notes at the top depend on the result: a cancelled search, a non-optimal result, no
    // target, and a note from the check file when it is set.
    QStringList out;
    if (r.cancelled) {
        out << QStringLiteral("中止したため、それまでに見つかった案です。");
    } else if (!r.optimal) {
        out << QStringLiteral("制限時間までに見つかった一番良い案です（最適とは限りません）。");
    }
    if (no_target) {
        out << QStringLiteral(
            "目標人数がないため、足りない人数は数えずに、人件費の最も少ない案です"
            "（目標人数は 割当状況 > 目標人数 で入れられます）。");
    }
    if (!limits_note.isEmpty()) out << limits_note;
    out << QStringLiteral("適用するまで勤務表には入りません。") << QString();

    QStringList lines = plan::plan_lines(r, options);
    // The last three lines of plan_lines are held back as totals and printed after the shortfall
    // section, not among the lines to write.
    const QStringList totals = lines.mid(lines.size() - 3);
    lines = lines.mid(0, lines.size() - 3);
    out << QStringLiteral("■ 書き込む行（%1 行）").arg(lines.size());
    if (lines.isEmpty()) out << QStringLiteral("書き込む行はありません。");
    out << lines << QString();

    if (!no_target) {
        out << QStringLiteral("■ 目標人数に足りない時間（15分×人）");
        // Turns the start of the day from hours to minutes, so 8.5 gives 510.
        const int day_start = int(std::lround(double(options.day_start) * 60));
        for (int d = 0; d < kDays; ++d) {
            // Summed per clock hour, in the order of the working day.
            std::vector<std::pair<int, long long>> by_hour;
            for (int q = 0; q < calc::kSteps; ++q) {
                // With a start of 510 minutes, quarter 2 is at 540 minutes, which is hour 9.
                // Quarters past midnight give 24 or more, which hour_text marks as 翌.
                const int hour = (day_start + 15 * q) / 60;
                // The quarters rise steadily, so each hour opens one bucket only, and the buckets
                // come out in working-day order.
                if (by_hour.empty() || by_hour.back().first != hour) by_hour.push_back({hour, 0});
                by_hour.back().second += r.short_by_step[d][q];
            }
            for (const auto& [hour, shortfall] : by_hour) {
                // Hours with no shortfall are left out of the list.
                if (shortfall > 0) {
                    out << QStringLiteral("%1 %2: %3")
                               .arg(weekday_letter(d), hour_text(hour))
                               .arg(shortfall);
                }
            }
        }
        if (r.shortfall == 0) out << QStringLiteral("目標人数をすべて満たしています。");
        out << QString();
    }
    out << totals << QString();

    out << QStringLiteral("■ メンバーの時間（希望）");
    for (const plan::MemberHours& h : r.hours) {
        QString line = QStringLiteral("%1: %2（希望 %3～%4時間）")
                           .arg(h.name, hours_text(h.minutes))
                           .arg(h.least_hours)
                           .arg(h.most_hours);
        // The wished hours are turned into minutes to compare, so a least of 4.5 hours is 270
        // minutes.
        if (h.minutes < std::lround(h.least_hours * 60)) line += QStringLiteral(" 最少時間に不足");
        if (h.minutes > std::lround(h.most_hours * 60)) line += QStringLiteral(" 最多時間を超過");
        out << line;
    }
    return out;
}

}  // namespace

// Every weekday starts checked, 残す is chosen, and the limit is 10 seconds within 1–600. The
// follow_state call at the end puts the controls into the idle state.
AutoPlanWindow::AutoPlanWindow(Context ctx, Hooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(ctx), hooks_(std::move(hooks)) {
    setObjectName("autoPlanWindow");
    setWindowTitle(kCaption);
    setFont(make_font(kPGothic, 9.75));
    setFixedSize(px(kWidth), px(kHeight));

    label(this, QStringLiteral("作成する曜日"), {kCaptionX, kDaysY, kCaptionW, kRowHeight});
    for (int d = 0; d < kDays; ++d) {
        days_[d] = new QCheckBox(weekday_letter(d), this);
        days_[d]->setObjectName(QStringLiteral("weekdayBox_%1").arg(d));
        days_[d]->setChecked(true);
        days_[d]->setGeometry(px({kFieldX + d * kDayStep, kDaysY, kDayW, kRowHeight}));
    }
    label(this, QStringLiteral("既にある行"), {kCaptionX, kLinesY, kCaptionW, kRowHeight});
    keep_ = new QRadioButton(QStringLiteral("残す"), this);
    keep_->setObjectName("keepLinesButton");
    keep_->setGeometry(px(kKeep));
    keep_->setChecked(true);
    replace_ = new QRadioButton(QStringLiteral("置き換える"), this);
    replace_->setObjectName("replaceLinesButton");
    replace_->setGeometry(px(kReplace));
    // The group makes 残す and 置き換える exclusive; only replace_ is read when a search starts.
    auto* lines = new QButtonGroup(this);
    lines->addButton(keep_);
    lines->addButton(replace_);
    label(this, QStringLiteral("制限時間"), {kCaptionX, kLimitY, kCaptionW, kRowHeight});
    limit_ = new QSpinBox(this);
    limit_->setObjectName("timeLimitBox");
    limit_->setRange(1, 600);
    limit_->setValue(10);
    limit_->setGeometry(px(kLimit));
    label(this, QStringLiteral("秒（1～600）"), kLimitUnit);

    const auto button = [this](const char* name, const QString& caption, const QRect& r) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(px(r));
        // The buttons are not auto-default, so gaining focus does not make one of them the default
        // button.
        b->setAutoDefault(false);
        return b;
    };
    plan_button_ = button("planButton", QStringLiteral("作成"), kPlan);
    connect(plan_button_, &QPushButton::clicked, this, &AutoPlanWindow::start);
    cancel_button_ = button("cancelButton", QStringLiteral("中止"), kCancel);
    connect(cancel_button_, &QPushButton::clicked, this, &AutoPlanWindow::cancel);

    bar_ = new QProgressBar(this);
    bar_->setObjectName("progressBar");
    bar_->setGeometry(px(kBar));
    bar_->setTextVisible(true);
    progress_ = label(this, QString(), kProgressAt);
    progress_->setObjectName("progressLabel");
    state_ = label(this, kStateIdle, kStateAt);
    state_->setObjectName("stateLabel");

    result_ = new QPlainTextEdit(this);
    result_->setObjectName("resultView");
    result_->setReadOnly(true);
    result_->setFont(make_font(kGothic, 9.75));
    result_->setLineWrapMode(QPlainTextEdit::NoWrap);
    result_->setGeometry(px(kResultAt));

    apply_button_ = button("applyButton", QStringLiteral("適用"), kApply);
    connect(apply_button_, &QPushButton::clicked, this, &AutoPlanWindow::apply);
    discard_button_ = button("discardButton", QStringLiteral("破棄"), kDiscard);
    connect(discard_button_, &QPushButton::clicked, this, &AutoPlanWindow::discard);
    connect(button("closeButton", QStringLiteral("閉じる"), kClose), &QPushButton::clicked, this,
            &QWidget::close);

    // The timer runs only while a search runs; start starts it, and finished and stop_and_wait
    // stop it.
    timer_ = new QTimer(this);
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, &AutoPlanWindow::tick);
    close_on_escape(this);
    follow_state();
}

// The thread's lambda writes worker_result_ on this object, so the thread must end before the
// object is destroyed.
AutoPlanWindow::~AutoPlanWindow() { stop_and_wait(); }

void AutoPlanWindow::open_from(const QRect& frame) {
    // The window is placed only on its first opening; after that it reopens where it was left.
    if (!placed_) {
        QPoint at = frame.topLeft() + QPoint(px(kFromFrame.x()), px(kFromFrame.y()));
        // All of it on the screen.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect room = screen->availableGeometry();
            // The std::max keeps the upper bound of std::clamp at or above the lower one when the
            // window is wider than the screen; in that case it is pinned to the left edge.
            at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
            at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - height())));
        }
        move(at);
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

bool AutoPlanWindow::start() {
    // A second 作成 while a search runs does nothing and returns false.
    if (running()) return false;
    plan::PlanRequest request;
    bool any = false;
    for (int d = 0; d < kDays; ++d) {
        request.days[d] = days_[d]->isChecked();
        any = any || request.days[d];
    }
    if (!any) {
        ctx_.boxes.warning(this, kNoDays);
        return false;
    }
    request.replace = replace_->isChecked();
    request.time_limit_s = limit_->value();

    const Session& s = ctx_.session;
    const QString wish_path = s.folder.data_file(kAvailabilityFileName);
    const AvailabilityRead wishes = load_availability(wish_path);
    // A damaged availability file stops the start. Otherwise an empty member list stops it too,
    // with the kNoWishes message.
    if (wishes.status == AvailabilityRead::Status::Damaged) {
        ctx_.boxes.warning(this, availability_message(QDir::toNativeSeparators(wish_path), wishes));
        return false;
    }
    if (wishes.members.empty()) {
        ctx_.boxes.warning(this, kNoWishes.arg(QDir::toNativeSeparators(wish_path)));
        return false;
    }
    const QString target_path = s.folder.data_file(kTargetFileName);
    const LoadedTarget target = load_target(target_path);
    // Only a damaged target file stops the start. An empty target is allowed: no_target_ is set
    // and the report says the shortfall was not counted.
    if (target.status == TargetRead::Damaged) {
        ctx_.boxes.warning(this, kTargetDamaged.arg(QDir::toNativeSeparators(target_path)));
        return false;
    }

    // A proposal still shown is replaced by the new one.
    proposal_.reset();
    // The thread reads only input_ and request_. apply compares input_ with the session to tell
    // whether the proposal is stale.
    input_ = {s.roster, s.members, s.options, s.check.settings, target.target, wishes.members};
    request_ = request;
    no_target_ = target.target.empty();
    limits_note_ = check_file_message(s.check.state, check_file_path(s.folder));
    cancel_ = false;
    result_->clear();
    progress_->setText(kSearching);
    state_->setText(kStateRunning);

    // Each start takes a new number. The progress and finished callbacks below act only while it
    // is still the latest, and stop_and_wait raises it to silence them.
    const int generation = ++generation_;
    // Called from the solver thread. A first report or a new best is always posted. Otherwise a
    // report is posted only when the bound moved and at least 200 ms have passed since the last
    // post. For example, a bound change 50 ms after a post is dropped.
    const auto post = [this, generation, last = std::optional<plan::PlanProgress>(),
                       posted = QElapsedTimer()](const plan::PlanProgress& p) mutable {
        // Every better plan is shown; a moving bound alone at most a few times a second.
        const bool better = !last || p.best != last->best;
        if (!better && (p.bound == last->bound || (posted.isValid() && posted.elapsed() < 200)))
            return;
        last = p;
        posted.start();
        // A queued call to this object, so show_progress runs on the GUI thread and not on the
        // solver thread.
        QMetaObject::invokeMethod(
            this,
            [this, generation, p] {
                if (generation == generation_) show_progress(p);
            },
            Qt::QueuedConnection);
    };
    // The result is stored here and read by finished only after thread_->wait(), so the two
    // threads never use it at the same time.
    thread_ = QThread::create([this, post]() mutable {
        worker_result_ = plan::plan_week(input_, request_, &cancel_, post);
    });
    // With this as the context object, the handler runs on the GUI thread after the worker emits
    // finished.
    connect(thread_, &QThread::finished, this, [this, generation] {
        if (generation == generation_) finished();
    });
    // A limit of 10 seconds gives a range of 0 to 100 tenths.
    bar_->setRange(0, limit_->value() * 10);
    bar_->setValue(0);
    elapsed_.start();
    // One tick before the timer starts shows "0.0 / N 秒" at once.
    tick();
    timer_->start();
    thread_->start();
    follow_state();
    return true;
}

// This only raises the flag that plan_week is given; the thread keeps running until plan_week
// returns, and then finished shows the plan so far.
void AutoPlanWindow::cancel() {
    if (running()) cancel_ = true;
}

void AutoPlanWindow::stop_and_wait() {
    if (!thread_) return;
    cancel_ = true;
    // Raising the number makes the queued finished handler and any queued progress do nothing. The
    // wait then blocks until the solver returns.
    ++generation_;  // whatever it still posts is dropped
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    timer_->stop();
}

void AutoPlanWindow::finished() {
    // The finished signal comes from the thread itself, so waiting ensures it has fully ended
    // before it is deleted.
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    timer_->stop();
    // A last tick shows the real elapsed time when the search ends.
    tick();
    plan::PlanResult r = std::move(worker_result_);
    worker_result_ = {};
    if (!r.ok) {
        state_->setText(kStateNone);
        result_->setPlainText(QStringLiteral("案はできませんでした: %1").arg(r.error));
    } else {
        result_->setPlainText(report(r, input_.options, no_target_, limits_note_).join('\n'));
        state_->setText(r.cancelled ? kStateStopped : kStateDone);
        // A cancelled search that still returned ok becomes a proposal too, with the kStateStopped
        // text.
        proposal_ = std::move(r);
    }
    follow_state();
}

void AutoPlanWindow::show_progress(const plan::PlanProgress& p) {
    // Progress that arrives after the search has ended is ignored.
    if (!running()) return;
    progress_->setText(kProgress.arg(p.shortfall()).arg(p.cost()).arg(p.gap() * 100, 0, 'f', 2));
}

void AutoPlanWindow::tick() {
    // Clamped to the bar's maximum, so a solver that runs past the limit shows a full bar, not
    // more.
    const int tenths = std::min(int(elapsed_.elapsed() / 100), bar_->maximum());
    bar_->setValue(tenths);
    bar_->setFormat(
        QStringLiteral("%1 / %2 秒").arg(tenths / 10.0, 0, 'f', 1).arg(limit_->value()));
}

// While a search runs, only 中止 is enabled. 適用 and 破棄 also need a proposal.
void AutoPlanWindow::follow_state() {
    const bool busy = running();
    for (QCheckBox* b : days_) b->setEnabled(!busy);
    keep_->setEnabled(!busy);
    replace_->setEnabled(!busy);
    limit_->setEnabled(!busy);
    plan_button_->setEnabled(!busy);
    cancel_button_->setEnabled(busy);
    apply_button_->setEnabled(!busy && proposal_.has_value());
    discard_button_->setEnabled(!busy && proposal_.has_value());
}

void AutoPlanWindow::apply() {
    if (running() || !proposal_) return;
    Session& s = ctx_.session;
    const WeekRoster& from = input_.roster;
    // The plan was made on the roster, members and day of its start; it is no plan for others.
    if (!same_tables(from, s.roster) || from.sun_day != s.roster.sun_day ||
        input_.members.count != s.members.count || input_.members.names != s.members.names ||
        input_.options.day_start != s.options.day_start ||
        input_.options.time_unit != s.options.time_unit) {
        proposal_.reset();
        result_->clear();
        state_->setText(kStateDiscarded);
        follow_state();
        ctx_.boxes.warning(this, kStale);
        return;
    }
    // The roster from before is kept both to undo a failed write and as the undo step's earlier
    // state.
    const WeekRoster before = s.roster;
    s.roster = proposal_->roster;
    // When the write fails, the roster goes back to what it was and the proposal stays, so 適用 can
    // be tried again.
    if (!ctx_.store_all(this, plan::kPlanFiles)) {
        s.roster = before;
        return;
    }
    // Recorded only after a successful write, as one undoable 自動作成 step.
    s.history.record(kAutoPlanStep, before, s.roster, plan::kPlanFiles);
    proposal_.reset();
    state_->setText(kStateApplied);
    follow_state();
    // The owner is told the roster was replaced so it can redraw.
    if (hooks_.roster_replaced) hooks_.roster_replaced();
}

void AutoPlanWindow::discard() {
    if (running() || !proposal_) return;
    proposal_.reset();
    result_->clear();
    state_->setText(kStateDiscarded);
    follow_state();
}

QString AutoPlanWindow::result_text() const { return result_->toPlainText(); }

void AutoPlanWindow::closeEvent(QCloseEvent* event) {
    // Closing drops a running search and a proposal not applied; nothing is written.
    stop_and_wait();
    // An unapplied proposal is dropped on close, and the labels go back to idle, so reopening
    // starts fresh.
    if (proposal_) {
        proposal_.reset();
        result_->clear();
    }
    state_->setText(kStateIdle);
    progress_->clear();
    follow_state();
    event->accept();
}

}  // namespace hm::ui
