#pragma once
// The lines of the project file item by item, for project_file.cpp: the
// layout's accessors (project_layout.h) written and read one item at a
// time, the texts the last save kept of the file's singles
// (platform::SingleText), and the lines whose items are all singles of the
// project record, reached by their places in the record.
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <vector>

#include "platform/records.h"
#include "store/project_layout.h"
#include "store/store.h"

namespace store::file_lines {

// The reader's error of a whole number outside the range its item accepts.
inline const char* const InvalidValue = "Invalid value";

// Room for a full project's text (a 30-zone design with every deletion takes
// about 68 KB), so the text is not moved as it grows.
constexpr qsizetype ExpectedFileBytes = 96 * 1024;

// The texts of the project file's singles as the last save wrote them, one
// for each single item of the file in order: a part of the session, made
// for the layout on first use.
std::vector<platform::SingleText>& KeptSingles();
// The same, or null while no save of the session made them (nothing is
// kept then: a load reads every item, and makes nothing to keep).
const platform::SingleText* KeptSinglesIfAny();

// The lines whose items are all singles of the project record (the deleted
// positions above all): where each item lies in the record, as byte
// offsets from its start, so that they are read and written without a
// call per item. Worked out once from the layout, like the lines.
// Such lines of one index that follow one another (a zone's deleted
// positions) make a run, whose offsets follow one another too.
// A run's members lie in a few stretches of the record (a zone's deleted
// positions: its x array, its y array), each copied and compared as one
// piece of memory.
struct RecordSingles {
    std::vector<int32_t> first;    // for each line, its first offset; -1: not such a line
    std::vector<int32_t> offsets;  // the offsets of those lines' items, line after line
    // Members that follow one another in the record: `count` singles from
    // byte `offset` on.
    struct Stretch {
        int32_t offset = 0;
        int32_t count = 0;
    };
    std::vector<Stretch> stretches;
    struct Run {
        int32_t lines = 0;    // how many lines
        int32_t first = 0;    // the first offset (into `offsets`)
        int32_t singles = 0;  // how many offsets
        int32_t firstStretch = 0;  // its stretches (into `stretches`), in the record's order
        int32_t stretches = 0;
        int32_t members = 0;       // the singles of its stretches together (each member once)
    };
    std::vector<int32_t> run;  // for each line, the run it starts; -1: none
    std::vector<Run> runs;
    std::vector<int32_t> singlesOf;  // for each line (of any items), how many of its items are singles
};
const RecordSingles& RecordSinglesTable();

// What the last save wrote for each run of RecordSingles: its values (their
// bits, stretch after stretch) and its lines' text. A save of
// values that did not change copies the text, and a load of that very text
// takes the values without reading a line (the texts of the singles kept
// one by one stay as they are: the same values have the same texts). A part
// of the session, as KeptSingles is.
struct KeptRun {
    std::vector<uint32_t> bits;
    QByteArray text;  // empty: nothing kept
};
std::vector<KeptRun>& KeptRuns();

// What the last save wrote for a line of other items: each item's value as
// its text reads back (a whole number, a single's bits, a text; nothing for
// a filler) and the line's text with its CRLF. A save of the same values
// copies the text; a load of that very text takes the values (checked
// against their ranges as read ones are) without reading the line. A line
// whose text would not read back as its values (a text with a double
// quote, a line break or a lone surrogate) is not kept. Part of the
// session, one for each line of the file.
struct KeptValue {
    int32_t whole = 0;  // a whole number or a boolean, or a single's bits
    QString text;
};
struct KeptLine {
    std::vector<KeptValue> values;
    QByteArray text;  // empty: nothing kept
};
std::vector<KeptLine>& KeptLines();

// The values of line `n`'s items (its layout `row`) in `c` into `values`;
// false when a text of them would not read back as it is.
bool LineValues(const layout::LineLayout& row, const layout::Ctx& c, std::vector<KeptValue>& values);
// Line `row`'s kept values stored into their members, each whole number
// checked against its item's range first (RecordError(InvalidValue), as a
// read one is); `item` is set to the number (from 1) of an item refused,
// else to the line's count of items.
void PutKeptValues(const layout::LineLayout& row, const layout::Ctx& c, const KeptLine& kept, int& item);

// Whether the members of run `r` in `p` hold exactly `bits` (stretch after
// stretch); the bits of those members into `bits`; `bits` stored into them.
bool RunHolds(const ProjectRecord& p, const RecordSingles& t, const RecordSingles::Run& r,
              const std::vector<uint32_t>& bits);
void RunBits(const ProjectRecord& p, const RecordSingles& t, const RecordSingles::Run& r, std::vector<uint32_t>& bits);
void PutRunBits(ProjectRecord& p, const RecordSingles& t, const RecordSingles::Run& r, const std::vector<uint32_t>& bits);

// Whether the items of line `row` in `c` hold the values kept of it (its
// fillers aside): the same as LineValues giving values equal to them.
bool HoldsKeptValues(const layout::LineLayout& row, const layout::Ctx& c, const std::vector<KeptValue>& kept);

inline float& singleAt(ProjectRecord& p, int32_t offset)
{
    return *reinterpret_cast<float*>(reinterpret_cast<char*>(&p) + offset);
}

// Writes one item of a line; `kept`: the next single's kept text (advanced
// past it), or null.
void writeItem(platform::RecordWriter& w, const layout::Item& it, const layout::Ctx& c, platform::SingleText*& kept);
// Reads item n of the record and stores it into its member at once; a
// whole number outside its item's range throws RecordError(InvalidValue).
// `kept`: a single's kept text, or null.
void readItem(const platform::Record& r, int n, const layout::Item& it, const layout::Ctx& c,
              const platform::SingleText* kept = nullptr);
// A line that holds only singles, each written plainly, read straight from
// its bytes into their members (the same values the record gives); false
// leaves the line to the record, which says what is wrong with it. `kept`:
// the kept texts of its items, or null.
bool readPlainSingles(QByteArrayView line, const layout::LineLayout& row, const layout::Ctx& c,
                      const platform::SingleText* kept = nullptr);
// The same for the next line when it holds exactly the kept texts of its
// items: their values, taken without reading the texts; false leaves the
// line unread.
bool readKeptSingles(platform::RecordReader& reader, const layout::LineLayout& row, const layout::Ctx& c,
                     const platform::SingleText* kept);

// The bytes of `rec` as a project file holds them, its extension block
// without the section `leaveOut` ("" none); `kept`: the kept texts of the
// file's singles to copy and keep, or null.
QByteArray RecordText(const ProjectRecord& rec, const QByteArray& leaveOut, platform::SingleText* kept);

} // namespace store::file_lines
