// The menus of the main window, their shortcuts, F1 help and the 編集 items that follow the undo
// history.

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QShortcut>

#include "core/help_file.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_layout.h"

namespace hm::ui {

using namespace main_window_layout;

namespace {

// The 編集 menu.
const QString kUndo = QStringLiteral("元に戻す");
// Base captions; follow_history adds the name of the next step in brackets.
const QString kRedo = QStringLiteral("やり直し");
// Set as the tooltip of both items and of the menu's own action; the 編集 menu turns tooltips on so
// that they show.
const QString kHistoryTip = QStringLiteral(
    "時間入力（メンバー選択、手当・売上を含む）、コピー、クリア、ファイルを開く、日付設定による"
    "変更を、この実行中に限り元に戻します。"
    "メンバー登録とオプションの変更は元に戻せません。"
    "メンバー登録で勤務表のメンバー名が変わると、それより前の変更は元に戻せなくなります。");

// Keyboard shortcuts of the menu items. A shortcut acts only while its item is enabled, so each
// works from the day its command does.
struct MenuShortcut {
    const char* action;
    QKeySequence key;
};
// Applied by build_shortcuts once every named action exists. Undo and redo start disabled, so
// their keys do nothing until the history has a step.
const MenuShortcut kMenuShortcuts[] = {
    {"openFileAction", QKeySequence(Qt::CTRL | Qt::Key_O)},
    {"saveFileAction", QKeySequence(Qt::CTRL | Qt::Key_S)},
    {"printAction", QKeySequence(Qt::CTRL | Qt::Key_P)},
    {"undoAction", QKeySequence(Qt::CTRL | Qt::Key_Z)},
    {"redoAction", QKeySequence(Qt::CTRL | Qt::Key_Y)},
};

// F1 shows the help topic of the window in front, through its ヘルプ menu item. Windows without
// a row here have no help of their own.
struct WindowHelp {
    const char* window;
    const char* action;
};
// Looked up by the front window's object name. Two windows can share a topic, as the work check
// and its settings do.
const WindowHelp kWindowHelp[] = {
    {"mainWindow", "helpRosterScreenAction"},          // シフト勤務表
    {"timeEntryDialog", "helpTimeEntryScreenAction"},  // メンバー選択と時間入力
    {"memberDialog", "helpMemberScreenAction"},        // メンバー登録
    {"headCountWindow", "helpHeadCountAction"},        // 割り当て状況
    {"calendarWindow", "helpCalendarAction"},          // カレンダー
    {"weekSelectDialog", "helpWeekDatesAction"},       // 日付設定
    {"copyDialog", "helpCopyAction"},                  // コピー
    {"weekFilesDialog", "helpFilesAction"},            // ファイル操作
    {"outputWindow", "helpPrintAction"},         // 簡易印刷, クリップボードへコピー
    {"workCheckWindow", "helpWorkCheckAction"},  // 勤務チェック
    {"checkSettingsDialog", "helpWorkCheckAction"},        // 勤務チェックの設定
    {"staffingTargetDialog", "helpStaffingTargetAction"},  // 目標人数
};

}  // namespace

// Every item is stored in actions_ under its object name, and that name is how shortcuts, F1 help,
// the eventFilter and follow_history find it later.
QAction* MainWindow::add_item(QMenu* menu, const QString& name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    // Until its window exists an item stays visible but cannot be chosen.
    a->setEnabled(false);
    actions_.insert(name, a);
    return a;
}

// Menus appear in the order they are created. Most items are enabled as they are added; the help
// topics are enabled only through the topic table, and undo and redo only by follow_history.
void MainWindow::build_menus() {
    QMenuBar* bar = menuBar();
    // Gives each menu an object name so that it can be found by name.
    const auto menu = [&](const QString& name, const QString& caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(name);
        return m;
    };
    // Enables the disabled action that add_item returns, inline in the connect call.
    const auto enabled = [](QAction* a) {
        a->setEnabled(true);
        return a;
    };

    QMenu* file = menu("fileMenu", "ファイル");
    const auto file_item = [&](const QString& name, const QString& caption,
                               WeekFilesDialog::Mode mode) {
        connect(enabled(add_item(file, name, caption)), &QAction::triggered, this,
                [this, mode] { open_files(mode); });
    };
    file_item("openFileAction", "開く", WeekFilesDialog::Mode::Open);
    file_item("saveFileAction", "保存", WeekFilesDialog::Mode::Save);
    file_item("deleteFileAction", "削除", WeekFilesDialog::Mode::Delete);
    connect(enabled(add_item(file, "monthAction", "月間集計")), &QAction::triggered, this,
            &MainWindow::open_month);
    file->addSeparator();
    connect(enabled(add_item(file, "printAction", "印刷")), &QAction::triggered, this,
            [this] { print_sheet(1.0); });
    connect(enabled(add_item(file, "smallPrintAction", "小さめ印刷")), &QAction::triggered, this,
            [this] { print_sheet(0.9); });
    connect(enabled(add_item(file, "simplePrintAction", "簡易印刷")), &QAction::triggered, this,
            &MainWindow::simple_print);
    connect(enabled(add_item(file, "copyToClipboardAction", "クリップボードへコピー")),
            &QAction::triggered, this, &MainWindow::copy_to_clipboard);
    connect(enabled(add_item(file, "staffSheetAction", "個人別シフト表...")), &QAction::triggered,
            this, &MainWindow::open_staff_sheet);
    file->addSeparator();
    connect(enabled(add_item(file, "calendarExportAction", "カレンダー書出...")),
            &QAction::triggered, this, &MainWindow::open_calendar_export);
    file->addSeparator();
    connect(enabled(add_item(file, "exitAction", "終了")), &QAction::triggered, this,
            &QWidget::close);

    QMenu* copy = menu("copyMenu", "コピー");
    connect(enabled(add_item(copy, "copySlotAction", "個別コピー")), &QAction::triggered, this,
            [this] { open_copy(CopyMode::Slot); });
    connect(enabled(add_item(copy, "copyWeekdayAction", "曜日毎コピー")), &QAction::triggered, this,
            [this] { open_copy(CopyMode::Weekday); });

    QMenu* operations = menu("operationsMenu", "操作");
    connect(enabled(add_item(operations, "weekSelectAction", "日付設定")), &QAction::triggered,
            this, &MainWindow::open_week_select);
    connect(enabled(add_item(operations, "memberAction", "メンバー登録")), &QAction::triggered,
            this, &MainWindow::open_member);
    connect(enabled(add_item(operations, "headCountAction", "割り当て状況")), &QAction::triggered,
            this, &MainWindow::open_chart);
    connect(enabled(add_item(operations, "calendarAction", "カレンダー")), &QAction::triggered,
            this, &MainWindow::open_calendar);
    connect(enabled(add_item(operations, "summaryByWeekdayAction", "曜日毎集計")),
            &QAction::triggered, this, [this] { open_summary(calc::SummaryMode::Weekday); });
    connect(enabled(add_item(operations, "summaryByMemberAction", "個人毎集計")),
            &QAction::triggered, this, [this] { open_summary(calc::SummaryMode::Member); });
    connect(enabled(add_item(operations, "workCheckAction", "勤務チェック")), &QAction::triggered,
            this, &MainWindow::open_check);
    connect(enabled(add_item(operations, "availabilityAction", "希望シフト...")),
            &QAction::triggered, this, &MainWindow::open_availability);
    connect(enabled(add_item(operations, "autoPlanAction", "自動作成...")), &QAction::triggered,
            this, &MainWindow::open_auto_plan);

    // 最新情報に更新 brings Sunday back to the top.
    QMenu* view = menu("viewMenu", "表示");
    // Navigation indexes: 0 is the next day, 1 the previous day, 2 refresh, and 2 + y for weekday
    // y. So refresh and showWeekdayAction_0 both call navigate(2), and showWeekdayAction_3 calls
    // navigate(5).
    const auto view_item = [&](const QString& name, const QString& caption, int index) {
        connect(enabled(add_item(view, name, caption)), &QAction::triggered, this,
                [this, index] { navigate(index); });
    };
    view_item("refreshAction", "最新情報に更新", 2);
    view_item("nextDayAction", "翌日", 0);
    view_item("previousDayAction", "前日", 1);
    for (int y = 0; y < kDays; ++y)
        view_item(indexed("showWeekdayAction", y), weekday_name(y), y + 2);

    QMenu* clear = menu("clearMenu", "クリア");
    // Kinds other than Weekday use weekday 0.
    const auto clear_item = [&](QMenu* m, const QString& name, const QString& caption,
                                ClearKind kind, int weekday = 0) {
        connect(enabled(add_item(m, name, caption)), &QAction::triggered, this,
                [this, kind, weekday] { this->clear(kind, weekday); });
    };
    clear_item(clear, "clearAllAction", "全部クリア", ClearKind::All);
    QMenu* clear_day = clear->addMenu("曜日毎クリア");
    clear_day->setObjectName("clearWeekdayMenu");
    for (int y = 0; y < kDays; ++y)
        clear_item(clear_day, indexed("clearWeekdayAction", y), weekday_name(y), ClearKind::Weekday,
                   y);
    clear_item(clear, "clearWorkDataAction", "勤務データ全クリア", ClearKind::WorkData);
    clear_item(clear, "clearRosterAction", "シフト勤務表全クリア", ClearKind::Roster);
    clear_item(clear, "clearMemberInfoAction", "メンバー登録情報全クリア", ClearKind::MemberInfo);

    QMenu* opt = menu("optionsMenu", "オプション");
    const std::pair<const char*, const char*> options[] = {{"daySettingsAction", "一日の設定"},
                                                           {"printSettingsAction", "印刷の設定"},
                                                           {"otherSettingsAction", "その他"}};
    // Each row's index is cast to OptionsDialog::Group, so the order of these rows must match the
    // enum's order.
    for (int g = 0; g < 3; ++g) {
        connect(enabled(add_item(opt, options[g].first, options[g].second)), &QAction::triggered,
                this, [this, g] { open_options(OptionsDialog::Group(g)); });
    }

    QMenu* help = menu("helpMenu", "ヘルプ");
    QMenu* how = help->addMenu("操作方法");
    how->setObjectName("howToHelpMenu");
    struct Topic {
        const char* name;
        const char* caption;
    };
    const Topic how_topics[] = {{"helpWorkEntryAction", "勤務データ入力"},
                                {"helpWeekDatesAction", "日付設定"},
                                {"helpMembersAction", "メンバー登録"},
                                {"helpHeadCountAction", "割当状況"},
                                {"helpCalendarAction", "カレンダー"},
                                {"helpWeekdaySummaryAction", "曜日毎集計"},
                                {"helpMemberSummaryAction", "個人毎集計"},
                                {"helpFilesAction", "ファイル操作"},
                                {"helpCopyAction", "コピー"},
                                {"helpClearAction", "クリア"},
                                {"helpPrintAction", "印刷"}};
    // Topic items are added disabled; wire_topics enables them and connects them.
    for (const Topic& t : how_topics) add_item(how, t.name, QString::fromUtf8(t.caption));
    // The topic table lists the items in menu order.
    const auto wire_topics = [this] {
        // Topic number no is the row's index in kHelpTopicTable and is what open_help receives.
        // The table names items from all three submenus, so this runs only after the last of them
        // is built.
        for (int no = 0; no < kHelpTopics; ++no) {
            QAction* a = actions_.value(QString::fromUtf8(kHelpTopicTable[no].action));
            a->setEnabled(true);
            connect(a, &QAction::triggered, this, [this, no] { open_help(no); });
        }
    };
    QMenu* screens = help->addMenu("画面表示");
    screens->setObjectName("screenHelpMenu");
    const Topic screen_topics[] = {{"helpRosterScreenAction", "シフト勤務表"},
                                   {"helpTimeEntryScreenAction", "メンバー選択と時間入力"},
                                   {"helpMemberScreenAction", "メンバー登録"}};
    for (const Topic& t : screen_topics) add_item(screens, t.name, QString::fromUtf8(t.caption));
    // The features that came later, after the fourteen.
    QMenu* later = help->addMenu("追加機能");
    later->setObjectName("laterFeaturesHelpMenu");
    const Topic later_topics[] = {{"helpWorkCheckAction", "勤務チェック"},
                                  {"helpUndoAction", "元に戻す／やり直し"},
                                  {"helpStaffingTargetAction", "目標人数"}};
    for (const Topic& t : later_topics) add_item(later, t.name, QString::fromUtf8(t.caption));
    // Runs here, once the later-features items exist, because the table also names them.
    wire_topics();
    connect(enabled(add_item(help, "versionAction", "バージョン情報")), &QAction::triggered, this,
            &MainWindow::show_version);
    connect(enabled(add_item(help, "manualAction", "取扱説明書")), &QAction::triggered, this,
            &MainWindow::open_manual);

    // Last, so that the older menus keep their places.
    QMenu* edit = menu("editMenu", "編集");
    edit->setToolTipsVisible(true);
    // Left disabled here; follow_history enables each item once the history has a step in that
    // direction.
    connect(add_item(edit, "undoAction", kUndo), &QAction::triggered, this,
            [this] { take_history_step(true); });
    connect(add_item(edit, "redoAction", kRedo), &QAction::triggered, this,
            [this] { take_history_step(false); });
    for (QAction* a : edit->actions()) a->setToolTip(kHistoryTip);
    edit->menuAction()->setToolTip(kHistoryTip);
    // From now on every change to the history runs follow_history again; the direct call sets the
    // items for the history as it stands now.
    ctx_.session.history.set_on_change([this] { follow_history(); });
    follow_history();

    // Runs last because it looks up actions by name, including undo and redo.
    build_shortcuts();
}

void MainWindow::build_shortcuts() {
    for (const MenuShortcut& s : kMenuShortcuts) actions_.value(s.action)->setShortcut(s.key);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // ApplicationShortcut lets F1 fire while any window of the application is active, not only the
    // main window.
    f1->setContext(Qt::ApplicationShortcut);
    connect(f1, &QShortcut::activated, this, &MainWindow::help_for_front_window);
}

// Summaries choose their topic by mode and options by group, and other windows go through
// kWindowHelp by object name. A window found in none of these gets no help.
void MainWindow::help_for_front_window() {
    const QWidget* front = QApplication::activeWindow();
    if (!front) return;
    // Windows whose topic follows what they show.
    if (const auto* summary = qobject_cast<const SummaryWindow*>(front)) {
        // Member mode opens the member summary topic; any other mode opens the weekday summary
        // topic.
        actions_
            .value(summary->mode() == calc::SummaryMode::Member ? "helpMemberSummaryAction"
                                                                : "helpWeekdaySummaryAction")
            ->trigger();
        return;
    }
    if (const auto* options = qobject_cast<const OptionsDialog*>(front)) {
        // The print settings have their topic; the day's start and the other settings are
        // explained with the time entry and with the summaries.
        const char* topic = "helpWorkEntryAction";
        if (options->group() == OptionsDialog::Group::Print) topic = "helpPrintAction";
        if (options->group() == OptionsDialog::Group::Other) topic = "helpWeekdaySummaryAction";
        actions_.value(topic)->trigger();
        return;
    }
    for (const WindowHelp& h : kWindowHelp) {
        if (front->objectName() == QLatin1String(h.window)) {
            // A disabled item ignores the trigger.
            actions_.value(h.action)->trigger();
            return;
        }
    }
}

void MainWindow::follow_history() {
    const RosterHistory& h = ctx_.session.history;
    const auto follow = [this](const char* name, const QString& caption, const RosterStep* step) {
        QAction* a = actions_.value(name);
        // Names not yet in actions_ are skipped.
        if (!a) return;
        a->setEnabled(step != nullptr);
        // For a step named X the undo item reads 元に戻す (X); with no step it shows the bare caption
        // and is disabled.
        a->setText(step ? QStringLiteral("%1 (%2)").arg(caption, step->name) : caption);
    };
    follow("undoAction", kUndo, h.undo_step());
    follow("redoAction", kRedo, h.redo_step());
}

}  // namespace hm::ui
