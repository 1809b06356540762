/*
 * A tool window that stays on top, appears without taking focus and deletes itself when closed. It
 * holds six caption and value line pairs; fill puts six texts into the value labels, in the
 * captions' order.
 */
#include "ui/pay_tip/pay_tip.h"

#include <QLabel>

#include "ui/common/fonts.h"

namespace hm::ui {

namespace {

// Geometry in twips: the window, and one line per value with its caption on the left.
constexpr QSize kSize{2430, 2415};
constexpr int kLineY = 120;
constexpr int kLineStep = 360;
constexpr int kLineHeight = 300;
constexpr int kCaptionX = 90;
constexpr int kCaptionWidth = 1080;
constexpr int kValueX = 1200;
constexpr int kValueWidth = 1170;

}  // namespace

PayTip::PayTip(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("payTip");
    setWindowTitle(QStringLiteral("給与情報"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(px(kSize.width()), px(kSize.height()));
    setFont(make_font(kGothic, 9));
    const char* const captions[] = {"ﾒﾝﾊﾞｰ名 ・・", "給与種類・・", "基本給・・・",
                                    "時間外・・・", "早朝・・・・", "深夜・・・・"};
    for (int i = 0; i < 6; ++i) {
        auto* caption = new QLabel(QString::fromUtf8(captions[i]), this);
        caption->setObjectName(QString("captionLabel_%1").arg(i));
        const int y = kLineY + kLineStep * i;
        caption->setGeometry(px(QRect(kCaptionX, y, kCaptionWidth, kLineHeight)));
        values_[i] = new QLabel(this);
        values_[i]->setObjectName(QString("valueLabel_%1").arg(i));
        values_[i]->setGeometry(px(QRect(kValueX, y, kValueWidth, kLineHeight)));
    }
}

void PayTip::fill(const std::array<QString, 6>& values) {
    // Index i goes beside caption i, so the caller must give the values in the order of the
    // captions array above.
    for (int i = 0; i < 6; ++i) values_[i]->setText(values[i]);
}

}  // namespace hm::ui
