/*
 * Builds the head-count window: a row of day buttons, four panels, and the print, target, update
 * and close buttons. Each panel has date and weekday boxes at both sides, 25 hour labels, a
 * drawing surface and a fixed count scale. The panels show consecutive weekdays starting from the
 * first-weekday record shared with the main window. update_counts takes the week's counts from the
 * roster's period times, and draw_panels paints each panel's weekday into its CountPanel's image,
 * which paintEvent copies to the screen. The staffing target is read from its data file on opening
 * and written back through store_target; counted_ gates printing and is cleared on opening and
 * closing.
 */
#include "ui/head_count/head_count.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "core/options.h"
#include "draw/head_count_chart.h"
#include "ui/common/fonts.h"
#include "ui/common/keys.h"
#include "ui/common/titles.h"
#include "ui/staffing_target/staffing_target.h"

namespace hm::ui {

namespace {

const QString kCaption = QStringLiteral("人数割り当て");
const QString kPrintTitle = QStringLiteral("人数割り当て表");
const QString kUpdateFirst = QStringLiteral("更新をクリックしてから印刷してください！");
const QString kConfirmPrint = QStringLiteral(
    "人数割り当て表の印刷を実行します。プリンターの準備はＯＫですか？\r\n"
    "ﾌﾟﾘﾝﾀｰの設定で用紙サイズはＡ４にして下さい。");
// %1 is the file's path.
const QString kTargetUnreadable = QStringLiteral(
    "目標人数のファイル「%1」を読み込めないため、目標人数なしで表示します。"
    "ファイルは書き換えていません。");
// A file with good and bad lines: %1 the path, %2 the first bad line's number, %3 its text.
const QString kTargetBadLine = QStringLiteral(
    "目標人数のファイル「%1」の%2行目「%3」が正しくないため、この行を除いた目標人数で表示します。");
// A file that ends early: %1 the path, %2 the first missing line's number.
const QString kTargetShortFile = QStringLiteral(
    "目標人数のファイル「%1」は%2行目から後がないため、ある行だけの目標人数で表示します。");
// %1 the number of further bad lines.
const QString kTargetMoreBadLines = QStringLiteral("ほかにも正しくない行が%1行あります。");
const QString kTargetNotRewritten = QStringLiteral("ファイルは書き換えていません。");

// Builds the warning for a target file that loaded with lines left out; `bad` must hold at least
// one entry, as front() is read. The first entry picks the main sentence: with text it is a bad
// line, without text the file ended at that line number.
QString mended_target_text(const QString& path, const std::vector<BadTargetLine>& bad) {
    const BadTargetLine& first = bad.front();
    QString text = first.text ? kTargetBadLine.arg(path, QString::number(first.number), *first.text)
                              : kTargetShortFile.arg(path, QString::number(first.number));
    // Missing lines after a missing line are told by it already.
    int others = 0;
    for (std::size_t i = 1; i < bad.size(); ++i) {
        if (bad[i].text || first.text) ++others;
    }
    if (others > 0) text += kTargetMoreBadLines.arg(others);
    // The sentences are joined with no separator, and the not-rewritten sentence always comes
    // last.
    return text + kTargetNotRewritten;
}

// Geometry in twips.
constexpr QSize kSize{11805, 7665};
constexpr QRect kHeading{120, 60, 2400, 330};
constexpr int kNavX = 3960;
// Day button i stands at kNavX + kNavStep * i; the 土 button (i = 8) lands at 3960 + 6720 = 10680
// twips.
constexpr int kNavStep = 840;
constexpr int kNavY = 60;
constexpr QSize kNavSize{615, 255};
// Each panel: a header line with the date and weekday boxes and the hour labels, the surface
// below it, the scale labels at both sides of the surface.
constexpr int kPanelY[] = {480, 2160, 3840, 5520};
// Panel tops are 1680 twips apart; the surface starts at kSurfaceX, and the side arrays are
// indexed 0 for left and 1 for right.
constexpr int kSurfaceX = 1440;
constexpr int kSurfaceBelowHeader = 300;
constexpr int kDateX[] = {120, 10740};
constexpr int kWeekdayX[] = {720, 11310};
constexpr QSize kDateSize{555, 285};
constexpr QSize kWeekdaySize{375, 285};
// Hour label i stands at kSurfaceX + kHourLabelStep * i, so the 24th is at 1440 + 8640 = 10080
// twips.
constexpr int kHourLabelStep = 360;
constexpr int kHourLabelSize = 255;
constexpr int kScaleX[] = {600, 10160};
constexpr QSize kScaleSize{780, 240};
// A lower bound on a scale label's centre, measured down from the surface's top.
constexpr int kTopScaleCentre = 75;  // below the panel's top
constexpr int kButtonY = 7200;
constexpr QRect kPrint{120, kButtonY, 1200, 375};
constexpr QRect kTarget{1440, kButtonY, 1200, 375};
constexpr QRect kUpdate{9000, kButtonY, 1200, 375};
constexpr QRect kClose{10440, kButtonY, 1200, 375};
// Offset from the main window's top left, in twips, converted by px when the window is placed.
constexpr QPoint kFromMain{10, 10};

// %1 takes the weekday's colour name, filled in by show_panels and build_panel.
const QString kWeekdayStyle =
    QStringLiteral("background: rgb(192,255,255); border: 1px solid rgb(128,128,128); color: %1;");
const QString kDateStyle =
    QStringLiteral("background: rgb(255,224,192); color: black; border: 1px solid gray;");

// Controls of panel p (0..3, top to bottom) are named with the panel's index: "leftDateBox_2";
// the hour labels with the panel's and the hour's, "hourLabel_2_24".
QString panel_name(const char* name, int p) { return QString("%1_%2").arg(name).arg(p); }

// A read-only, frameless, centred line edit used as a display box, placed from twips through px.
QLineEdit* box(QWidget* parent, const QString& name, const QRect& twips, const QString& style) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(px(twips));
    e->setFrame(false);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignCenter);
    e->setStyleSheet(style);
    e->setTextMargins(0, 0, 0, 0);
    return e;
}

}  // namespace

// paintEvent draws the whole kept image at the origin, so Qt need not clear the background before
// painting.
CountPanel::CountPanel(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

// A resize drops what was drawn: the image is made again at the new size and filled with the
// background.
void CountPanel::resizeEvent(QResizeEvent*) {
    picture_ = QImage(size(), QImage::Format_RGB32);
    clear();
}

void CountPanel::clear() {
    // Also makes the image when the sizes differ, such as before any resize event, while picture_
    // is still a null image.
    if (picture_.size() != size()) picture_ = QImage(size(), QImage::Format_RGB32);
    picture_.fill(draw::kChartBackground);
    update();
}

// Draws into the kept image, not on screen, and over whatever is already there, so draw_panels
// clears first. The scale maps the chart's design size, draw::kChartPanel, onto the widget's
// pixels, so draw_count_panel works in those units.
void CountPanel::draw_day(const std::array<int, calc::kSteps>& day,
                          const calc::TargetSteps& target) {
    QPainter p(&picture_);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(double(width()) / draw::kChartPanel.width(),
            double(height()) / draw::kChartPanel.height());
    draw::draw_count_panel(p, day, target);
    update();
}

void CountPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

// n_top_weekday is held by reference for the window's life, so the int it names must outlive the
// window; WA_DeleteOnClose makes closing delete the window.
HeadCountWindow::HeadCountWindow(Context ctx, int& n_top_weekday, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ctx_(ctx),
      n_top_weekday_(n_top_weekday) {
    setObjectName("headCountWindow");
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(kSize.width()), px(kSize.height()));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFont(make_font(kGothic, 9));

    auto* heading = new QLabel(QStringLiteral("　割り当て状況"), this);
    heading->setObjectName("headingLabel");
    heading->setGeometry(px(kHeading));
    heading->setFont(make_font(kPMincho, 12, true, true));
    heading->setStyleSheet("color: rgb(128,0,0);");

    // The index i passed to show_from follows this caption order: 0 翌日, 1 前日, then 2..8 for 日..土.
    const char* const captions[] = {"翌日", "前日", "日", "月", "火", "水", "木", "金", "土"};
    for (int i = 0; i < 9; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), this);
        b->setObjectName(i == 0   ? QString("nextDayButton")
                         : i == 1 ? QString("previousDayButton")
                                  : QString("weekdayButton_%1").arg(i - 2));
        b->setGeometry(px({QPoint(kNavX + kNavStep * i, kNavY), kNavSize}));
        QString style = "padding: 0px;";
        // 日 is shaded red and 土 cyan; the other buttons keep the default look.
        if (i == 2) style = "padding: 0px; background: rgb(255,128,128); border: 1px solid gray;";
        if (i == 8) style = "padding: 0px; background: rgb(128,255,255); border: 1px solid gray;";
        b->setStyleSheet(style);
        connect(b, &QPushButton::clicked, this, [this, i] { show_from(i); });
    }
    for (int p = 0; p < kPanels; ++p) build_panel(p);

    const auto button = [this](const char* name, const QString& caption, const QRect& r) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(px(r));
        return b;
    };
    connect(button("printButton", QStringLiteral("印刷"), kPrint), &QPushButton::clicked, this,
            &HeadCountWindow::print_week);
    connect(button("staffingTargetButton", QStringLiteral("目標人数"), kTarget),
            &QPushButton::clicked, this, &HeadCountWindow::open_target);
    connect(button("updateButton", QStringLiteral("更新"), kUpdate), &QPushButton::clicked, this,
            &HeadCountWindow::update_counts);
    connect(button("closeButton", QStringLiteral("閉じる"), kClose), &QPushButton::clicked, this,
            &QWidget::close);
    close_on_escape(this);

    // Loading: Sunday to Wednesday, nothing drawn until 更新. The weekday buttons step from
    // what is shown, so the record of the first weekday starts at Sunday as well.
    n_top_weekday_ = 0;
    // Shows the panel weekdays from Sunday; the surfaces stay blank until draw_panels runs.
    show_panels(0);
    counted_ = 0;
    relabel_hours();
}

void HeadCountWindow::build_panel(int p) {
    Panel& panel = panels_[p];
    const int y = kPanelY[p];
    for (int side = 0; side < 2; ++side) {
        const char* const date_name = side == 0 ? "leftDateBox" : "rightDateBox";
        const char* const weekday_name = side == 0 ? "leftWeekdayBox" : "rightWeekdayBox";
        panel.date[side] =
            box(this, panel_name(date_name, p), {QPoint(kDateX[side], y), kDateSize}, kDateStyle);
        panel.weekday[side] =
            box(this, panel_name(weekday_name, p), {QPoint(kWeekdayX[side], y), kWeekdaySize},
                kWeekdayStyle.arg("black"));
        panel.weekday[side]->setFont(make_font(kPGothic, 11.25, true));
    }
    // 25 labels for hours 0..24; the design text set here is replaced by relabel_hours at the end
    // of the constructor.
    for (int i = 0; i <= 24; ++i) {
        auto* l = new QLabel(design_hour_label(i), this);
        l->setObjectName(QString("hourLabel_%1_%2").arg(p).arg(i));
        l->setGeometry(px({kSurfaceX + kHourLabelStep * i, y, kHourLabelSize, kHourLabelSize}));
        l->setFont(make_font(kGothic, 8));
        l->setStyleSheet("background: rgb(255,255,0);");
        panel.hour[i] = l;
    }
    const int top = y + kSurfaceBelowHeader;
    panel.surface = new CountPanel(this);
    panel.surface->setObjectName(panel_name("countPanel", p));
    // The surface is sized from draw::kChartPanel, the same size draw_day scales from, so its
    // scale factor is pixels per twip.
    panel.surface->setGeometry(px({QPoint(kSurfaceX, top), draw::kChartPanel}));
    // The fixed scale at both sides, beside the levels the line is drawn at.
    const char* const marks[] = {"0", "1", "2", "3", "4", "5人以上"};
    for (int side = 0; side < 2; ++side) {
        // One label per level from 0 to calc::kCountCap; marks has six entries, so kCountCap must
        // not exceed 5.
        for (int count = 0; count <= calc::kCountCap; ++count) {
            auto* l = new QLabel(QString::fromUtf8(marks[count]), this);
            l->setObjectName("scaleLabel");
            // "5人以上" centred on its level, at the panel's very top, would run into the
            // weekday box above: it stands a little lower, still above the "4".
            const int level = std::max(draw::kScreenLevel[count], kTopScaleCentre);
            l->setGeometry(px({kScaleX[side], top + level - kScaleSize.height() / 2,
                               kScaleSize.width(), kScaleSize.height()}));
            l->setFont(make_font(kGothic, 8));
            l->setAlignment((side == 0 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        }
    }
}

// Sets the weekday of each panel and its boxes only; the surfaces are not redrawn here. Example:
// first = 5 gives weekdays 5, 6, 0, 1 for Friday, Saturday, Sunday, Monday, and the Sunday is
// dated sun_day itself, so its date is earlier than the Saturday's.
void HeadCountWindow::show_panels(int first) {
    const QDate sun_day = ctx_.session.roster.sun_day;
    for (int p = 0; p < kPanels; ++p) {
        // After Saturday comes the same week's Sunday.
        const int weekday = (first + p) % kDays;
        panel_weekday_[p] = weekday;
        // Sunday's weekday letter is red, Saturday's blue, the others black, on both sides.
        const QString colour = weekday == 0 ? "red" : weekday == 6 ? "blue" : "black";
        for (int side = 0; side < 2; ++side) {
            panels_[p].date[side]->setText(month_day(sun_day.addDays(weekday)));
            panels_[p].weekday[side]->setText(weekday_letter(weekday));
            panels_[p].weekday[side]->setStyleSheet(kWeekdayStyle.arg(colour));
        }
    }
}

// Clears counted_ so printing waits for a new 更新; the window is moved after show(), and the target
// file is read again, with any warning parented to this window.
void HeadCountWindow::open_from_main(const QRect& main_frame) {
    counted_ = 0;
    show();
    raise();
    activateWindow();
    move(main_frame.topLeft() + QPoint(px(kFromMain.x()), px(kFromMain.y())));
    load_target();
}

QString HeadCountWindow::target_path() const {
    return ctx_.session.folder.data_file(kTargetFileName);
}

// The loaded target is kept whatever the status; Damaged and Mended each show one warning with the
// path in native separators.
void HeadCountWindow::load_target() {
    const LoadedTarget loaded = hm::load_target(target_path());
    target_ = loaded.target;
    const QString path = QDir::toNativeSeparators(target_path());
    if (loaded.status == TargetRead::Damaged) ctx_.boxes.warning(this, kTargetUnreadable.arg(path));
    if (loaded.status == TargetRead::Mended)
        ctx_.boxes.warning(this, mended_target_text(path, loaded.bad));
}

// On a failed write, target_ is left unchanged and false goes back to the dialog's callback. The
// failure report is parented to the target dialog while it is visible, else to this window.
bool HeadCountWindow::store_target(const StaffTarget& target) {
    if (!hm::store_target(target_path(), target)) {
        QWidget* parent = staffing_target_ && staffing_target_->isVisible()
                              ? static_cast<QWidget*>(staffing_target_)
                              : this;
        ctx_.report_write_failure(parent, target_path());
        return false;
    }
    target_ = target;
    // Panels already drawn show the new target with the counts of the last 更新.
    if (counted_ == 1) draw_panels();
    return true;
}

// The dialog is given the current target_ and a callback that saves through store_target; it is
// placed below this window's top left, in line with the 目標人数 button and the second panel.
void HeadCountWindow::open_target() {
    // A table closed a moment ago is still being deleted: a new one takes its place.
    if (!staffing_target_ || !staffing_target_->isVisible()) {
        staffing_target_ = new StaffingTargetDialog(
            ctx_, target_, [this](const StaffTarget& t) { return store_target(t); }, this);
        staffing_target_->move(pos() + QPoint(px(kTarget.x()), px(kPanelY[1])));
    }
    staffing_target_->show();
    staffing_target_->raise();
    staffing_target_->activateWindow();
}

// Relabels all 25 labels of every panel from the day_start option.
void HeadCountWindow::relabel_hours() {
    const float day_start = ctx_.session.options.day_start;
    for (Panel& panel : panels_) {
        for (int i = 0; i <= 24; ++i) panel.hour[i]->setText(hour_scale_label(i, day_start));
    }
}

// Closes the visible top-level widgets with any of the given object names, leaving this window
// itself open.
void HeadCountWindow::close_named(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != this && w->objectName() == QLatin1String(name) && w->isVisible()) w->close();
        }
    }
}

// 翌日 wraps 6 to 0; 前日 adds kDays - 1 before the modulo to stay non-negative, so 0 becomes (0 + 7 -
// 1) % 7 = 6. The shared record is updated before the panels are shown.
void HeadCountWindow::show_from(int index) {
    if (index == 0)
        n_top_weekday_ = (n_top_weekday_ + 1) % kDays;
    else if (index == 1)
        n_top_weekday_ = (n_top_weekday_ + kDays - 1) % kDays;
    else
        n_top_weekday_ = index - 2;
    show_panels(n_top_weekday_);
    close_named({"timeEntryDialog", "weekSelectDialog", "memberDialog", "summaryWindow"});
    // Each step counts again and redraws, so counted_ is set and printing is allowed afterwards.
    update_counts();
}

// Counts all weekdays at once; the panels only pick theirs through panel_weekday_.
void HeadCountWindow::update_counts() {
    counted_ = 1;
    counts_ = calc::head_counts(ctx_.session.roster.period_times);
    draw_panels();
}

// Uses the stored counts_, so a target change redraws with the counts of the last 更新. The target
// line is derived per weekday and from day_start.
void HeadCountWindow::draw_panels() {
    const float day_start = ctx_.session.options.day_start;
    for (int p = 0; p < kPanels; ++p) {
        const int weekday = panel_weekday_[p];
        CountPanel* surface = panels_[p].surface;
        surface->clear();
        surface->draw_day(counts_[weekday], calc::target_steps(target_, weekday, day_start));
    }
}

// Printing needs counted_ set and an OK on the confirmation; cancelling or closing the box prints
// nothing.
void HeadCountWindow::print_week() {
    if (counted_ == 0) {
        ctx_.boxes.warning(this, kUpdateFirst);
        return;
    }
    if (ctx_.boxes.show(this, kTitleCaution, kConfirmPrint, Icon::Warning, Buttons::OkCancel) !=
        Answer::Ok) {
        return;
    }
    // The page shows the counts of the last 更新, dated from the week as it is now.
    ctx_.print_pages(this, kPrintTitle, [this](QPrinter& printer, QPainter& p) {
        // The page is laid out in twips and draws the whole week from counts_, using the current
        // Sunday and day start.
        io::map_twips(p, printer);
        draw::draw_count_page(p, counts_, ctx_.session.roster.sun_day,
                              ctx_.session.options.day_start, target_);
        return true;
    });
}

// Clears counted_, closes the time entry dialog and the target table, and accepts, so
// WA_DeleteOnClose deletes the window.
void HeadCountWindow::closeEvent(QCloseEvent* event) {
    counted_ = 0;
    close_named({"timeEntryDialog"});
    if (staffing_target_) staffing_target_->close();
    event->accept();
}

}  // namespace hm::ui
