#include "platform/shapes.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

namespace {

constexpr char ShapesMagic[4] = {'S', 'H', 'P', '1'};
constexpr std::uint8_t HasStroke = 1, HasFill = 2;
constexpr int MaxDashes = 64;
constexpr double MaxStrokeWidth = 1e5;

template <class T>
void put(QByteArray& out, T v)
{
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void putPath(QByteArray& out, const QPainterPath& path)
{
    put(out, std::int32_t(path.fillRule() == Qt::WindingFill ? 1 : 0));
    put(out, std::int32_t(path.elementCount()));
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        put(out, std::int32_t(e.type));
        put(out, e.x);
        put(out, e.y);
    }
}

// Reads the bytes front to back; the first fault stops it for good.
class Reader {
public:
    explicit Reader(const QByteArray& b) : bytes_(b) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == bytes_.size(); }
    qsizetype left() const { return bytes_.size() - at_; }
    template <class T>
    T get()
    {
        T v{};
        if (!ok_ || left() < qsizetype(sizeof v)) {
            ok_ = false;
            return v;
        }
        std::memcpy(&v, bytes_.constData() + at_, sizeof v);
        at_ += qsizetype(sizeof v);
        return v;
    }
    double coordinate()
    {
        const double v = get<double>();
        if (!std::isfinite(v) || std::abs(v) > MaxShapeCoordinate) ok_ = false;
        return ok_ ? v : 0;
    }
    // A count of items of at least `each` bytes that the bytes left can hold.
    int count(qsizetype each, int most = std::numeric_limits<int>::max())
    {
        const std::int32_t n = get<std::int32_t>();
        if (n < 0 || n > most || (each > 0 && qint64(n) > left() / each)) ok_ = false;
        return ok_ ? n : 0;
    }
    const char* take(qsizetype n)
    {
        if (!ok_ || n < 0 || left() < n) {
            ok_ = false;
            return nullptr;
        }
        const char* p = bytes_.constData() + at_;
        at_ += n;
        return p;
    }
    void fail() { ok_ = false; }

private:
    const QByteArray& bytes_;
    qsizetype at_ = 0;
    bool ok_ = true;
};

QPainterPath getPath(Reader& in)
{
    QPainterPath path;
    const std::int32_t rule = in.get<std::int32_t>();
    if (rule != 0 && rule != 1) in.fail();
    path.setFillRule(rule == 1 ? Qt::WindingFill : Qt::OddEvenFill);
    const int n = in.count(4 + 2 * 8);
    for (int i = 0; i < n && in.ok(); ++i) {
        const std::int32_t type = in.get<std::int32_t>();
        const double x = in.coordinate(), y = in.coordinate();
        if (!in.ok()) break;
        if (i == 0 && type != QPainterPath::MoveToElement) in.fail();
        else if (type == QPainterPath::MoveToElement) path.moveTo(x, y);
        else if (type == QPainterPath::LineToElement) path.lineTo(x, y);
        else if (type == QPainterPath::CurveToElement && n - i >= 3) {
            // the curve's first control point, then its second and its end
            double more[4];
            for (int k = 0; k < 2; ++k) {
                if (in.get<std::int32_t>() != QPainterPath::CurveToDataElement) in.fail();
                more[2 * k] = in.coordinate();
                more[2 * k + 1] = in.coordinate();
            }
            if (in.ok()) path.cubicTo(x, y, more[0], more[1], more[2], more[3]);
            i += 2;
        } else
            in.fail();
    }
    return path;
}

QColor getColour(Reader& in) { return QColor::fromRgba(in.get<std::uint32_t>()); }

bool knownCap(std::int32_t c) { return c == Qt::FlatCap || c == Qt::SquareCap || c == Qt::RoundCap; }
bool knownJoin(std::int32_t j)
{
    return j == Qt::MiterJoin || j == Qt::BevelJoin || j == Qt::RoundJoin || j == Qt::SvgMiterJoin;
}

bool finiteTransform(const QTransform& t)
{
    for (double v : {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()})
        if (!std::isfinite(v) || std::abs(v) > MaxShapeCoordinate) return false;
    return t.isAffine() && t.isInvertible();
}

// Whether two rectangles meet, a rectangle without width or height counted
// (a straight line's box).
bool meets(const QRectF& a, const QRectF& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

}  // namespace

void Shapes::Bound()
{
    std::vector<QRectF> clipBounds(clips.size());
    for (std::size_t c = 0; c < clips.size(); ++c) {
        clipBounds[c] = clips[c].path.controlPointRect();
        const int parent = clips[c].parent;
        if (parent >= 0 && std::size_t(parent) < c) clipBounds[c] = clipBounds[c].intersected(clipBounds[std::size_t(parent)]);
    }
    for (Shape& item : items) {
        QRectF b;
        if (item.kind == Shape::Image) {
            b = item.transform.mapRect(QRectF(QPointF(0, 0), QSizeF(item.image.size())));
        } else {
            b = item.path.controlPointRect();
            const double half = item.stroke ? item.stroke->width / 2 * std::max(1.0, item.stroke->miterLimit) : 0;
            b.adjust(-half, -half, half, half);
        }
        if (item.clip >= 0 && std::size_t(item.clip) < clips.size()) {
            const QRectF& c = clipBounds[std::size_t(item.clip)];
            // a shape wholly outside its clip shows nothing: an empty box far off
            b = meets(b, c) ? QRectF(QPointF(std::max(b.left(), c.left()), std::max(b.top(), c.top())),
                                     QPointF(std::min(b.right(), c.right()), std::min(b.bottom(), c.bottom())))
                            : QRectF(-2 * MaxShapeCoordinate, -2 * MaxShapeCoordinate, 0, 0);
        }
        item.bounds = b;
    }
}

QByteArray EncodeShapes(const Shapes& s)
{
    QByteArray out;
    out.append(ShapesMagic, sizeof ShapesMagic);
    put(out, s.size.width());
    put(out, s.size.height());
    put(out, std::int32_t(s.clips.size()));
    for (const ShapeClip& c : s.clips) {
        put(out, std::int32_t(c.parent));
        putPath(out, c.path);
    }
    put(out, std::int32_t(s.items.size()));
    for (const Shape& item : s.items) {
        put(out, std::int32_t(item.kind));
        put(out, std::int32_t(item.clip));
        if (item.kind == Shape::Image) {
            const QImage img = item.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            put(out, std::int32_t(img.width()));
            put(out, std::int32_t(img.height()));
            const QTransform& t = item.transform;
            for (double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()}) put(out, v);
            for (int y = 0; y < img.height(); ++y)
                out.append(reinterpret_cast<const char*>(img.constScanLine(y)), qsizetype(img.width()) * 4);
            continue;
        }
        putPath(out, item.path);
        put(out, std::uint8_t((item.stroke ? HasStroke : 0) | (item.fill ? HasFill : 0)));
        if (item.stroke) {
            const ShapeStroke& k = *item.stroke;
            put(out, std::uint32_t(k.colour.rgba()));
            put(out, k.width);
            put(out, std::int32_t(k.cap));
            put(out, std::int32_t(k.join));
            put(out, k.miterLimit);
            put(out, std::int32_t(k.dashes.size()));
            for (double d : k.dashes) put(out, d);
            put(out, k.dashOffset);
        }
        if (item.fill) put(out, std::uint32_t(item.fill->rgba()));
    }
    return out;
}

Outcome<Shapes> DecodeShapes(const QByteArray& bytes)
{
    using Out = Outcome<Shapes>;
    const auto damaged = [] { return Out::Failed(QStringLiteral("The plan reader's drawing of the page is damaged.")); };
    if (bytes.size() > MaxShapeBytes)
        return Out::Failed(QStringLiteral("The page's drawing is larger than %1 MB.").arg(MaxShapeBytes / 1024 / 1024));
    Reader in(bytes);
    const char* magic = in.take(sizeof ShapesMagic);
    if (!magic || std::memcmp(magic, ShapesMagic, sizeof ShapesMagic) != 0) return damaged();
    Shapes s;
    const double w = in.coordinate(), h = in.coordinate();
    if (!in.ok() || !(w > 0) || !(h > 0)) return damaged();
    s.size = QSizeF(w, h);
    const int clips = in.count(4 + 8);
    for (int c = 0; c < clips && in.ok(); ++c) {
        ShapeClip clip;
        clip.parent = in.get<std::int32_t>();
        // a clip lies within one written before it: no loop
        if (clip.parent < -1 || clip.parent >= c) in.fail();
        clip.path = getPath(in);
        s.clips.push_back(std::move(clip));
    }
    const int items = in.count(4 + 4);
    for (int k = 0; k < items && in.ok(); ++k) {
        Shape item;
        const std::int32_t kind = in.get<std::int32_t>();
        item.clip = in.get<std::int32_t>();
        if (item.clip < -1 || item.clip >= clips) in.fail();
        if (kind == Shape::Image) {
            item.kind = Shape::Image;
            const std::int32_t iw = in.get<std::int32_t>(), ih = in.get<std::int32_t>();
            if (iw <= 0 || ih <= 0 || qint64(iw) * ih > MaxShapeImagePixels) in.fail();
            double m[6] = {};
            for (double& v : m) v = in.coordinate();
            item.transform = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
            if (!in.ok() || !finiteTransform(item.transform)) return damaged();
            const qsizetype line = qsizetype(iw) * 4;
            const char* pixels = in.take(line * ih);
            if (!pixels) return damaged();
            QImage img(iw, ih, QImage::Format_ARGB32_Premultiplied);
            if (img.isNull()) return Out::Failed(QStringLiteral("There is not enough memory for the page's drawing."));
            for (int y = 0; y < ih; ++y) std::memcpy(img.scanLine(y), pixels + y * line, std::size_t(line));
            item.image = std::move(img);
        } else if (kind == Shape::Path) {
            item.path = getPath(in);
            const std::uint8_t has = in.get<std::uint8_t>();
            if (has & ~(HasStroke | HasFill)) in.fail();
            if (has & HasStroke) {
                ShapeStroke k;
                k.colour = getColour(in);
                k.width = in.get<double>();
                const std::int32_t cap = in.get<std::int32_t>(), join = in.get<std::int32_t>();
                k.miterLimit = in.get<double>();
                if (!std::isfinite(k.width) || k.width < 0 || k.width > MaxStrokeWidth || !knownCap(cap) ||
                    !knownJoin(join) || !std::isfinite(k.miterLimit) || k.miterLimit < 0 || k.miterLimit > 1000)
                    in.fail();
                k.cap = Qt::PenCapStyle(cap);
                k.join = Qt::PenJoinStyle(join);
                const int dashes = in.count(8, MaxDashes);
                double total = 0;
                for (int d = 0; d < dashes && in.ok(); ++d) {
                    const double v = in.get<double>();
                    if (!std::isfinite(v) || v < 0 || v > MaxShapeCoordinate) in.fail();
                    k.dashes.push_back(v);
                    total += v;
                }
                // on and off in pairs, and some length to them
                if (dashes % 2 != 0 || (dashes > 0 && !(total > 0))) in.fail();
                k.dashOffset = in.get<double>();
                if (!std::isfinite(k.dashOffset) || std::abs(k.dashOffset) > MaxShapeCoordinate) in.fail();
                item.stroke = std::move(k);
            }
            if (has & HasFill) item.fill = getColour(in);
        } else
            in.fail();
        if (!in.ok()) return damaged();
        s.items.push_back(std::move(item));
    }
    if (!in.ok() || !in.atEnd()) return damaged();
    s.Bound();
    return s;
}

void PaintShapes(QPainter& p, const Shapes& s, const QRectF& part, const QRectF& target, double thinnest)
{
    if (!(part.width() > 0) || !(part.height() > 0) || target.isEmpty()) return;
    p.save();
    const QTransform base = p.worldTransform();
    const double sx = target.width() / part.width(), sy = target.height() / part.height();
    const QTransform map = QTransform::fromTranslate(-part.left(), -part.top()) * QTransform::fromScale(sx, sy) *
                           QTransform::fromTranslate(target.left(), target.top()) * base;
    const double scale = std::sqrt(std::abs(map.determinant()));
    int clipNow = -2;  // none set yet
    std::vector<int> chain;
    for (const Shape& item : s.items) {
        if (!meets(item.bounds, part)) continue;
        if (item.clip != clipNow) {
            // the target's rectangle, then the item's clips from the outermost in
            p.setWorldTransform(base);
            p.setClipRect(target, Qt::ReplaceClip);
            p.setWorldTransform(map);
            chain.clear();
            // each clip lies within one before it (as read); no more links than clips whatever it holds
            for (int c = item.clip; c >= 0 && std::size_t(c) < s.clips.size() && chain.size() < s.clips.size();
                 c = s.clips[std::size_t(c)].parent)
                chain.push_back(c);
            for (auto c = chain.rbegin(); c != chain.rend(); ++c)
                p.setClipPath(s.clips[std::size_t(*c)].path, Qt::IntersectClip);
            clipNow = item.clip;
        }
        if (item.kind == Shape::Image) {
            p.setWorldTransform(item.transform * map);
            p.drawImage(QRectF(QPointF(0, 0), QSizeF(item.image.size())), item.image);
            p.setWorldTransform(map);
            continue;
        }
        if (item.stroke) {
            const ShapeStroke& k = *item.stroke;
            QPen pen(k.colour);
            pen.setCapStyle(k.cap);
            pen.setJoinStyle(k.join);
            pen.setMiterLimit(k.miterLimit);
            // a dash pattern counts in widths of the line: a line drawn wider
            // than it is keeps its dashes' lengths
            double dashUnit = 1;
            if (k.width * scale < thinnest) {
                pen.setCosmetic(true);
                pen.setWidthF(thinnest);
                if (k.width > 0) dashUnit = k.width * scale / thinnest;
            } else
                pen.setWidthF(k.width);
            if (!k.dashes.empty()) {
                QList<qreal> dashes;
                for (double d : k.dashes) dashes.append(d * dashUnit);
                pen.setDashPattern(dashes);
                pen.setDashOffset(k.dashOffset * dashUnit);
            }
            p.setPen(pen);
        } else
            p.setPen(Qt::NoPen);
        p.setBrush(item.fill ? QBrush(*item.fill) : QBrush(Qt::NoBrush));
        p.drawPath(item.path);
    }
    p.restore();
}

}  // namespace platform
