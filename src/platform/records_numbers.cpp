// The numbers of the record files: the short ways of the reader and the writer.
#include "platform/records_numbers.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform::record_numbers {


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

namespace {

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

} // namespace

// A single from 2^-20 up to 2^24 in size, written with the fewest places
// after the point that read back to it, and of those places the digits
// nearest to the value (the even one of two as near): the text the general
// path gives, since below 2^24 the fewest places are the fewest digits (a
// whole number has none; every single of 2^23 or more is one).
//
// Whether d places can read back to the value: the value a is exact in
// double, and so are a 10^d and the bounds of its rounding interval times
// 10^d (a has 24 significant bits, a bound 26, and 10^d = 2^d 5^d with 5^11
// under 2^26), so the whole numbers within the scaled bounds are found
// without any rounding. From the places that surely fit (the interval wider
// than 1), a place is dropped as long as a multiple of 10 lies within them.
// A value needing more than 11 places or 9 digits is left to the general
// path: null then. At most 24 bytes.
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

} // namespace platform::record_numbers
