// The numbers of the record files: what the reader and the writer make of
// them must not depend on which way they take (the short ways for the plain
// forms the program writes, the general conversions for the rest), and a
// record stays readable however it is kept.
#include "platform/records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>

using namespace platform;

namespace {

// What the standard conversion reads: the single nearest the decimal, 0
// without a sign; "Overflow" beyond the single range.
std::string StandardRead(const std::string& text)
{
    float f = 0.0f;
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(begin, text.data() + text.size(), f);
    if (r.ec == std::errc::result_out_of_range || !std::isfinite(f)) return "Overflow";
    if (f == 0.0f) f = 0.0f;
    char out[32];
    return std::string(out, std::to_chars(out, out + sizeof out, std::bit_cast<uint32_t>(f), 16).ptr);
}

std::string RecordRead(const std::string& text)
{
    RecordReader r(QByteArray::fromStdString(text + "\r\n"));
    const Record rec = r.next();
    try {
        const float f = rec.single(0);
        char out[32];
        return std::string(out, std::to_chars(out, out + sizeof out, std::bit_cast<uint32_t>(f), 16).ptr);
    } catch (const RecordError& e) {
        return e.description().toStdString();
    }
}

// A number in exponent form ("-1.25e+02") spelled out in plain decimal
// ("-125"); kept in exponent form beyond 22 places either way.
std::string SpelledOut(const std::string& s)
{
    const std::size_t e = s.find('e');
    const bool negative = s[0] == '-';
    std::string digits;
    for (std::size_t k = negative ? 1 : 0; k < e; ++k)
        if (s[k] != '.') digits += s[k];
    const int exp10 = std::stoi(s.substr(e + 1));
    if (exp10 < -22 || exp10 > 22) return s;
    std::string out = negative ? "-" : "";
    if (exp10 < 0) return out + "0." + std::string(std::size_t(-exp10 - 1), '0') + digits;
    if (int(digits.size()) <= exp10 + 1) return out + digits + std::string(std::size_t(exp10 + 1) - digits.size(), '0');
    return out + digits.substr(0, std::size_t(exp10 + 1)) + "." + digits.substr(std::size_t(exp10 + 1));
}

// The shortest digits that read back to v, spelled out.
std::string ShortestPlain(float v)
{
    if (v == 0.0f) return "0";
    char sci[32];
    return SpelledOut(std::string(sci, std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific).ptr));
}

float OneRead(const std::string& text)
{
    RecordReader r(QByteArray::fromStdString(text + "\r\n"));
    return r.next().single(0);
}

// A single of normal size (the general conversions' handling of the
// smallest ones is covered by the round trips of records_test.cpp).
float RandomNormal(std::mt19937& rng)
{
    float f;
    do f = std::bit_cast<float>(uint32_t(rng()));
    while (!std::isfinite(f) || std::fabs(f) < std::numeric_limits<float>::min());
    return f;
}

std::string Written(float v)
{
    RecordWriter w;
    w.single(v);
    return w.data().toStdString();
}

TEST(RecordNumbers, SinglesReadAsTheStandardConversionReadsThem)
{
    std::mt19937 rng(2024);
    std::vector<std::string> texts = {
        "0", "-0", "0.0", "-0.000", "5.", "-5.", "007.250", "16777216", "16777217", "16777218.5",
        "0.1", "0.30000001", "3.4028235e38", "3.4028236e38", "340282356779733661637539395458142568448",
        "0.0000000000000000000001", "0.00000000000000000000001", "123456789012345",
        "1234567890123456", "9007199254740993", "8388608.5", "8388609.5", "0.500000029802322387695312",
    };
    // the shortest forms of singles of every size, as the program writes them
    for (int k = 0; k < 20000; ++k) {
        const float f = RandomNormal(rng);
        char buf[64];
        texts.emplace_back(buf, std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed).ptr);
        texts.emplace_back(buf, std::to_chars(buf, buf + sizeof buf, f, std::chars_format::scientific).ptr);
    }
    // plain decimals of up to 24 digits with the point anywhere
    for (int k = 0; k < 100000; ++k) {
        std::string t = rng() % 2 ? "-" : "";
        const int n = 1 + int(rng() % 24);
        const int point = int(rng() % (n + 1));
        for (int i = 0; i < n; ++i) {
            if (i == point && i > 0) t += '.';
            t += char('0' + rng() % 10);
        }
        texts.push_back(t);
    }
    // exactly halfway between neighbouring singles from 2^-15 to 2^24, every
    // digit written (ties go to the even one)
    for (int k = 0; k < 40000; ++k) {
        const float a = std::bit_cast<float>(uint32_t(0x38000000u + rng() % 0x13800000u));
        const double mid = (double(a) + double(std::nextafter(a, 2e38f))) / 2;
        char buf[128];
        std::string t(buf, std::to_chars(buf, buf + sizeof buf, mid, std::chars_format::fixed, 45).ptr);
        while (t.back() == '0') t.pop_back();
        if (t.back() == '.') t.pop_back();
        texts.push_back(t);
        // and rounded to 13 to 15 digits: a hair off halfway, where a
        // quotient rounded to double may land on the halfway point itself
        for (int digits = 13; digits <= 15; ++digits)
            texts.push_back(SpelledOut(
                std::string(buf, std::to_chars(buf, buf + sizeof buf, mid, std::chars_format::scientific, digits - 1).ptr)));
    }
    int checked = 0;
    for (const std::string& t : texts) {
        ASSERT_EQ(RecordRead(t), StandardRead(t)) << t;
        ++checked;
    }
    EXPECT_EQ(checked, int(texts.size()));
}

TEST(RecordNumbers, SinglesAreWrittenAsTheShortestPlainDecimal)
{
    std::mt19937 rng(77);
    std::vector<float> values = {1e-6f, 9.9999997e-7f, 1e-4f, 0.1f, 0.5f, 1.5f, 16777215.0f, 16777216.0f,
                                 8388607.5f, 2.0f / 3.0f, -2.0f / 3.0f, 1.17549435e-38f, 3.4028235e38f};
    for (int k = 0; k < 100000; ++k) {
        float f;
        do f = std::bit_cast<float>(uint32_t(rng()));
        while (!std::isfinite(f));
        values.push_back(f);
    }
    // the sizes a project holds: every bit pattern of a stretch of them
    std::uniform_int_distribution<uint32_t> plainRange(std::bit_cast<uint32_t>(1e-6f), std::bit_cast<uint32_t>(3e7f));
    for (int k = 0; k < 200000; ++k) values.push_back(std::bit_cast<float>(plainRange(rng)) * (k % 5 ? 1.0f : -1.0f));
    for (int k = 1; k <= 120; ++k) values.push_back(float(k) * 1.37f + 7.0f);
    // decimals of a few places, as lengths, prices and levels are typed, and
    // the powers of two (their neighbours lie unevenly about them)
    for (int k = 1; k <= 200000; ++k) {
        static constexpr float kScale[] = {10.0f, 100.0f, 1000.0f, 10000.0f, 1e5f, 1e6f};
        values.push_back(float(k) / kScale[k % 6] * (k % 7 ? 1.0f : -1.0f));
        values.push_back(float(k % 997) * 0.73f + float(k) / 7.0f);
    }
    for (int e = -20; e <= 24; ++e) {
        values.push_back(std::ldexp(1.0f, e));
        values.push_back(std::nextafter(std::ldexp(1.0f, e), 0.0f));
        values.push_back(-std::ldexp(1.0f, e));
    }
    for (const float v : values) {
        const std::string text = Written(v);
        ASSERT_EQ(text, ShortestPlain(v)) << std::hexfloat << v;
        ASSERT_EQ(std::bit_cast<uint32_t>(OneRead(text)), std::bit_cast<uint32_t>(v == 0.0f ? 0.0f : v)) << text;
    }
}

TEST(RecordNumbers, WholeNumbersReadExactlyWithinTheirRange)
{
    struct Case {
        const char* text;
        const char* i16;  // the value read, or the error
        const char* i32;
    };
    const Case cases[] = {
        {"0", "0", "0"},
        {"-0", "0", "0"},
        {"32767", "32767", "32767"},
        {"32768", "Overflow", "32768"},
        {"-32768", "-32768", "-32768"},
        {"-32769", "Overflow", "-32769"},
        {"000000007", "7", "7"},
        {"999999999", "Overflow", "999999999"},
        {"2147483647", "Overflow", "2147483647"},
        {"2147483648", "Overflow", "Overflow"},
        {"-2147483648", "Overflow", "-2147483648"},
        {"0000000000012", "12", "12"},
        {"2.5", "2", "2"},
        {"3.5", "4", "4"},
        {"-2.5", "-2", "-2"},
        {"1e3", "1000", "1000"},
        {"+12", "12", "12"},
        {"12-", "Type mismatch", "Type mismatch"},
        {"1 2", "Type mismatch", "Type mismatch"},
    };
    for (const Case& c : cases) {
        const auto read = [&](const std::function<int32_t(const Record&)>& f) {
            RecordReader r(QByteArray(c.text) + "\r\n");
            const Record rec = r.next();
            try {
                return std::to_string(f(rec));
            } catch (const RecordError& e) {
                return e.description().toStdString();
            }
        };
        EXPECT_EQ(read([](const Record& r) { return r.i16(0); }), c.i16) << c.text;
        EXPECT_EQ(read([](const Record& r) { return r.i32(0); }), c.i32) << c.text;
    }
}

TEST(RecordReader, RecordsOutliveTheirReaderAndCanBeKeptFromLineToLine)
{
    Record kept;
    {
        QByteArray data("\"first\",1,2.5\r\n");
        RecordReader r(data);
        kept = r.next();
        data.fill('x');  // the caller's bytes change; the record has its own share
    }
    ASSERT_EQ(kept.count(), 3);
    EXPECT_EQ(kept.str(0), QStringLiteral("first"));
    EXPECT_EQ(kept.single(2), 2.5f);

    // one record taken again for lines of 20, 1 and 0 items
    QByteArray lines;
    for (int i = 0; i < 20; ++i) lines += QByteArray::number(i) + (i < 19 ? "," : "\r\n");
    lines += "\"only\"\r\n\r\n";
    RecordReader r(lines);
    Record rec;
    r.next(rec);
    ASSERT_EQ(rec.count(), 20);
    EXPECT_EQ(rec.i16(19), 19);
    r.next(rec);
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.str(0), QStringLiteral("only"));
    EXPECT_THROW(rec.i16(1), RecordError);
    r.next(rec);
    EXPECT_EQ(rec.count(), 1);  // an empty line is one empty item
    EXPECT_EQ(rec.i16(0), 0);
    EXPECT_THROW(r.next(rec), RecordError);
}

// The plain singles read straight from a line's bytes are the record's
// values, and a line they cannot read plainly is left to the record, which
// reads it (blanks, other forms) or says what is wrong.
TEST(RecordReader, PlainSinglesAreTheRecordsSinglesOrLeaveTheLineToIt)
{
    struct Case {
        const char* line;
        int count;
        bool plain;  // read straight from the bytes
    };
    const Case cases[] = {
        {"12.37,3.74", 2, true},
        {"-0.5,7", 2, true},
        {"5.,0.000125", 2, true},
        {"1,2,\"extra\",#TRUE#", 2, true},   // items after those read are not looked at
        {"123456789012345,1", 2, true},       // 15 digits
        {"1234567890123456,1", 2, false},     // 16: the general reading
        {"0.30000001192092896,1", 2, false},
        {"8388608.5,1", 2, false},            // halfway between two singles
        {" 12.5,3", 2, false},                // blanks
        {"12.5 ,3", 2, false},
        {"1e3,2", 2, false},
        {".5,2", 2, false},
        {"\"1.5\",2", 2, false},
        {"1.5", 2, false},                    // an item missing
        {"1.5,", 2, false},                   // an empty item reads as 0, by the record
        {",1.5", 2, false},
        {"", 1, false},
        {"1.5,abc", 2, false},
        {"1.5.5,2", 2, false},
        {"--1,2", 2, false},
        {"3.4028236e38,1", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QByteArray bytes = QByteArray(c.line) + "\r\n";
        RecordReader reader(bytes);
        const QByteArrayView line = reader.nextLine();
        EXPECT_EQ(line, QByteArrayView(c.line));
        EXPECT_EQ(reader.lineNumber(), 1);
        float values[4] = {};
        const bool plain = RecordReader::PlainSingles(line, values, c.count);
        EXPECT_EQ(plain, c.plain);
        Record rec;
        reader.split(line, rec);
        for (int k = 0; plain && k < c.count; ++k)
            EXPECT_EQ(std::bit_cast<uint32_t>(values[k]), std::bit_cast<uint32_t>(rec.single(k))) << k;
    }
    // the shortest forms of many singles, and their negatives
    std::mt19937 rng(5);
    std::uniform_int_distribution<uint32_t> range(std::bit_cast<uint32_t>(1e-6f), std::bit_cast<uint32_t>(3e7f));
    QByteArray lines;
    std::vector<float> written;
    for (int k = 0; k < 20000; ++k) {
        const float a = std::bit_cast<float>(range(rng)), b = -std::bit_cast<float>(range(rng));
        RecordWriter w;
        w.single(a).single(b).endLine();
        lines += w.data();
        written.push_back(a);
        written.push_back(b);
    }
    RecordReader reader(lines);
    for (std::size_t k = 0; k < written.size(); k += 2) {
        float values[2] = {};
        const QByteArrayView line = reader.nextLine();
        ASSERT_TRUE(RecordReader::PlainSingles(line, values, 2)) << line.toByteArray().constData();
        EXPECT_EQ(values[0], written[k]);
        EXPECT_EQ(values[1], written[k + 1]);
    }
    EXPECT_TRUE(reader.atEnd());
    EXPECT_THROW(reader.nextLine(), RecordError);
}

} // namespace
