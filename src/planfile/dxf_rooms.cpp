#include "planfile/dxf_rooms.h"
#include "platform/records.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "planfile/reader/plan_reader_client.h"
#include "planfile/reader/plan_reader_protocol.h"
#include "platform/rings.h"

namespace floorplan {

namespace {

constexpr double ChordToleranceM = 0.001;  // an arc's chords stray at most this far from it
constexpr int MaxArcChords = 1024;
// The most corners the outlines of one drawing's rooms may have, arcs' chords
// counted (64 MB of them): far above any floor's rooms, and a bound on the
// memory and time a drawing of a million vertices with arcs of kilometres
// would otherwise take.
constexpr std::size_t MaxRoomCorners = std::size_t(4) * 1000 * 1000;

class WireReader {
public:
    explicit WireReader(const QByteArray& b) : b_(b) {}
    bool get(std::int32_t* v) { return take(v); }
    bool get(double* v) { return take(v) && std::isfinite(*v); }
    bool get(QString* s)
    {
        std::int32_t n = 0;
        if (!take(&n) || n < 0 || n > b_.size() - at_) return false;
        *s = QString::fromUtf8(b_.constData() + at_, n);
        at_ += n;
        return true;
    }
    // A count of items each at least `least` bytes long, checked against what is left.
    bool count(std::int32_t* n, qsizetype least)
    {
        return take(n) && *n >= 0 && qsizetype(*n) <= (b_.size() - at_) / least;
    }
    bool done() const { return at_ == b_.size(); }

private:
    template <class T>
    bool take(T* v)
    {
        if (!reader::Read(b_, at_, v)) return false;
        at_ += qsizetype(sizeof(T));
        return true;
    }
    const QByteArray& b_;
    qsizetype at_ = 0;
};


struct Box {
    double x0, y0, x1, y1;
    bool holds(const Box& o) const { return x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1; }
    bool holds(QPointF p) const { return p.x() >= x0 && p.x() <= x1 && p.y() >= y0 && p.y() <= y1; }
};

Box boxOf(const std::vector<QPointF>& ring)
{
    Box b{ring[0].x(), ring[0].y(), ring[0].x(), ring[0].y()};
    for (const QPointF& p : ring) {
        b.x0 = std::min(b.x0, p.x());
        b.y0 = std::min(b.y0, p.y());
        b.x1 = std::max(b.x1, p.x());
        b.y1 = std::max(b.y1, p.y());
    }
    return b;
}

// The outlines on a grid of cells, so a point finds the few whose boxes
// hold it without looking at every outline.
class OutlineGrid {
public:
    explicit OutlineGrid(const std::vector<Box>& boxes) : boxes_(boxes)
    {
        if (boxes.empty()) return;
        all_ = boxes[0];
        for (const Box& b : boxes)
            all_ = {std::min(all_.x0, b.x0), std::min(all_.y0, b.y0), std::max(all_.x1, b.x1), std::max(all_.y1, b.y1)};
        side_ = std::clamp(int(std::sqrt(double(boxes.size()))), 1, 512);
        cells_.resize(std::size_t(side_) * std::size_t(side_));
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const int cx0 = cell(boxes[i].x0, all_.x0, all_.x1), cx1 = cell(boxes[i].x1, all_.x0, all_.x1);
            const int cy0 = cell(boxes[i].y0, all_.y0, all_.y1), cy1 = cell(boxes[i].y1, all_.y0, all_.y1);
            for (int y = cy0; y <= cy1; ++y)
                for (int x = cx0; x <= cx1; ++x) cells_[std::size_t(y) * std::size_t(side_) + std::size_t(x)].push_back(i);
        }
    }
    // The outlines whose boxes hold p.
    std::vector<std::size_t> at(QPointF p) const
    {
        std::vector<std::size_t> out;
        if (cells_.empty() || !all_.holds(p)) return out;
        const std::size_t c = std::size_t(cell(p.y(), all_.y0, all_.y1)) * std::size_t(side_) +
                              std::size_t(cell(p.x(), all_.x0, all_.x1));
        for (const std::size_t i : cells_[c])
            if (boxes_[i].holds(p)) out.push_back(i);
        return out;
    }

private:
    int cell(double v, double lo, double hi) const
    {
        if (!(hi > lo)) return 0;
        return std::clamp(int((v - lo) / (hi - lo) * side_), 0, side_ - 1);
    }
    const std::vector<Box>& boxes_;
    Box all_{0, 0, 0, 0};
    int side_ = 1;
    std::vector<std::vector<std::size_t>> cells_;
};

} // namespace

void BulgeChords(QPointF a, QPointF b, double bulge, double tolerance, int maxChords, std::vector<QPointF>* out)
{
    out->push_back(a);
    const double theta = 4 * std::atan(bulge);
    const QPointF v = b - a;
    const double c = std::hypot(v.x(), v.y());
    if (std::abs(bulge) < 1e-12 || c <= 0) return;
    const double r = c / (2 * std::sin(std::abs(theta) / 2));
    const QPointF m = (a + b) / 2;
    const QPointF left(-v.y() / c, v.x() / c);
    const QPointF centre = m + left * ((c / 2) / std::tan(theta / 2));
    const double a0 = std::atan2(a.y() - centre.y(), a.x() - centre.x());
    const double tol = std::min(tolerance, r);
    const double step = 2 * std::acos(std::max(-1.0, 1 - tol / r));
    // Counted in double and bounded before it becomes a count: a bulge of
    // 1e300 (a turn all but whole on a radius without end) asks for more
    // chords than an int holds.
    const int most = std::max(1, maxChords);
    const double wanted = std::ceil(std::abs(theta) / std::max(step, 1e-9));
    const int n = wanted < double(most) ? std::max(1, int(wanted)) : most;
    for (int i = 1; i < n; ++i) {
        const double t = a0 + theta * i / n;
        out->push_back(QPointF(centre.x() + r * std::cos(t), centre.y() + r * std::sin(t)));
    }
}

double DxfUnitMetres(int insunits)
{
    switch (insunits) {
    case 1: return 0.0254;
    case 2: return 0.3048;
    case 4: return 0.001;
    case 5: return 0.01;
    case 6: return 1;
    case 10: return 0.9144;
    case 14: return 0.1;
    default: return 0;
    }
}

QString PlainDxfText(const QString& text)
{
    QString out;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('{') || c == QLatin1Char('}')) continue;
        if (c == QLatin1Char('%') && i + 2 < n && text[i + 1] == QLatin1Char('%')) {
            const QChar k = text[i + 2].toLower();
            if (k == QLatin1Char('d')) out += QChar(0x00b0);
            else if (k == QLatin1Char('p')) out += QChar(0x00b1);
            else if (k == QLatin1Char('c')) out += QChar(0x00d8);
            else if (k == QLatin1Char('%')) out += QLatin1Char('%');
            i += 2;  // %%u, %%o: underline and overline marks
            continue;
        }
        if (c != QLatin1Char('\\') || i + 1 >= n) {
            out += c;
            continue;
        }
        const QChar k = text[i + 1];
        switch (k.toLatin1()) {
        case 'P':
        case 'X':
        case '~': out += QLatin1Char(' '); ++i; break;
        case '\\':
        case '{':
        case '}': out += k; ++i; break;
        case 'A': case 'C': case 'c': case 'F': case 'f': case 'H': case 'Q': case 'T': case 'W': case 'p': {
            const qsizetype end = text.indexOf(QLatin1Char(';'), i + 2);
            i = end < 0 ? n : end;
            break;
        }
        case 'S': {
            // A stacked fraction \Snum^den; read as num/den.
            const qsizetype end = text.indexOf(QLatin1Char(';'), i + 2);
            QString part = text.mid(i + 2, (end < 0 ? n : end) - (i + 2));
            part.replace(QLatin1Char('^'), QLatin1Char('/')).replace(QLatin1Char('#'), QLatin1Char('/'));
            out += part;
            i = end < 0 ? n : end;
            break;
        }
        case 'L': case 'l': case 'O': case 'o': case 'K': case 'k': case 'N': ++i; break;
        default: out += c; break;
        }
    }
    return out.simplified();
}

platform::Outcome<DxfDrawing> DecodeDxfEntities(const QByteArray& payload)
{
    using Result = platform::Outcome<DxfDrawing>;
    const Result damaged = Result::Failed(QStringLiteral("the plan reader's answer about the drawing cannot be read"));
    WireReader r(payload);
    DxfDrawing d;
    std::int32_t units = 0, count = 0;
    if (!r.get(&units) || !r.count(&count, 12)) return damaged;
    d.units = units;
    d.polylines.reserve(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i) {
        DxfPolyline p;
        std::int32_t flags = 0, n = 0;
        if (!r.get(&p.layer) || !r.get(&flags) || !r.count(&n, 24)) return damaged;
        p.closed = (flags & 1) != 0;
        p.drawnOnly = (flags & 2) != 0;
        p.vertices.resize(std::size_t(n));
        for (DxfVertex& v : p.vertices)
            if (!r.get(&v.x) || !r.get(&v.y) || !r.get(&v.bulge)) return damaged;
        d.polylines.push_back(std::move(p));
    }
    if (!r.count(&count, 32)) return damaged;
    d.texts.reserve(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i) {
        DxfText t;
        if (!r.get(&t.layer) || !r.get(&t.x) || !r.get(&t.y) || !r.get(&t.height) || !r.get(&t.text)) return damaged;
        d.texts.push_back(std::move(t));
    }
    if (!r.done()) return damaged;
    return d;
}

platform::Outcome<DxfDrawing> ReadDxfDrawing(const QByteArray& bytes)
{
    using Result = platform::Outcome<DxfDrawing>;
    PlanReaders readers(bytes, 1, ReaderMemoryMB, reader::DxfOpen, reader::DxfEntities);
    const ReaderReply reply = readers.Call(reader::DxfOpen, QByteArray(), OpenDeadlineMs);
    switch (reply.outcome) {
    case ReaderReply::Outcome::NotStarted:
        return Result::Failed(QStringLiteral("the plan reader (%1) cannot be started").arg(PlanReaderProgram()));
    case ReaderReply::Outcome::Deadline:
        return Result::Failed(QStringLiteral("the drawing was not read within %1 seconds").arg(OpenDeadlineMs / 1000));
    case ReaderReply::Outcome::Died:
        if (reply.crashed)
            return Result::Failed(QStringLiteral("the plan reader stopped on a fault while reading the drawing (it is "
                                                 "damaged, or of a kind libdime does not read)"));
        [[fallthrough]];
    case ReaderReply::Outcome::Stopped:  // (never: nothing stops this call)
        return Result::Failed(QStringLiteral("the drawing needs more memory than the %1 MB it may use").arg(ReaderMemoryMB));
    case ReaderReply::Outcome::Answered: break;
    }
    if (reply.kind == reader::DxfEntities) return DecodeDxfEntities(reply.payload);
    reader::FailedBody f;
    if (reply.kind == reader::Failed && reader::Read(reply.payload, 0, &f) && f.fault == reader::OutOfMemory)
        return Result::Failed(QStringLiteral("the drawing needs more memory than the %1 MB it may use").arg(ReaderMemoryMB));
    return Result::Failed(QStringLiteral("not a DXF drawing that can be read (damaged, or a kind libdime does not read)"));
}

namespace {

// The outline each outline is a hole of (-1: none): an outline without a
// text inside a larger one is its hole (a core, a shaft); one with a text is
// a room of its own.
std::vector<long> holesOf(const std::vector<std::vector<QPointF>>& rings, const std::vector<double>& area,
                          const std::vector<Box>& boxes, const OutlineGrid& grid, const std::vector<bool>& named)
{
    std::vector<long> holeOf(rings.size(), -1);
    for (std::size_t i = 0; i < rings.size(); ++i) {
        if (named[i]) continue;
        long best = -1;
        for (const std::size_t c : grid.at(rings[i][0])) {
            if (c == i || area[c] <= area[i] || !boxes[c].holds(boxes[i])) continue;
            if (best >= 0 && area[c] >= area[std::size_t(best)]) continue;
            bool all = true;
            for (const QPointF& p : rings[i])
                if (!platform::PointInRing(rings[c], p)) {
                    all = false;
                    break;
                }
            if (all) best = long(c);
        }
        holeOf[i] = best;
    }
    // A hole's container is a room, never itself a hole.
    for (std::size_t i = 0; i < rings.size(); ++i)
        if (holeOf[i] >= 0 && holeOf[std::size_t(holeOf[i])] >= 0) holeOf[i] = -1;
    return holeOf;
}

// Each room's name: the texts inside it, top line first.
void nameRooms(const DxfDrawing& drawing, const std::vector<long>& textIn, const std::vector<long>& roomOf,
               RoomsRead* out)
{
    std::vector<std::vector<const DxfText*>> words(out->rooms.size());
    for (std::size_t t = 0; t < drawing.texts.size(); ++t)
        if (textIn[t] >= 0 && roomOf[std::size_t(textIn[t])] >= 0)
            words[std::size_t(roomOf[std::size_t(textIn[t])])].push_back(&drawing.texts[t]);
    for (std::size_t r = 0; r < out->rooms.size(); ++r) {
        std::vector<const DxfText*>& w = words[r];
        std::stable_sort(w.begin(), w.end(), [](const DxfText* a, const DxfText* b) {
            const double line = std::max({a->height, b->height, 1e-9}) / 2;
            if (std::abs(a->y - b->y) > line) return a->y > b->y;
            return a->x < b->x;
        });
        QStringList parts;
        for (const DxfText* t : w)
            if (const QString s = PlainDxfText(t->text); !s.isEmpty()) parts << s;
        FoundRoom& room = out->rooms[r];
        room.name = parts.join(QLatin1Char(' '));
        room.areaM2 = OutlineArea(room.corners, room.holes);
    }
}

} // namespace

platform::Outcome<RoomsRead> RoomsFromDxf(const DxfDrawing& drawing, const QStringList& layers, double metresPerUnit)
{
    using Result = platform::Outcome<RoomsRead>;
    const double metres = metresPerUnit > 0 && std::isfinite(metresPerUnit) ? metresPerUnit : DxfUnitMetres(drawing.units);
    if (metres <= 0)
        return Result::Failed(drawing.units == 0
                                  ? QStringLiteral("the drawing does not say its units ($INSUNITS is not set): save it "
                                                   "from the CAD program with its units (mm, cm, m, in or ft)")
                                  : QStringLiteral("the drawing's units ($INSUNITS %1) are not read: mm, cm, m, in or ft are")
                                        .arg(drawing.units));
    const double tolerance = ChordToleranceM / metres;
    auto wanted = [&](const QString& layer) {
        if (layers.isEmpty()) return true;
        for (const QString& l : layers)
            if (l.compare(layer, Qt::CaseInsensitive) == 0) return true;
        return false;
    };

    // The closed outlines, in drawing units.
    std::vector<std::vector<QPointF>> rings;
    std::size_t corners = 0;
    const QString tooMany =
        QStringLiteral("the drawing's outlines have more than %1 million corners (the chords of their arcs counted), "
                       "more than the rooms of a floor; give the layers of the rooms")
            .arg(MaxRoomCorners / 1000000);
    for (const DxfPolyline& p : drawing.polylines) {
        if (p.drawnOnly || !wanted(p.layer) || p.vertices.size() < 2) continue;
        const std::size_t n = p.vertices.size();
        const bool shut = p.closed || (p.vertices.front().x == p.vertices.back().x &&
                                       p.vertices.front().y == p.vertices.back().y);
        if (!shut) continue;
        std::vector<QPointF> ring;
        for (std::size_t i = 0; i < n; ++i) {
            const QPointF a(p.vertices[i].x, p.vertices[i].y);
            const std::size_t j = (i + 1) % n;
            if (!p.closed && j == 0) {
                ring.push_back(a);  // the last vertex repeats the first
                break;
            }
            if (corners + ring.size() + MaxArcChords > MaxRoomCorners) return Result::Failed(tooMany);
            BulgeChords(a, QPointF(p.vertices[j].x, p.vertices[j].y), p.vertices[i].bulge, tolerance, MaxArcChords, &ring);
        }
        corners += ring.size();
        ring = CleanRing(std::move(ring), 1e-9 * std::max(1.0, tolerance));
        if (ring.size() >= 3 && RingArea(ring) > 0) rings.push_back(std::move(ring));
    }
    if (rings.empty()) {
        if (layers.isEmpty()) return RoomsRead{};
        return Result::Failed(QStringLiteral("the drawing has no closed polyline on the layer%1 %2")
                                  .arg(layers.size() > 1 ? QStringLiteral("s") : QString(), layers.join(QStringLiteral(", "))));
    }

    std::vector<double> area(rings.size());
    for (std::size_t i = 0; i < rings.size(); ++i) area[i] = RingArea(rings[i]);
    std::vector<Box> boxes;
    for (const auto& r : rings) boxes.push_back(boxOf(r));
    const OutlineGrid grid(boxes);

    // Each text belongs to the smallest outline holding its insertion point.
    std::vector<long> textIn(drawing.texts.size(), -1);
    std::vector<bool> named(rings.size(), false);
    for (std::size_t t = 0; t < drawing.texts.size(); ++t) {
        const QPointF p(drawing.texts[t].x, drawing.texts[t].y);
        long best = -1;
        for (const std::size_t c : grid.at(p))
            if (platform::PointInRing(rings[c], p) && (best < 0 || area[c] < area[std::size_t(best)])) best = long(c);
        textIn[t] = best;
        if (best >= 0) named[std::size_t(best)] = true;
    }

    const std::vector<long> holeOf = holesOf(rings, area, boxes, grid, named);

    RoomsRead out;
    std::vector<long> roomOf(rings.size(), -1);
    for (std::size_t i = 0; i < rings.size(); ++i) {
        if (holeOf[i] >= 0) continue;
        roomOf[i] = long(out.rooms.size());
        out.rooms.emplace_back();
    }
    for (std::size_t i = 0; i < rings.size(); ++i) {
        std::vector<QPointF> metresRing;
        metresRing.reserve(rings[i].size());
        for (const QPointF& p : rings[i]) metresRing.push_back(p * metres);
        if (holeOf[i] >= 0) out.rooms[std::size_t(roomOf[std::size_t(holeOf[i])])].holes.push_back(std::move(metresRing));
        else out.rooms[std::size_t(roomOf[i])].corners = std::move(metresRing);
    }

    nameRooms(drawing, textIn, roomOf, &out);
    return out;
}

platform::Outcome<RoomsRead> ReadDxfRooms(const QString& path, const QStringList& layers)
{
    using Result = platform::Outcome<RoomsRead>;
    const QFileInfo info(path);
    if (info.size() > MaxDxfBytes)
        return Result::Failed(QStringLiteral("the drawing is larger than %1 MB, the most read").arg(MaxDxfBytes / (1024 * 1024)));
    QByteArray bytes;
    QString error;
    bool refused = false;
    if (!platform::ReadWholeFile(path, &bytes, &error, &refused, MaxDxfBytes))
        return Result::Failed(
            refused && info.isFile()
                ? QStringLiteral("the drawing is larger than %1 MB, the most read").arg(MaxDxfBytes / (1024 * 1024))
                : QStringLiteral("cannot be read (%1)").arg(error));
    const platform::Outcome<DxfDrawing> d = ReadDxfDrawing(bytes);
    if (!d) return Result::Failed(d.Why());
    return RoomsFromDxf(*d, layers);
}

} // namespace floorplan
