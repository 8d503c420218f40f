// The comma-separated record files: writer and reader.
#include "platform/records.h"
#include "platform/records_numbers.h"

#include <QStringDecoder>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace platform {

using namespace record_numbers;

namespace {

const QString kPastEnd = QStringLiteral("Input past end of file");
const QString kTypeMismatch = QStringLiteral("Type mismatch");
const QString kOverflow = QStringLiteral("Overflow");

// Whether the n bytes (1 to 11) at a and b are the same, read without a
// call and without reading past either.
inline bool SameShortBytes(const char* a, const char* b, qsizetype n)
{
    auto load8 = [](const char* q) {
        uint64_t v;
        std::memcpy(&v, q, 8);
        return v;
    };
    auto load4 = [](const char* q) {
        uint32_t v;
        std::memcpy(&v, q, 4);
        return v;
    };
    if (n >= 8) return load8(a) == load8(b) && load8(a + n - 8) == load8(b + n - 8);
    if (n >= 4) return load4(a) == load4(b) && load4(a + n - 4) == load4(b + n - 4);
    return a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1];
}


// Text of the files: UTF-8, or the older single-byte form when the bytes are
// not valid UTF-8.
QString DecodeText(QByteArrayView bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }))
        return QString::fromLatin1(bytes);
    // A U+FEFF at the start of an item is part of its text: only the byte
    // order mark at the start of the file is skipped (by the reader).
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString s = utf8.decode(bytes);
    if (!utf8.hasError()) return s;
    return QString::fromLatin1(bytes);
}

double WholeNumberItem(QByteArrayView raw, double lo, double hi)
{
    const QByteArrayView trimmed = Trimmed(raw);
    if (trimmed.isEmpty()) return 0.0;  // an empty item reads as 0
    if (int32_t v = 0; PlainWhole(trimmed, &v)) {
        if (!(v >= lo && v <= hi)) throw RecordError(kOverflow);
        return v;
    }
    const NumberText t(raw);
    if (!t.valid()) throw RecordError(kTypeMismatch);
    const double r = std::nearbyint(t.toDouble());  // halves to the even number
    if (!(r >= lo && r <= hi)) throw RecordError(kOverflow);
    return r;
}

} // namespace

// ---------------------------------------------------------------- writer

void RecordWriter::Text::reserve(qsizetype n)
{
    if (n > bytes_.size()) bytes_.resize(n);
}

void RecordWriter::Text::grow(qsizetype n) { bytes_.resize(std::max(used_ + n, 2 * bytes_.size() + 256)); }

void RecordWriter::Text::append(const char* s, qsizetype n)
{
    std::memcpy(room(n), s, std::size_t(n));
    used_ += n;
}

const QByteArray& RecordWriter::Text::bytes() const
{
    bytes_.resize(used_);  // keeps its room: a later write takes it again
    return bytes_;
}

RecordWriter& RecordWriter::str(const QString& s)
{
    sep();
    // A double quote would end the item early and a line break would split
    // the record: the first is written as a single quote, a line break as a blank.
    QByteArray t = s.toUtf8();
    for (qsizetype k = 0; k < t.size(); ++k) {
        const char c = t[k];
        if (c == '"') {
            t[k] = '\'';
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && k + 1 < t.size() && t[k + 1] == '\n') t.remove(k + 1, 1);
            t[k] = ' ';
        }
    }
    text_ += '"';
    text_.append(t.constData(), t.size());
    text_ += '"';
    return *this;
}

RecordWriter& RecordWriter::boolean(bool b)
{
    sep();
    if (b) text_.append("#TRUE#", 6);
    else text_.append("#FALSE#", 7);
    return *this;
}

RecordWriter& RecordWriter::i16(int16_t v)
{
    sep();
    text_.commit(WriteInteger(text_.room(16), v));
    return *this;
}

RecordWriter& RecordWriter::i32(int32_t v)
{
    sep();
    text_.commit(WriteInteger(text_.room(16), v));
    return *this;
}

RecordWriter& RecordWriter::single(float v) { return writeSingle(v, 0); }

RecordWriter& RecordWriter::newSingle(float v, SingleText& kept)
{
    const uint32_t bits = std::bit_cast<uint32_t>(v);
    const qsizetype start = text_.used() + (lineStarted_ ? 1 : 0);
    writeSingle(v, 0);
    const qsizetype size = text_.used() - start;
    // Zero is written "0" whatever its sign: its text is not kept, so
    // that a kept text always reads back as its own bits.
    if (v != 0.0f && size > 0 && size <= qsizetype(sizeof kept.text)) {
        kept.bits = bits;
        kept.size = uint8_t(size);
        std::memcpy(kept.text, text_.at(start), std::size_t(size));
    } else {
        kept.size = 0;
    }
    return *this;
}

RecordWriter& RecordWriter::singleDigits(float v, int significant)
{
    return writeSingle(v, std::clamp(significant, 1, 9));
}

RecordWriter& RecordWriter::writeSingle(float v, int significant)
{
    if (!std::isfinite(v)) throw RecordError(kOverflow);
    sep();
    if (v == 0.0f) {
        text_ += '0';  // no "-0"
        return *this;
    }
    if (significant == 0) {
        char* p = text_.room(48);
        char* end = WriteShortSingle(p, v);
        if (!end) end = WriteWholeSingle(p, v);
        if (!end) end = WritePlainSingle(p, v);
        if (end) {
            text_.commit(end);
            return *this;
        }
    }
    // The shortest digits that read back to the same single (or the value
    // rounded to `significant` digits, trailing zeros dropped), written in
    // plain decimal; the exponent form only where that would be very long.
    char sci[32];
    const auto r = significant > 0
                       ? std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific, significant - 1)
                       : std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific);
    const char* ePos = std::find(sci, r.ptr, 'e');
    const bool negative = sci[0] == '-';
    char digits[16];
    int n = 0;
    for (const char* p = sci + (negative ? 1 : 0); p < ePos; ++p)
        if (*p != '.' && n < int(sizeof digits)) digits[n++] = *p;
    while (n > 1 && digits[n - 1] == '0') --n;  // trailing zeros of a rounded value
    int exp10 = 0;
    std::from_chars(ePos + (ePos[1] == '+' ? 2 : 1), r.ptr, exp10);

    char plain[64];
    int len = 0;
    auto put = [&](char c) { plain[len++] = c; };
    if (negative) put('-');
    if (exp10 < -22 || exp10 > 22) {
        text_.append(sci, r.ptr - sci);
        return *this;
    }
    if (exp10 < 0) {
        put('0');
        put('.');
        for (int k = 0; k < -exp10 - 1; ++k) put('0');
        for (int k = 0; k < n; ++k) put(digits[k]);
    } else {
        for (int k = 0; k < n || k <= exp10; ++k) {
            if (k == exp10 + 1) put('.');
            put(k < n ? digits[k] : '0');
        }
    }
    text_.append(plain, len);
    return *this;
}

// ---------------------------------------------------------------- reader

QByteArrayView Record::item(int i) const
{
    if (i < 0 || i >= items_.size()) throw RecordError(kPastEnd);
    return items_[i];
}

QString Record::str(int i) const
{
    const QByteArrayView it = item(i);
    if (it.startsWith('"')) {
        // the splitter keeps an unclosed quote as it is: the string runs
        // past the end of the line
        if (it.size() < 2 || !it.endsWith('"')) throw RecordError(kPastEnd);
        return DecodeText(it.sliced(1, it.size() - 2));
    }
    return DecodeText(it);
}

bool Record::boolean(int i) const
{
    const QByteArrayView it = item(i);
    // the writer's forms first
    if (it == QByteArrayView("#TRUE#")) return true;
    if (it == QByteArrayView("#FALSE#")) return false;
    const QByteArrayView t = Trimmed(it);
    if (t.compare("#TRUE#", Qt::CaseInsensitive) == 0) return true;
    if (t.compare("#FALSE#", Qt::CaseInsensitive) == 0 || t.isEmpty()) return false;
    const NumberText n(t);
    if (!n.valid()) throw RecordError(kTypeMismatch);
    return n.toDouble() != 0.0;
}

int16_t Record::i16(int i) const
{
    const QByteArrayView t = item(i);
    // the writer's form within the range, read at once; anything else (and
    // any error) the general reading's
    if (int32_t v = 0; PlainWhole(t, &v) && v >= -32768 && v <= 32767) return int16_t(v);
    return int16_t(WholeNumberItem(t, -32768.0, 32767.0));
}

int32_t Record::i32(int i) const
{
    const QByteArrayView t = item(i);
    if (int32_t v = 0; PlainWhole(t, &v)) return v;  // 9 digits at most: within the range
    return int32_t(WholeNumberItem(t, -2147483648.0, 2147483647.0));
}

float Record::single(int i, const SingleText* kept) const
{
    if (kept && kept->size != 0) {
        const QByteArrayView it = item(i);
        if (it.size() == kept->size && SameShortBytes(it.data(), kept->text, it.size()))
            return std::bit_cast<float>(kept->bits);
    }
    return single(i);
}

float Record::single(int i) const
{
    const QByteArrayView it = item(i);
    if (float f = 0.0f; ShortSingle(it, &f)) return f;
    const QByteArrayView t = Trimmed(it);
    if (t.isEmpty()) return 0.0f;  // an empty item reads as 0
    if (float f = 0.0f; PlainSingle(t, &f)) return f;
    const NumberText n(t);
    if (!n.valid()) throw RecordError(kTypeMismatch);
    float f = 0.0f;
    if (!n.toFloat(&f)) throw RecordError(kOverflow);
    return f;
}

RecordReader::RecordReader(QByteArray data) : data_(std::move(data))
{
    // A file saved by a text editor may start with the UTF-8 byte order mark.
    if (data_.startsWith("\xEF\xBB\xBF")) pos_ = 3;
}

bool RecordReader::atEnd() const { return pos_ >= data_.size(); }

Record RecordReader::next()
{
    Record record;
    next(record);
    return record;
}

QByteArrayView RecordReader::nextLine()
{
    if (atEnd()) throw RecordError(kPastEnd);
    const char* const text = data_.constData();  // read only: never detached
    const void* lf = std::memchr(text + pos_, '\n', std::size_t(data_.size() - pos_));
    const qsizetype end = lf ? static_cast<const char*>(lf) - text : data_.size();
    const QByteArrayView line(text + pos_, end - (end > pos_ && text[end - 1] == '\r' ? 1 : 0) - pos_);
    pos_ = end + 1;
    ++line_;
    return line;
}

void RecordReader::next(Record& record) { split(nextLine(), record); }


bool RecordReader::nextKeptSingles(float* out, int count, const SingleText* kept)
{
    const char* const text = data_.constData();  // read only: never detached
    const char* const end = text + data_.size();
    const char* p = text + pos_;
    for (int k = 0; k < count; ++k) {
        const qsizetype n = kept[k].size;
        if (n == 0 || end - p < n + 1 || !SameShortBytes(p, kept[k].text, n)) return false;
        p += n;
        if (*p != (k + 1 < count ? ',' : *p == '\r' ? '\r' : '\n')) return false;
        if (k + 1 < count) ++p;
    }
    // the line's end: CRLF or LF
    if (*p == '\r') {
        if (end - p < 2 || p[1] != '\n') return false;
        p += 2;
    } else {
        ++p;
    }
    for (int k = 0; k < count; ++k) out[k] = std::bit_cast<float>(kept[k].bits);
    pos_ = p - text;
    ++line_;
    return true;
}

bool RecordReader::PlainSingles(QByteArrayView line, float* out, int count, const SingleText* kept)
{
    const char* p = line.data();
    const char* const end = p + line.size();
    for (int k = 0; k < count; ++k) {
        if (kept && kept[k].size != 0) {
            // the kept text, ended by a comma or the line's end
            const qsizetype n = kept[k].size;
            if (end - p >= n && (p + n == end || p[n] == ',') && SameShortBytes(p, kept[k].text, n)) {
                out[k] = std::bit_cast<float>(kept[k].bits);
                if (p + n == end) return k + 1 == count;
                p += n + 1;
                continue;
            }
        }
        const void* comma = std::memchr(p, ',', std::size_t(end - p));
        const char* const itemEnd = comma ? static_cast<const char*>(comma) : end;
        const qsizetype size = itemEnd - p;
        if (!ShortSingle(QByteArrayView(p, size), &out[k])) return false;
        if (itemEnd == end) return k + 1 == count;  // a missing item is the record's to report
        p = itemEnd + 1;
    }
    return true;  // items after these are not read
}

void RecordReader::split(QByteArrayView line, Record& record) const
{
    const char* const text = data_.constData();
    // Split into items. A quoted item runs to its closing quote (commas
    // inside it belong to it); anything between the closing quote and the
    // next comma is ignored. An unquoted item runs to the next comma.
    if (record.data_.constData() != text) record.data_ = data_;
    auto& items = record.items_;
    items.clear();
    const char* const c = line.data();
    const qsizetype n = line.size();
    auto find = [&](char wanted, qsizetype from) {
        while (from < n && c[from] != wanted) ++from;
        return from;  // n when there is none
    };
    qsizetype i = 0;
    while (true) {
        while (i < n && IsBlank(c[i])) ++i;
        qsizetype comma;
        if (i < n && c[i] == '"') {
            const qsizetype close = find('"', i + 1);
            if (close == n) {
                items.append(line.sliced(i));  // unclosed: reported when read
                break;
            }
            items.append(line.sliced(i, close + 1 - i));
            comma = find(',', close + 1);
        } else {
            comma = find(',', i);
            items.append(Trimmed(line.sliced(i, comma - i)));
        }
        if (comma == n) break;
        i = comma + 1;
    }
}

} // namespace platform
