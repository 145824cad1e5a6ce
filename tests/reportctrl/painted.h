// paintedTexts: the texts a widget draws, recorded by a paint device of our own, and where.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>
#include <QWidget>

// Paints a widget through an engine that discards shapes and pixmaps and keeps only the text.
// paintedTexts sizes a TextDevice like the widget, and render() draws into the recorder that
// paintEngine() hands out. Each text item adds one entry to both lists, in drawing order, so an
// index in one fits the other.
class TextRecorder : public QPaintEngine {
public:
    TextRecorder()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override { }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    // The default shapes all end here, so this ends the chain.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
    void drawPath(const QPainterPath&) override { }
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        texts.append(item.text());
        // The engine claims every feature, so QPainter passes the point untransformed; without
        // this mapping, texts drawn under a translated painter would lose their offset.
        starts.append(painter()->transform().map(at));
    }
    Type type() const override { return User; }

    QStringList texts;
    QList<QPointF> starts; // where each text begins, on its baseline, in the widget
};

class TextDevice : public QPaintDevice {
public:
    explicit TextDevice(QSize size)
        : size_(size)
    {
    }
    QPaintEngine* paintEngine() const override { return &recorder; }

    // Mutable because paintEngine() is const but must return a pointer the painter can draw
    // through.
    mutable TextRecorder recorder;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            // Millimetres at the 96 dpi reported below: 960 pixels give 254 mm, which is 10
            // inches.
            return size_.width() * 254 / 960;
        case PdmHeightMM:
            return size_.height() * 254 / 960;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0x7FFFFFFF;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize size_;
};

inline QStringList paintedTexts(QWidget* widget, QList<QPointF>* starts = nullptr)
{
    TextDevice device(widget->size());
    widget->render(&device);
    if (starts)
        *starts = device.recorder.starts;
    return device.recorder.texts;
}
