#pragma once
// The comma-separated record files of the program (project, defaults, owner
// and markup files): one record a line, items separated by commas, strings
// in double quotes, booleans as #TRUE# / #FALSE#, numbers in plain decimal
// with a period, CRLF line ends. Items are recognised by position only.
//
// -------- Record files --------
// The comma-separated record form of the project, defaults, owner and markup files:
// `RecordWriter` (strings in double quotes — a double quote inside becomes a single
// quote —, `#TRUE#`/`#FALSE#`, whole numbers without a point, singles in the shortest
// decimal that reads back to the same single, CRLF) and `RecordReader` (items by
// position; LF endings and forms like `.5` accepted; errors "Input past end of file",
// "Type mismatch", "Overflow"; only a byte order mark at the very start of the file is
// skipped, a U+FEFF that begins an item is kept). A `Record`'s items are views into
// the file's bytes, which it shares (no copy per item, and it stays valid after its
// reader); `next(Record&)` takes one record from line to line. The plain forms the
// program writes are read, and singles below 2^24 written, by short ways that give
// exactly what the standard conversions give (whole numbers of up to 9 digits;
// decimals of up to 15 digits, divided once in double with a halfway check; singles
// that are whole numbers, or written in the conversion's fixed form);
// `tests/platform/record_numbers_test.cpp` holds them against the standard
// conversions. A `SingleText` keeps the text the writer wrote for a single: a writer
// given it copies the text while the value is the same, a reader takes the value of
// that very text (`PlainSingles`, `nextKeptSingles`) without converting it. `ReadWholeFile` refuses, unread,
// anything that is not a regular file (a named pipe would block) and any file over
// `MaxRecordFileBytes` (8 MB, far above a full project file). `WriteFileAtomically`,
// the one write routine of every record file, writes with plain system calls to a new
// temporary file in the same folder (`TempFile`, `new_files.h`: unnamed, `O_TMPFILE`,
// where the file system has it, so a writer killed part-way leaves nothing; else a short
// name, ".tmp-" and 8 random characters, so the longest file names save), checks every
// write, syncs it, and only then puts it in place of the old file with a rename (keeping
// the old file's permissions); on any failure — a full
// disk included — it removes the temporary file, leaves the old file as it was and
// reports the system's reason ("No space left on device"). A symbolic link is followed
// to the file it names (also one not yet there), the link stays; a loop of links is
// refused ("Too many levels of symbolic links"). `RenameNoReplace(from, to)` renames
// only onto a free name (the kernel's no-replace rename, else a hard link and unlink),
// returning the system's error number (EEXIST when the name is taken).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVarLengthArray>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace platform {

// A failed read or write. description() is the text the messages show
// ("Input past end of file", "Type mismatch", "Overflow", ...).
class RecordError : public std::runtime_error {
public:
    explicit RecordError(const QString& description)
        : std::runtime_error(description.toStdString()), description_(description) {}
    QString description() const { return description_; }

private:
    QString description_;
};

// The text of one single as the writer wrote it (`size` 0: none kept): a
// writer given it writes the same value again by copying the text, and a
// reader given it takes the value for that very text without reading it.
// A file's singles kept in the order of its items stay valid for any
// value: a different value or text simply misses.
struct SingleText {
    uint32_t bits = 0;  // the single's bits
    uint8_t size = 0;
    char text[11] = {};
};

// Builds the text of a record file line by line.
class RecordWriter {
public:
    RecordWriter& str(const QString& s);  // a double quote inside becomes a single quote
    RecordWriter& boolean(bool b);        // #TRUE# / #FALSE#
    RecordWriter& i16(int16_t v);
    RecordWriter& i32(int32_t v);
    RecordWriter& single(float v);        // shortest decimal that reads back to the same float
    // The same, by copying `kept` when it holds v's text, else keeping v's
    // text in it.
    RecordWriter& single(float v, SingleText& kept)
    {
        if (kept.size == 0 || kept.bits != std::bit_cast<uint32_t>(v)) return newSingle(v, kept);
        sep();
        char* p = text_.room(qsizetype(sizeof kept.text));
        std::memcpy(p, kept.text, sizeof kept.text);
        text_.commit(p + kept.size);
        return *this;
    }
    // v rounded to `significant` digits (1 to 9), trailing zeros dropped, no
    // point for a whole number ("1.5", "2", "0.35").
    RecordWriter& singleDigits(float v, int significant);
    void endLine()                        // CRLF
    {
        char* p = text_.room(2);
        p[0] = '\r';
        p[1] = '\n';
        text_.commit(p + 2);
        lineStarted_ = false;
    }
    // Whole lines written before, each with its CRLF, copied as they are.
    void lines(QByteArrayView text)
    {
        text_.append(text.data(), text.size());
        lineStarted_ = false;
    }
    void reserve(qsizetype bytes) { text_.reserve(bytes); }
    const QByteArray& data() const { return text_.bytes(); }
    qsizetype size() const { return text_.used(); }  // bytes written so far
    // The bytes written from `from` on (a copy).
    QByteArray since(qsizetype from) const { return QByteArray(text_.at(from), text_.used() - from); }

private:
    // The text so far, written in place into a byte array with room to spare.
    class Text {
    public:
        void reserve(qsizetype n);
        char* room(qsizetype n)  // at least n bytes to write at the end
        {
            if (used_ + n > bytes_.size()) grow(n);
            return bytes_.data() + used_;
        }
        void commit(const char* end) { used_ = end - bytes_.constData(); }  // written up to end
        void append(const char* s, qsizetype n);
        Text& operator+=(char c)
        {
            *room(1) = c;
            ++used_;
            return *this;
        }
        const QByteArray& bytes() const;
        qsizetype used() const { return used_; }
        const char* at(qsizetype i) const { return bytes_.constData() + i; }

    private:
        void grow(qsizetype n);
        mutable QByteArray bytes_;  // its size is the room; the text is the first used_ bytes
        qsizetype used_ = 0;
    };
    void sep()
    {
        if (lineStarted_) text_ += ',';
        lineStarted_ = true;
    }
    RecordWriter& newSingle(float v, SingleText& kept);
    RecordWriter& writeSingle(float v, int significant);  // 0: shortest round trip
    Text text_;
    bool lineStarted_ = false;
};

// One line split into its items: views into the file's bytes, which the
// record shares (no copy), so it stays valid after its reader is gone.
class Record {
public:
    Record() = default;  // no items
    int count() const { return int(items_.size()); }
    // Each accessor throws RecordError when item i (0-based) is missing or
    // cannot be read as that type, or the number is outside the type's range.
    QString str(int i) const;
    bool boolean(int i) const;
    int16_t i16(int i) const;
    int32_t i32(int i) const;
    float single(int i) const;
    // The same, or the kept single when the item is its very text.
    float single(int i, const SingleText* kept) const;

private:
    friend class RecordReader;
    QByteArrayView item(int i) const;
    QByteArray data_;  // keeps the bytes the items view alive
    QVarLengthArray<QByteArrayView, 16> items_;
};

// Reads a record file line by line. Accepts CRLF or LF line ends and skips a
// UTF-8 byte order mark at the start.
class RecordReader {
public:
    explicit RecordReader(QByteArray data);
    // The next line; throws RecordError("Input past end of file") when there is none.
    Record next();
    // The same into a record kept from line to line (its room and its share
    // of the bytes are taken again).
    void next(Record& into);
    bool atEnd() const;
    // The next line's bytes without its end (a view into the reader's
    // bytes), counted as read, for a caller that reads the plain form
    // itself; throws as next() does. split() makes of it the record next()
    // would have made.
    QByteArrayView nextLine();
    void split(QByteArrayView line, Record& into) const;
    // The first `count` items of a line as singles when each is written
    // plainly (digits with a sign and a point, as the writer writes them):
    // the values Record::single gives. False when any is not (or is
    // missing): the record's own reading then says what is wrong.
    // `kept` (one for each of the `count` items, or null): an item whose
    // text is the one kept is the kept single, not read again.
    static bool PlainSingles(QByteArrayView line, float* out, int count, const SingleText* kept = nullptr);
    // The next line read as `count` singles when it holds exactly their
    // kept texts (one for each, none empty) and nothing else: the kept
    // values, without a look for the line's end. False leaves the line
    // unread.
    bool nextKeptSingles(float* out, int count, const SingleText* kept);
    // The next `lines` lines read at once when they are exactly `text`
    // (whole lines, each with its CRLF); false leaves them unread.
    bool nextKeptLines(QByteArrayView text, int lines)
    {
        if (text.isEmpty() || data_.size() - pos_ < text.size() ||
            std::memcmp(data_.constData() + pos_, text.data(), std::size_t(text.size())) != 0)
            return false;
        pos_ += text.size();
        line_ += lines;
        return true;
    }
    int lineNumber() const { return line_; }  // lines read so far
    // The bytes after the lines read so far (a copy; empty at the end).
    QByteArray rest() const { return pos_ < data_.size() ? data_.mid(pos_) : QByteArray(); }

private:
    QByteArray data_;
    qsizetype pos_ = 0;
    int line_ = 0;
};

// The largest record file read: far more than the biggest project file
// (3837 lines) can take, so a stray huge file is refused before it is read.
constexpr qint64 MaxRecordFileBytes = 8 * 1024 * 1024;

// What tells one version of a file from another without reading it: the
// file itself (device and inode), its size and when its bytes were last
// written. A file replaced by a rename is another inode; one rewritten in
// place has a later write time, unless it was rewritten within the same
// step of the time stamps as the version seen (the system clock's tick, or
// the file system's coarser step): an identity seen within that step is
// "recent" and proves nothing. Invalid (size -1) when unknown.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 writtenSec = 0;
    qint64 writtenNsec = 0;
    // When anything of it last changed (its bytes, its permissions, a link
    // to it): set by the system only, never back (ctime). Not part of
    // Proves, which asks after the bytes alone.
    qint64 changedSec = 0;
    qint64 changedNsec = 0;
    bool recent = false;  // written in the clock tick in which it was seen
    bool valid() const { return size >= 0; }
    // The same file with the same bytes for certain: equal, and seen
    // after the tick in which it was written had passed.
    bool Proves(const FileIdentity& now) const
    {
        return valid() && !recent && device == now.device && inode == now.inode && size == now.size &&
               writtenSec == now.writtenSec && writtenNsec == now.writtenNsec;
    }
};
// The identity of the file at `path` (links followed); invalid when there
// is no regular file there.
FileIdentity IdentityOfFile(const QString& path);

// Reads a whole file; false (and *error) when it cannot be opened or read.
// Anything that is not a regular file (a folder, a named pipe, a device) and
// a file larger than maxBytes are refused without reading them: then
// *refused is set too. *identity is the file's identity as it was opened.
bool ReadWholeFile(const QString& path, QByteArray* data, QString* error = nullptr, bool* refused = nullptr,
                   qint64 maxBytes = MaxRecordFileBytes, FileIdentity* identity = nullptr);

// Writes data to a temporary file in the same folder, flushes it to disk and
// renames it over path only when every byte was written; a failure (a full
// disk included) leaves the old file as it was and no temporary file behind.
// False and *error (the system's reason, e.g. "No space left on device") on
// failure.
bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

// Renames from to to only when no file (nor link) is named to: an existing
// one is never replaced. 0, or the system's error number (EEXIST when the
// name is taken).
int RenameNoReplace(const QString& from, const QString& to);

} // namespace platform
