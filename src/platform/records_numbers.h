#pragma once
// The numbers of the record files (records.h), for the writer and the
// reader only: the short ways for the plain forms the program writes and the
// general form the standard conversions read.
#include <QByteArrayView>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace platform::record_numbers {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

inline QByteArrayView Trimmed(QByteArrayView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.sliced(b, e - b);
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
bool PlainSingle(QByteArrayView t, float* out);

// A whole number of 1 to 9 digits with an optional minus sign.
inline bool PlainWhole(QByteArrayView t, int32_t* out)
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
bool ShortSingle(QByteArrayView t, float* out);

template <class T>
char* WriteInteger(char* p, T v)
{
    return std::to_chars(p, p + 16, v).ptr;
}

// The writer's short ways for a single (null where they do not apply; the
// general conversion then): a whole number below 2^24, the fewest places
// from 2^-20 to 2^24, the standard conversion's fixed form.
char* WriteWholeSingle(char* p, float v);
char* WriteShortSingle(char* p, float v);
char* WritePlainSingle(char* p, float v);

} // namespace platform::record_numbers
