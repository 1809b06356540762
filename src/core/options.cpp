/*
 * Builds hour-scale captions: clock hours shifted by the day start, and the right-justified design
 * captions.
 */
#include "core/options.h"

namespace hm {

QString hour_scale_label(int i, float day_start) {
    int h = i + int(day_start);
    if (h > 24) h -= 24;
    return (h >= 10 ? QStringLiteral(" ") : QStringLiteral("　")) + QString::number(h);
}

QString design_hour_label(int i) { return QString::number(i).rightJustified(3, ' '); }

}  // namespace hm
