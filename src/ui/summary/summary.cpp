/*
 * Builds the summary window from fixed twip geometry and keeps its three lists filled from the
 * calc layer. open_in_mode sets the title, headings, detail column layout and per-member buttons
 * for a mode and empties the summary and detail lists. update_lists asks calc::summary_update for
 * fresh lines and writes them in place through show_from_top. print reads lines back from a list
 * and hands pages to the context's print target, with show_wait passed as a callback to the page
 * drawing. mode_ is state shared by all of these: open_in_mode sets it, and until then update,
 * print and export use the default Weekday.
 */
#include "ui/summary/summary.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

#include "io/print_target.h"
#include "ui/common/fonts.h"
#include "ui/common/keys.h"
#include "ui/common/note_text.h"
#include "ui/summary/column_heading.h"
#include "ui/wait/wait.h"
#include "ui/week_files/week_files.h"

namespace hm::ui {

namespace {

// Geometry in twips: the summary table with the member information beside it, the details
// below both, the notes at the foot.
constexpr QSize kSize{11550, 10350};
constexpr QRect kTitle{120, 90, 6000, 360};
constexpr QRect kSummaryHeading{120, 510, 6750, 270};
constexpr QRect kSummaryTable{120, 780, 6750, 3000};
// Each rect is x, y, width, height in twips and goes through px() when applied; the buttons of a
// row share kUpperButtonsY or kLowerButtonsY so they stay level.
constexpr int kUpperButtonsY = 3870;
constexpr QRect kSummaryUpdate{120, kUpperButtonsY, 1200, 420};
constexpr QRect kSummaryPrint{1440, kUpperButtonsY, 1200, 420};
constexpr QRect kSummaryPrintNoAmounts{2760, kUpperButtonsY, 2100, 420};
constexpr QRect kInfoTitle{6990, 240, 4440, 270};
constexpr QRect kInfoHeading{6990, 510, 4440, 270};
constexpr QRect kMemberInfoList{6990, 780, 4440, 3000};
constexpr int kLowerButtonsY = 4440;
constexpr QRect kDetailTitle{120, kLowerButtonsY + 75, 1200, 270};
constexpr QRect kDetailUpdate{1320, kLowerButtonsY, 1200, 420};
constexpr QRect kDetailPrint{2640, kLowerButtonsY, 1200, 420};
constexpr QRect kDetailPrintNoAmounts{3960, kLowerButtonsY, 2100, 420};
constexpr QRect kMemberPrint{6180, kLowerButtonsY, 1500, 420};
constexpr QRect kAllMembersPrint{7800, kLowerButtonsY, 1800, 420};
constexpr QRect kExport{10230, kLowerButtonsY, 1200, 420};
constexpr QRect kDetailHeading{120, 4980, 11310, 270};
constexpr QRect kDetailList{120, 5250, 11310, 3150};
constexpr QRect kNotes{120, 8490, 9300, 1770};
// Used both as the note group's inner margin and as the vertical gap between note rows.
constexpr int kNoteMargin = 90;
constexpr int kNoteSpacing = 240;
constexpr QRect kClose{10050, 9810, 1380, 420};
// Placement against the main window when opened from it.
constexpr QPoint kFromMain{30, 100};

// One size for the fixed list face and the proportional headings, so heading blanks and list
// characters are measured at the same size.
constexpr double kListPoints = 9;

// The detail lines' columns by character position, in the order of the heading's words, and a
// line of each layout to measure them on.
using Column = ColumnHeading::Column;
// 1-based inclusive positions in the sample below. In the weekday sample "00/00(日)" takes
// characters 1..8, a blank, then the six dots 10..15; the member sample puts the dots first (1..6)
// and the date at 7..14. Both prefixes are 15 characters long, so the shared tail starts at 16 and
// the last nine columns are the same in both lists.
const QList<Column> kWeekdayDetailColumns = {{1, 8},   {10, 15}, {16, 20}, {22, 27},
                                             {29, 33}, {35, 39}, {41, 46}, {47, 58},
                                             {59, 70}, {71, 82}, {83, 94}};
const QList<Column> kMemberDetailColumns = {{1, 6},   {7, 14},  {16, 20}, {22, 27},
                                            {29, 33}, {35, 39}, {41, 46}, {47, 58},
                                            {59, 70}, {71, 82}, {83, 94}};
// Starting at character 16: "00:00" fills 16..20, then blank-separated fields at 22..27, 29..33,
// 35..39 and 41..46; each full-width blank plus "00:00～00:00" is 12 characters, giving 47..58,
// 59..70, 71..82 and 83..94.
const QString kDetailTail = QStringLiteral(
    "00:00 000000 00000 00000 000000"
    "　00:00～00:00　00:00～00:00　00:00～00:00　00:00～00:00");
const QString kWeekdayDetailSample = QStringLiteral("00/00(日) ・・・・・・") + kDetailTail;
const QString kMemberDetailSample = QStringLiteral("・・・・・・00/00(日) ") + kDetailTail;

// Windows that ﾌｧｲﾙ closes before the file dialog opens.
const char* const kClosedForExport[] = {"timeEntryDialog", "copyDialog", "headCountWindow",
                                        "memberDialog", "weekSelectDialog"};

// Creates a child button with an object name for lookup and the twip rect converted by px; the
// caller connects it.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& r) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(px(r));
    return b;
}

// Same as button() for a label, with the font set.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& r,
              const QFont& font) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(px(r));
    l->setFont(font);
    return l;
}

// The lines are all in one fixed face, so uniform item sizes hold for every row.
QListWidget* list(QWidget* parent, const char* name, const QRect& r, const QFont& font) {
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    l->setGeometry(px(r));
    l->setFont(font);
    l->setUniformItemSizes(true);
    return l;
}

// Every line's text in row order; an empty list gives an empty QStringList, which print treats as
// nothing to print.
QStringList items(const QListWidget* list) {
    QStringList out;
    out.reserve(list->count());
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// The list box shows the summary's rule for its lines: written by position from the top, lines
// of an earlier update below the new last one kept. Lines are replaced in place, so the line
// chosen stays chosen (個別 印刷 prints the member chosen before an update).
void show_from_top(QListWidget* list, const QStringList& lines) {
    QStringList shown = items(list);
    calc::write_from_top(shown, lines);
    // Rows are only set or appended, never removed, and a row is retouched only when its text
    // differs, so the current row and its selection survive.
    for (int i = 0; i < shown.size(); ++i) {
        if (i < list->count()) {
            if (list->item(i)->text() != shown[i]) list->item(i)->setText(shown[i]);
        } else {
            list->addItem(shown[i]);
        }
    }
}

}  // namespace

// Every child is built here so that open_in_mode only changes texts, column layout and button
// visibility; WA_DeleteOnClose destroys the window when it is closed.
SummaryWindow::SummaryWindow(Context ctx, std::function<WeekFilesDialog*()> files_dialog,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(ctx), files_dialog_(std::move(files_dialog)) {
    setObjectName("summaryWindow");
    setWindowTitle(QStringLiteral("集計表"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(kSize.width()), px(kSize.height()));
    const QFont fixed = make_font(kGothic, kListPoints);
    // Headings in the proportional face: their blanks are narrower, which puts the captions
    // over the columns of the fixed-pitch lines.
    const QFont heading = make_font(kPGothic, kListPoints);

    // Title and table heading stay empty until open_in_mode fills them for a mode.
    title_ = label(this, "titleLabel", QString(), kTitle, make_font(kGothic, 12, true));
    headings_[0] = label(this, "summaryHeading", QString(), kSummaryHeading, heading);
    summary_table_ = list(this, "summaryTable", kSummaryTable, fixed);
    connect(button(this, "summaryUpdateButton", QStringLiteral("更新"), kSummaryUpdate),
            &QPushButton::clicked, this, [this] { update_lists(false); });
    // Each print button carries its SummaryPrint value into its click handler, so one print()
    // serves all six; the button is returned so the two per-member ones can be kept and hidden.
    const auto print_button = [this](const char* name, const QString& caption, const QRect& r,
                                     io::SummaryPrint what) {
        QPushButton* b = button(this, name, caption, r);
        connect(b, &QPushButton::clicked, this, [this, what] { print(what); });
        return b;
    };
    print_button("summaryPrintButton", QStringLiteral("印刷"), kSummaryPrint,
                 io::SummaryPrint::Table);
    print_button("summaryPrintNoAmountsButton", QStringLiteral("印刷(金額無し)"),
                 kSummaryPrintNoAmounts, io::SummaryPrint::TableNoAmounts);

    label(this, "memberInfoTitle", calc::kMemberInfoTitle, kInfoTitle, make_font(kGothic, 9, true));
    label(this, "memberInfoHeading", calc::kMemberInfoHeading, kInfoHeading, heading);
    member_info_list_ = list(this, "memberInfoList", kMemberInfoList, fixed);

    auto* notes = new QGroupBox(QStringLiteral("注記"), this);
    notes->setObjectName("notesGroup");
    notes->setGeometry(px(kNotes));
    // The four notes in two columns, each wrapped by the width of its column.
    auto* note_grid = new QGridLayout(notes);
    note_grid->setContentsMargins(px(kNoteMargin), px(kNoteMargin), px(kNoteMargin),
                                  px(kNoteMargin));
    note_grid->setHorizontalSpacing(px(kNoteSpacing));
    note_grid->setVerticalSpacing(px(kNoteMargin));
    const QFont note_font = make_font(kGothic, 9);
    const QStringList texts = calc::summary_notes();
    // Note i goes to row i / 2, column i % 2: notes 0 and 1 fill row 0, notes 2 and 3 row 1.
    for (int i = 0; i < texts.size(); ++i) {
        auto* note = new QLabel(note_sentence(texts[i]), notes);
        note->setObjectName(QString("noteLabel_%1").arg(i));
        note->setFont(note_font);
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        note_grid->addWidget(note, i / 2, i % 2);
    }
    // Equal stretch gives both note columns the same width, so both wrap alike.
    note_grid->setColumnStretch(0, 1);
    note_grid->setColumnStretch(1, 1);

    label(this, "detailTitle", calc::kDetailsTitle, kDetailTitle, make_font(kGothic, 9, true));
    connect(button(this, "detailUpdateButton", QStringLiteral("更新"), kDetailUpdate),
            &QPushButton::clicked, this, [this] { update_lists(true); });
    print_button("detailPrintButton", QStringLiteral("印刷"), kDetailPrint,
                 io::SummaryPrint::Details);
    print_button("detailPrintNoAmountsButton", QStringLiteral("印刷（金額無し）"),
                 kDetailPrintNoAmounts, io::SummaryPrint::DetailsNoAmounts);
    member_print_button_ = print_button("memberPrintButton", QStringLiteral("個別 印刷"),
                                        kMemberPrint, io::SummaryPrint::OneMember);
    all_members_print_button_ =
        print_button("allMembersPrintButton", QStringLiteral("個別　全印刷"), kAllMembersPrint,
                     io::SummaryPrint::AllMembers);
    connect(button(this, "exportButton", QStringLiteral("ﾌｧｲﾙ"), kExport), &QPushButton::clicked,
            this, &SummaryWindow::open_export);
    // A ColumnHeading rather than a plain label, so its words follow the detail list's columns;
    // headings_[1] holds the same object as a QLabel. follow() is called once the list exists.
    detail_heading_ = new ColumnHeading(this);
    detail_heading_->setObjectName("detailHeading");
    detail_heading_->setGeometry(px(kDetailHeading));
    detail_heading_->setFont(heading);
    headings_[1] = detail_heading_;
    detail_list_ = list(this, "detailList", kDetailList, fixed);
    detail_heading_->follow(detail_list_);

    connect(button(this, "closeButton", QStringLiteral("閉じる"), kClose), &QPushButton::clicked,
            this, &QWidget::close);
    close_on_escape(this);

    // A fresh window stands in the middle of the screen until the main window places it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    // Filled once here so the member list is not empty before the first open_in_mode refills it.
    fill_member_info();
}

// Deleting through data() is a no-op once the QPointer has been cleared by the dialog's
// destruction.
SummaryWindow::~SummaryWindow() { delete own_files_.data(); }

void SummaryWindow::fill_member_info() {
    member_info_list_->clear();
    member_info_list_->addItems(calc::member_info_lines(ctx_.session.members));
}

void SummaryWindow::open_in_mode(calc::SummaryMode mode, const QRect& main_frame) {
    title_->setText(calc::summary_title(mode));
    headings_[0]->setText(calc::table_heading(mode));
    const bool per_member = mode == calc::SummaryMode::Member;
    // Columns and sample switch together with the mode; the two layouts differ only in their first
    // two columns.
    detail_heading_->set_columns(calc::details_heading(mode),
                                 per_member ? kMemberDetailColumns : kWeekdayDetailColumns,
                                 per_member ? kMemberDetailSample : kWeekdayDetailSample);
    mode_ = mode;
    member_print_button_->setVisible(per_member);
    all_members_print_button_->setVisible(per_member);
    // The member information follows the registry as it is now.
    fill_member_info();
    show();
    raise();
    activateWindow();
    // Both lists are emptied so lines of the other mode never stand under the new headings;
    // update_lists rebuilds them.
    summary_table_->clear();
    detail_list_->clear();
    // Moved after show, offset from the main frame's top-left by kFromMain converted from twips.
    move(main_frame.topLeft() + QPoint(px(kFromMain.x()), px(kFromMain.y())));
}

// false rebuilds the summary table only; true writes the table and the details from the same
// summary_update call.
void SummaryWindow::update_lists(bool with_details) {
    const Session& s = ctx_.session;
    const calc::SummaryLines lines =
        calc::summary_update(mode_, with_details, s.roster, s.members, s.options);
    // The warning does not stop the update: the lines are still shown after it.
    if (lines.zero_div) ctx_.boxes.warning(this, calc::kSummaryZeroDivMessage);
    show_from_top(summary_table_, lines.table);
    if (with_details) show_from_top(detail_list_, lines.details);
}

void SummaryWindow::print(io::SummaryPrint what) {
    // io::prints_table decides whether the summary table or the detail list is the source; its
    // lines are read as shown.
    const QStringList lines = items(io::prints_table(what) ? summary_table_ : detail_list_);
    if (lines.isEmpty()) {
        ctx_.boxes.warning(this, io::msg::kNothingToPrint);
        return;
    }
    QString key;
    if (what == io::SummaryPrint::OneMember) {
        const QListWidgetItem* chosen = detail_list_->currentItem();
        // The chosen detail row is passed only when it is current and selected, otherwise -1; a
        // non-empty refusal from member_key stops the print with a warning.
        const io::MemberKey k =
            io::member_key(lines, chosen && chosen->isSelected() ? detail_list_->row(chosen) : -1);
        if (!k.refusal.isEmpty()) {
            ctx_.boxes.warning(this, k.refusal);
            return;
        }
        key = k.key;
    }
    // Anything but Ok cancels before any page is built.
    if (ctx_.boxes.show(this, kTitleCaution, io::print_confirmation(what, mode_), Icon::Warning,
                        Buttons::OkCancel) != Answer::Ok) {
        return;
    }
    const std::vector<io::PrintPage> pages = io::summary_pages(what, mode_, lines, key);
    ctx_.print_pages(this, io::print_document_name(what, mode_),
                     [this, &pages](QPrinter& printer, QPainter& p) {
                         io::map_twips(p, printer);
                         // Page height in twips: the paint rect in inches times 1440, so a 10-inch
                         // paint rect gives 14400.
                         const double page_height =
                             printer.pageLayout().paintRect(QPageLayout::Inch).height() * 1440.0;
                         // newPage and show_wait are handed over as callbacks, so
                         // draw_summary_pages decides when to start a page and when to show the
                         // wait window.
                         return io::draw_summary_pages(
                             p, &printer, page_height, pages, [this] { show_wait(); },
                             [&printer] { return printer.newPage(); });
                     });
}

void SummaryWindow::show_wait() {
    // Made on first need and reused; parented to this window.
    if (!wait_window_) wait_window_ = new WaitWindow(ctx_.session.timings.wait_ms, this);
    // Shown afresh, it waits its whole interval again from now.
    wait_window_->hide();
    wait_window_->show();
    wait_window_->raise();
    // Drawn now: the print that follows keeps the event loop waiting.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SummaryWindow::open_export() {
    // Each listed name is matched against every top-level widget; this window is skipped and only
    // visible matches are closed.
    for (const char* name : kClosedForExport) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != this && w->objectName() == QLatin1String(name) && w->isVisible()) w->close();
        }
    }
    // A dialog given by files_dialog_ is preferred; a missing function or null result falls back
    // to this window's own, made once and kept in own_files_.
    WeekFilesDialog* files = files_dialog_ ? files_dialog_() : nullptr;
    if (!files) {
        if (!own_files_) own_files_ = new WeekFilesDialog(ctx_, {});
        files = own_files_;
    }
    // The callback holds a QPointer, so if this window is gone when the export asks for lines it
    // gets an empty list instead of reading a destroyed list.
    QPointer<SummaryWindow> self(this);
    files->start_export(mode_, [self] { return self ? items(self->detail_list_) : QStringList(); });
}

void SummaryWindow::closeEvent(QCloseEvent* event) {
    // The export browser belongs to this window's lists.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this && w->objectName() == QLatin1String("weekFilesDialog") && w->isVisible())
            w->close();
    }
    // Accepted, so the close goes on and WA_DeleteOnClose destroys the window.
    event->accept();
}

}  // namespace hm::ui
