/*
 * A self-deleting dialog window with a weekday-by-hour grid filled from a StaffTarget; cells
 * holding kNoTarget are left blank. TargetGrid adds bulk clearing and bulk digit entry to the
 * table's keys, and can push an open editor's text into its cell. decide first commits any open
 * editor, then reads every cell through cell_value. At the first bad cell it moves the cursor
 * there and warns. If every cell is good, it passes the whole table to the store and closes only
 * when the store accepts it.
 */
#include "ui/staffing_target/staffing_target.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "text/width.h"
#include "ui/common/fonts.h"
#include "ui/common/keys.h"

namespace hm::ui {

namespace {

const QString kCaption = QStringLiteral("目標人数");
const QString kGuide = QStringLiteral(
    "曜日と時刻（時計の時刻）ごとに、いてほしい人数を０～５で入れて下さい。"
    "空欄の時間は目標なしです。");
// %1 weekday letter, %2 hour, %3 what was typed.
const QString kBadValue = QStringLiteral(
    "%1曜日 %2時の「%3」は目標人数になりません。０～５の数字を入れるか、空欄にして下さい。");

// Geometry in twips.
constexpr int kColumnWidth = 420;
constexpr int kRowHeight = 360;
constexpr int kRowHeaderWidth = 450;
constexpr int kFrame = 30;
constexpr QRect kGuideAt{120, 120, 10740, 300};
constexpr QPoint kGridAt{120, 540};
// The grid's size covers the row header and every hour column, the header row and every day row,
// plus a frame on each side, so every cell can show with the scroll bars turned off below.
constexpr QSize kGridSize{kRowHeaderWidth + kColumnWidth * kTargetHours + 2 * kFrame,
                          kRowHeight*(kDays + 1) + 2 * kFrame};
constexpr int kButtonY = kGridAt.y() + kGridSize.height() + 180;
constexpr QSize kButtonSize{1200, 375};
constexpr int kRight = kGridAt.x() + kGridSize.width();
// Both buttons line up with the grid's right edge: 閉じる ends at kRight, and 決定 sits one button
// width plus 120 to the left of 閉じる.
constexpr QRect kDecide{kRight - 2 * kButtonSize.width() - 120, kButtonY, kButtonSize.width(),
                        kButtonSize.height()};
constexpr QRect kClose{kRight - kButtonSize.width(), kButtonY, kButtonSize.width(),
                       kButtonSize.height()};
constexpr QSize kSize{kRight + 120, kButtonY + kButtonSize.height() + 150};

const QColor kSaturday{0, 0, 192};

// A cell's value: blank, or one digit 0..5 (full-width digits and blanks around are fine).
std::optional<int> cell_value(const QString& typed) {
    const QString v = text::to_half_width(typed).trimmed();
    // A blank cell maps to kNoTarget rather than 0, so 0 stays a real target.
    if (v.isEmpty()) return kNoTarget;
    // Example: "３ " becomes "3" and gives 3. "6", "12" and "-1" fail the one-character range check
    // and give nullopt.
    if (v.size() == 1 && v[0] >= '0' && v[0] <= QChar('0' + kTargetMax))
        return v[0].unicode() - '0';
    return std::nullopt;
}

}  // namespace

void TargetGrid::commit_editing() {
    if (state() != QAbstractItemView::EditingState) return;
    QWidget* editor = QApplication::focusWidget();
    // The focused widget counts as the editor only if it lies inside the grid; otherwise nothing
    // is committed.
    if (!editor || !isAncestorOf(editor)) return;
    commitData(editor);
    // After commitData the item holds the editor's text; closing the editor ends the editing
    // state, so the text that decide reads is the one the user saw.
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TargetGrid::keyPressEvent(QKeyEvent* event) {
    // The bulk keys work only while no cell editor is open. During editing every key goes straight
    // to the editor.
    if (state() != QAbstractItemView::EditingState) {
        const QList<QTableWidgetItem*> chosen = selectedItems();
        if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
            // Clearing only empties the text, which means no target for those cells; nothing is
            // checked until 決定.
            for (QTableWidgetItem* item : chosen) item->setText(QString());
            return;
        }
        const QString typed = text::to_half_width(event->text());
        // More than one cell must be selected. With a single cell, the key falls through to the
        // table's own handling below.
        if (chosen.size() > 1 && typed.size() == 1 && typed[0] >= '0' &&
            typed[0] <= QChar('0' + kTargetMax)) {
            for (QTableWidgetItem* item : chosen) item->setText(typed);
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

StaffingTargetDialog::StaffingTargetDialog(Context ctx, const StaffTarget& target, Store store,
                                           QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ctx_(ctx),
      store_(std::move(store)) {
    setObjectName("staffingTargetDialog");
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(kSize.width()), px(kSize.height()));
    setFont(make_font(kGothic, 9));

    auto* guide = new QLabel(kGuide, this);
    guide->setObjectName("guideLabel");
    guide->setGeometry(px(kGuideAt));

    grid_ = new TargetGrid(kDays, kTargetHours, this);
    grid_->setObjectName("targetGrid");
    grid_->setGeometry(px({kGridAt, kGridSize}));
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setDefaultSectionSize(px(kColumnWidth));
    grid_->horizontalHeader()->setFixedHeight(px(kRowHeight));
    grid_->horizontalHeader()->setMinimumSectionSize(1);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(px(kRowHeight));
    grid_->verticalHeader()->setFixedWidth(px(kRowHeaderWidth));
    grid_->verticalHeader()->setMinimumSectionSize(1);
    for (int h = 0; h < kTargetHours; ++h) {
        grid_->setHorizontalHeaderItem(h, new QTableWidgetItem(QString::number(h)));
    }
    for (int y = 0; y < kDays; ++y) {
        auto* head = new QTableWidgetItem(weekday_letter(y));
        // The first row's letter is red and the last row's letter is drawn in kSaturday.
        if (y == 0) head->setForeground(QColor(Qt::red));
        if (y == kDays - 1) head->setForeground(kSaturday);
        grid_->setVerticalHeaderItem(y, head);
        for (int h = 0; h < kTargetHours; ++h) {
            // Each wanted value is shown as its number. kNoTarget shows as an empty cell, which
            // cell_value maps back to kNoTarget.
            const int v = target.wanted[y][h];
            auto* item = new QTableWidgetItem(v == kNoTarget ? QString() : QString::number(v));
            item->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(y, h, item);
        }
    }

    const auto button = [this](const char* name, const QString& caption, const QRect& r) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(px(r));
        return b;
    };
    connect(button("decideButton", QStringLiteral("決定"), kDecide), &QPushButton::clicked, this,
            &StaffingTargetDialog::decide);
    connect(button("closeButton", QStringLiteral("閉じる"), kClose), &QPushButton::clicked, this,
            &QWidget::close);
    close_on_escape(this);
}

void StaffingTargetDialog::decide() {
    // Without this, a cell still open in its editor would be read with the text it had before the
    // editor opened.
    grid_->commit_editing();
    StaffTarget target;
    for (int y = 0; y < kDays; ++y) {
        for (int h = 0; h < kTargetHours; ++h) {
            // The constructor set an item in every cell, and the keys only change their text, so
            // item(y, h) is not null here.
            const QString typed = grid_->item(y, h)->text();
            const std::optional<int> v = cell_value(typed);
            if (!v) {
                // Cells are read row by row, hours from left to right, so the first bad cell in
                // that order is the one selected and reported.
                grid_->setCurrentCell(y, h);
                ctx_.boxes.warning(this,
                                   kBadValue.arg(weekday_letter(y)).arg(h).arg(typed.trimmed()));
                return;
            }
            target.wanted[y][h] = *v;
        }
    }
    // When the store returns false, the dialog stays open with the entries as typed; the store
    // gives its own message.
    if (store_(target)) close();
}

}  // namespace hm::ui
