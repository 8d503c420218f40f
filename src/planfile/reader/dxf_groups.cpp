/*
 * Rewrites an ASCII DXF drawing's LWPOLYLINE entities and copies every other byte unchanged.
 * MendLwPolylines walks the text as code/value line pairs, copies raw bytes up to each entity
 * start, and collects each LWPOLYLINE's groups for mended to rebuild. mended sorts those groups
 * into the ones before the first vertex, per-vertex runs, and the rest. It drops every group 90
 * and writes one count just ahead of the vertices it keeps.
 */
#include "planfile/reader/dxf_groups.h"

#include <algorithm>
#include <vector>

namespace floorplan {

namespace {

// One code/value pair with its byte range, so a group that is kept can be copied exactly as it was
// read.
struct Group {
    int code = 0;
    qsizetype begin = 0, end = 0;  // the two lines, line ends and all
    QByteArray value;              // trimmed
};

// The next line from at: its text without the line end, and where the
// following line begins.
bool nextLine(const QByteArray& b, qsizetype* at, QByteArray* line)
{
    if (*at >= b.size()) return false;
    const qsizetype nl = b.indexOf('\n', *at);
    const qsizetype stop = nl < 0 ? b.size() : nl;
    *line = b.mid(*at, stop - *at);
    *at = nl < 0 ? b.size() : nl + 1;
    return true;
}

// Each vertex group code has its own bit; a bit already set in the current vertex opens the next
// one, so codes 10, 20, 42, 10 make two vertices.
int vertexFlag(int code)
{
    switch (code) {
    case 10: return 1;
    case 20: return 2;
    case 40: return 4;
    case 41: return 8;
    case 42: return 16;
    default: return 0;
    }
}

// One LWPOLYLINE's groups (its "0 LWPOLYLINE" pair first) written again.
QByteArray mended(const QByteArray& b, const std::vector<Group>& groups, int maxVertices)
{
    std::vector<Group> head, tail;
    std::vector<std::vector<Group>> vertices;
    int flags = 0, counts = 0;
    bool countFirst = false;  // the one count comes before the vertices
    QByteArray count;
    for (const Group& g : groups) {
        if (g.code == 90) {  // counted here
            ++counts;
            countFirst = vertices.empty();
            count = g.value;
            continue;
        }
        const int flag = vertexFlag(g.code);
        if (flag == 0) {
            (vertices.empty() ? head : tail).push_back(g);
            continue;
        }
        if (vertices.empty() || (flags & flag)) {
            vertices.emplace_back();
            flags = 0;
        }
        flags |= flag;
        vertices.back().push_back(g);
    }
    const std::size_t given = vertices.size();
    const std::size_t most = std::size_t(std::max(2, maxVertices));
    // Keeps every k-th vertex, with k the smallest step that fits: 70000 vertices with most 32767
    // give k = 3, and ceil(70000/3) = 23334 vertices kept at indices 0, 3, …, 69999.
    const std::size_t every = given > most ? (given + most - 1) / most : 1;
    if (every == 1 && counts == 1 && countFirst && count == QByteArray::number(qulonglong(given))) {
        QByteArray same;  // already as libdime reads it
        for (const Group& g : groups) same += b.mid(g.begin, g.end - g.begin);
        return same;
    }
    QByteArray out;
    for (const Group& g : head) out += b.mid(g.begin, g.end - g.begin);
    out += "90\n" + QByteArray::number(qulonglong((given + every - 1) / every)) + "\n";
    for (std::size_t i = 0; i < given; i += every)
        for (const Group& g : vertices[i])
            if (every == 1 || g.code != 42) out += b.mid(g.begin, g.end - g.begin);
    for (const Group& g : tail) out += b.mid(g.begin, g.end - g.begin);
    return out;
}

} // namespace

QByteArray MendLwPolylines(const QByteArray& drawing, int maxVertices)
{
    if (drawing.startsWith("AutoCAD Binary DXF") || !drawing.contains("LWPOLYLINE")) return drawing;
    QByteArray out;
    out.reserve(drawing.size());
    qsizetype at = 0, copied = 0;  // drawing[copied, at) is still to be copied
    std::vector<Group> entity;     // the LWPOLYLINE being read
    bool inPolyline = false;
    // Closes the pending range at end: a collected LWPOLYLINE is written mended, and anything else
    // is copied raw from copied.
    auto finish = [&](qsizetype end) {
        if (inPolyline) out += mended(drawing, entity, maxVertices);
        else out += drawing.mid(copied, end - copied);
        copied = end;
        entity.clear();
        inPolyline = false;
    };
    QByteArray codeLine, valueLine;
    while (at < drawing.size()) {
        const qsizetype begin = at;
        if (!nextLine(drawing, &at, &codeLine) || !nextLine(drawing, &at, &valueLine)) {
            at = drawing.size();
            break;
        }
        bool isNumber = false;
        // Trimming accepts CR line ends and padded codes.
        const int code = codeLine.trimmed().toInt(&isNumber);
        if (!isNumber) {  // not a drawing's pairs: the rest as it is
            at = drawing.size();
            break;
        }
        const QByteArray value = valueLine.trimmed();
        if (code == 0) {
            // The 0 pair starts the next entity, so the previous entity ends at this pair's first
            // byte.
            finish(begin);
            inPolyline = value == "LWPOLYLINE";
        }
        if (inPolyline) entity.push_back(Group{code, begin, at, value});
    }
    // A polyline at the end is mended only if its last pair reached the end; one cut short by an
    // odd line or a non-number code is left to the raw copy below.
    if (inPolyline && at >= drawing.size() && !entity.empty() && entity.back().end == drawing.size()) finish(at);
    out += drawing.mid(copied);
    return out;
}

} // namespace floorplan
