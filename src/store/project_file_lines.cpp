// The lines of the project file item by item: the layout's accessors, the
// texts the last save kept of the singles, and the lines of the record's
// singles reached by their places in the record.
#include "store/project_file_lines.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "store/project_extension.h"
#include "store/session.h"

namespace store::file_lines {

using layout::Item;
using layout::LinePos;
using layout::Type;

namespace {

// The texts of the project file's singles as the last save wrote them, one
// for each single item of the file in order (platform::SingleText): a save
// of values that did not change since copies their texts, and a load of
// those very texts takes their values without reading them. A cache that
// holds nothing of the project: any two are equal.
struct ProjectFileSingles {
    std::vector<platform::SingleText> kept;
    std::vector<KeptRun> runs;
    std::vector<KeptLine> lines;
    bool operator==(const ProjectFileSingles&) const { return true; }
};

} // namespace

bool RunHolds(const ProjectRecord& p, const RecordSingles& t, const RecordSingles::Run& r,
              const std::vector<uint32_t>& bits)
{
    if (bits.size() != std::size_t(r.members)) return false;
    const char* const base = reinterpret_cast<const char*>(&p);
    const uint32_t* from = bits.data();
    for (int32_t s = 0; s < r.stretches; ++s) {
        const RecordSingles::Stretch& st = t.stretches[std::size_t(r.firstStretch + s)];
        if (std::memcmp(base + st.offset, from, std::size_t(st.count) * sizeof(uint32_t)) != 0) return false;
        from += st.count;
    }
    return true;
}

void RunBits(const ProjectRecord& p, const RecordSingles& t, const RecordSingles::Run& r, std::vector<uint32_t>& bits)
{
    bits.resize(std::size_t(r.members));
    const char* const base = reinterpret_cast<const char*>(&p);
    uint32_t* to = bits.data();
    for (int32_t s = 0; s < r.stretches; ++s) {
        const RecordSingles::Stretch& st = t.stretches[std::size_t(r.firstStretch + s)];
        std::memcpy(to, base + st.offset, std::size_t(st.count) * sizeof(uint32_t));
        to += st.count;
    }
}

void PutRunBits(ProjectRecord& p, const RecordSingles& t, const RecordSingles::Run& r, const std::vector<uint32_t>& bits)
{
    if (bits.size() != std::size_t(r.members)) return;
    char* const base = reinterpret_cast<char*>(&p);
    const uint32_t* from = bits.data();
    for (int32_t s = 0; s < r.stretches; ++s) {
        const RecordSingles::Stretch& st = t.stretches[std::size_t(r.firstStretch + s)];
        std::memcpy(base + st.offset, from, std::size_t(st.count) * sizeof(uint32_t));
        from += st.count;
    }
}

std::vector<platform::SingleText>& KeptSingles()
{
    std::vector<platform::SingleText>& kept = Ses().Part<ProjectFileSingles>().kept;
    if (kept.empty()) {
        std::size_t singles = 0;
        for (const LinePos& pos : layout::Lines())
            for (const Item& it : pos.layout->items) singles += it.type == Type::Single ? 1 : 0;
        kept.resize(singles);
    }
    return kept;
}

const platform::SingleText* KeptSinglesIfAny()
{
    const std::vector<platform::SingleText>& kept = Ses().Part<ProjectFileSingles>().kept;
    return kept.empty() ? nullptr : kept.data();
}

std::vector<KeptRun>& KeptRuns()
{
    std::vector<KeptRun>& runs = Ses().Part<ProjectFileSingles>().runs;
    if (runs.empty()) runs.resize(RecordSinglesTable().runs.size());
    return runs;
}

void checkRange(const Item& it, int32_t v, const layout::Ctx& c)
{
    if (it.checked && (v < it.lo || v > it.upper(c.st)))
        throw platform::RecordError(QString::fromLatin1(InvalidValue));
}

std::vector<KeptLine>& KeptLines()
{
    std::vector<KeptLine>& lines = Ses().Part<ProjectFileSingles>().lines;
    if (lines.empty()) lines.resize(layout::Lines().size());
    return lines;
}

namespace {

// A text that the writer writes as it is and the reader reads back as the
// same text: no double quote or line break (the writer changes them) and no
// lone surrogate (not carried by UTF-8).
bool ReadsBackAsItIs(const QString& s)
{
    return std::none_of(s.begin(), s.end(), [](QChar ch) {
        const char16_t u = ch.unicode();
        return u == u'"' || u == u'\r' || u == u'\n' || QChar::isSurrogate(u);
    });
}

} // namespace

bool LineValues(const layout::LineLayout& row, const layout::Ctx& c, std::vector<KeptValue>& values)
{
    values.resize(row.items.size());
    for (std::size_t n = 0; n < row.items.size(); ++n) {
        const Item& it = row.items[n];
        KeptValue& v = values[n];
        switch (it.type) {
        case Type::I16: v.whole = it.i16 ? it.i16(c) : 0; break;
        case Type::I32: v.whole = it.i32 ? it.i32(c) : 0; break;
        case Type::Single: {
            const float f = it.single ? it.single(c) : 0.0f;
            v.whole = f == 0.0f ? 0 : std::bit_cast<int32_t>(f);  // a zero is written "0"
            break;
        }
        case Type::Bool: v.whole = (it.boolean && it.boolean(c)) ? 1 : 0; break;
        case Type::Text:
            if (it.text) {
                const QString& t = it.text(c);
                if (!ReadsBackAsItIs(t)) return false;
                if (v.text != t) v.text = t;
            } else if (!v.text.isEmpty()) {
                v.text.clear();
            }
            break;
        case Type::Block: break;
        }
    }
    return true;
}

bool HoldsKeptValues(const layout::LineLayout& row, const layout::Ctx& c, const std::vector<KeptValue>& kept)
{
    const std::size_t count = row.items.size();
    if (kept.size() != count) return false;
    const Item* const items = row.items.data();
    const KeptValue* const values = kept.data();
    for (std::size_t n = 0; n < count; ++n) {
        const Item& it = items[n];
        const KeptValue& v = values[n];
        switch (it.type) {
        case Type::I16:
            if (it.i16 && v.whole != it.i16(c)) return false;
            break;
        case Type::I32:
            if (it.i32 && v.whole != it.i32(c)) return false;
            break;
        case Type::Single:
            if (it.single) {
                const float f = it.single(c);
                if (v.whole != (f == 0.0f ? 0 : std::bit_cast<int32_t>(f))) return false;
            }
            break;
        case Type::Bool:
            if (it.boolean && v.whole != (it.boolean(c) ? 1 : 0)) return false;
            break;
        case Type::Text:
            // a kept text reads back as it is: the same text does too
            if (it.text && v.text != it.text(c)) return false;
            break;
        case Type::Block: break;
        }
    }
    return true;
}

void PutKeptValues(const layout::LineLayout& row, const layout::Ctx& c, const KeptLine& kept, int& item)
{
    const Item* const items = row.items.data();
    const KeptValue* const values = kept.values.data();
    const std::size_t count = row.items.size();
    std::size_t n = 0;
    try {
        for (; n < count; ++n) {
            const Item& it = items[n];
            const KeptValue& v = values[n];
            switch (it.type) {
            case Type::I16:
                if (it.checked) checkRange(it, v.whole, c);
                if (it.i16) it.i16(c) = int16_t(v.whole);
                break;
            case Type::I32:
                if (it.checked) checkRange(it, v.whole, c);
                if (it.i32) it.i32(c) = v.whole;
                break;
            case Type::Single:
                if (it.single) it.single(c) = std::bit_cast<float>(v.whole);
                break;
            case Type::Bool:
                if (it.boolean) it.boolean(c) = v.whole != 0;
                break;
            case Type::Text:
                if (it.text) it.text(c) = v.text;
                break;
            case Type::Block: break;
            }
        }
    } catch (...) {
        item = int(n) + 1;  // the item refused
        throw;
    }
    item = int(count);
}

const RecordSingles& RecordSinglesTable()
{
    static const RecordSingles table = [] {
        RecordSingles t;
        const std::vector<LinePos>& lines = layout::Lines();
        t.first.assign(lines.size(), -1);
        // any record and store show where the members lie
        const auto probe = std::make_unique<ProjectRecord>();
        const char* const start = reinterpret_cast<const char*>(probe.get());
        Store& st = St();
        std::vector<int32_t> line;  // one line's offsets, its room used again
        t.singlesOf.reserve(lines.size());
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const LinePos& pos = lines[n];
            t.singlesOf.push_back(int32_t(std::count_if(pos.layout->items.begin(), pos.layout->items.end(),
                                                        [](const Item& it) { return it.type == Type::Single; })));
            const layout::Ctx c{st, *probe, pos.i, pos.k};
            line.clear();
            for (const Item& it : pos.layout->items) {
                if (it.type != Type::Single || !it.single) break;
                const char* const at = reinterpret_cast<const char*>(&it.single(c));
                if (at < start || at + sizeof(float) > start + sizeof(ProjectRecord)) break;
                line.push_back(int32_t(at - start));
            }
            if (line.empty() || line.size() != pos.layout->items.size()) continue;
            t.first[n] = int32_t(t.offsets.size());
            t.offsets.insert(t.offsets.end(), line.begin(), line.end());
        }
        t.run.assign(lines.size(), -1);
        for (std::size_t n = 0; n < lines.size();) {
            if (t.first[n] < 0) {
                ++n;
                continue;
            }
            RecordSingles::Run r;
            r.first = t.first[n];
            std::size_t end = n;
            for (; end < lines.size() && t.first[end] >= 0 && lines[end].index == lines[n].index; ++end)
                r.singles += int32_t(lines[end].layout->items.size());
            r.lines = int32_t(end - n);
            // its members in the record's order, each once, joined where
            // one follows the other
            std::vector<int32_t> members(t.offsets.begin() + r.first, t.offsets.begin() + r.first + r.singles);
            std::sort(members.begin(), members.end());
            members.erase(std::unique(members.begin(), members.end()), members.end());
            r.firstStretch = int32_t(t.stretches.size());
            r.members = int32_t(members.size());
            for (std::size_t m = 0; m < members.size();) {
                std::size_t e = m + 1;
                while (e < members.size() && members[e] == members[e - 1] + int32_t(sizeof(float))) ++e;
                t.stretches.push_back({members[m], int32_t(e - m)});
                m = e;
            }
            r.stretches = int32_t(t.stretches.size()) - r.firstStretch;
            t.run[n] = int32_t(t.runs.size());
            t.runs.push_back(r);
            n = end;
        }
        return t;
    }();
    return table;
}

// `kept`: the next single's kept text (advanced past it), or null.
void writeItem(platform::RecordWriter& w, const Item& it, const layout::Ctx& c, platform::SingleText*& kept)
{
    switch (it.type) {
    case Type::I16: w.i16(it.i16 ? it.i16(c) : int16_t(0)); break;
    case Type::I32: w.i32(it.i32 ? it.i32(c) : 0); break;
    case Type::Single:
        if (kept) w.single(it.single ? it.single(c) : 0.0f, *kept++);
        else w.single(it.single ? it.single(c) : 0.0f);
        break;
    case Type::Bool: w.boolean(it.boolean ? it.boolean(c) : false); break;
    case Type::Text: w.str(it.text ? it.text(c) : QString()); break;
    case Type::Block: break;  // never an item of a line
    }
}

// Reads item n of the record and stores it into its member at once.
void readItem(const platform::Record& r, int n, const Item& it, const layout::Ctx& c,
              const platform::SingleText* kept)
{
    switch (it.type) {
    case Type::I16: {
        const int16_t v = r.i16(n);
        checkRange(it, v, c);
        if (it.i16) it.i16(c) = v;
        break;
    }
    case Type::I32: {
        const int32_t v = r.i32(n);
        checkRange(it, v, c);
        if (it.i32) it.i32(c) = v;
        break;
    }
    case Type::Single: {
        const float v = r.single(n, kept);
        if (it.single) it.single(c) = v;
        break;
    }
    case Type::Bool: {
        const bool v = r.boolean(n);
        if (it.boolean) it.boolean(c) = v;
        break;
    }
    case Type::Text: {
        QString v = r.str(n);
        if (it.text) it.text(c) = std::move(v);
        break;
    }
    case Type::Block: break;  // never an item of a line
    }
}

// A line of singles only (at most 16), their values read by `read` into
// their members; false when the line is not such a line or `read` refuses it.
template <class Read>
bool readSinglesLine(const layout::LineLayout& row, const layout::Ctx& c, Read read)
{
    constexpr std::size_t MaxItems = 16;
    const std::vector<Item>& items = row.items;
    if (items.size() > MaxItems) return false;
    for (const Item& it : items)
        if (it.type != Type::Single) return false;
    float values[MaxItems];
    if (!read(values, int(items.size()))) return false;
    for (std::size_t n = 0; n < items.size(); ++n)
        if (items[n].single) items[n].single(c) = values[n];
    return true;
}

// A line that holds only singles, each written plainly, read straight from
// its bytes into their members (the same values the record gives); false
// leaves the line to the record, which says what is wrong with it.
bool readPlainSingles(QByteArrayView line, const layout::LineLayout& row, const layout::Ctx& c,
                      const platform::SingleText* kept)
{
    return readSinglesLine(row, c, [&](float* values, int n) {
        return platform::RecordReader::PlainSingles(line, values, n, kept);
    });
}

// The same for a line that holds exactly the texts the last save kept
// (platform::SingleText): their values, taken without reading the texts;
// false leaves the line unread.
bool readKeptSingles(platform::RecordReader& reader, const layout::LineLayout& row, const layout::Ctx& c,
                     const platform::SingleText* kept)
{
    return readSinglesLine(row, c, [&](float* values, int n) { return reader.nextKeptSingles(values, n, kept); });
}

QByteArray RecordText(const ProjectRecord& rec, const QByteArray& leaveOut, platform::SingleText* kept)
{
    Store& st = St();
    // the field table hands out references to write through; writing only reads them
    ProjectRecord& p = const_cast<ProjectRecord&>(rec);
    platform::RecordWriter w;
    w.reserve(ExpectedFileBytes);
    const RecordSingles& singles = RecordSinglesTable();
    const std::vector<LinePos>& lines = layout::Lines();
    std::vector<KeptRun>* runs = kept ? &KeptRuns() : nullptr;
    std::vector<KeptLine>* lineKept = kept ? &KeptLines() : nullptr;
    std::vector<KeptValue> values;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const LinePos& pos = lines[n];
        if (runs && singles.run[n] >= 0) {
            // a run of lines of singles: its kept text while its values are
            // the same, else its lines written and kept
            const RecordSingles::Run& r = singles.runs[std::size_t(singles.run[n])];
            KeptRun& keptRun = (*runs)[std::size_t(singles.run[n])];
            if (!keptRun.text.isEmpty() && RunHolds(p, singles, r, keptRun.bits)) {
                w.lines(keptRun.text);
                kept += r.singles;
            } else {
                const qsizetype from = w.size();
                const int32_t* offset = singles.offsets.data() + r.first;
                for (int32_t line = 0; line < r.lines; ++line) {
                    const std::size_t count = lines[n + std::size_t(line)].layout->items.size();
                    for (std::size_t k = 0; k < count; ++k) w.single(singleAt(p, *offset++), *kept++);
                    w.endLine();
                }
                // kept as the text reads back (the writer's text of a single
                // reads back as its bits; a zero is written "0" whatever its
                // sign): a load of that text takes these
                keptRun.text = w.since(from);
                RunBits(p, singles, r, keptRun.bits);
                for (uint32_t& b : keptRun.bits)
                    if (b == 0x80000000u) b = 0;
            }
            n += std::size_t(r.lines) - 1;
            continue;
        }
        if (const int32_t first = singles.first[n]; first >= 0) {
            const int32_t* offset = singles.offsets.data() + first;
            for (std::size_t k = 0; k < pos.layout->items.size(); ++k) {
                const float v = singleAt(p, offset[k]);
                if (kept) w.single(v, *kept++);
                else w.single(v);
            }
        } else if (lineKept) {
            // a line of other items: its kept text while its values are the
            // same, else written and kept
            const layout::Ctx c{st, p, pos.i, pos.k};
            KeptLine& keptLine = (*lineKept)[n];
            if (!keptLine.text.isEmpty() && HoldsKeptValues(*pos.layout, c, keptLine.values)) {
                w.lines(keptLine.text);
                kept += singles.singlesOf[n];
                continue;
            }
            const bool known = LineValues(*pos.layout, c, values);
            const qsizetype from = w.size();
            for (const Item& it : pos.layout->items) writeItem(w, it, c, kept);
            w.endLine();
            keptLine.text = known ? w.since(from) : QByteArray();
            if (known) std::swap(keptLine.values, values);
            continue;
        } else {
            const layout::Ctx c{st, p, pos.i, pos.k};
            for (const Item& it : pos.layout->items) writeItem(w, it, c, kept);
        }
        w.endLine();
    }
    // The extension block only when the project stores something there.
    QByteArray block;
    if (!leaveOut.isEmpty()) {
        ext::Block b = rec.Extensions;
        b.erase(leaveOut);
        block = ext::BlockText(b);
    } else {
        block = ext::BlockText(rec.Extensions);
    }
    return block.isEmpty() ? w.data() : w.data() + block;
}

} // namespace store::file_lines
