#pragma once
// A paint device that records what is drawn on it, in the painter's own coordinates, so a test
// can check positions, widths, colours and texts exactly.

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QString>

namespace hm::test {

struct DrawnLine {
    QLineF line;
    double width;
    QColor colour;
};

struct DrawnText {
    QPointF baseline;
    QString text;
    QFont font;
    double width;
};

class RecordingEngine final : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyPen) pen_ = state.pen();
        if (state.state() & DirtyFont) font_ = state.font();
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i)
            this->lines << DrawnLine{lines[i], pen_.widthF(), pen_.color()};
    }
    // The text engine hands over one item per script run; runs that continue each other are
    // joined back into the text that was drawn.
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        if (!texts.isEmpty()) {
            DrawnText& last = texts.last();
            if (last.baseline.y() == p.y() && qAbs(last.baseline.x() + last.width - p.x()) < 0.01) {
                last.text += item.text();
                last.width += item.width();
                return;
            }
        }
        texts << DrawnText{p, item.text(), font_, item.width()};
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    Type type() const override { return QPaintEngine::User; }

    QList<DrawnLine> lines;
    QList<DrawnText> texts;

private:
    QPen pen_;
    QFont font_;
};

class RecordingDevice final : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth: return 20000;
            case PdmHeight: return 20000;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY: return 1440;
            case PdmDepth: return 32;
            case PdmNumColors: return 1 << 24;
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
            default: return 1000;
        }
    }
};

}  // namespace hm::test
