/*
 * Records what a QPainter draws on a fixed-size 96 dpi page, mapped through the painter's current
 * transform into device coordinates. The device gives QPainter one mutable Engine. Its updateState
 * keeps the last pen, brush and transform, and each draw call reads them to store a Text, a Shape
 * or an image rectangle in the engine's public lists. Tests paint first and then read texts(),
 * shapes(), images() or textsNamed(), all in drawing order. Polygons are accepted and dropped, so
 * shapes come only from drawRects.
 */
#pragma once

#include <QFontMetricsF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

// A page of 96 dots per inch that keeps what a painter draws on it and where,
// so that a layout can be checked against its coordinates.
class RecordingDevice : public QPaintDevice
{
public:
    struct Text
    {
        QString text;
        QRectF box; // from the top of the ascent to the bottom of the descent
        QFont font;
        QColor color;
    };
    struct Shape
    {
        QRectF rect;
        bool filled = false; // a black rectangle rather than a frame
    };

    // Width and height are in device pixels. Millimetres follow at 96 dpi, so a width of 793
    // reports qRound(793 * 25.4 / 96) = 210 mm.
    RecordingDevice(int width, int height) : m_size(width, height) {}
    // paintEngine is const yet returns a writable engine, which is why m_engine is mutable. Every
    // painter begun on this device appends to the same lists.
    QPaintEngine* paintEngine() const override { return &m_engine; }

    const QList<Text>& texts() const { return m_engine.texts; }
    const QList<Shape>& shapes() const { return m_engine.shapes; }
    const QList<QRectF>& images() const { return m_engine.images; }

    // The texts drawn exactly as text.
    QList<Text> textsNamed(const QString& text) const
    {
        QList<Text> found;
        for (const Text& t : m_engine.texts)
            if (t.text == text)
                found << t;
        return found;
    }

protected:
    // Logical and physical resolution are both 96, so point sizes and pixel coordinates on this
    // page agree with a 96 dpi screen. The size is the one given to the constructor.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return qRound(m_size.width() * 25.4 / 96);
        case PdmHeightMM:
            return qRound(m_size.height() * 25.4 / 96);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(m);
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return QPaintEngine::User; }
        // Only the parts QPainter marks dirty are copied, so a pen set once stays in force for
        // every later text until the painter changes it again.
        void updateState(const QPaintEngineState& state) override
        {
            if (state.state() & DirtyPen)
                m_pen = state.pen();
            if (state.state() & DirtyBrush)
                m_brush = state.brush();
            if (state.state() & DirtyTransform)
                m_transform = state.transform();
        }
        // p is the baseline origin in painter coordinates. Only that point goes through the
        // transform; width and height are taken as they are. A baseline at y 100 with an ascent of
        // 12 gives a box top of 88, and the box height is ascent plus descent.
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            const QFontMetricsF metrics(item.font());
            const QPointF at = m_transform.map(p);
            texts << Text{item.text(),
                          QRectF(at.x(), at.y() - metrics.ascent(), item.width(), metrics.height()),
                          item.font(), m_pen.color()};
        }
        // A rectangle counts as filled whenever the current brush has any style, so an outline
        // drawn with Qt::NoBrush is recorded as a frame.
        void drawRects(const QRectF* rects, int count) override
        {
            for (int i = 0; i < count; ++i)
                shapes << Shape{m_transform.mapRect(rects[i]), m_brush.style() != Qt::NoBrush};
        }
        // Only the target rectangle is kept, mapped to device coordinates; the pixels are not.
        void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override
        {
            images << m_transform.mapRect(r);
        }
        void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
        {
            images << m_transform.mapRect(r);
        }
        // Overridden as a no-op, so polygons leave no trace in the recorded lists.
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

        QList<Text> texts;
        QList<Shape> shapes;
        QList<QRectF> images;

    private:
        QPen m_pen;
        QBrush m_brush;
        QTransform m_transform;
    };

    QSize m_size;
    mutable Engine m_engine;
};
