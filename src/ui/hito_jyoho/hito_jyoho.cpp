/*
 * Shows six captioned pay figures for one member in a small tool window that stays on top, deletes
 * itself when closed and does not take the focus when shown. The constructor lays out caption and
 * value label pairs in rows; `fill` then sets only the value texts.
 */
#include "ui/hito_jyoho/hito_jyoho.h"

#include <QLabel>

#include "ui/common/fonts.h"

namespace hm::ui {

HitoJyoho::HitoJyoho(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("hito_jyoho");
    setWindowTitle(QStringLiteral("給与情報"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(px(2430), px(2415));
    setFont(make_font(kGothic, 9));
    const char* const captions[] = {"ﾒﾝﾊﾞｰ名 ・・", "給与種類・・", "基本給・・・",
                                    "時間外・・・", "早朝・・・・", "深夜・・・・"};
    for (int i = 0; i < 6; ++i) {
        auto* caption = new QLabel(QString::fromUtf8(captions[i]), this);
        caption->setObjectName(QString("Label1_%1").arg(i));
        caption->setGeometry(px(90), px(120 + 360 * i), px(1080), px(300));
        values_[i] = new QLabel(this);
        values_[i]->setObjectName(QString("Label2_%1").arg(i));
        values_[i]->setGeometry(px(1200), px(120 + 360 * i), px(1170), px(300));
    }
}

// Values are taken in caption order, from index 0 (メンバー名) to 5 (深夜). Only the texts change, never
// the layout.
void HitoJyoho::fill(const std::array<QString, 6>& values) {
    for (int i = 0; i < 6; ++i) values_[i]->setText(values[i]);
}

}  // namespace hm::ui
