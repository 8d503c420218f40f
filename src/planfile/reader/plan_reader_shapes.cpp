// The plan reader's drawing of a PDF page in vectors: a paint engine that
// keeps what Poppler's QPainter backend draws (paths with their pens and
// brushes, clips, pictures; texts come as the outlines of their glyphs) as
// platform::Shapes in the page's points, y down.
#include "planfile/reader/plan_reader_shapes.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>

#include <poppler-qt6.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <map>

#include "platform/shapes.h"

namespace plan_reader {

namespace {

using platform::Shape;
using platform::ShapeClip;
using platform::Shapes;
using platform::ShapeStroke;

// A brush as one colour: a gradient's stops averaged, a texture's pixels.
QColor brushColour(const QBrush& b)
{
    // Each stop weighs the same whatever its position: a gradient from opaque black to opaque
    // white averages to opaque mid grey (0.5, 0.5, 0.5, 1).
    if (const QGradient* g = b.gradient()) {
        const QGradientStops stops = g->stops();
        // A gradient without stops falls back to the brush's own colour.
        if (stops.isEmpty()) return b.color();
        double r = 0, gr = 0, bl = 0, a = 0;
        for (const QGradientStop& s : stops) {
            r += s.second.redF();
            gr += s.second.greenF();
            bl += s.second.blueF();
            a += s.second.alphaF();
        }
        const double n = double(stops.size());
        return QColor::fromRgbF(float(r / n), float(gr / n), float(bl / n), float(a / n));
    }
    // A texture shrunk to one pixel with smooth scaling gives its pixels' average colour.
    if (b.style() == Qt::TexturePattern) {
        const QImage t = b.textureImage();
        if (!t.isNull()) return QColor::fromRgba(t.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(0, 0));
    }
    return b.color();
}

// Opacity of 1 or more leaves the colour as it is; below that it is clamped to 0..1 and multiplies
// the alpha, so alpha 1 at opacity 0.5 becomes 0.5, and a negative opacity gives alpha 0.
QColor faded(QColor c, double opacity)
{
    if (opacity < 1) c.setAlphaF(float(c.alphaF() * std::clamp(opacity, 0.0, 1.0)));
    return c;
}

// QPainter hands its changed state to updateState before a draw; the engine keeps the transform,
// pen, brush, opacity and the index of the current clip, and each drawing is mapped through that
// transform into page points. Once tooLarge is set, nothing more is added.
class ShapeEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating any itself, so paths, gradients and
    // pictures reach the engine as they were drawn.
    ShapeEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    Shapes shapes;
    bool tooLarge = false;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& s) override
    {
        const DirtyFlags f = s.state();
        if (f & DirtyTransform) t_ = s.transform();
        if (f & DirtyPen) pen_ = s.pen();
        if (f & DirtyBrush) brush_ = s.brush();
        if (f & DirtyOpacity) opacity_ = s.opacity();
        // Turning clipping off parks the current clip's index in off_ and clears clip_; turning it
        // back on restores the parked index, unless a clip is already current.
        if (f & DirtyClipEnabled) {
            if (!s.isClipEnabled()) {
                if (clip_ >= 0) off_ = clip_;
                clip_ = -1;
            } else if (clip_ < 0)
                clip_ = off_;
        }
        // A clip region is turned into a path, so both kinds end as one ShapeClip.
        if (f & DirtyClipPath) clipTo(s.clipPath(), s.clipOperation());
        if (f & DirtyClipRegion) {
            QPainterPath p;
            p.addRegion(s.clipRegion());
            clipTo(p, s.clipOperation());
        }
    }

    void drawPath(const QPainterPath& path) override { addPath(path, true); }

    // Fewer than two points draw nothing; a polyline stays open and is never filled, any other
    // mode is closed and filled (odd-even for OddEvenMode, winding otherwise).
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (count < 2) return;
        QPainterPath p;
        p.moveTo(points[0]);
        for (int i = 1; i < count; ++i) p.lineTo(points[i]);
        if (mode != PolylineMode) p.closeSubpath();
        p.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        addPath(p, mode != PolylineMode);
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        if (tooLarge || image.isNull() || r.isEmpty()) return;
        // The source rectangle is rounded outward to whole pixels before copying.
        QImage img = image.copy(sr.toAlignedRect());
        if (img.isNull()) return;
        // a picture of more pixels than a drawing may carry is taken smaller
        const double pixels = double(img.width()) * img.height();
        if (pixels > double(platform::MaxShapeImagePixels)) {
            // The scale applies to both sides, so pixels shrink by its square: four times the
            // limit gives a factor just under one half on each side, and the 0.999 keeps the
            // product below the limit.
            const double k = std::sqrt(double(platform::MaxShapeImagePixels) / pixels) * 0.999;
            img = img.scaled(std::max(1, int(img.width() * k)), std::max(1, int(img.height() * k)), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
            if (img.isNull()) return;
        }
        Shape item;
        item.kind = Shape::Image;
        item.clip = clip_;
        item.image = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Pixels are scaled to fill r, moved to r's corner, then mapped by the page transform: a
        // 100 x 50 picture drawn into a 200 x 100 rectangle at (10, 20) scales by 2, then shifts
        // by (10, 20).
        item.transform = QTransform::fromScale(r.width() / img.width(), r.height() / img.height()) *
                         QTransform::fromTranslate(r.left(), r.top()) * t_;
        if (!item.transform.isInvertible()) return;
        // The estimate is four bytes a pixel plus a fixed 64.
        add(std::move(item), qint64(img.width()) * img.height() * 4 + 64);
    }

private:
    void add(Shape item, qint64 bytes)
    {
        // Bytes are counted even for an item that is then dropped, so once over the limit every
        // later add is refused too.
        bytes_ += bytes;
        if (bytes_ > platform::MaxShapeBytes) {
            tooLarge = true;
            return;
        }
        shapes.items.push_back(std::move(item));
    }

    void addPath(const QPainterPath& path, bool fillable)
    {
        if (tooLarge || path.isEmpty()) return;
        Shape item;
        item.clip = clip_;
        // A stroke is kept only when the pen has both a line style and a brush to draw with.
        if (pen_.style() != Qt::NoPen && pen_.brush().style() != Qt::NoBrush) {
            ShapeStroke k;
            k.colour = faded(brushColour(pen_.brush()), opacity_);
            // a cosmetic pen is as wide on the page whatever the transform
            k.width = pen_.isCosmetic() ? pen_.widthF() : pen_.widthF() * std::sqrt(std::abs(t_.determinant()));
            k.cap = pen_.capStyle();
            k.join = pen_.joinStyle();
            k.miterLimit = pen_.miterLimit();
            if (pen_.style() != Qt::SolidLine) {
                for (qreal d : pen_.dashPattern()) k.dashes.push_back(d);
                // An odd pattern repeats its last entry to make whole on/off pairs: {3, 1, 2}
                // becomes {3, 1, 2, 2}.
                if (k.dashes.size() % 2 != 0) k.dashes.push_back(k.dashes.back());
                k.dashOffset = pen_.dashOffset();
            }
            item.stroke = std::move(k);
        }
        if (fillable && brush_.style() != Qt::NoBrush) item.fill = faded(brushColour(brush_), opacity_);
        // A path with neither stroke nor fill leaves no shape.
        if (!item.stroke && !item.fill) return;
        item.path = t_.map(path);
        // The estimate is 20 bytes a path element plus a fixed 96.
        const qint64 bytes = qint64(item.path.elementCount()) * 20 + 96;
        add(std::move(item), bytes);
    }

    void clipTo(const QPainterPath& path, Qt::ClipOperation op)
    {
        if (op == Qt::NoClip) {
            clip_ = -1;
            return;
        }
        ShapeClip c;
        c.path = t_.map(path);
        // Only an intersecting clip nests inside the current one; the new clip's parent is the
        // current index.
        if (op == Qt::IntersectClip) c.parent = clip_;
        // a painter's restore sets the same clips again: each is kept once
        QByteArray key = platform::EncodeShapes(Shapes{QSizeF(1, 1), {c}, {}});
        key += QByteArray::number(c.parent);
        const auto known = known_.find(key);
        if (known != known_.end()) {
            clip_ = known->second;
            return;
        }
        bytes_ += qint64(c.path.elementCount()) * 20 + 32;
        if (bytes_ > platform::MaxShapeBytes) {
            tooLarge = true;
            return;
        }
        shapes.clips.push_back(std::move(c));
        // The new clip's index is its position in shapes.clips.
        clip_ = int(shapes.clips.size()) - 1;
        known_.emplace(std::move(key), clip_);
    }

    QTransform t_;
    QPen pen_;
    QBrush brush_;
    double opacity_ = 1;
    int clip_ = -1;
    // Tells which clip comes back when clipping is turned on again.
    int off_ = -1;  // the clip while clipping is off
    qint64 bytes_ = 0;
    // Encoded clip plus parent, mapped to the clip's index in shapes.clips.
    std::map<QByteArray, int> known_;
};

// A page of points at 72 a inch, painted by the shape engine.
class ShapeDevice : public QPaintDevice {
public:
    // The device holds a reference, so the engine must outlive it.
    ShapeDevice(ShapeEngine& e, QSizeF points) : engine_(e), size_(points) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    // At 72 dots an inch a device unit is a point: a page 595.3 points wide reports 596 units and
    // round(595.3 x 25.4 / 72) = 210 mm.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return int(std::ceil(size_.width()));
        case PdmHeight: return int(std::ceil(size_.height()));
        case PdmWidthMM: return int(std::lround(size_.width() * 25.4 / 72));
        case PdmHeightMM: return int(std::lround(size_.height() * 25.4 / 72));
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 72;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    ShapeEngine& engine_;
    QSizeF size_;
};

// The application is made once and never deleted; argc and argv are static because Qt requires
// them to stay valid as long as the application lives.
void guiApplication()
{
    if (QGuiApplication::instance()) return;
    // no display: the reader draws for the program, never on a screen
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "soundmask-plan-reader";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    // Qt takes the user's locale: numbers are read and written as C reads
    // them again (a decimal comma would misread a drawing's numbers)
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace

QByteArray PageShapes(const Poppler::Page& page)
{
    guiApplication();
    const QSizeF points = page.pageSizeF();
    // The negated tests also reject a NaN size, not only zero or negative ones.
    if (!(points.width() > 0) || !(points.height() > 0)) return {};
    ShapeEngine engine;
    engine.shapes.size = points;
    ShapeDevice device(engine, points);
    {
        QPainter painter;
        if (!painter.begin(&device)) return {};
        // Minus ones draw the whole page at 72 dots an inch, so the engine's coordinates are the
        // page's points.
        if (!page.renderToPainter(&painter, 72, 72, -1, -1, -1, -1, Poppler::Page::Rotate0,
                                  Poppler::Page::DontSaveAndRestore))
            return {};
        // The painter ends inside its block, before the engine's shapes are read.
        painter.end();
    }
    // A drawing over budget yields no bytes rather than part of the page.
    if (engine.tooLarge) return {};
    return platform::EncodeShapes(engine.shapes);
}

}  // namespace plan_reader
