/*
 * Non-modal dialog that lists drives, a chain of folders and the matching files, and runs one of
 * four modes (open, save, delete, export) through a single action button. start or start_export
 * sets the mode; setup_common then fills the drive list and calls set_folder, which rebuilds the
 * folder and file lists. Choosing a file calls file_chosen, which fills the name field according
 * to the mode. The action button then checks, saves, removes or exports. Saves and exports that
 * replace an existing file write a backup copy and the new file together through
 * text::write_files. Message boxes go through ctx_.boxes and are parented to the dialog only while
 * it is visible.
 */
#include "ui/week_files/week_files.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

#include "core/data_files.h"
#include "io/folder_listing.h"
#include "text/text_file.h"
#include "ui/common/fonts.h"
#include "ui/common/titles.h"

namespace hm::ui {

namespace {

const QString kCaption = QStringLiteral("ファイル操作");
const QString kInitialText = QStringLiteral("内容確認ボタンをクリックして下さい。");
const QString kOpenWarning = QStringLiteral(
    "ファイルを開くと最新のデータが、ファイルで読み込んだデータに変わります。大丈夫ですか？");
const QString kSaveHint = QStringLiteral(
    "最新のデータを保存しておきたいときは、「ファイル→保存」によりファイルを保存して下さい。");
const QString kChooseFile =
    QStringLiteral("ファイルを選んで、内容確認ボタンをクリックして下さい。");
const QString kNoDataFiles = QStringLiteral("有効なデータファイルはありません。");
const QString kDriveNotReady = QStringLiteral("ドライブの準備が出来ていません。");
const QString kOpenQuestion =
    QStringLiteral("最新のデータがファイルから読み込んだデータに書き替わります。大丈夫ですね。");
const QString kExists = QStringLiteral("すでに同じファイル名が存在します。上書きしますか？");
const QString kSaved = QStringLiteral("ファイルに保存しました。");
const QString kNotOurs =
    QStringLiteral("このプログラム用のファイルではないと思われます。削除してもいいですか？");
const QString kSelectToDelete =
    QStringLiteral("ファイルリストから削除するファイルを選んで下さい。");
const QString kNotFound = QStringLiteral("ファイルが見つかりません。");
const QString kReallyDelete = QStringLiteral("本当に削除して大丈夫ですか？");
// Failures of the file system; %1 is a path.
const QString kFolderNotCreated = QStringLiteral("フォルダ「%1」を作成できませんでした。");
const QString kBackupFailed =
    QStringLiteral("バックアップファイル「%1」を作れませんでした。ファイルは保存していません。");
const QString kDeleteFailed = QStringLiteral("ファイル「%1」を削除できませんでした。");

// Used by open, save and delete; only export switches to the other patterns.
const QStringList kWeekPattern = {"*.dat", "*.bak"};
// The export mode lists the week files and CSV files at first, and after an export the
// text and CSV files.
const QStringList kExportPattern = {"*.dat", "*.csv", "*.bak"};
const QStringList kExportedPattern = {"*.txt", "*.csv", "*.bak"};

// Geometry in twips.
constexpr int kWidth = 7815;
constexpr int kHeight = 3345;
constexpr int kLeftX = 120;
constexpr int kListWidth = 2520;
constexpr int kFilesX = 2760;
constexpr int kButtonsX = 5400;
constexpr int kButtonWidth = 2280;
constexpr int kButtonHeight = 375;

void place(QWidget* w, int x, int y, int width, int height) {
    w->setGeometry(px(x), px(y), px(width), px(height));
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, int x, int y, int w) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    // Labels all share a height of 240 twips; only position and width vary.
    place(l, x, y, w, 240);
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int y) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    place(b, kButtonsX, y, kButtonWidth, kButtonHeight);
    // Without this, a focused button would become the dialog's default, and Enter in the name
    // field could trigger it.
    b->setAutoDefault(false);
    return b;
}

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// The chain of folders from `root` down to `path`, both included; just the root when `path`
// does not lie under it.
QStringList chain(const QString& root, const QString& path) {
    QStringList folders;
    QString p = QDir::cleanPath(path);
    const QString r = QDir::cleanPath(root);
    while (p != r) {
        // A root of "/" is already its own prefix; adding '/' would give "//" and match nothing.
        if (!p.startsWith(r == "/" ? r : r + '/')) return {r};
        folders.prepend(p);
        const QString up = QFileInfo(p).path();
        // At the top of the file system the parent of a path is itself; stopping here keeps the
        // loop from running forever when path is not under root.
        if (up == p) return {r};
        p = up;
    }
    // For example, root "/home" and path "/home/a/b" give ["/home", "/home/a", "/home/a/b"], while
    // path "/tmp" gives just ["/home"].
    folders.prepend(r);
    return folders;
}

// The folder list shows the chain of folders as a tree: each entry is indented by its depth
// through the drawing, not by blanks in its name, so typing a folder's name finds it.
constexpr int kDepthRole = Qt::UserRole + 1;
constexpr int kIndentPixels = 12;

class IndentedDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem shifted(option);
        // Depth 2 shifts the text and icon right by 24 pixels.
        shifted.rect.adjust(index.data(kDepthRole).toInt() * kIndentPixels, 0, 0, 0);
        QStyledItemDelegate::paint(painter, shifted, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The hint grows by the same shift, so indented entries are not clipped.
        return QStyledItemDelegate::sizeHint(option, index) +
               QSize(index.data(kDepthRole).toInt() * kIndentPixels, 0);
    }
};

// A click on a list's empty space leaves the entry chosen as it is, so the list and what the
// dialog shows about that entry never part.
class KeepChoice : public QObject {
public:
    explicit KeepChoice(QListWidget* list) : QObject(list), list_(list) {
        // The filter goes on the viewport because that is where the list's mouse events arrive; as
        // a child of the list, the filter is deleted with it.
        list->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick &&
            t != QEvent::MouseButtonRelease) {
            return false;
        }
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Returning true swallows any press, release or double-click that hits no item; presses on
        // items pass through unchanged.
        return !list_->itemAt(mouse->position().toPoint());
    }

private:
    QListWidget* list_;
};

QString folder_caption(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // A root such as "/" has an empty file name, so the whole native path is shown instead.
    return name.isEmpty() ? native(path) : name;
}

}  // namespace

WeekFilesDialog::WeekFilesDialog(Context ctx, std::function<void()> week_opened, DriveSource drives,
                                 QWidget* parent)
    : QDialog(parent),
      ctx_(ctx),
      week_opened_(std::move(week_opened)),
      drive_source_(std::move(drives)) {
    // The default source captures the files folder as it is at construction; a later change of
    // that folder does not reach it.
    if (!drive_source_) {
        const QString files = ctx_.session.folder.files();
        drive_source_ = [files] { return io::browsable_drives(files); };
    }
    setObjectName("weekFilesDialog");
    setWindowTitle(kCaption);
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(make_font(kPGothic, 9));
    setFixedSize(px(kWidth), px(kHeight));
    build();
}

void WeekFilesDialog::build() {
    label(this, "driveLabel", QStringLiteral("ドライブリスト"), kLeftX, 60, kListWidth);
    drive_list_ = new QComboBox(this);
    drive_list_->setObjectName("driveList");
    place(drive_list_, kLeftX, 300, kListWidth, 315);
    // activated fires only on a user's choice, so fill_drives setting index 0 does not call
    // drive_chosen.
    connect(drive_list_, &QComboBox::activated, this, &WeekFilesDialog::drive_chosen);

    label(this, "folderLabel", QStringLiteral("ディレクトリリスト"), kLeftX, 690, kListWidth);
    folder_list_ = new QListWidget(this);
    folder_list_->setObjectName("folderList");
    place(folder_list_, kLeftX, 930, kListWidth, 1380);
    folder_list_->setItemDelegate(new IndentedDelegate(folder_list_));
    new KeepChoice(folder_list_);
    // Each folder entry stores its full path in Qt::UserRole, so activating it moves straight to
    // that folder.
    connect(folder_list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { set_folder(item->data(Qt::UserRole).toString()); });

    label(this, "fileLabel", QStringLiteral("ファイルリスト"), kFilesX, 60, kListWidth);
    file_list_ = new QListWidget(this);
    file_list_->setObjectName("fileList");
    file_list_->setSelectionMode(QAbstractItemView::SingleSelection);
    place(file_list_, kFilesX, 300, kListWidth, 2010);
    new KeepChoice(file_list_);
    // A change of the chosen entry counts as a click, by mouse or keyboard; a click on the entry
    // already chosen counts again (the delete question may have been answered No).
    connect(file_list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // A mouse press that moves the choice emits this signal first and itemPressed next.
        // Remembering the item lets that press recognise the change, so the click that follows
        // does not call file_chosen a second time.
        just_chosen_ = item;
        // Only a press within the same event may take the change as its own.
        QTimer::singleShot(0, this, [this] { just_chosen_ = nullptr; });
        if (item) file_chosen(item);
    });
    // With no file chosen (a Ctrl+click takes the choice away) the check's result of the file
    // no longer chosen gives way to the hint.
    connect(file_list_, &QListWidget::itemSelectionChanged, this, [this] {
        if (mode_ == Mode::Open && file_list_->selectedItems().isEmpty()) show_open_hint();
    });
    connect(file_list_, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
        // A press on the entry that is already current emits no change, so press_changed_ stays
        // false and itemClicked below handles the repeat click.
        press_changed_ = item == just_chosen_;
        just_chosen_ = nullptr;
    });
    connect(file_list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (!press_changed_) file_chosen(item);
        press_changed_ = false;
    });

    name_label_ = label(this, "nameLabel", QStringLiteral("内容表示"), kLeftX, 2430, kListWidth);
    name_edit_ = new QLineEdit(kInitialText, this);
    name_edit_->setObjectName("nameEdit");
    // The name field spans the dialog's width less both margins, 7575 twips.
    place(name_edit_, kLeftX, 2670, kWidth - 2 * kLeftX, 330);

    action_button_ = button(this, "actionButton", QStringLiteral("内容確認"), 300);
    open_button_ = button(this, "openButton", QStringLiteral("開く"), 780);
    close_button_ = button(this, "closeButton", QStringLiteral("閉じる"), 1260);
    // The same button checks, saves, deletes or exports depending on the mode set by start or
    // start_export.
    connect(action_button_, &QPushButton::clicked, this, [this] {
        switch (mode_) {
            case Mode::Open: check(); break;
            case Mode::Save: save(); break;
            case Mode::Delete: remove(); break;
            case Mode::Export: export_details(); break;
        }
    });
    connect(open_button_, &QPushButton::clicked, this, &WeekFilesDialog::open_week);
    connect(close_button_, &QPushButton::clicked, this, &QWidget::close);

    text_format_option_ = new QRadioButton(QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ"), this);
    text_format_option_->setObjectName("textFormatOption");
    place(text_format_option_, kButtonsX, 1740, kButtonWidth, 270);
    csv_format_option_ = new QRadioButton(QStringLiteral("CSVﾌｧｲﾙ"), this);
    csv_format_option_->setObjectName("csvFormatOption");
    place(csv_format_option_, kButtonsX, 2040, kButtonWidth, 270);
    text_format_option_->setChecked(true);
    connect(text_format_option_, &QRadioButton::clicked, this,
            [this] { format_chosen(io::ExportFormat::Text); });
    connect(csv_format_option_, &QRadioButton::clicked, this,
            [this] { format_chosen(io::ExportFormat::Csv); });
    // The format choice is shown only by start_export.
    text_format_option_->hide();
    csv_format_option_->hide();
}

// Boxes asked before the dialog is shown, such as the open warning in start, get no parent.
QWidget* WeekFilesDialog::box_parent() { return isVisible() ? this : nullptr; }

void WeekFilesDialog::caution(const QString& text, bool warning_icon) {
    ctx_.boxes.show(box_parent(), kTitleCaution, text, warning_icon ? Icon::Warning : Icon::None,
                    Buttons::Ok);
}

bool WeekFilesDialog::ask(const QString& text, bool warning_icon) {
    return ctx_.boxes.show(box_parent(), kTitleCaution, text,
                           warning_icon ? Icon::Warning : Icon::None,
                           Buttons::YesNo) == Answer::Yes;
}

void WeekFilesDialog::confirm(const QString& text) {
    ctx_.boxes.show(box_parent(), kTitleConfirm, text, Icon::Warning, Buttons::Ok);
}

void WeekFilesDialog::start(Mode mode) {
    // Export mode needs a summary and a details callback, which only start_export supplies.
    if (mode == Mode::Export) return;  // needs the summary: start_export
    // Declining the open warning leaves the dialog unshown and points to saving instead.
    if (mode == Mode::Open && !ask(kOpenWarning)) {
        caution(kSaveHint, false);
        return;
    }
    setup_common(mode);
    switch (mode) {
        case Mode::Open:
            name_label_->setText(QStringLiteral("内容表示"));
            action_button_->setText(QStringLiteral("内容確認"));
            break;
        case Mode::Save:
            // The proposed name is derived from the roster's sun_day.
            name_edit_->setText(io::proposed_name(ctx_.session.roster.sun_day));
            name_label_->setText(QStringLiteral("保存するファイル名"));
            action_button_->setText(QStringLiteral("保存"));
            break;
        case Mode::Delete:
            name_edit_->clear();
            name_label_->setText(QStringLiteral("削除するファイル名"));
            action_button_->setText(QStringLiteral("削除"));
            break;
        case Mode::Export: break;
    }
    // Hides the format choice that an earlier export may have left visible.
    text_format_option_->hide();
    csv_format_option_->hide();
    show();
    // The dialog is non-modal and may already be open behind other windows, so it is raised and
    // activated each time.
    raise();
    activateWindow();
}

void WeekFilesDialog::start_export(calc::SummaryMode summary,
                                   std::function<QStringList()> details) {
    summary_ = summary;
    // The details are fetched only when the export button is pressed, so they reflect the data at
    // that moment.
    details_ = std::move(details);
    setup_common(Mode::Export);
    name_edit_->setText(io::export_name(ctx_.session.roster.sun_day, summary));
    name_label_->setText(QStringLiteral("保存するファイル名"));
    action_button_->setText(QStringLiteral("保存"));
    // Each export starts as text, matching the name just proposed by export_name.
    text_format_option_->setChecked(true);
    text_format_option_->show();
    csv_format_option_->show();
    show();
    raise();
    activateWindow();
}

// The mode, the files folder (made when missing), the drive list and the folder shown.
void WeekFilesDialog::setup_common(Mode mode) {
    mode_ = mode;
    pattern_ = mode == Mode::Export ? kExportPattern : kWeekPattern;
    ensure_files_folder();
    fill_drives();
    set_folder(ctx_.session.folder.files());
    // Only open mode has a separate open button; the action button there only checks the file.
    open_button_->setVisible(mode == Mode::Open);
}

bool WeekFilesDialog::ensure_files_folder() {
    const QString files = ctx_.session.folder.files();
    if (QFileInfo(files).isDir()) return true;
    caution(msg::kNoDataFolder);
    // mkpath also creates any missing parent folders.
    if (QDir().mkpath(files)) return true;
    caution(kFolderNotCreated.arg(native(files)));
    return false;
}

void WeekFilesDialog::fill_drives() {
    drives_ = drive_source_();
    drive_list_->clear();
    for (const io::Drive& d : drives_) drive_list_->addItem(d.label);
    // Entry 0 stands for the files folder: drive_chosen and fill_folders both treat it that way.
    drive_list_->setCurrentIndex(0);
}

void WeekFilesDialog::drive_chosen(int index) {
    // Index 0, and any index outside the list, return to the files folder rather than a drive
    // root.
    if (index <= 0 || index >= int(drives_.size())) {
        set_folder(ctx_.session.folder.files());
        return;
    }
    if (!io::drive_ready(drives_[index])) {
        caution(kDriveNotReady);
        // An unready drive resets the combo to entry 0 so the list and the folder shown agree.
        drive_list_->setCurrentIndex(0);
        set_folder(ctx_.session.folder.files());
        return;
    }
    set_folder(drives_[index].root);
}

void WeekFilesDialog::set_folder(const QString& path) {
    // The folder is made absolute and cleaned so that chain can compare it with the drive root as
    // plain strings.
    folder_ = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    fill_folders();
    refresh_files();
    // In open mode a new folder replaces any earlier check result with the hint.
    if (mode_ == Mode::Open) show_open_hint();
}

void WeekFilesDialog::fill_folders() {
    folder_list_->clear();
    // currentIndex is -1 on an empty combo and is clamped to 0.
    const int drive = std::max(0, drive_list_->currentIndex());
    // With no drives, the root is the folder itself, so the chain is a single entry.
    const QString root = drive < int(drives_.size()) ? drives_[drive].root : folder_;
    const QStyle* style = QApplication::style();
    const QStringList folders = chain(root, folder_);
    int depth = 0;
    for (const QString& f : folders) {
        auto* item = new QListWidgetItem(style->standardIcon(QStyle::SP_DirOpenIcon),
                                         folder_caption(f), folder_list_);
        item->setData(Qt::UserRole, f);
        item->setData(kDepthRole, depth);
        item->setToolTip(native(f));
        ++depth;
    }
    // The last chain entry is the folder shown. For example, a chain of three entries selects row
    // 2, and the subfolders that follow are drawn at depth 3.
    folder_list_->setCurrentRow(int(folders.size()) - 1);
    const QDir here(folder_);
    for (const QString& name :
         here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        const QString f = here.filePath(name);
        auto* item =
            new QListWidgetItem(style->standardIcon(QStyle::SP_DirClosedIcon), name, folder_list_);
        item->setData(Qt::UserRole, f);
        item->setData(kDepthRole, depth);
        item->setToolTip(native(f));
    }
}

void WeekFilesDialog::refresh_files() {
    // Blocking signals keeps the clear and refill from reaching file_chosen or the open hint. Both
    // click fields are reset because the items they may point to are about to be deleted.
    const QSignalBlocker block(file_list_);
    just_chosen_ = nullptr;
    press_changed_ = false;
    file_list_->clear();
    // Each entry keeps the bytes of its name: a name that is not UTF-8 is shown as CP932 but
    // can only be opened by its own bytes.
    for (const io::ListedFile& f : io::list_files(folder_, pattern_)) {
        auto* item = new QListWidgetItem(f.name, file_list_);
        item->setData(Qt::UserRole, f.native);
    }
}

QByteArray WeekFilesDialog::native_path_of(const QListWidgetItem* item) const {
    // The path is built from the bytes stored with the entry, not from its displayed text.
    return io::native_path(folder_, item->data(Qt::UserRole).toByteArray());
}

void WeekFilesDialog::show_open_hint() {
    // The hint counts only .dat files, whatever pattern_ the list uses.
    const bool any = !io::list_files(folder_, {"*.dat"}).empty();
    name_edit_->setText(any ? kChooseFile : kNoDataFiles);
}

void WeekFilesDialog::file_chosen(QListWidgetItem* item) {
    const QString name = item->text();
    switch (mode_) {
        // In open mode a choice changes nothing; the file is read only when the action or open
        // button is pressed.
        case Mode::Open: break;
        case Mode::Save:
        case Mode::Export: name_edit_->setText(name); break;
        case Mode::Delete:
            name_edit_->setText(native(QDir(folder_).filePath(name)));
            // Keeps both the text shown and the entry's bytes, so remove can still use the bytes
            // while the field is left as shown.
            chosen_ = {name_edit_->text(), native_path_of(item)};
            // Any name not ending in "dat" needs confirmation; answering No empties the field, so
            // remove then asks for a choice.
            if (!name.endsWith(QStringLiteral("dat")) && !ask(kNotOurs, false)) name_edit_->clear();
            break;
    }
}

std::optional<io::WeekCheck> WeekFilesDialog::check() {
    QListWidgetItem* item = file_list_->currentItem();
    // After a Ctrl+click the current item can remain while no longer selected; that counts as no
    // choice.
    if (!item || !item->isSelected()) {
        caution(io::msg::kSelectFile);
        return std::nullopt;
    }
    // The file may have gone or changed since it was listed: what is read now is what counts.
    text::ReadStatus status = text::ReadStatus::Ok;
    const io::WeekCheck result = io::check_week_file(native_path_of(item), &status);
    // A file gone since listing is dropped from the list right away.
    if (status == text::ReadStatus::Missing) refresh_files();
    name_edit_->setText(result.text);
    // The result is returned even when the check fails; open_week decides from its ok flag.
    return result;
}

void WeekFilesDialog::open_week() {
    const std::optional<io::WeekCheck> checked = check();
    if (!checked || !checked->ok) {
        caution(io::msg::kOpenFailed);
        return;
    }
    if (!ask(kOpenQuestion)) return;
    Session& s = ctx_.session;
    // open_week returns the data file it could not write, or nothing when all writes succeeded.
    if (const std::optional<DataFile> failed = io::open_week(*checked, s)) {
        ctx_.report_write_failure(this, data_path(s, *failed));
        return;
    }
    // The main window is told of the new week before the confirmation box appears.
    if (week_opened_) week_opened_();
    confirm(io::msg::kOpened);
}

void WeekFilesDialog::save() {
    const QString name = name_edit_->text();
    // unusable_name returns the reason text to show, or nothing when the name can be used.
    if (const std::optional<QString> why = io::unusable_name(name)) {
        caution(*why);
        return;
    }
    const QDir here(folder_);
    const QString path = here.filePath(name);
    std::vector<text::FileWrite> writes;
    QString backup;
    if (QFileInfo(path).isFile()) {
        if (!ask(kExists)) return;
        backup = here.filePath(io::backup_name(name));
        // The old bytes are read before anything is written; if the read fails, the save stops
        // with no file changed.
        const text::ReadResult old = text::read_file(path);
        if (old.status != text::ReadStatus::Ok) {
            caution(kBackupFailed.arg(native(backup)));
            return;
        }
        writes.push_back({backup, old.bytes});
    }
    writes.push_back({path, saved_week_bytes(ctx_.session)});
    // The copy and the week are replaced together: when either cannot be written, both files
    // stay as they were.
    if (const std::optional<QString> failed = text::write_files(writes)) {
        // With no existing file, backup is empty, so any failure is reported against the week's
        // path.
        if (*failed == backup) {
            caution(kBackupFailed.arg(native(backup)));
        } else {
            ctx_.report_write_failure(this, path);
        }
        // The list is refreshed even after a failure, since the folder may have changed.
        refresh_files();
        return;
    }
    refresh_files();
    confirm(kSaved);
}

void WeekFilesDialog::remove() {
    const QString typed = name_edit_->text();
    if (typed.isEmpty()) {
        caution(kSelectToDelete, false);
        return;
    }
    // A path typed by hand that is not absolute names a file in the folder shown; the path of
    // the file chosen in the list is taken by its bytes.
    const QString path = QDir(folder_).filePath(QDir::fromNativeSeparators(typed));
    // The stored bytes are used only while the field still holds exactly what file_chosen put
    // there; edited text is encoded with QFile::encodeName.
    const QByteArray bytes = typed == chosen_.shown ? chosen_.native : QFile::encodeName(path);
    if (!io::is_regular_file(bytes)) {
        caution(kNotFound, false);
        return;
    }
    // Unlike the open and save questions, the delete questions show no warning icon.
    if (!ask(kReallyDelete, false)) return;
    if (!io::remove_file(bytes)) {
        caution(kDeleteFailed.arg(native(path)));
        return;
    }
    refresh_files();
    name_edit_->clear();
}

void WeekFilesDialog::format_chosen(io::ExportFormat format) {
    const QString named = io::name_for_format(name_edit_->text(), format);
    // The text is set only when the name actually changes, leaving the field untouched otherwise.
    if (named != name_edit_->text()) name_edit_->setText(named);
}

void WeekFilesDialog::export_details() {
    // With no details callback the list is empty and the export stops with a message.
    const QStringList details = details_ ? details_() : QStringList();
    if (details.isEmpty()) {
        caution(io::msg::kExportNoList);
        return;
    }
    const QString name = name_edit_->text();
    if (const std::optional<QString> why = io::unusable_name(name)) {
        caution(*why);
        return;
    }
    const QDir here(folder_);
    const QString path = here.filePath(name);
    std::vector<text::FileWrite> writes;
    QString backup;
    if (QFileInfo(path).isFile()) {
        if (!ask(kExists, false)) return;
        backup = here.filePath(io::backup_name(name));
        const text::ReadResult old = text::read_file(path);
        if (old.status != text::ReadStatus::Ok) {
            caution(kBackupFailed.arg(native(backup)));
            return;
        }
        writes.push_back({backup, old.bytes});
    }
    const io::ExportFormat format =
        csv_format_option_->isChecked() ? io::ExportFormat::Csv : io::ExportFormat::Text;
    // export_lines may return nothing; then only a backup copy, if there is one, is written.
    const std::optional<QStringList> lines = io::export_lines(details, summary_, format);
    if (lines) writes.push_back({path, io::export_bytes(*lines)});
    // The copy and the export are replaced together: when either cannot be written, both
    // files stay as they were. With nothing to export the copy is still kept.
    const std::optional<QString> failed = writes.empty() ? std::nullopt : text::write_files(writes);
    // After a real write the list switches to text, CSV and backup files, so the new export
    // appears.
    if (!failed && !writes.empty()) pattern_ = kExportedPattern;
    refresh_files();
    if (failed) {
        if (*failed == backup) {
            caution(kBackupFailed.arg(native(backup)));
        } else {
            ctx_.report_write_failure(this, path);
        }
        return;
    }
    // This message can follow a backup copy that was still written.
    if (!lines) {
        caution(io::msg::kExportNoCsv);
        return;
    }
    confirm(kSaved);
}

}  // namespace hm::ui
