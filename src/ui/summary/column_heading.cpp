#include "ui/summary/column_heading.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <limits>

namespace hm::ui {

namespace {

// The least room between two words that a column pushes apart, in pixels.
constexpr int kWordGap = 3;

}  // namespace

ColumnHeading::ColumnHeading(QWidget* parent) : QLabel(parent) {}

void ColumnHeading::set_columns(const QString& text, const QList<Column>& columns,
                                const QString& sample) {
    setText(text);
    columns_ = columns;
    sample_ = sample;
    update();
}

void ColumnHeading::follow(QListWidget* list) {
    list_ = list;
    // A list scrolled sideways takes its headings with it.
    connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            qOverload<>(&QWidget::update));
}

QStringList ColumnHeading::words() const {
    static const QRegularExpression blanks(QStringLiteral("[ \\x{3000}]+"));
    return text().split(blanks, Qt::SkipEmptyParts);
}

int ColumnHeading::text_origin() const {
    if (!list_) return 0;
    // An item's text starts after the view's frame and the style's text margin.
    const int margin =
        list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1;
    const QPoint viewport = list_->viewport()->mapTo(window(), QPoint(0, 0));
    const QPoint here = mapTo(window(), QPoint(0, 0));
    return viewport.x() - here.x() + margin - list_->horizontalScrollBar()->value();
}

QList<QRect> ColumnHeading::word_rects() const {
    const QStringList w = words();
    QList<QRect> rects;
    if (!list_ || w.size() != columns_.size()) {
        // Not laid out by columns: the words as the text runs.
        const QFontMetrics fm(font());
        qsizetype from = 0;
        for (const QString& word : w) {
            from = text().indexOf(word, from);
            rects << QRect(fm.horizontalAdvance(text().left(from)), 0, fm.horizontalAdvance(word),
                           height());
            from += word.size();
        }
        return rects;
    }
    const QFontMetrics line(list_->font());
    const QFontMetrics own(font());
    const int origin = text_origin();
    int previous_end = std::numeric_limits<int>::min();
    for (int i = 0; i < w.size(); ++i) {
        const int start = origin + line.horizontalAdvance(sample_.left(columns_[i].first - 1));
        const int end = origin + line.horizontalAdvance(sample_.left(columns_[i].last));
        const int width = own.horizontalAdvance(w[i]);
        // Centred over its column where the word fits, at the column's start where it is wider,
        // and pushed right of a wide neighbour on its left; never past its column's last
        // character.
        int x = std::max(start, start + (end - start - width) / 2);
        x = std::max(x, previous_end + kWordGap);
        x = std::min(x, end - 1);
        rects << QRect(x, 0, width, height());
        previous_end = x + width;
    }
    return rects;
}

void ColumnHeading::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const QStringList w = words();
    const QList<QRect> rects = word_rects();
    for (int i = 0; i < w.size() && i < rects.size(); ++i) {
        p.drawText(rects[i], Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, w[i]);
    }
}

}  // namespace hm::ui
