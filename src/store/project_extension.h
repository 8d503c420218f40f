#pragma once
// The extension block of the project file: data beyond the fixed 3837 lines,
// in lines of its own after the last of them. A project that stores nothing
// there is written without a block, byte for byte as before the block
// existed; a file with a block still has every fixed line where it was.
//
//   [EXTENSIONS 1]                          the marker: the block's format, version 1
//   PLAN file="plans/Level 2.pdf" page=3    one item a line: TAG key=value ...
//   PLAN.ZONE zone=4 x=12.5 y=-3 turn=90
//   TARGET zone=4 dba=45 bands=40,41.5,42
//   [END]                                   the end of the block
//
// - A tag is upper-case letters, digits, "_" and "."; a key lower-case
//   letters, digits and "_"; items are separated by one or more blanks.
// - A value is a text in double quotes or one or more numbers separated by
//   commas (no blanks). Numbers are in C notation whatever the locale
//   ("-12.5", "1e-05"; no "inf" or "nan"), written as the shortest text that
//   reads back to the same double. In a text, \" \\ \n \r \t and \uXXXX (a
//   UTF-16 unit; a pair for a character beyond U+FFFF) are the escapes; the
//   writer escapes every character outside printable ASCII, so the block is
//   plain ASCII, and the reader also takes UTF-8 as it is.
// - A section owns the items whose tag is its tag or starts with its tag
//   and "." (section PLAN owns PLAN and PLAN.ZONE). A section registered by
//   the program is read into its typed data; the lines of any other tag are
//   kept as they are and written back after the known ones, never dropped.
//   A change to a section that an older program must not misread takes a
//   new tag (PLAN2): an older program then keeps its lines as unknown ones.
// - A key of a known section's line that its reader never asked for (a
//   newer program's addition: PLAN ... future=7) is kept with the line and
//   written back on the line the section writes for it at the next save,
//   after the key it followed. The written line is the one that is the same
//   in every key the reader asked for; else, among the lines of that tag
//   left over, the one at the same place when as many are written as were
//   read; else the one whose first key has the same value (zone=4). A line
//   the section no longer writes takes its unknown keys with it.
// - Lines end with CRLF like the fixed ones; blank lines in the block are
//   skipped; text after [END] is not read.
// - A damaged block (a bad escape, a bad number, a bad tag or key, no [END],
//   an item its section refuses, an unknown block version) is refused as a
//   whole with the number of its line in the file: the fixed part stays
//   loaded, and the block's text is written back as read at every save (after
//   the [END] of the block the save writes when the project stores data).
//
// A program that predates the block reads the 3837 fixed lines and ignores
// what follows them; saving the project from it drops the block.
#include <QByteArray>
#include <QString>
#include <any>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace store::ext {

// An item a section's reader refuses, or a value the item does not have.
class ItemError : public std::runtime_error {
public:
    // line: the item's line in the file (0: the section's first item).
    explicit ItemError(const QString& reason, int line = 0)
        : std::runtime_error(reason.toStdString()), reason_(reason), line_(line) {}
    QString reason() const { return reason_; }
    int line() const { return line_; }

private:
    QString reason_;
    int line_ = 0;
};

// One line of the block: its tag and its values by key, in order.
class Item {
public:
    Item() = default;
    explicit Item(QByteArray tag) : tag_(std::move(tag)) {}
    const QByteArray& tag() const { return tag_; }
    int line() const { return line_; }  // its line in the file (0: not read from one)

    // Values: each key once (a second set replaces the first).
    Item& set(const QByteArray& key, const QString& text);
    Item& set(const QByteArray& key, const char* text) { return set(key, QString::fromUtf8(text)); }
    Item& set(const QByteArray& key, double number);
    Item& set(const QByteArray& key, int number) { return set(key, double(number)); }
    Item& set(const QByteArray& key, const std::vector<double>& numbers);

    // Reading a value; each throws ItemError naming the key when the item has
    // no such value or it is of another kind or out of range.
    bool has(const QByteArray& key) const;
    QString text(const QByteArray& key) const;
    double number(const QByteArray& key) const;
    int integer(const QByteArray& key, int lo, int hi) const;
    // count 0: any number of numbers (at least one).
    std::vector<double> numbers(const QByteArray& key, std::size_t count = 0) const;

    // Equal tags and values (whether a value was asked for does not count).
    bool operator==(const Item& o) const { return tag_ == o.tag_ && values_ == o.values_; }

    struct Value {
        bool isText = false;
        QString text;
        std::vector<double> numbers;
        bool operator==(const Value&) const = default;
    };
    const std::vector<std::pair<QByteArray, Value>>& values() const { return values_; }

private:
    friend struct ItemAccess;
    const Value& value(const QByteArray& key) const;
    Item& put(const QByteArray& key, Value v);
    std::ptrdiff_t find(const QByteArray& key) const;  // -1: no such key; never marks it asked
    QByteArray tag_;
    std::vector<std::pair<QByteArray, Value>> values_;
    // Whether a reader asked for the value at the same place (has, text, ...):
    // the keys never asked for are the ones a newer program added.
    mutable std::vector<char> asked_;
    int line_ = 0;
};

// A section the program knows: its tag, and how its typed data are read from
// its items (in file order; throw ItemError to refuse one) and written as
// items (none when the project does not use it).
struct Section {
    QByteArray tag;
    std::function<std::any(const std::vector<Item>&)> read;
    std::function<std::vector<Item>(const std::any&)> write;
    std::function<bool(const std::any&, const std::any&)> equal;
};

// Registers a section (a second registration of a tag replaces the first).
// Register at start-up, before any project file is read: the lines of a
// section not registered yet are kept as unknown ones.
void RegisterSection(Section s);
void UnregisterSection(const QByteArray& tag);  // for tests
const Section* FindSection(const QByteArray& tag);

// The typed form: T has operator==.
template <class T>
void RegisterSection(const QByteArray& tag, T (*read)(const std::vector<Item>&),
                     std::vector<Item> (*write)(const T&))
{
    RegisterSection(Section{
        tag, [read](const std::vector<Item>& items) { return std::any(read(items)); },
        [write](const std::any& a) { return write(std::any_cast<const T&>(a)); },
        [](const std::any& a, const std::any& b) { return std::any_cast<const T&>(a) == std::any_cast<const T&>(b); }});
}

// What a project holds of the block: the data of its known sections, the
// lines of unknown tags, and the text of a refused block.
class Block {
public:
    // The data of section tag, nullptr when the project has none (or they
    // are of another type).
    template <class T>
    const T* find(const QByteArray& tag) const
    {
        const auto it = known_.find(tag);
        return it == known_.end() ? nullptr : std::any_cast<T>(&it->second);
    }
    // Stores the data of a registered section (throws std::logic_error for
    // a tag nobody registered).
    template <class T>
    void put(const QByteArray& tag, T data)
    {
        putAny(tag, std::any(std::move(data)));
    }
    // Takes the section's data away, and with them the keys of its lines as
    // read that its reader did not know.
    void erase(const QByteArray& tag)
    {
        known_.erase(tag);
        asRead_.erase(tag);
    }

    const std::vector<QByteArray>& unknownLines() const { return unknown_; }
    const QByteArray& refusedText() const { return refused_; }
    // Nothing to write: no known data, no unknown line, no refused text.
    bool isEmpty() const { return known_.empty() && unknown_.empty() && refused_.isEmpty(); }

    bool operator==(const Block& o) const;

private:
    friend struct BlockAccess;
    void putAny(const QByteArray& tag, std::any data);
    std::map<QByteArray, std::any> known_;
    // A known section's lines as read, when one of them had a key its reader
    // never asked for: those keys go back on the lines it writes.
    std::map<QByteArray, std::vector<Item>> asRead_;
    std::vector<QByteArray> unknown_;
    QByteArray refused_;
};

// A refused block: the file's line where it failed and why.
struct BlockFailure {
    int line = 0;
    QString reason;
};

// Reads the text after the fixed lines (rest; its first line is line
// firstLine of the file) into block. Text that does not start with the
// marker is no block: block is left empty and nothing is refused. On a
// failure the refused text is kept (after a good block: beside its data).
std::optional<BlockFailure> ReadBlock(const QByteArray& rest, int firstLine, Block& block);

// The block's lines as the file holds them (a refused text after [END]).
QByteArray BlockText(const Block& block);

// The project file being read or written while its block is read or
// written ("" otherwise): a section that keeps a path relative to the
// project file makes it absolute on reading and relative on writing.
QString ProjectFileInUse();
// Sets it for as long as the object lives (the project file routines).
class ProjectFileScope {
public:
    explicit ProjectFileScope(const QString& path);
    ~ProjectFileScope();
    ProjectFileScope(const ProjectFileScope&) = delete;
    ProjectFileScope& operator=(const ProjectFileScope&) = delete;

private:
    QString previous_;
};

// One text value as the block writes it (with its quotes), and back.
QByteArray QuoteText(const QString& text);

} // namespace store::ext
