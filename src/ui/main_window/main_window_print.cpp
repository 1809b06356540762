// Printing the week from the main window, and copying it to the clipboard.

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>

#include "draw/week_sheet.h"
#include "ui/common/fonts.h"
#include "ui/main_window/main_window.h"

namespace hm::ui {

namespace {

// The shared tail of the three print prompts; \r\n splits it into two lines.
const QString kPrinterReady = QStringLiteral(
    "プリンターの準備はＯＫですか？\r\nﾌﾟﾘﾝﾀｰの設定で用紙サイズはＡ４にして下さい。");
const QString kAskPrint = QStringLiteral("シフト勤務表の印刷を実行します。") + kPrinterReady;
const QString kAskSmallPrint =
    QStringLiteral("シフト勤務表の小さめ印刷を実行します。") + kPrinterReady;
const QString kAskSimplePrint =
    QStringLiteral("シフト勤務表の簡易印刷を実行します。") + kPrinterReady;
const QString kAskClipboard = QStringLiteral("クリップボードにコピーします。");
const QString kCopied = QStringLiteral("クリップボードにコピーしました。");
const QString kSheetTitle = QStringLiteral("シフト勤務表");
constexpr int kOutputTop = 200;  // twips below the top of the screen

}  // namespace

// Closes the dialogs listed and then asks. Any scale other than exactly 1.0 is worded as the small
// print.
void MainWindow::print_sheet(double scale) {
    close_windows({"timeEntryDialog", "weekFilesDialog", "headCountWindow", "memberDialog",
                   "weekSelectDialog", "summaryWindow", "copyDialog"});
    if (ctx_.boxes.show(this, QStringLiteral("注意"), scale == 1.0 ? kAskPrint : kAskSmallPrint,
                        Icon::Warning, Buttons::OkCancel) != Answer::Ok) {
        return;
    }
    print_scale_ = float(scale);
    const draw::SheetStyle style = draw::printer_style(print_scale_);
    // Each page maps the painter to twips and draws the week from the session's roster and options
    // when the callback runs.
    ctx_.print_pages(this, kSheetTitle, [this, style](QPrinter& printer, QPainter& p) {
        io::map_twips(p, printer);
        draw::draw_week_sheet(p, ctx_.session.roster, ctx_.session.options, style);
        return true;
    });
}

// Creates the output window once and then reuses it. On each call its timer is stopped and it is
// redrawn from the current roster, even if the user then cancels. Its timeout shows the copied
// message only while announce_copy_ is set.
OutputWindow* MainWindow::prepare_output(const QString& caption) {
    if (!output_) {
        output_ = new OutputWindow(ctx_.session.timings.output_ms, this);
        connect(output_, &OutputWindow::timed_out, this, [this] {
            if (announce_copy_) {
                ctx_.boxes.show(this, QStringLiteral("確認"), kCopied, Icon::Warning, Buttons::Ok);
            }
        });
    }
    output_->stop_timer();
    output_->setWindowTitle(caption);
    output_->draw_week(ctx_.session.roster, ctx_.session.options);
    return output_;
}

void MainWindow::show_output() {
    // With no screen the rectangle is an empty QRect, whose top is 0, so only the offset applies.
    const QRect screen = this->screen() ? this->screen()->geometry() : QRect();
    output_->move(frameGeometry().left(), screen.top() + px(kOutputTop));
    output_->start_timer();
    output_->show();
    output_->raise();
}

void MainWindow::simple_print() {
    OutputWindow* out = prepare_output(QStringLiteral("簡易印刷のイメージ"));
    if (ctx_.boxes.show(this, QStringLiteral("注意"), kAskSimplePrint, Icon::Warning,
                        Buttons::OkCancel) != Answer::Ok) {
        return;
    }
    // Cleared so that this preview's timeout does not announce a clipboard copy.
    announce_copy_ = false;
    show_output();
    // The window as it shows on screen, printed as a picture at its own size.
    const QPixmap shot = out->grab();
    ctx_.print_pages(this, kSheetTitle, [&shot](QPrinter& printer, QPainter& p) {
        io::map_twips(p, printer);
        // Pixel size × kTwipsPerPixel gives the target in twips, the same size as the window on
        // screen.
        p.drawPixmap(QRectF(0, 0, shot.width() * kTwipsPerPixel, shot.height() * kTwipsPerPixel),
                     shot, QRectF(shot.rect()));
        return true;
    });
}

void MainWindow::copy_to_clipboard() {
    OutputWindow* out = prepare_output(QStringLiteral("クリップボードへのコピーの内容"));
    if (ctx_.boxes.show(this, QStringLiteral("確認"), kAskClipboard, Icon::Warning,
                        Buttons::OkCancel) != Answer::Ok) {
        return;
    }
    // Set so that the message appears once the output window's timer runs out.
    announce_copy_ = true;
    show_output();
    QClipboard* clip = QGuiApplication::clipboard();
    clip->clear();
    clip->setImage(out->image());
}

void MainWindow::print_button() {
    // print_mode 1 is small print and 2 is simple print; any other value, 0 included, prints at
    // full size.
    switch (ctx_.session.options.print_mode) {
        case 1: print_sheet(0.9); break;
        case 2: simple_print(); break;
        default: print_sheet(1.0); break;
    }
}

}  // namespace hm::ui
