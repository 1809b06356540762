/*
 * Shows one month's totals in a fixed window laid out in twips, with year and month spin boxes, a
 * table and a notes list. compute() is the only place totals_ is replaced. It fills the table and
 * notes from io::month_of for the chosen year and month. print() and save_csv() first call
 * follow_choice(), so they use the month the spin boxes show even when 集計 was not pressed after
 * changing them. open_from_main() places the window and sets the year and month only on its first
 * call, and recomputes on every call. rows() and notes() read back what the widgets show.
 */
#include "ui/month/month.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "calc/commission.h"
#include "io/month_weeks.h"
#include "text/text_file.h"
#include "ui/common/fonts.h"
#include "ui/common/keys.h"

namespace hm::ui {

namespace {

// ---- Geometry, in twips ----
constexpr int kWidth = 13200;
constexpr QRect kYearBox{120, 120, 1000, 360};
constexpr QRect kYearUnit{1160, 150, 300, 300};
constexpr QRect kMonthBox{1500, 120, 700, 360};
constexpr QRect kMonthUnit{2240, 150, 300, 300};
constexpr QRect kCompute{2700, 90, 1200, 420};
constexpr QRect kTitle{4140, 150, 8940, 300};
constexpr QRect kTable{120, 600, 12960, 3600};
constexpr QRect kNotes{120, 4320, 12960, 2400};
constexpr int kButtonY = 6840;
constexpr QSize kButtonSize{1440, 420};
constexpr int kPrintX = 120;
constexpr int kCsvX = 1740;
constexpr int kCloseX = 11640;
constexpr int kHeight = 7380;
// Beside the main window's top left, below its menu bar.
constexpr QPoint kFromMain{480, 1080};
// Years a saved week can hold.
constexpr int kFirstYear = 1000, kLastYear = 9998;

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& r) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(px(r));
    return b;
}

}  // namespace

MonthWindow::MonthWindow(Context ctx, QWidget* parent) : QWidget(parent, Qt::Window), ctx_(ctx) {
    setObjectName("monthWindow");
    setWindowTitle(calc::kMonthCaption);
    setFont(make_font(kPGothic, 9.75));
    year_ = new QSpinBox(this);
    year_->setObjectName("yearBox");
    year_->setRange(kFirstYear, kLastYear);
    year_->setGeometry(px(kYearBox));
    year_->setAccessibleName(QStringLiteral("年"));
    (new QLabel(QStringLiteral("年"), this))->setGeometry(px(kYearUnit));
    month_ = new QSpinBox(this);
    month_->setObjectName("monthBox");
    month_->setRange(1, 12);
    month_->setGeometry(px(kMonthBox));
    month_->setAccessibleName(QStringLiteral("月"));
    (new QLabel(QStringLiteral("月"), this))->setGeometry(px(kMonthUnit));
    auto* compute_button = button(this, "computeButton", QStringLiteral("集計"), kCompute);
    compute_button->setDefault(true);
    connect(compute_button, &QPushButton::clicked, this, &MonthWindow::compute);
    title_ = new QLabel(this);
    title_->setObjectName("titleLabel");
    title_->setGeometry(px(kTitle));

    // The column count comes from calc::month_columns(). Column 0 (the name) stretches and the
    // other columns fit their contents.
    table_ = new QTableWidget(0, int(calc::month_columns().size()), this);
    table_->setObjectName("memberTable");
    table_->setGeometry(px(kTable));
    table_->setHorizontalHeaderLabels(calc::month_columns());
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    notes_ = new QListWidget(this);
    notes_->setObjectName("noteList");
    notes_->setGeometry(px(kNotes));

    connect(button(this, "printButton", QStringLiteral("印刷"),
                   {QPoint(kPrintX, kButtonY), kButtonSize}),
            &QPushButton::clicked, this, &MonthWindow::print);
    connect(button(this, "csvButton", QStringLiteral("CSV保存"),
                   {QPoint(kCsvX, kButtonY), kButtonSize}),
            &QPushButton::clicked, this, &MonthWindow::save_csv);
    // By default the user picks the path in a save dialog. set_save_path_chooser() can replace
    // this, and save_csv() treats an empty answer as a cancel.
    choose_path_ = [](QWidget* parent, const QString& suggested) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("CSV保存"), suggested,
                                            QStringLiteral("CSV (*.csv)"));
    };
    connect(button(this, "closeButton", QStringLiteral("閉じる"),
                   {QPoint(kCloseX, kButtonY), kButtonSize}),
            &QPushButton::clicked, this, &QWidget::close);
    setFixedSize(px(kWidth), px(kHeight));
    close_on_escape(this);
}

void MonthWindow::open_from_main(const QRect& main_frame) {
    if (!placed_) {
        move(main_frame.topLeft() + QPoint(px(kFromMain.x()), px(kFromMain.y())));
        // Only the first opening takes the month of the working week's Sunday. Later openings keep
        // whatever year and month the user left in the boxes.
        const QDate sun = ctx_.session.roster.sun_day;
        year_->setValue(sun.year());
        month_->setValue(sun.month());
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    // Recomputing on every opening means the table reflects the saved files as they are at that
    // moment.
    compute();
}

void MonthWindow::compute() {
    totals_ = io::month_of(ctx_.session, year_->value(), month_->value());
    title_->setText(calc::month_title(totals_));
    // Clearing to zero rows first discards every old item before the new rows are created.
    table_->setRowCount(0);
    std::vector<calc::MonthMember> shown = totals_.members;
    // The all-members total is appended as the last table row, after the members.
    shown.push_back(totals_.all);
    table_->setRowCount(int(shown.size()));
    for (int r = 0; r < int(shown.size()); ++r) {
        const QStringList cells = calc::month_cells(shown[r]);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Column 0 stays left-aligned; every other column holds figures and is right-aligned.
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(r, c, item);
        }
    }
    notes_->clear();
    // A MonthMember holding only the unassigned hours is formatted through month_cells(). Its
    // second cell gives those hours in the same form as a table row.
    calc::MonthMember unassigned;
    unassigned.total_hours = totals_.unassigned;
    notes_->addItem(QStringLiteral("集計不可（登録メンバーと一致しない行の時間）：") +
                    calc::month_cells(unassigned).at(1));
    notes_->addItems(calc::month_notes(totals_));
    // Each note's full text goes into its tooltip, so notes wider than the list can still be read.
    for (int i = 0; i < notes_->count(); ++i) notes_->item(i)->setToolTip(notes_->item(i)->text());
    if (totals_.zero_div) ctx_.boxes.warning(this, calc::kSummaryZeroDivMessage);
}

void MonthWindow::follow_choice() {
    // Recomputes only when the first day of the shown totals differs from the first day of the
    // year and month in the boxes.
    if (totals_.first != QDate(year_->value(), month_->value(), 1)) compute();
}

void MonthWindow::print() {
    follow_choice();
    // The lines are built before the print callback and captured by value.
    const QStringList lines = calc::month_lines(totals_);
    ctx_.print_pages(this, calc::kMonthCaption, [lines](QPrinter& printer, QPainter& painter) {
        painter.setFont(make_font(kGothic, 9));
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        const QRect area(0, 0, page.width(), page.height());
        // Lines are separated by a quarter of a line spacing; for example, a spacing of 40 device
        // pixels gives a gap of 10.
        const int gap = painter.fontMetrics().lineSpacing() / 4;
        int y = 0;
        for (const QString& line : lines) {
            // boundingRect() measures the wrapped height of the line within the page width,
            // starting at the current y.
            const QRect need = painter.boundingRect(area.adjusted(0, y, 0, 0),
                                                    Qt::TextWordWrap | Qt::AlignLeft, line);
            // A new page starts only when the line would overflow and something is already on the
            // page. A line taller than a page is therefore drawn once at the top instead of
            // forcing pages endlessly.
            if (y > 0 && y + need.height() > area.height()) {
                // A failed newPage() ends the print with false.
                if (!printer.newPage()) return false;
                y = 0;
            }
            painter.drawText(QRect(0, y, area.width(), need.height()),
                             Qt::TextWordWrap | Qt::AlignLeft, line);
            // Advancing by at least one line spacing keeps empty lines from collapsing to nothing.
            y += std::max(need.height(), painter.fontMetrics().lineSpacing()) + gap;
        }
        return true;
    });
}

void MonthWindow::save_csv() {
    follow_choice();
    // A month with no members writes no file and only warns.
    if (totals_.members.empty()) {
        ctx_.boxes.warning(this, kMonthNoMembers);
        return;
    }
    // The suggested file sits in the session's files folder, named by calc::month_csv_name().
    const QString suggested = ctx_.session.folder.files() + '/' + calc::month_csv_name(totals_);
    const QString path = choose_path_ ? choose_path_(this, suggested) : QString();
    if (path.isEmpty()) return;
    // On a failed write the failure is reported and no "saved" message is shown.
    if (!text::write_whole(path, calc::month_csv(totals_))) {
        ctx_.report_write_failure(this, path);
        return;
    }
    ctx_.boxes.show(this, calc::kMonthCaption, kMonthCsvSaved.arg(QDir::toNativeSeparators(path)),
                    Icon::None, Buttons::Ok);
}

QList<QStringList> MonthWindow::rows() const {
    QList<QStringList> out;
    for (int r = 0; r < table_->rowCount(); ++r) {
        QStringList row;
        // Reads every cell that compute() set; before the first compute() the table has no rows
        // and the result is empty.
        for (int c = 0; c < table_->columnCount(); ++c) row << table_->item(r, c)->text();
        out << row;
    }
    return out;
}

QStringList MonthWindow::notes() const {
    QStringList out;
    for (int i = 0; i < notes_->count(); ++i) out << notes_->item(i)->text();
    return out;
}

}  // namespace hm::ui
