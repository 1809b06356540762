#pragma once
// The file dialog: opening, saving and deleting saved week files, with a drive list, a folder
// list and a file list to browse with. One modeless instance; the file menu sets its mode.

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

#include "io/drives.h"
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

class Files : public QDialog {
    Q_OBJECT
public:
    // op_cl. The summary export (3) shares the dialog.
    enum class Mode { Open = 0, Save = 1, Delete = 2 };

    using DriveSource = std::function<std::vector<io::Drive>()>;

    // `week_opened` brings the main window back to Sunday, Monday and Tuesday of the opened week
    // with its hour labels rebuilt. `drives` lists the drives (the mounted volumes when empty).
    Files(Context ctx, std::function<void()> week_opened, DriveSource drives = {},
          QWidget* parent = nullptr);

    // What the file menu's 開く, 保存 and 削除 do: open mode asks first; then the files folder
    // is made when it is missing, the dialog is set up for the mode at the files folder and
    // shown.
    void start(Mode mode);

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
    void show_open_hint();
    void file_chosen(QListWidgetItem* item);

    std::optional<io::WeekCheck> check();
    void open_week();
    void save();
    void remove();

    void caution(const QString& text, bool warning_icon = true);
    bool ask(const QString& text, bool warning_icon = true);
    void confirm(const QString& text);
    QWidget* box_parent();

    Context ctx_;
    std::function<void()> week_opened_;
    DriveSource drive_source_;
    std::vector<io::Drive> drives_;
    Mode mode_ = Mode::Open;
    QString folder_;
    QListWidgetItem* just_chosen_ = nullptr;  // chosen in the event being handled
    bool press_changed_ = false;              // the last press chose its entry

    QComboBox* drive1_ = nullptr;
    QListWidget* dir1_ = nullptr;
    QListWidget* file1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLabel* label_text_ = nullptr;  // Label1(3)
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QRadioButton* option_text_ = nullptr;
    QRadioButton* option_csv_ = nullptr;
};

}  // namespace hm::ui
