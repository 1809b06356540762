/*
 * Provides a window for copying roster slots from one weekday, and in the individual mode one row,
 * to another. build creates the widgets once, and open_in_mode lays them out for the mode,
 * resetting the lists when the window is not shown. run_copy reads the choice, lets copy_refusal
 * reject it and asks for confirmation. It then copies in memory and writes copy_files together,
 * putting the roster back if the write fails. Only after a successful write does it record the
 * change in the history and tell the caller through copied_.
 */
#include "ui/copy/copy.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/common/fonts.h"
#include "ui/common/keys.h"
#include "ui/common/titles.h"

namespace hm::ui {

namespace {

const QString kSlotCaption = QStringLiteral("個別コピー");
const QString kDayCaption = QStringLiteral("曜日毎コピー");
const QString kNoWeekday = QStringLiteral("曜日指定");
const QString kNoRow = QStringLiteral("段の指定");

// Geometry in twips.
constexpr int kWidth = 6120;
constexpr int kFrameY = 120;
constexpr int kFrameW = 2400;
constexpr int kFromX = 120;
constexpr int kToX = 3600;
constexpr int kSlotFrameH = 1695;
constexpr double kDayFrameH = 847.5;
constexpr int kSlotArrowY = 840;
constexpr int kDayArrowY = 360;
constexpr QRect kArrow{2640, 0, 840, 600};  // y follows the mode
constexpr int kListX = 120;
constexpr int kListW = 2160;
constexpr int kListH = 360;
constexpr int kWeekdayListY = 360;
constexpr int kRowListY = 1080;
constexpr int kButtonGap = 180;
constexpr int kButtonW = 1440;
constexpr int kButtonH = 420;
constexpr int kRunX = 1320;
constexpr int kCloseX = 3360;
constexpr int kBottomMargin = 180;

// The list is editable with no current item, and its line edit shows a prompt that is not one of
// the items. chosen() then yields -1 until a text matching an item is picked or typed.
QComboBox* list(QWidget* parent, const char* name, const QString& shown, const QStringList& items,
                int y) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->addItems(items);
    c->setGeometry(px(kListX), px(y), px(kListW), px(kListH));
    c->setCurrentIndex(-1);
    c->lineEdit()->setText(shown);
    return c;
}

// The entry a list's text names, or -1: a typed text that matches no entry is no choice.
int chosen(const QComboBox* c) { return c->findText(c->currentText(), Qt::MatchExactly); }

}  // namespace

CopyDialog::CopyDialog(Context ctx, std::function<void(int)> copied, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(ctx), copied_(std::move(copied)) {
    setObjectName("copyDialog");
    setFont(make_font(kPGothic, 9));
    build();
    close_on_escape(this);
}

void CopyDialog::build() {
    QStringList weekdays;
    // There are kDays weekday names and kSlotsPerDay row labels; an item's index is the number
    // chosen() returns.
    for (int y = 0; y < kDays; ++y) weekdays << weekday_name(y);
    QStringList rows;
    for (int n = 0; n < kSlotsPerDay; ++n) rows << slot_label(n);

    const char* names[] = {"sourceFrame", "destinationFrame"};
    const QString captions[] = {QStringLiteral("コピー元"), QStringLiteral("コピー先")};
    const int xs[] = {kFromX, kToX};
    // The frames exist before the lists, because the lists are their children.
    for (int f = 0; f < 2; ++f) {
        frames_[f] = new QGroupBox(captions[f], this);
        frames_[f]->setObjectName(names[f]);
    }
    // Created in tab order: down the source frame, then up the destination frame.
    lists_[kSourceWeekday] =
        list(frames_[0], "sourceWeekdayList", kNoWeekday, weekdays, kWeekdayListY);
    lists_[kSourceRow] = list(frames_[0], "sourceRowList", kNoRow, rows, kRowListY);
    lists_[kDestinationRow] = list(frames_[1], "destinationRowList", kNoRow, rows, kRowListY);
    lists_[kDestinationWeekday] =
        list(frames_[1], "destinationWeekdayList", kNoWeekday, weekdays, kWeekdayListY);
    // Only the frames' position is set here; their height depends on the mode and is set in
    // open_in_mode.
    for (int f = 0; f < 2; ++f) frames_[f]->move(px(xs[f]), px(kFrameY));

    arrow_ = new QLabel(QStringLiteral("→"), this);
    arrow_->setObjectName("arrowLabel");
    arrow_->setFont(make_font(kGothic, 24, true));
    arrow_->setAlignment(Qt::AlignCenter);

    run_ = new QPushButton(QStringLiteral("コピー実行"), this);
    run_->setObjectName("copyButton");
    close_ = new QPushButton(QStringLiteral("閉じる"), this);
    close_->setObjectName("closeButton");
    connect(run_, &QPushButton::clicked, this, &CopyDialog::run_copy);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
}

void CopyDialog::open_in_mode(CopyMode mode, const QRect& main_frame) {
    mode_ = mode;
    const bool slot = mode == CopyMode::Slot;
    lists_[kSourceRow]->setVisible(slot);
    lists_[kDestinationRow]->setVisible(slot);
    setWindowTitle(slot ? kSlotCaption : kDayCaption);
    // Slot mode uses 1695 twips, which is 113 px. Day mode uses 847.5 twips: 847.5 / 15 + 0.5 =
    // 57.0, so 57 px.
    const double frame_h = slot ? kSlotFrameH : kDayFrameH;
    for (QGroupBox* f : frames_) f->resize(px(kFrameW), px(frame_h));
    // The arrow is centred on the frame's top plus the mode's offset. In slot mode that is px(960)
    // = 64, minus px(600) / 2 = 20, giving y 44.
    arrow_->setGeometry(px(kArrow.x()),
                        px(kFrameY + (slot ? kSlotArrowY : kDayArrowY)) - px(kArrow.height()) / 2,
                        px(kArrow.width()), px(kArrow.height()));
    // The buttons sit below the frames. In slot mode that is 120 + 1695 + 180 = 1995 twips, which
    // is 133 px, and the window height becomes px(2595) = 173.
    const double buttons_y = kFrameY + frame_h + kButtonGap;
    run_->setGeometry(px(kRunX), px(buttons_y), px(kButtonW), px(kButtonH));
    close_->setGeometry(px(kCloseX), px(buttons_y), px(kButtonW), px(kButtonH));
    setFixedSize(px(kWidth), px(buttons_y + kButtonH + kBottomMargin));
    if (!isVisible()) {
        // A closed window opens fresh; only a switch between the two copies while it is open
        // keeps the choices.
        for (int i = 0; i < int(lists_.size()); ++i) {
            lists_[i]->setCurrentIndex(-1);
            lists_[i]->lineEdit()->setText(
                i == kSourceWeekday || i == kDestinationWeekday ? kNoWeekday : kNoRow);
        }
        // The window is centred on the main window only when it opens; an open window stays where
        // it is.
        move(main_frame.center() - rect().center());
    }
    // Bringing the window to the front also covers the case where it is already open behind
    // others.
    show();
    raise();
    activateWindow();
}

// Both row lists are read even in day mode, where they are hidden; copy_refusal judges the whole
// choice.
CopyChoice CopyDialog::choice() const {
    return {mode_, chosen(lists_[kSourceWeekday]), chosen(lists_[kSourceRow]),
            chosen(lists_[kDestinationWeekday]), chosen(lists_[kDestinationRow])};
}

void CopyDialog::run_copy() {
    const CopyChoice c = choice();
    // A non-empty text is the reason for refusing, which is shown while nothing is changed.
    if (const QString refusal = copy_refusal(c); !refusal.isEmpty()) {
        ctx_.boxes.warning(this, refusal);
        return;
    }
    if (!ctx_.boxes.ask_yes_no(this, kTitleCaution, msg::kCopyQuestion)) return;
    WeekRoster& roster = ctx_.session.roster;
    // The copy serves both to undo a failed write and as the history's before-state.
    const WeekRoster before = roster;
    copy_slots(roster, c);
    // The files go together: a week half copied on disk would not match the screen.
    if (!ctx_.store_all(this, copy_files())) {
        // Memory goes back to what the files still hold.
        roster = before;
        return;
    }
    // The history records only copies that reached the disk.
    ctx_.session.history.record(copy_name(c.mode), before, roster, copy_files());
    // The caller, when set, is given the destination weekday.
    if (copied_) copied_(c.to_weekday);
    ctx_.boxes.show(this, kTitleConfirm, msg::kCopyDone, Icon::Warning, Buttons::Ok);
}

}  // namespace hm::ui
