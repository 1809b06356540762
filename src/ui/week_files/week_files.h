#pragma once
// The file dialog: opening, saving and deleting saved week files, and exporting the summary
// window's details as text or CSV, with a drive list, a folder list and a file list to browse
// with. One modeless instance; the file menu or the summary window sets its mode.

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "calc/summary.h"
#include "io/drives.h"
#include "io/export.h"
#include "io/saved_week.h"
#include "ui/common/context.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace hm::ui {

class WeekFilesDialog : public QDialog {
    Q_OBJECT
public:
    // What the dialog is set up for; the file menu's three items and the summary's ﾌｧｲﾙ.
    enum class Mode { Open = 0, Save = 1, Delete = 2, Export = 3 };

    using DriveSource = std::function<std::vector<io::Drive>()>;

    // `week_opened` brings the main window back to Sunday, Monday and Tuesday of the opened week
    // with its hour labels rebuilt. `drives` lists the drives (the mounted volumes when empty).
    WeekFilesDialog(Context ctx, std::function<void()> week_opened, DriveSource drives = {},
                    QWidget* parent = nullptr);

    // What the file menu's 開く, 保存 and 削除 do: open mode asks first; then the files folder
    // is made when it is missing, the dialog is set up for the mode at the files folder and
    // shown.
    void start(Mode mode);

    // What the summary window's ﾌｧｲﾙ does after closing the windows it closes: the files folder
    // is made when it is missing, the dialog is set up for exporting the details of a summary
    // in `summary` mode at the files folder, with the text format chosen, and shown.
    // `details` gives the summary window's detail list as it is when 保存 is pressed.
    void start_export(calc::SummaryMode summary, std::function<QStringList()> details);

    Mode mode() const { return mode_; }
    // The folder the folder list shows.
    const QString& folder() const { return folder_; }

private:
    void build();
    bool ensure_files_folder();
    void fill_drives();
    void drive_chosen(int index);
    void set_folder(const QString& path);
    void fill_folders();
    void refresh_files();
    QByteArray native_path_of(const QListWidgetItem* item) const;
    void show_open_hint();
    void file_chosen(QListWidgetItem* item);

    std::optional<io::WeekCheck> check();
    void open_week();
    void save();
    void remove();
    void export_details();
    void format_chosen(io::ExportFormat format);
    void setup_common(Mode mode);

    void caution(const QString& text, bool warning_icon = true);
    bool ask(const QString& text, bool warning_icon = true);
    void confirm(const QString& text);
    QWidget* box_parent();

    Context ctx_;
    std::function<void()> week_opened_;
    DriveSource drive_source_;
    std::vector<io::Drive> drives_;
    Mode mode_ = Mode::Open;
    QStringList pattern_;  // of the file list
    calc::SummaryMode summary_ = calc::SummaryMode::Weekday;
    std::function<QStringList()> details_;
    QString folder_;
    QListWidgetItem* just_chosen_ = nullptr;  // chosen in the event being handled
    bool press_changed_ = false;              // the last press chose its entry
    // The path the delete mode put into the name box for the entry chosen, and that file's real
    // path.
    struct Chosen {
        QString shown;
        QByteArray native;
    } chosen_;

    QComboBox* drive_list_ = nullptr;
    QListWidget* folder_list_ = nullptr;
    QListWidget* file_list_ = nullptr;
    // The content check's result in open mode, the file name to save or export, the path to
    // delete; the label above it says which.
    QLineEdit* name_edit_ = nullptr;
    QLabel* name_label_ = nullptr;
    // 内容確認, 保存 or 削除 by mode.
    QPushButton* action_button_ = nullptr;
    QPushButton* open_button_ = nullptr;
    QPushButton* close_button_ = nullptr;
    QRadioButton* text_format_option_ = nullptr;
    QRadioButton* csv_format_option_ = nullptr;
};

}  // namespace hm::ui
