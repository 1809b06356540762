#pragma once
// カレンダー書出: the week's shifts as iCalendar files for the staff's phones. The members to
// export (all by default) and one file per member or one for all are chosen; 書出... asks for
// a folder, writes the files there all or none and says where they went.

#include <QDialog>
#include <functional>

#include "ui/common/context.h"

class QListWidget;
class QRadioButton;

namespace hm::ui {

inline const QString kCalendarExportCaption = QStringLiteral("カレンダー書出");
inline const QString kCalendarNoMembers = QStringLiteral("書き出すメンバーを選んで下さい。");
// %1 the number of files, %2 the folder, %3 their names one a line.
inline const QString kCalendarWritten =
    QStringLiteral("カレンダーファイルを %1 個書き出しました。\n%2\n\n%3");
// Files in the folder that this program did not write; %1 their names one a line.
inline const QString kCalendarReplaceOthers = QStringLiteral(
    "次のファイルはこのプログラムが書き出したものではありません。"
    "置き換えてよろしいですか？\n%1");

class CalendarExportDialog : public QDialog {
    Q_OBJECT
public:
    explicit CalendarExportDialog(Context ctx, QWidget* parent = nullptr);

    // Lists the registered members, all chosen, and shows the dialog.
    void open_on_week();
    // 書出...
    void export_files();
    // Where export_files() asks for the folder; tests answer it.
    void set_folder_chooser(std::function<QString(QWidget*, const QString&)> choose) {
        choose_folder_ = std::move(choose);
    }

    QStringList members() const;         // as listed
    QStringList chosen_members() const;  // those ticked
    void set_chosen(const QStringList& names);
    bool one_per_member() const;

private:
    Context ctx_;
    std::function<QString(QWidget*, const QString&)> choose_folder_;
    QString last_folder_;
    QListWidget* list_ = nullptr;
    QRadioButton* per_member_ = nullptr;
    QRadioButton* one_file_ = nullptr;
};

}  // namespace hm::ui
