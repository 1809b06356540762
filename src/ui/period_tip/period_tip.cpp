/*
 * A borderless, white, tooltip-style window with a bold centred name above a centred period. It
 * deletes itself when closed and appears without taking focus. fill sets both texts and colours
 * the name's background cyan when blue is true and light red otherwise.
 */
#include "ui/period_tip/period_tip.h"

#include <QLabel>

#include "ui/common/fonts.h"

namespace hm::ui {

namespace {

// Geometry in twips: the window, the name above the period.
constexpr QSize kSize{1365, 855};
constexpr QRect kName{45, 60, 1275, 330};
constexpr QRect kPeriod{45, 450, 1275, 330};

}  // namespace

PeriodTip::PeriodTip(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName("periodTip");
    setWindowTitle(QStringLiteral("勤務データ"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(px(kSize.width()), px(kSize.height()));
    // The object-name selector limits the white ground and the black border to this window, so the
    // labels inside get no border of their own.
    setStyleSheet("QWidget#periodTip { background: white; border: 1px solid black; }");
    name_ = new QLabel(this);
    name_->setObjectName("nameLabel");
    name_->setFont(make_font(kGothic, 9, true));
    name_->setAlignment(Qt::AlignCenter);
    name_->setGeometry(px(kName));
    period_ = new QLabel(this);
    period_->setObjectName("periodLabel");
    period_->setFont(make_font(kGothic, 9));
    period_->setAlignment(Qt::AlignCenter);
    period_->setGeometry(px(kPeriod));
}

void PeriodTip::fill(const QString& name, const QString& period, bool blue) {
    name_->setText(name);
    // The name label's own style sheet is replaced on every call, so refilling the same tip
    // switches its colour.
    name_->setStyleSheet(blue ? "background: rgb(128,255,255);" : "background: rgb(255,128,128);");
    period_->setText(period);
}

}  // namespace hm::ui
