#pragma once
// DXF drawings written by the tests, ASCII or binary, in the units asked
// for: a few rooms of closed polylines with their names as TEXT and MTEXT.
#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace dxf_test {

class Drawing {
public:
    explicit Drawing(int insunits) { header(insunits); }

    // A closed LWPOLYLINE; bulges[i] for the segment from corner i (none: straight).
    Drawing& lwpolyline(const QByteArray& layer, const std::vector<QPointF>& pts, const std::vector<double>& bulges = {},
                        bool closed = true)
    {
        add(0, "LWPOLYLINE");
        add(8, layer);
        add(90, QByteArray::number(qlonglong(pts.size())));
        add(70, closed ? "1" : "0");
        for (std::size_t i = 0; i < pts.size(); ++i) {
            add(10, num(pts[i].x()));
            add(20, num(pts[i].y()));
            if (i < bulges.size() && bulges[i] != 0) add(42, num(bulges[i]));
        }
        return *this;
    }
    // An old-style POLYLINE with its VERTEX entities and SEQEND.
    Drawing& polyline(const QByteArray& layer, const std::vector<QPointF>& pts)
    {
        add(0, "POLYLINE");
        add(8, layer);
        add(66, "1");
        add(10, "0");
        add(20, "0");
        add(30, "0");
        add(70, "1");
        for (const QPointF& p : pts) {
            add(0, "VERTEX");
            add(8, layer);
            add(10, num(p.x()));
            add(20, num(p.y()));
            add(30, "0");
        }
        add(0, "SEQEND");
        add(8, layer);
        return *this;
    }
    Drawing& text(const QByteArray& layer, QPointF at, double height, const QByteArray& s)
    {
        add(0, "TEXT");
        add(8, layer);
        add(10, num(at.x()));
        add(20, num(at.y()));
        add(30, "0");
        add(40, num(height));
        add(1, s);
        return *this;
    }
    Drawing& mtext(const QByteArray& layer, QPointF at, double height, const QByteArray& s)
    {
        add(0, "MTEXT");
        add(8, layer);
        add(10, num(at.x()));
        add(20, num(at.y()));
        add(30, "0");
        add(40, num(height));
        add(1, s);
        return *this;
    }

    Drawing& line(const QByteArray& layer, QPointF a, QPointF b)
    {
        add(0, "LINE");
        add(8, layer);
        add(10, num(a.x()));
        add(20, num(a.y()));
        add(30, "0");
        add(11, num(b.x()));
        add(21, num(b.y()));
        add(31, "0");
        return *this;
    }
    // An arc from a0 to a1 degrees, anticlockwise.
    Drawing& arc(const QByteArray& layer, QPointF c, double r, double a0, double a1)
    {
        add(0, "ARC");
        add(8, layer);
        add(10, num(c.x()));
        add(20, num(c.y()));
        add(30, "0");
        add(40, num(r));
        add(50, num(a0));
        add(51, num(a1));
        return *this;
    }
    Drawing& circle(const QByteArray& layer, QPointF c, double r)
    {
        add(0, "CIRCLE");
        add(8, layer);
        add(10, num(c.x()));
        add(20, num(c.y()));
        add(30, "0");
        add(40, num(r));
        return *this;
    }
    // The entities added between beginBlock and endBlock make a block.
    Drawing& beginBlock(const QByteArray& name)
    {
        inBlock_ = true;
        add(0, "BLOCK");
        add(8, "0");
        add(2, name);
        add(70, "0");
        add(10, "0");
        add(20, "0");
        add(30, "0");
        add(3, name);
        return *this;
    }
    Drawing& endBlock()
    {
        add(0, "ENDBLK");
        add(8, "0");
        inBlock_ = false;
        return *this;
    }
    Drawing& insert(const QByteArray& layer, const QByteArray& block, QPointF at, double scale = 1, double degrees = 0)
    {
        add(0, "INSERT");
        add(8, layer);
        add(2, block);
        add(10, num(at.x()));
        add(20, num(at.y()));
        add(30, "0");
        add(41, num(scale));
        add(42, num(scale));
        add(43, num(scale));
        add(50, num(degrees));
        return *this;
    }

    QByteArray ascii() const
    {
        QByteArray out;
        for (const auto& [code, value] : all()) out += QByteArray::number(code) + "\n" + value + "\n";
        return out;
    }
    // The same groups in the binary form: the sentinel, then each group's
    // code (one byte, 255 and two bytes past 254) and its value (a string
    // ending in a zero byte, a double, a 16- or 32-bit integer by the code).
    QByteArray binary() const
    {
        QByteArray out("AutoCAD Binary DXF\r\n\x1a", 21);
        out += '\0';
        for (const auto& [code, value] : all()) {
            if (code < 255) {
                out += char(code);
            } else {
                out += char(255);
                const std::int16_t c = std::int16_t(code);
                out.append(reinterpret_cast<const char*>(&c), 2);
            }
            if ((code >= 10 && code <= 59) || (code >= 140 && code <= 147) || (code >= 210 && code <= 239)) {
                const double d = value.toDouble();
                out.append(reinterpret_cast<const char*>(&d), 8);
            } else if ((code >= 60 && code <= 79) || (code >= 170 && code <= 175)) {
                const std::int16_t v = std::int16_t(value.toInt());
                out.append(reinterpret_cast<const char*>(&v), 2);
            } else if (code >= 90 && code <= 99) {
                const std::int32_t v = value.toInt();
                out.append(reinterpret_cast<const char*>(&v), 4);
            } else {
                out += value;
                out += '\0';
            }
        }
        return out;
    }

private:
    static QByteArray num(double v) { return QByteArray::number(v, 'g', 17); }
    void add(int code, const QByteArray& value) { (inBlock_ ? blocks_ : entities_).push_back({code, value}); }
    void header(int insunits)
    {
        head_ = {{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}};
        if (insunits >= 0) {
            head_.push_back({9, "$INSUNITS"});
            head_.push_back({70, QByteArray::number(insunits)});
        }
        head_.push_back({0, "ENDSEC"});
    }
    std::vector<std::pair<int, QByteArray>> all() const
    {
        std::vector<std::pair<int, QByteArray>> out = head_;
        if (!blocks_.empty()) {
            out.push_back({0, "SECTION"});
            out.push_back({2, "BLOCKS"});
            out.insert(out.end(), blocks_.begin(), blocks_.end());
            out.push_back({0, "ENDSEC"});
        }
        out.push_back({0, "SECTION"});
        out.push_back({2, "ENTITIES"});
        out.insert(out.end(), entities_.begin(), entities_.end());
        out.push_back({0, "ENDSEC"});
        out.push_back({0, "EOF"});
        return out;
    }
    std::vector<std::pair<int, QByteArray>> head_, entities_, blocks_;
    bool inBlock_ = false;
};

}  // namespace dxf_test
