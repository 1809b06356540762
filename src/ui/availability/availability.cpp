/*
 * Edits each registered member's weekly work wishes in a grid and stores them in the wish file.
 * open_from collects the registered names into names_, reads the file afresh, sets aside in kept_
 * the lines of members not on the list, and fill builds one row per name. decide and export_csv
 * both go through checked_rows, which commits any open editor and parses every cell, stopping at
 * the first bad one; decide then drops blank rows and appends kept_ before storing. import_csv
 * only refills the grid, so nothing reaches the file until decide. open_from must run first, since
 * fill and checked_rows work from names_.
 */
#include "ui/availability/availability.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "text/text_file.h"
#include "ui/common/fonts.h"
#include "ui/common/keys.h"

namespace hm::ui {

namespace {

const QString kCaption = QStringLiteral("希望シフト");
const QString kGuide = QStringLiteral(
    "曜日ごとに、働ける時間帯を「09:00-17:00」の形で入れて下さい。二つなら"
    "「18:00-23:00/06:00-09:00」、終わりは翌朝の 30:00 まで。空欄の曜日は入りません。"
    "最少時間・最多時間は１週の時間（空欄は 0 と 168）、最多日数は１週に入る日数（空欄は 7）。"
    "空欄の行のメンバーは自動作成で割り当てません。CSV読込の内容は 決定 で書き込まれます。");

// %1 member, %2 weekday letter, %3 what was typed.
const QString kBadWindows = QStringLiteral(
    "%1 の %2曜日「%3」は時間帯になりません。「09:00-17:00」のように入れて下さい"
    "（二つなら「18:00-23:00/06:00-09:00」、終わりは翌朝の 30:00 まで）。"
    "入らない曜日は空欄にします。");
// %1 member, %2 column, %3 what was typed.
const QString kBadHours =
    QStringLiteral("%1 の %2「%3」は 0～168 の時間で入れるか、空欄にして下さい。");
const QString kBadOrder = QStringLiteral("%1 の 最少時間 %2 が 最多時間 %3 を超えています。");
const QString kBadDays =
    QStringLiteral("%1 の 最多日数「%2」は 0～7 の数で入れるか、空欄にして下さい。");
// %1 file, %2 line, %3 what is wrong.
const QString kCsvDamaged =
    QStringLiteral("CSVファイル「%1」の %2 行目が読めません（%3）。何も読み込んでいません。");
// Also used when the CSV parse fails without naming a line, that is when read.line is 0.
const QString kCsvUnreadable =
    QStringLiteral("CSVファイル「%1」が読み込めません。何も読み込んでいません。");
// Filled with the unregistered names joined by "、"; those rows get no grid row and are not added
// to kept_, so 決定 never writes them.
const QString kCsvNotRegistered =
    QStringLiteral("登録されていないメンバーの行は読み込みませんでした: %1");
const QString kCsvSaved = QStringLiteral("CSVファイルに保存しました。\n%1");
const QString kCsvName = QStringLiteral("希望シフト.csv");

// Columns 0 to kDays-1 are weekdays; kHoursColumn is 最少時間, kHoursColumn+1 最多時間 and kHoursColumn+2
// 最多日数, matching the three headings below and column_name's index.
constexpr int kHoursColumn = kDays;  // 最少時間, then 最多時間 and 最多日数
constexpr int kColumns = kDays + 3;
const char* const kNumberHeadings[] = {"最少時間", "最多時間", "最多日数"};

// Geometry in twips.
constexpr int kDayColumnWidth = 1500;
constexpr int kNumberColumnWidth = 900;
constexpr int kRowHeight = 330;
constexpr int kRowHeaderWidth = 1200;
constexpr int kShownRows = 15;
constexpr int kFrame = 30;
constexpr int kScrollBar = 270;
constexpr QRect kGuideAt{120, 90, 14700, 660};
constexpr QPoint kGridAt{120, 810};
// Wide enough for the row header, every column, both frames and the always-on vertical scroll bar,
// so no horizontal scrolling is needed; the height is (15 + 1) * 330 + 60 = 5340, one header row
// plus kShownRows rows.
constexpr QSize kGridSize{
    kRowHeaderWidth + kDays * kDayColumnWidth + 3 * kNumberColumnWidth + 2 * kFrame + kScrollBar,
    kRowHeight*(kShownRows + 1) + 2 * kFrame};
// With the grid at y 810 and 5340 high, the buttons sit at 810 + 5340 + 180 = 6330 twips.
constexpr int kButtonY = kGridAt.y() + kGridSize.height() + 180;
constexpr QSize kButtonSize{1440, 420};
// The grid's right edge: 決定 and 閉じる are right-aligned to it, while CSV読込 and CSV書出 start from the
// left margin.
constexpr int kRight = kGridAt.x() + kGridSize.width();
constexpr QRect kImport{120, kButtonY, kButtonSize.width(), kButtonSize.height()};
constexpr QRect kExport{120 + kButtonSize.width() + 120, kButtonY, kButtonSize.width(),
                        kButtonSize.height()};
constexpr QRect kDecide{kRight - 2 * kButtonSize.width() - 120, kButtonY, kButtonSize.width(),
                        kButtonSize.height()};
constexpr QRect kClose{kRight - kButtonSize.width(), kButtonY, kButtonSize.width(),
                       kButtonSize.height()};
constexpr QSize kSize{kRight + 120, kButtonY + kButtonSize.height() + 150};
// Beside the window it is opened from.
constexpr QPoint kFromFrame{600, 900};

const QColor kSaturday{0, 0, 192};

// The grid: Delete or Backspace empties the selected cells, Ctrl+C copies the current cell and
// Ctrl+V puts the copied text in every selected cell, so one window is typed once for the week.
class WishGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

    // A cell still being typed in takes what its editor shows.
    void commit_editing() {
        // Outside editing, every item already holds what was typed, so there is nothing to commit.
        if (state() != QAbstractItemView::EditingState) return;
        // The open editor is the current cell's, focused or not.
        QWidget* editor = indexWidget(currentIndex());
        if (!editor) return;
        // Writes the editor's text into the item before the editor is closed; closing first would
        // drop what was typed.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The shortcuts act only outside editing, so inside an open editor Delete, Backspace,
        // Ctrl+C and Ctrl+V keep their usual text meaning.
        if (state() != QAbstractItemView::EditingState) {
            const QList<QTableWidgetItem*> chosen = selectedItems();
            if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
                // Each setText fires itemChanged, so the tooltips of the emptied cells are cleared
                // too.
                for (QTableWidgetItem* item : chosen) item->setText(QString());
                return;
            }
            if (event->matches(QKeySequence::Copy) && currentItem()) {
                QGuiApplication::clipboard()->setText(currentItem()->text());
                return;
            }
            if (event->matches(QKeySequence::Paste)) {
                // trimmed() drops a trailing newline, so a single cell copied from elsewhere still
                // pastes; text that still has a line break, like a copied block of cells, changes
                // nothing, but the key is still consumed.
                const QString text = QGuiApplication::clipboard()->text().trimmed();
                if (!text.contains('\n')) {
                    for (QTableWidgetItem* item : chosen) item->setText(text);
                }
                return;
            }
        }
        // Every other key, and every key while a cell is being edited, gets the table's own
        // handling.
        QTableWidget::keyPressEvent(event);
    }
};

// A row left blank: no windows and the blanks' values, which plans the member no differently
// from having no line at all.
bool blank(const MemberAvailability& m) {
    // decide drops rows for which this holds, and fill shows them as empty cells, so a file line
    // with exactly these values looks like a row never filled in.
    return std::all_of(m.days.begin(), m.days.end(), [](const auto& d) { return d.empty(); }) &&
           m.least_hours == 0 && m.most_hours == kWeekHours && m.most_days == kDays;
}

// Where a window of `size` goes near `wanted` with all of it on the screen.
QPoint on_screen(QPoint wanted, QSize size) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the wanted position is used unchanged.
    if (!screen) return wanted;
    const QRect room = screen->availableGeometry();
    // The upper bound is never below the lower one, which std::clamp requires, so a window larger
    // than the screen is pinned to its left or top edge; for a 0..1919 wide area and an 800-wide
    // window, x stays within 0..1119 and a wanted 1500 becomes 1119.
    return {
        std::clamp(wanted.x(), room.left(), std::max(room.left(), room.right() - size.width())),
        std::clamp(wanted.y(), room.top(), std::max(room.top(), room.bottom() - size.height()))};
}

QString column_name(int column) {
    // Only valid for the three number columns; a day column would index before the start of
    // kNumberHeadings.
    return QString::fromUtf8(kNumberHeadings[column - kHoursColumn]);
}

}  // namespace

AvailabilityWindow::AvailabilityWindow(Context ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(ctx) {
    setObjectName("availabilityWindow");
    setWindowTitle(kCaption);
    setFont(make_font(kPGothic, 9));
    setFixedSize(px(kSize.width()), px(kSize.height()));

    auto* guide = new QLabel(kGuide, this);
    guide->setObjectName("guideLabel");
    guide->setWordWrap(true);
    guide->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    guide->setGeometry(px(kGuideAt));

    // Starts with no rows; fill sets the row count from names_ on each opening.
    grid_ = new WishGrid(0, kColumns, this);
    grid_->setObjectName("availabilityGrid");
    grid_->setFont(make_font(kGothic, 9));
    grid_->setGeometry(px({kGridAt, kGridSize}));
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QHeaderView* across = grid_->horizontalHeader();
    across->setSectionResizeMode(QHeaderView::Fixed);
    // Lets the fixed sizes set below be smaller than the header's default minimum section size.
    across->setMinimumSectionSize(1);
    across->setFixedHeight(px(kRowHeight));
    QHeaderView* down = grid_->verticalHeader();
    down->setSectionResizeMode(QHeaderView::Fixed);
    down->setMinimumSectionSize(1);
    down->setDefaultSectionSize(px(kRowHeight));
    down->setFixedWidth(px(kRowHeaderWidth));
    for (int c = 0; c < kColumns; ++c) {
        const bool day = c < kDays;
        auto* head = new QTableWidgetItem(day ? weekday_letter(c) : column_name(c));
        // The first weekday column is drawn red and the last in kSaturday blue, as in the calendar
        // window.
        if (c == 0) head->setForeground(QColor(Qt::red));
        if (c == kDays - 1) head->setForeground(kSaturday);
        grid_->setHorizontalHeaderItem(c, head);
        grid_->setColumnWidth(c, px(day ? kDayColumnWidth : kNumberColumnWidth));
    }

    // A cell of two windows is wider than its column: its whole text on hover.
    connect(grid_, &QTableWidget::itemChanged, this,
            [](QTableWidgetItem* item) { item->setToolTip(item->text()); });

    const auto button = [this](const char* name, const QString& caption, const QRect& r) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(px(r));
        b->setAutoDefault(false);
        return b;
    };
    connect(button("importCsvButton", QStringLiteral("CSV読込..."), kImport), &QPushButton::clicked,
            this, &AvailabilityWindow::import_csv);
    connect(button("exportCsvButton", QStringLiteral("CSV書出..."), kExport), &QPushButton::clicked,
            this, &AvailabilityWindow::export_csv);
    connect(button("decideButton", QStringLiteral("決定"), kDecide), &QPushButton::clicked, this,
            &AvailabilityWindow::decide);
    connect(button("closeButton", QStringLiteral("閉じる"), kClose), &QPushButton::clicked, this,
            &QWidget::close);
    // The default chooser shows the platform's open or save dialog; set_path_chooser replaces it,
    // and an empty answer makes the import or export do nothing.
    choose_path_ = [](QWidget* parent, bool save, const QString& suggested) {
        const QString filter = QStringLiteral("CSV (*.csv)");
        return save ? QFileDialog::getSaveFileName(parent, QStringLiteral("CSV書出"), suggested,
                                                   filter)
                    : QFileDialog::getOpenFileName(parent, QStringLiteral("CSV読込"), suggested,
                                                   filter);
    };
    close_on_escape(this);
}

QString AvailabilityWindow::path() const {
    return ctx_.session.folder.data_file(kAvailabilityFileName);
}

void AvailabilityWindow::open_from(const QRect& frame) {
    // Only the first opening places the window; later openings keep it wherever it was moved.
    if (!placed_) {
        // kFromFrame is in twips, so it goes through px before offsetting the opener's top-left,
        // then on_screen keeps the whole window visible.
        move(on_screen(frame.topLeft() + QPoint(px(kFromFrame.x()), px(kFromFrame.y())), size()));
        placed_ = true;
    }
    const MemberRegistry& m = ctx_.session.members;
    names_.clear();
    // The count is clamped to 0..kMaxMembers so it never indexes past the names, and empty or
    // repeated names are skipped so each row stands for a distinct name.
    for (int i = 0; i < std::clamp(m.count, 0, kMaxMembers); ++i) {
        if (!m.names[i].isEmpty() && !names_.contains(m.names[i])) names_ << m.names[i];
    }
    // Read on every opening, so edits closed without 決定 are thrown away.
    const AvailabilityRead read = load_availability(path());
    kept_.clear();
    for (const MemberAvailability& w : read.members) {
        // kept_ is rebuilt here and nowhere else; decide writes these lines back unchanged after
        // the table's rows.
        if (!names_.contains(w.name)) kept_.push_back(w);
    }
    fill(read.members);
    show();
    raise();
    activateWindow();
    // The warning comes after show(), over a window already filled with whatever the read
    // returned.
    if (read.status == AvailabilityRead::Status::Damaged)
        ctx_.boxes.warning(this, availability_message(QDir::toNativeSeparators(path()), read));
}

void AvailabilityWindow::fill(const Availability& wishes) {
    // Every cell gets a fresh item below, which checked_rows relies on when it reads
    // grid_->item(r, c) without a null check.
    grid_->setRowCount(int(names_.size()));
    for (int r = 0; r < names_.size(); ++r) {
        grid_->setVerticalHeaderItem(r, new QTableWidgetItem(names_[r]));
        // The first line of a name counts, as the planner takes it.
        const auto wish =
            std::find_if(wishes.begin(), wishes.end(),
                         [&](const MemberAvailability& w) { return w.name == names_[r]; });
        // availability_fields must give at least kColumns strings, since each column reads
        // fields[c].
        const QStringList fields = wish == wishes.end() || blank(*wish)
                                       ? QStringList(kColumns, QString())
                                       : availability_fields(*wish);
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem(fields[c]);
            if (c >= kHoursColumn) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // setItem fires itemChanged, so each cell's tooltip is set to its text here.
            grid_->setItem(r, c, item);
        }
    }
}

std::optional<Availability> AvailabilityWindow::checked_rows() {
    // A cell still being typed in would otherwise be checked with its old text.
    static_cast<WishGrid*>(grid_)->commit_editing();
    Availability out;
    // Moves the cursor to the bad cell and focuses the grid before the warning, then returns
    // nullopt as an empty optional<Availability>.
    const auto refuse = [this](int row, int column, const QString& text) {
        grid_->setCurrentCell(row, column);
        grid_->setFocus();
        ctx_.boxes.warning(this, text);
        return std::nullopt;
    };
    for (int r = 0; r < names_.size(); ++r) {
        MemberAvailability m;
        m.name = names_[r];
        const auto cell = [&](int c) { return grid_->item(r, c)->text().trimmed(); };
        for (int d = 0; d < kDays; ++d) {
            const std::optional<std::vector<TimeWindow>> w = parse_windows(cell(d));
            // Days are checked left to right and rows top to bottom, so only the first bad cell is
            // reported.
            if (!w) return refuse(r, d, kBadWindows.arg(m.name, weekday_letter(d), cell(d)));
            m.days[d] = *w;
        }
        // The second argument is what a blank cell yields: 0 here and kWeekHours for 最多時間, as the
        // guide text tells the user.
        const std::optional<double> least = parse_wish_hours(cell(kHoursColumn), 0);
        if (!least)
            return refuse(r, kHoursColumn,
                          kBadHours.arg(m.name, column_name(kHoursColumn), cell(kHoursColumn)));
        const std::optional<double> most = parse_wish_hours(cell(kHoursColumn + 1), kWeekHours);
        if (!most)
            return refuse(
                r, kHoursColumn + 1,
                kBadHours.arg(m.name, column_name(kHoursColumn + 1), cell(kHoursColumn + 1)));
        // Compared only once both numbers parse; for 最少時間 40 and 最多時間 30 the row is refused with
        // the cursor on 最少時間.
        if (*least > *most)
            return refuse(r, kHoursColumn, kBadOrder.arg(m.name).arg(*least).arg(*most));
        const std::optional<int> days = parse_wish_days(cell(kHoursColumn + 2));
        if (!days) return refuse(r, kHoursColumn + 2, kBadDays.arg(m.name, cell(kHoursColumn + 2)));
        m.least_hours = *least;
        m.most_hours = *most;
        m.most_days = *days;
        // Every row goes in, blank ones too; decide filters them, while export_csv writes them
        // all.
        out.push_back(m);
    }
    return out;
}

void AvailabilityWindow::decide() {
    const std::optional<Availability> rows = checked_rows();
    if (!rows) return;
    Availability wishes;
    for (const MemberAvailability& m : *rows) {
        // Blank rows are left out, so a member with no wishes has no line in the file.
        if (!blank(m)) wishes.push_back(m);
    }
    wishes.insert(wishes.end(), kept_.begin(), kept_.end());
    // On a failed write the window stays open with the table as typed.
    if (!store_availability(path(), wishes)) {
        ctx_.report_write_failure(this, path());
        return;
    }
    close();
}

void AvailabilityWindow::import_csv() {
    const QString chosen =
        choose_path_ ? choose_path_(this, false, ctx_.session.folder.files()) : QString();
    if (chosen.isEmpty()) return;
    const QString shown = QDir::toNativeSeparators(chosen);
    const text::ReadResult file = text::read_file(chosen);
    // A file that cannot be read leaves the table as it was.
    if (file.status != text::ReadStatus::Ok) {
        ctx_.boxes.warning(this, kCsvUnreadable.arg(shown));
        return;
    }
    const AvailabilityRead read = parse_availability_csv(file.bytes);
    if (read.status != AvailabilityRead::Status::Ok) {
        ctx_.boxes.warning(this, read.line == 0
                                     ? kCsvUnreadable.arg(shown)
                                     : kCsvDamaged.arg(shown).arg(read.line).arg(read.problem));
        return;
    }
    QStringList strangers;
    for (const MemberAvailability& m : read.members) {
        if (!names_.contains(m.name)) strangers << m.name;
    }
    // fill rebuilds every row, so a registered member missing from the CSV gets an empty row
    // rather than keeping what was shown.
    fill(read.members);
    if (!strangers.isEmpty()) {
        ctx_.boxes.show(this, kCaption, kCsvNotRegistered.arg(strangers.join(QStringLiteral("、"))),
                        Icon::Information, Buttons::Ok);
    }
}

void AvailabilityWindow::export_csv() {
    // The table is checked before any path is asked for, so a bad cell stops the export at once.
    const std::optional<Availability> rows = checked_rows();
    if (!rows) return;
    const QString chosen =
        choose_path_ ? choose_path_(this, true, ctx_.session.folder.files() + '/' + kCsvName)
                     : QString();
    if (chosen.isEmpty()) return;
    if (!text::write_whole(chosen, availability_csv_bytes(*rows))) {
        ctx_.report_write_failure(this, chosen);
        return;
    }
    ctx_.boxes.show(this, kCaption, kCsvSaved.arg(QDir::toNativeSeparators(chosen)), Icon::None,
                    Buttons::Ok);
}

}  // namespace hm::ui
