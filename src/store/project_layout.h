#pragma once
// The project record described once, in two tables:
//
// Fields(): every member of the project record (and the store's members that
// the project file holds), with what File/New does to it (OnNew) and whether
// the edit buffer holds a twin of it (InBuffer). ClearProject, the edit
// buffer's copy and the tests' filler walk it; a new stored member is added
// here and nowhere else by hand.
//
// Lines(): the layout of the project file ("*.RCK"): 3837 lines of
// comma-separated items, described once as a table of line descriptions that
// both the writer and the reader walk, so the two can never disagree. Data
// beyond this fixed layout goes in the extension block after the last line
// (project_extension.h).
//
//   lines 1-14      the project (report numbers 37 to 50, running index 0)
//   lines 15-18     rows i = 1 to 4 of the panel and price tables (51, index i)
//   lines 19-27     rows i = 1 to 9 of the markups and channel functions (52, index i)
//   lines 28-237    seven lines per zone z = 1 to 30 (53 to 59, index z)
//   lines 238-3837  the 120 deleted speaker positions of each zone (59, index z)
#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

#include "store/store.h"

namespace store::layout {

constexpr int ProjectFileLines = 3837;

// Where a line is: the store, the row or zone (i) and the deleted position (k).
struct Ctx {
    Store& st;
    ProjectRecord& p;
    int i = 0;
    int k = 0;
};

// Block: the extension block (a field of the record, never an item of a line).
enum class Type { I16, I32, Single, Bool, Text, Block };

using RefI16 = int16_t& (*)(const Ctx&);
using RefI32 = int32_t& (*)(const Ctx&);
using RefSingle = float& (*)(const Ctx&);
using RefBool = bool& (*)(const Ctx&);
using RefText = QString& (*)(const Ctx&);
using RefBlock = ext::Block& (*)(const Ctx&);
// The rows a catalogue table holds (0 while the catalogue is not loaded).
using RowCount = int (*)(const Store&);

// One item of a line: its type, the member it holds (none for a filler item,
// written as 0, #FALSE# or "" and read and dropped) and, for whole numbers,
// the range the reader accepts. A catalogue row also has to lie within the
// rows its table holds, once the catalogue is loaded.
struct Item {
    Type type = Type::I16;
    RefI16 i16 = nullptr;
    RefI32 i32 = nullptr;
    RefSingle single = nullptr;
    RefBool boolean = nullptr;
    RefText text = nullptr;
    RefBlock block = nullptr;
    bool checked = false;
    int32_t lo = 0;
    int32_t hi = 0;
    RowCount rows = nullptr;

    bool isFiller() const { return !i16 && !i32 && !single && !boolean && !text && !block; }
    Item range(int32_t l, int32_t h) const
    {
        Item c = *this;
        c.checked = true;
        c.lo = l;
        c.hi = h;
        return c;
    }
    // The highest value the reader accepts in this context.
    int32_t upper(const Store& st) const
    {
        if (!rows) return hi;
        const int n = rows(st);
        return n > 0 && n < hi ? n : hi;
    }
};

struct LineLayout {
    int report = 0;  // the number the messages name for this line
    std::vector<Item> items;
};

// One line of the file in order: its description, its 1-based number,
// the running index of the messages and its context values.
struct LinePos {
    const LineLayout* layout;
    int line;
    int index;
    int i;
    int k;
};

// The 3837 lines of the file in order, worked out once.
const std::vector<LinePos>& Lines();

// What File/New (ClearProject) does to a field.
enum class OnNew : uint8_t {
    Cleared,   // set to its empty value: 0, false, "" or the field's own (Field::empty)
    Kept,      // left as it is
    Defaults,  // cleared, then taken from the defaults once they are read again: set by
               // that read, or copied from the field's seed (a default setting)
    Setting,   // a default setting itself: read again from the defaults file, left as
               // it is when the file cannot be read
};

// What the edit buffer holds of a field.
enum class InBuffer : uint8_t {
    Copied,  // a twin, copied to the buffer and committed back
    Kept,    // a twin the copy leaves alone on both sides
    NoTwin,  // a member of the store, outside the record
};

// One member of the project record, or a range of entries of one: entries
// i = lo..hi (and k = klo..khi of a two-dimensional array; 0..0 for a plain
// member). The item reaches entry (c.i, c.k) of the member in c.p or c.st.
struct Field {
    const char* name = "";
    Item ref;
    int lo = 0, hi = 0, klo = 0, khi = 0;
    OnNew onNew = OnNew::Cleared;
    InBuffer inBuffer = InBuffer::Copied;
    const char* empty = "";           // the empty value of a text
    const char* seed = nullptr;       // Defaults: the default setting a new project copies
    Type type() const { return ref.type; }
};

// Every field, in the record's order, worked out once.
const std::vector<Field>& Fields();
// The field named name that holds entry i (nullptr when there is none).
const Field* FieldNamed(const char* name, int i = 0);

// One value of any field entry.
using Value = std::variant<int16_t, int32_t, float, bool, QString, ext::Block>;

// Calls fn(c) for every entry of f, with c.p = p and c.st = st.
template <class Fn>
void ForEachEntry(const Field& f, Store& st, ProjectRecord& p, Fn&& fn)
{
    for (int i = f.lo; i <= f.hi; ++i)
        for (int k = f.klo; k <= f.khi; ++k) fn(Ctx{st, p, i, k});
}
Value GetEntry(const Item& ref, const Ctx& c);
void SetEntry(const Item& ref, const Ctx& c, const Value& v);
// Where an entry lives (to tell two references of one entry).
const void* EntryAddress(const Item& ref, const Ctx& c);
// The empty value of a type: 0, false, "", an empty block.
Value EmptyOf(Type t);
// The field's empty value (what OnNew::Cleared gives).
Value EmptyValue(const Field& f);

} // namespace store::layout
