#pragma once
// The layout of the project file ("*.RCK"): 3837 lines of comma-separated
// items, described once as a table of line descriptions that both the
// writer and the reader walk, so the two can never disagree.
//
//   lines 1-14      the project (report numbers 37 to 50, running index 0)
//   lines 15-18     rows i = 1 to 4 of the panel and price tables (51, index i)
//   lines 19-27     rows i = 1 to 9 of the markups and channel functions (52, index i)
//   lines 28-237    seven lines per zone z = 1 to 30 (53 to 59, index z)
//   lines 238-3837  the 120 deleted speaker positions of each zone (59, index z)
#include <QString>
#include <cstdint>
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

enum class Type { I16, I32, Single, Bool, Text };

using RefI16 = int16_t& (*)(const Ctx&);
using RefI32 = int32_t& (*)(const Ctx&);
using RefSingle = float& (*)(const Ctx&);
using RefBool = bool& (*)(const Ctx&);
using RefText = QString& (*)(const Ctx&);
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
    bool checked = false;
    int32_t lo = 0;
    int32_t hi = 0;
    RowCount rows = nullptr;

    bool isFiller() const { return !i16 && !i32 && !single && !boolean && !text; }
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

struct LineSpec {
    int report = 0;  // the number the messages name for this line
    std::vector<Item> items;
};

// One line of the file in order: its description, its 1-based number,
// the running index of the messages and its context values.
struct LinePos {
    const LineSpec* layout;
    int line;
    int index;
    int i;
    int k;
};

// The 3837 lines of the file in order, worked out once.
const std::vector<LinePos>& Lines();

} // namespace store::layout
