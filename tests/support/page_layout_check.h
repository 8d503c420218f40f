#pragma once
// The layout check of a printout on the recording printer: every text stays
// inside the page frame and clear of every line.
//
// Each recorded text gets its box from the recording printer's font
// metrics (characters x size x 10 twips wide, size x 23 twips high, or the
// factors given); lines and the edges of boxes are segments. On each page
// (pages end at "newpage" and at the end of a job) a text must lie inside
// the page frame - the box every report page starts with, (500, 720)-
// (11000, 15000) on Letter, paper::FrameBox of the page on any paper - and
// no segment may pass through a text's box (touching its edge is allowed).
// No operation of any page may reach outside the printable area: texts,
// line ends, boxes, circles and pictures all stay on the page. Positions in
// a user scale (the schematic's) are brought back to twips through the
// recorded "scale" lines.
//
//   const auto faults = testsupport::LayoutFaults(rec);
//   EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
#include <QRectF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

#include <optional>

#include "paper/page_frame.h"
#include "platform/recording_printer.h"

namespace testsupport {

struct LayoutMetrics {
    double charWidthPerPoint = 10;
    double lineHeightPerPoint = 23;
    // the page frame; none: the frame of the page's size (paper::FrameBox)
    std::optional<QRectF> frame;
};

namespace layout_detail {

struct Mapping {
    bool user = false;
    double left = 0, top = 0, width = 1, height = 1;
    double twipsW = 0, twipsH = 0;
    double X(double x) const { return user ? (x - left) * twipsW / width : x; }
    double Y(double y) const { return user ? (y - top) * twipsH / height : y; }
};

// Whether the segment a-b passes through the inside of r (Liang-Barsky).
inline bool Crosses(QPointF a, QPointF b, const QRectF& r)
{
    const double eps = 0.5;
    const double x0 = r.left() + eps, x1 = r.right() - eps, y0 = r.top() + eps, y1 = r.bottom() - eps;
    if (x0 >= x1 || y0 >= y1) return false;
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - x0, x1 - a.x(), a.y() - y0, y1 - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

} // namespace layout_detail

// The faults of one page's operations, one line each.
inline QStringList PageLayoutFaults(const std::vector<platform::PrintOp>& ops, double twipsW, double twipsH,
                                    const LayoutMetrics& m, const QString& page)
{
    using platform::PrintOp;
    layout_detail::Mapping map;
    map.twipsW = twipsW;
    map.twipsH = twipsH;
    struct Text {
        QRectF box;
        QString text;
    };
    struct Seg {
        QPointF a, b;
        QString what;
    };
    std::vector<Text> texts;
    std::vector<Seg> segs;
    bool framed = false;
    const QRectF frame = m.frame.value_or(paper::FrameBox(twipsW, twipsH));
    const QRectF pageBox(0, 0, twipsW, twipsH);
    QStringList out;
    auto onPage = [&](const QRectF& r, const PrintOp& op) {
        // by the corners: a line's box has no width or no height
        const QRectF n = r.normalized();
        const QRectF in = pageBox.adjusted(-0.5, -0.5, 0.5, 0.5);
        if (n.left() < in.left() || n.top() < in.top() || n.right() > in.right() || n.bottom() > in.bottom())
            out << page + QStringLiteral(": %1 reaches outside the page").arg(op.ToString());
    };
    auto pt = [&](double x, double y) { return QPointF(map.X(x), map.Y(y)); };
    for (const PrintOp& op : ops) {
        switch (op.kind) {
        case PrintOp::Scale:
            map.user = !op.defaultScale;
            map.left = op.x1;
            map.top = op.y1;
            map.width = op.x2 - op.x1;
            map.height = op.y2 - op.y1;
            break;
        case PrintOp::Text: {
            if (op.text.trimmed().isEmpty()) break;
            const QPointF tl = pt(op.x1, op.y1);
            const double w = op.text.size() * op.fontSize * m.charWidthPerPoint;
            const double h = op.fontSize * m.lineHeightPerPoint;
            texts.push_back({QRectF(tl.x(), tl.y(), w, h), op.text});
            onPage(texts.back().box, op);
            break;
        }
        case PrintOp::Line:
            segs.push_back({pt(op.x1, op.y1), pt(op.x2, op.y2), op.ToString()});
            onPage(QRectF(segs.back().a, segs.back().b), op);
            break;
        case PrintOp::Circle: {
            // the radius in x units of the scale
            const QPointF c = pt(op.x1, op.y1);
            const double r = std::abs(map.X(op.x1 + op.x2) - map.X(op.x1));
            onPage(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), op);
            break;
        }
        case PrintOp::Picture: onPage(QRectF(pt(op.x1, op.y1), pt(op.x1 + op.x2, op.y1 + op.y2)), op); break;
        case PrintOp::Box:
        case PrintOp::FilledBox: {
            const QPointF a = pt(op.x1, op.y1), b = pt(op.x2, op.y2);
            onPage(QRectF(a, b), op);
            if (!map.user && QRectF(a, b).normalized() == frame) framed = true;
            const QPointF c(a.x(), b.y()), d(b.x(), a.y());
            segs.push_back({a, d, op.ToString()});
            segs.push_back({d, b, op.ToString()});
            segs.push_back({b, c, op.ToString()});
            segs.push_back({c, a, op.ToString()});
            break;
        }
        default: break;
        }
    }
    for (const Text& t : texts) {
        const QString where = page + QStringLiteral(": \"%1\" at (%2, %3)-(%4, %5)")
                                         .arg(t.text)
                                         .arg(t.box.left())
                                         .arg(t.box.top())
                                         .arg(t.box.right())
                                         .arg(t.box.bottom());
        if (framed && !frame.adjusted(-0.5, -0.5, 0.5, 0.5).contains(t.box)) out << where + " runs past the frame";
        for (const Seg& s : segs)
            if (layout_detail::Crosses(s.a, s.b, t.box)) out << where + " is crossed by " + s.what;
    }
    return out;
}

// Every page of every job the printer recorded (and the open one).
inline QStringList LayoutFaults(const platform::RecordingPrinter& rec, const LayoutMetrics& m = {})
{
    using platform::PrintOp;
    QStringList out;
    std::vector<std::vector<PrintOp>> jobs = rec.Pages();
    if (!rec.OpenPage().empty()) jobs.push_back(rec.OpenPage());
    int job = 0;
    for (const auto& ops : jobs) {
        ++job;
        int page = 1;
        std::vector<PrintOp> current;
        // the page's size follows its orientation
        bool landscape = false;
        double w = 0, h = 0;
        auto size = [&] {
            const double a = std::min(rec.TwipsWidth(), rec.TwipsHeight());
            const double b = std::max(rec.TwipsWidth(), rec.TwipsHeight());
            w = landscape ? b : a;
            h = landscape ? a : b;
        };
        size();
        auto flush = [&] {
            out << PageLayoutFaults(current, w, h, m, QStringLiteral("job %1 page %2").arg(job).arg(page));
            current.clear();
            ++page;
        };
        for (const PrintOp& op : ops) {
            if (op.kind == PrintOp::NewPage) {
                flush();
                continue;
            }
            if (op.kind == PrintOp::Orientation) {
                landscape = op.orientation == platform::PrinterOrientation::Landscape;
                size();
            }
            current.push_back(op);
        }
        flush();
    }
    return out;
}

} // namespace testsupport
