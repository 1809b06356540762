#pragma once
// The working-time check (勤務チェック): lists what the check finds in the edited week, with
// 更新, 設定... and 閉じる. A finding leads to its line on the roster (double-click or Return);
// the list is printed through the preview or saved as CSV. The roster changes only through
// 名前を入れる, which fills the name into a nameless night's line as an undoable edit.

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

#include "calc/work_rules.h"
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

inline const QString kFillNameStep = QStringLiteral("名前の記入");
inline const QString kCsvSaved = QStringLiteral("CSVファイルに保存しました。\n%1");

class WorkCheckWindow : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> settings_changed;   // after 設定... changed the limits
        std::function<void(int slot)> show_line;  // a finding's roster line, to be shown
        std::function<void()> roster_edited;      // after 名前を入れる changed the roster
    };
    WorkCheckWindow(Context ctx, Hooks hooks, QWidget* parent = nullptr);

    // Shows the window beside the main window with fresh findings; a settings file that could
    // not be used is told first.
    void open_from_main(const QRect& main_frame);
    // 更新: the findings of the roster as it is now.
    void refresh();
    // 設定...
    void open_settings();
    CheckSettingsDialog* settings_dialog() const { return settings_dialog_; }
    // The line of the finding in row `row` of the list, as a double-click shows it.
    void show_finding(int row);
    // 名前を入れる: the selected nameless night's line gets its person's name.
    void fill_name();
    // 印刷: the findings through the preview.
    void print();
    // CSV保存: the findings as CSV, to a file the user chooses.
    void save_csv();
    // Where save_csv() asks for the file; tests answer it.
    void set_save_path_chooser(std::function<QString(QWidget*, const QString&)> choose) {
        choose_path_ = std::move(choose);
    }

    QStringList lines() const;
    const std::vector<calc::Finding>& findings() const { return found_; }

private:
    void follow_selection();

    Context ctx_;
    Hooks hooks_;
    std::vector<calc::Finding> found_;
    std::function<QString(QWidget*, const QString&)> choose_path_;
    QLabel* heading_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* fill_button_ = nullptr;
    QPointer<CheckSettingsDialog> settings_dialog_;
    bool placed_ = false;
};

}  // namespace hm::ui
