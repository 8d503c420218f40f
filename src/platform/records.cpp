// The comma-separated record files: writer, reader and the safe save.
#include "platform/records.h"

#include "platform/folder_lock.h"
#include "platform/new_files.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace platform {

namespace {

const QString kPastEnd = QStringLiteral("Input past end of file");
const QString kTypeMismatch = QStringLiteral("Type mismatch");
const QString kOverflow = QStringLiteral("Overflow");

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

QByteArrayView Trimmed(QByteArrayView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.sliced(b, e - b);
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

// A number item in the form the standard conversions read: an optional
// sign, digits with at most one point (".5", "5." and "-.5" included), an
// optional exponent (E or D). Blanks around it are allowed.
class NumberText {
public:
    explicit NumberText(QByteArrayView raw)
    {
        const QByteArrayView t = Trimmed(raw);
        qsizetype i = 0;
        const qsizetype n = t.size();
        if (n > qsizetype(sizeof buf_) - 4) return;  // no sensible number is this long
        if (i < n && (t[i] == '+' || t[i] == '-')) {
            if (t[i] == '-') put('-');
            ++i;
        }
        bool digits = false, point = false;
        for (; i < n; ++i) {
            const char c = t[i];
            if (c >= '0' && c <= '9') {
                put(c);
                digits = true;
            } else if (c == '.' && !point) {
                if (!digits) put('0');
                put('.');
                point = true;
            } else {
                break;
            }
        }
        if (!digits) return;
        if (i < n && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
            put('e');
            ++i;
            if (i < n && (t[i] == '+' || t[i] == '-')) {
                if (t[i] == '-') {
                    put('-');
                    negExp_ = true;
                }
                ++i;
            }
            bool expDigits = false;
            for (; i < n && t[i] >= '0' && t[i] <= '9'; ++i) {
                put(t[i]);
                expDigits = true;
            }
            if (!expDigits) return;
        }
        valid_ = i == n;
    }
    bool valid() const { return valid_; }

    // The value as a double; beyond the double range it is infinite, below it 0.
    double toDouble() const
    {
        double v = 0.0;
        const auto r = std::from_chars(buf_, buf_ + len_, v);
        if (r.ec == std::errc::result_out_of_range)
            v = negExp_ ? 0.0 : std::numeric_limits<double>::infinity();
        if (buf_[0] == '-') v = -std::fabs(v);
        return v;
    }
    // The value read straight as a single, so that it is rounded once.
    // False when it is beyond the single range; below it the value is 0.
    bool toFloat(float* out) const
    {
        float f = 0.0f;
        const auto r = std::from_chars(buf_, buf_ + len_, f);
        if (r.ec == std::errc::result_out_of_range) {
            if (!negExp_ && std::fabs(toDouble()) >= 1.0) return false;
            f = float(toDouble());
        }
        if (!std::isfinite(f)) return false;
        *out = f == 0.0f ? 0.0f : f;
        return true;
    }

private:
    void put(char c) { buf_[len_++] = c; }
    char buf_[400];
    std::size_t len_ = 0;
    bool valid_ = false;
    bool negExp_ = false;
};

// The forms the program writes, read without the general parser above (the
// same values: these are exact where they apply, otherwise false).

// A whole number of 1 to 9 digits with an optional minus sign.
bool PlainWhole(QByteArrayView t, int32_t* out)
{
    const bool negative = !t.isEmpty() && t[0] == '-';
    const qsizetype first = negative ? 1 : 0;
    if (t.size() - first < 1 || t.size() - first > 9) return false;
    int32_t v = 0;
    for (qsizetype i = first; i < t.size(); ++i) {
        const char c = t[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    *out = negative ? -v : v;
    return true;
}

// Digits with at most one point inside or at the end and an optional minus
// sign, at most 15 digits from the first that is not 0 (a whole number a
// double holds exactly) and at most 22 after the point (a power of ten a
// double holds exactly). Their quotient in double is the decimal correctly
// rounded, and that double rounded to a single is the single nearest the
// decimal unless it lies exactly halfway between two singles (then false),
// as the general parser reads it.
bool PlainSingle(QByteArrayView t, float* out)
{
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const bool negative = !t.isEmpty() && t[0] == '-';
    qsizetype i = negative ? 1 : 0;
    if (i >= t.size() || t[i] < '0' || t[i] > '9') return false;
    uint64_t whole = 0;
    int digits = 0;
    int fraction = -1;  // digits after the point; -1 before it
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            if ((whole != 0 || c != '0') && ++digits > 15) return false;
            if (fraction >= 0 && ++fraction > 22) return false;
            whole = whole * 10 + uint64_t(c - '0');
        } else if (c == '.' && fraction < 0) {
            fraction = 0;
        } else {
            return false;
        }
    }
    const double q = double(whole) / kPow10[fraction < 0 ? 0 : fraction];
    // the 29 bits a single drops: exactly half its last unit
    if ((std::bit_cast<uint64_t>(q) & 0x1FFFFFFFu) == 0x10000000u) return false;
    const float v = float(q);
    *out = negative && v != 0.0f ? -v : v;
    return true;
}

// The usual case of PlainSingle in one pass: an optional minus sign, digits
// with at most one point, 15 digits at most in all. The same value where it
// applies (the same quotient and halfway check), otherwise false.
bool ShortSingle(QByteArrayView t, float* out)
{
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = t.data();
    const char* const e = p + t.size();
    const bool negative = p < e && *p == '-';
    p += negative ? 1 : 0;
    const char* const first = p;
    uint64_t whole = 0;
    for (; p < e && unsigned(*p - '0') < 10u; ++p) whole = whole * 10 + unsigned(*p - '0');
    if (p == first) return false;
    int fraction = 0;
    if (p < e) {
        if (*p != '.') return false;
        const char* const point = ++p;
        for (; p < e && unsigned(*p - '0') < 10u; ++p) whole = whole * 10 + unsigned(*p - '0');
        if (p != e) return false;
        fraction = int(p - point);
    }
    if ((p - first) - (fraction > 0 || p[-1] == '.' ? 1 : 0) > 15) return false;
    const double q = double(whole) / kPow10[fraction];
    // the 29 bits a single drops: exactly half its last unit
    if ((std::bit_cast<uint64_t>(q) & 0x1FFFFFFFu) == 0x10000000u) return false;
    const float v = float(q);
    *out = negative && v != 0.0f ? -v : v;
    return true;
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

template <class T>
char* WriteInteger(char* p, T v)
{
    return std::to_chars(p, p + 16, v).ptr;
}

// A single that is a whole number below 2^24 in size, written as that
// number: its neighbours lie at most one unit away, so no shorter digits
// read back to it and this is the text the general path writes. Null for
// any other value. At most 16 bytes.
char* WriteWholeSingle(char* p, float v)
{
    if (!(std::fabs(v) < 16777216.0f)) return nullptr;
    const int32_t whole = int32_t(v);  // exact below 2^24
    return float(whole) == v ? WriteInteger(p, whole) : nullptr;
}

// A single from 2^-20 up to 2^24 in size, written with the fewest places
// after the point that read back to it, and of those places the digits
// nearest to the value (the even one of two as near): the text the general
// path gives, since below 2^24 the fewest places are the fewest digits (a
// whole number has none; every single of 2^23 or more is one).
//
// Whether d places can read back to the value: the value a is exact in
// double, and so are a 10^d and the bounds of its rounding interval times
// 10^d (a has 24 significant bits, a bound 26, and 10^d = 2^d 5^d with 5^11
// under 2^26), so the whole numbers next to a 10^d are compared with the
// scaled bounds without any rounding. When d places do, d + 1 do (append a
// 0): the fewest are found by halving the places between 1 and those that
// surely do (the interval 10^d wide once 10^d reaches 2 / ulp). A value
// needing more than 11 places or 9 digits is left to the general path: null
// then. At most 24 bytes.
// "00" to "99".
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The number of decimal digits of m (0 for 0).
int DigitCount(uint32_t m)
{
    static constexpr uint32_t kPowers[] = {1,      10,      100,      1000,      10000,
                                           100000, 1000000, 10000000, 100000000, 1000000000};
    const int guess = ((32 - std::countl_zero(m | 1u)) * 1233) >> 12;  // bits times log10 2
    return guess + (m >= kPowers[guess] ? 1 : 0);
}

// The last `count` digits of m written to end just before `end` (leading
// zeros included); what is left of m.
uint32_t PutDigits(char* end, uint32_t m, int count)
{
    for (; count >= 2; count -= 2) {
        end -= 2;
        std::memcpy(end, kDigitPairs + 2 * (m % 100), 2);
        m /= 100;
    }
    if (count == 1) {
        end[-1] = char('0' + m % 10);
        m /= 10;
    }
    return m;
}

char* WriteShortSingle(char* p, float v)
{
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    const uint32_t bits = std::bit_cast<uint32_t>(v) & 0x7FFFFFFFu;
    const int biased = int(bits >> 23);
    if (biased < 127 - 20 || biased >= 127 + 24) return nullptr;
    if (v < 0.0f) *p++ = '-';
    const int fractionBits = 150 - biased;  // bits of the significand below the point
    if (fractionBits <= 0 || (fractionBits < 24 && (bits & ((1u << fractionBits) - 1u)) == 0)) {
        // a whole number, below 2^24
        const uint32_t m = uint32_t(std::bit_cast<float>(bits));
        const int count = DigitCount(m);
        PutDigits(p + count, m, count);
        return p + count;
    } else {
        const double a = double(std::bit_cast<float>(bits));
        // half the distance to each neighbour; the one below lies nearer at
        // a power of two
        const double halfUp = std::bit_cast<double>(uint64_t(biased - 127 - 24 + 1023) << 52);
        const double halfDown = (bits & 0x7FFFFFu) == 0 ? halfUp / 2 : halfUp;
        const bool even = (bits & 1u) == 0;  // a bound itself reads back to an even single
        const double low = a - halfDown, high = a + halfUp;
        // the whole number of d places that reads back to a (0 when none)
        auto fits = [&](int d) -> double {
            const double scale = kPow10[d];
            const double x = a * scale;
            const double below = double(int64_t(x)), above = below + 1.0;  // x > 0: its floor
            const double lo = low * scale, hi = high * scale;
            const bool belowIn = below > lo || (even && below == lo);
            const bool aboveIn = above < hi || (even && above == hi);
            if (belowIn && aboveIn) {
                const double twice = 2.0 * x, mid = below + above;
                return twice < mid ? below : twice > mid ? above : (int64_t(below) % 2 == 0 ? below : above);
            }
            return belowIn ? below : aboveIn ? above : 0.0;
        };
        // 10^d > 2^(fractionBits + 1) surely fits: d = floor((fractionBits + 1) log10 2) + 1
        int places = std::min((fractionBits + 1) * 30103 / 100000 + 1, 11);
        const double scale = kPow10[places];
        if (a * scale >= 1e9) return nullptr;  // more than 9 digits
        // The whole numbers first..last that read back to a at that many
        // places; a place fewer as long as a multiple of 10 lies among them.
        const double lo = low * scale, hi = high * scale;
        const uint64_t below = uint64_t(lo), atMost = uint64_t(hi);  // their floors: both positive
        uint64_t first = double(below) == lo && even ? below : below + 1;
        uint64_t last = double(atMost) == hi && !even ? atMost - 1 : atMost;
        if (first > last) return nullptr;
        while (places > 1) {
            const uint64_t first10 = (first + 9) / 10, last10 = last / 10;
            if (first10 > last10) break;
            first = first10;
            last = last10;
            --places;
        }
        const double n = fits(places);  // of them, the one nearest to a
        if (n == 0.0) return nullptr;
        // Written in place: digits stored and soon read again as a block
        // would wait for the stores.
        const uint32_t m = uint32_t(n);
        const int count = DigitCount(m);
        const int wholeCount = count > places ? count - places : 1;
        char* const point = p + wholeCount;
        *point = '.';
        PutDigits(point, PutDigits(point + 1 + places, m, places), wholeCount);
        return point + 1 + places;
    }
}

// A single of at least 1e-6 and below 2^24 in size, written by the standard
// conversion in fixed form: below 2^24 the fewest digits after the point
// that read back to the value are also the fewest digits in all, and among
// them both forms take the one nearest the value, so this is the text the
// general path spells out from the exponent form. Null for any other value.
// At most 48 bytes.
char* WritePlainSingle(char* p, float v)
{
    const float size = std::fabs(v);
    if (!(size >= 1e-6f && size < 16777216.0f)) return nullptr;
    const auto r = std::to_chars(p, p + 48, v, std::chars_format::fixed);
    return r.ec == std::errc() ? r.ptr : nullptr;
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

void RecordWriter::sep()
{
    if (lineStarted_) text_ += ',';
    lineStarted_ = true;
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

void RecordWriter::endLine()
{
    char* p = text_.room(2);
    p[0] = '\r';
    p[1] = '\n';
    text_.commit(p + 2);
    lineStarted_ = false;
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
    const QByteArrayView t = Trimmed(item(i));
    if (t.compare("#TRUE#", Qt::CaseInsensitive) == 0) return true;
    if (t.compare("#FALSE#", Qt::CaseInsensitive) == 0 || t.isEmpty()) return false;
    const NumberText n(t);
    if (!n.valid()) throw RecordError(kTypeMismatch);
    return n.toDouble() != 0.0;
}

int16_t Record::i16(int i) const
{
    return int16_t(WholeNumberItem(item(i), -32768.0, 32767.0));
}

int32_t Record::i32(int i) const
{
    return int32_t(WholeNumberItem(item(i), -2147483648.0, 2147483647.0));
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

bool RecordReader::PlainSingles(QByteArrayView line, float* out, int count)
{
    const char* p = line.data();
    const char* const end = p + line.size();
    for (int k = 0; k < count; ++k) {
        const void* comma = std::memchr(p, ',', std::size_t(end - p));
        const char* const itemEnd = comma ? static_cast<const char*>(comma) : end;
        if (!ShortSingle(QByteArrayView(p, itemEnd - p), &out[k])) return false;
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

// ---------------------------------------------------------------- files

namespace {

QString SystemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Closes a descriptor once.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // 0, or the errno of a failed close
    int close()
    {
        if (fd_ < 0) return 0;
        const int r = ::close(fd_);
        fd_ = -1;
        return r == 0 ? 0 : errno;
    }

private:
    int fd_;
};

} // namespace

bool ReadWholeFile(const QString& path, QByteArray* data, QString* error, bool* refused, qint64 maxBytes)
{
    if (refused) *refused = false;
    auto fail = [&](const QString& why, bool refusal) {
        if (error) *error = why;
        if (refused) *refused = refusal;
        return false;
    };
    // Not blocking: opening a named pipe must not wait for a writer.
    Fd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return fail(SystemError(errno), false);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return fail(SystemError(errno), false);
    if (!S_ISREG(st.st_mode)) return fail(QStringLiteral("Not a regular file"), true);
    if (st.st_size > maxBytes) return fail(SystemError(EFBIG), true);

    QByteArray out;
    out.resize(qsizetype(st.st_size));
    qsizetype got = 0;
    while (true) {
        if (got == out.size()) {
            // Read as many bytes as the file had: one more read into a small
            // buffer says whether it ends there (the usual case: no larger
            // buffer, no copy) or grew while it was read.
            char more[4096];
            const ssize_t r = ::read(fd.get(), more, sizeof more);
            if (r < 0) {
                if (errno == EINTR) continue;
                return fail(SystemError(errno), false);
            }
            if (r == 0) break;
            if (got + r > maxBytes) return fail(SystemError(EFBIG), true);
            out.resize(std::min<qsizetype>(std::max<qsizetype>(got + 65536, got + r), qsizetype(maxBytes) + 1));
            std::memcpy(out.data() + got, more, std::size_t(r));
            got += r;
            continue;
        }
        const ssize_t r = ::read(fd.get(), out.data() + got, size_t(out.size() - got));
        if (r < 0) {
            if (errno == EINTR) continue;
            return fail(SystemError(errno), false);
        }
        if (r == 0) break;
        got += r;
    }
    if (got > maxBytes) return fail(SystemError(EFBIG), true);
    out.truncate(got);
    *data = std::move(out);
    return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    return WriteFileAtomically(path, data, error, {}, nullptr);
}

bool WriteFileAtomically(const QString& path, const QByteArray& data, QString* error,
                         const std::function<bool()>& mayReplace, bool* refused)
{
    if (refused) *refused = false;
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // Only a target that may be replaced (new_files.h: a link is followed,
    // a device, a pipe, a folder or a write-protected file stays as it is).
    const TargetCheck check = CheckTarget(path);
    if (check.issue != TargetIssue::None) return fail(TargetErrorText(check));

    // A new file in the same folder, so the rename cannot cross devices:
    // unnamed until it is whole (new_files.h). The mode lets the usual
    // creation mask apply; an existing file's own permissions are kept.
    const QString folder = QFileInfo(check.target).path();
    TempFile tmp;
    if (const int err = tmp.Open(folder)) return fail(SystemError(err));
    if (const int err = tmp.Write(data)) return fail(SystemError(err));
    // The check and the rename as one step for every other copy.
    const FolderLock lock(folder);
    if (lock.Error()) return fail(lock.Problem());
    if (mayReplace && !mayReplace()) {
        if (refused) *refused = true;
        if (error) error->clear();
        return false;
    }
    const QString why = ReplaceWithTempFile(tmp, check.target);
    if (!why.isEmpty()) return fail(why);
    return true;
}

int RenameNoReplace(const QString& from, const QString& to)
{
    const QByteArray src = QFile::encodeName(from), dst = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0) return 0;
    const int err = errno;
    if (err != EINVAL && err != ENOSYS) return err;
    // A file system that cannot rename without replacing: a hard link is
    // never made over an existing name either.
    if (::link(src.constData(), dst.constData()) != 0) return errno;
    if (::unlink(src.constData()) != 0) {
        const int e = errno;
        ::unlink(dst.constData());
        return e;
    }
    return 0;
}

} // namespace platform
