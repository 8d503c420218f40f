/*
 * Reads an ISO 10303-21 exchange file in two stages. Parse checks the opening line, scans the
 * header for FILE_SCHEMA's first name and the DATA; keyword, and then walks the instances written
 * as #id = TYPE(args);. For each instance it records only the id and offsets into the bytes it
 * keeps, finding the end of each argument list by counting parentheses outside strings. Instances
 * that did not come in order are sorted by id, and a repeated id fails. Later, Arguments parses
 * one instance's list into a Value tree with ArgParser, DecodeString turns string escapes into
 * text, and LineOf maps a byte offset to a line number for messages.
 */
#include "planfile/step_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace floorplan::step {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// Only ASCII letters, digits and underscore count; any other byte ends a name.
bool isNameChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Past white space and comments from p; end when a comment does not end.
const char* skipBlank(const char* p, const char* end, bool* unterminated = nullptr)
{
    for (;;) {
        while (p < end && isSpace(*p)) ++p;
        if (end - p >= 2 && p[0] == '/' && p[1] == '*') {
            const char* close = nullptr;
            for (const char* q = p + 2; end - q >= 2; ++q)
                if (q[0] == '*' && q[1] == '/') {
                    close = q;
                    break;
                }
            // A comment that is never closed swallows the rest: end is returned, and the flag is
            // set when one is given.
            if (!close) {
                if (unterminated) *unterminated = true;
                return end;
            }
            p = close + 2;
            continue;
        }
        return p;
    }
}

// The end of a string starting at the quote p (the closing quote), end when none.
const char* stringEnd(const char* p, const char* end)
{
    // A doubled quote stands for one quote inside the string and does not close it: in 'it''s' the
    // scan stops at the last quote.
    for (++p; p < end; ++p) {
        if (*p != '\'') continue;
        if (p + 1 < end && p[1] == '\'') {
            ++p;
            continue;
        }
        return p;
    }
    return end;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Recursive descent over [p_, end_). Each call moves p_ past what it read, and a false return
// leaves the reason in why.
class ArgParser {
public:
    ArgParser(const char* p, const char* end) : p_(p), end_(end) {}

    bool list(Values* out, int depth)
    {
        // p_ is just past '('.
        p_ = skipBlank(p_, end_);
        // An empty list () gives no values.
        if (p_ < end_ && *p_ == ')') {
            ++p_;
            return true;
        }
        for (;;) {
            Value v;
            if (!value(&v, depth)) return false;
            out->push_back(std::move(v));
            p_ = skipBlank(p_, end_);
            if (p_ >= end_) return fail("a list does not end");
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ == ')') {
                ++p_;
                return true;
            }
            return fail("an unexpected character in a list");
        }
    }

    bool value(Value* v, int depth)
    {
        // Each nested list or typed value raises depth by one, so this bound also limits the
        // recursion.
        if (depth > File::MaxDepth) return fail("lists nest too deep");
        p_ = skipBlank(p_, end_);
        if (p_ >= end_) return fail("a value is missing");
        const char c = *p_;
        // $ is an unset value and * a derived one; neither carries anything more.
        if (c == '$') {
            ++p_;
            v->kind = Value::Kind::Null;
            return true;
        }
        if (c == '*') {
            ++p_;
            v->kind = Value::Kind::Derived;
            return true;
        }
        if (c == '#') {
            const char* q = ++p_;
            std::int64_t id = 0;
            while (p_ < end_ && isDigit(*p_)) {
                // The check keeps id * 10 + 9 within INT64_MAX before the next digit is added.
                if (id > (INT64_MAX - 9) / 10) return fail("a reference is too large");
                id = id * 10 + (*p_ - '0');
                ++p_;
            }
            if (p_ == q) return fail("a reference without a number");
            v->kind = Value::Kind::Ref;
            v->ref = id;
            return true;
        }
        if (c == '\'') {
            // stringEnd skips doubled quotes; the body between the quotes goes to DecodeString.
            const char* close = stringEnd(p_, end_);
            if (close >= end_) return fail("a string does not end");
            v->kind = Value::Kind::Text;
            v->text = DecodeString(p_ + 1, close);
            p_ = close + 1;
            return true;
        }
        if (c == '"') {
            // Binary data is kept as the characters between the double quotes, not decoded.
            const char* q = p_ + 1;
            while (q < end_ && *q != '"') ++q;
            if (q >= end_) return fail("binary data does not end");
            v->kind = Value::Kind::Binary;
            v->text = QString::fromLatin1(p_ + 1, int(q - p_ - 1));
            p_ = q + 1;
            return true;
        }
        if (c == '.') {
            const char* q = p_ + 1;
            while (q < end_ && isNameChar(*q)) ++q;
            if (q >= end_ || *q != '.') return fail("an enumeration does not end");
            v->kind = Value::Kind::Enum;
            // An enumeration such as .t. is kept as its name in upper case, T.
            v->text = QString::fromLatin1(p_ + 1, int(q - p_ - 1)).toUpper();
            p_ = q + 1;
            return true;
        }
        if (c == '(') {
            ++p_;
            v->kind = Value::Kind::List;
            return list(&v->items, depth + 1);
        }
        // The scan takes a sign, digits, points and an exponent whose own sign must follow E or e,
        // as in -1.5E-3; strtod then judges the whole.
        if (c == '+' || c == '-' || isDigit(c)) {
            const char* q = p_;
            if (*q == '+' || *q == '-') ++q;
            while (q < end_ && (isDigit(*q) || *q == '.' || *q == 'E' || *q == 'e' ||
                                ((*q == '+' || *q == '-') && (q[-1] == 'E' || q[-1] == 'e'))))
                ++q;
            // strtod needs an end of its own: copy the few characters.
            const std::size_t n = std::size_t(q - p_);
            // More than 64 characters is refused, so the copy always fits in buf along with its
            // terminator.
            if (n == 0 || n > 64) return fail("a number cannot be read");
            char buf[72];
            std::memcpy(buf, p_, n);
            buf[n] = 0;
            char* stop = nullptr;
            const double d = std::strtod(buf, &stop);
            // Every scanned character must be used and the value must be finite: 1.2.3 stops early
            // and 1E999 overflows to infinity, so both fail.
            if (stop != buf + n || !std::isfinite(d)) return fail("a number cannot be read");
            v->kind = Value::Kind::Number;
            v->number = d;
            p_ = q;
            return true;
        }
        // A name followed by parentheses, such as LENGTH(2.5), is a typed value: the name is
        // stored in upper case and its arguments as items.
        if (isNameChar(c)) {
            const char* q = p_;
            while (q < end_ && isNameChar(*q)) ++q;
            const char* open = skipBlank(q, end_);
            if (open >= end_ || *open != '(') return fail("a typed value without its parentheses");
            v->kind = Value::Kind::Typed;
            v->text = QString::fromLatin1(p_, int(q - p_)).toUpper();
            p_ = open + 1;
            return list(&v->items, depth + 1);
        }
        return fail("an unexpected character");
    }

    const char* at() const { return p_; }
    QString why;

private:
    // Sets why and returns false, so callers can return its result directly.
    bool fail(const char* what)
    {
        why = QString::fromLatin1(what);
        return false;
    }
    const char* p_;
    const char* end_;
};

} // namespace

// Accepts a bare number, or a typed value wrapping exactly one number: LENGTH(2.5) gives 2.5.
// Anything else leaves *v untouched and answers false.
bool Value::asNumber(double* v) const
{
    if (kind == Kind::Number) {
        *v = number;
        return true;
    }
    if (kind == Kind::Typed && items.size() == 1 && items[0].kind == Kind::Number) {
        *v = items[0].number;
        return true;
    }
    return false;
}

// Turns the body of a quoted string, without its quotes, into text by undoing the exchange
// format's escapes; anything that is not a recognised escape is copied as text.
QString DecodeString(const char* begin, const char* end)
{
    QString out;
    out.reserve(int(end - begin));
    const char* p = begin;
    while (p < end) {
        const char c = *p;
        // Two quotes stand for one quote.
        if (c == '\'' && p + 1 < end && p[1] == '\'') {
            out += QLatin1Char('\'');
            p += 2;
            continue;
        }
        if (c == '\\' && p + 1 < end) {
            // \\ a backslash
            if (p[1] == '\\') {
                out += QLatin1Char('\\');
                p += 2;
                continue;
            }
            // \X\hh one byte of ISO 8859-1
            if (end - p >= 5 && p[1] == 'X' && p[2] == '\\' && hexDigit(p[3]) >= 0 && hexDigit(p[4]) >= 0) {
                // \X\41 gives the character 0x41, A.
                out += QChar(hexDigit(p[3]) * 16 + hexDigit(p[4]));
                p += 5;
                continue;
            }
            // \X2\hhhh...\X0\ UTF-16, \X4\hhhhhhhh...\X0\ UTF-32
            if (end - p >= 4 && p[1] == 'X' && (p[2] == '2' || p[2] == '4') && p[3] == '\\') {
                const int width = p[2] == '2' ? 4 : 8;
                const char* q = p + 4;
                QString decoded;
                bool good = true;
                // Groups of width hex digits are read until \X0 begins; a group holding a non-hex
                // character stops the run.
                while (end - q >= width && !(q[0] == '\\' && q[1] == 'X' && q[2] == '0')) {
                    char32_t code = 0;
                    for (int i = 0; i < width; ++i) {
                        const int h = hexDigit(q[i]);
                        if (h < 0) {
                            good = false;
                            break;
                        }
                        code = code * 16 + char32_t(h);
                    }
                    if (!good) break;
                    // UTF-16 units are appended one at a time, so a surrogate pair written as two
                    // units joins up; a UTF-32 code above 0x10FFFF is dropped.
                    if (width == 4) decoded += QChar(char16_t(code));
                    else if (code <= 0x10FFFF) decoded += QString::fromUcs4(&code, 1);
                    q += width;
                }
                if (good && end - q >= 4 && q[0] == '\\' && q[1] == 'X' && q[2] == '0' && q[3] == '\\') {
                    out += decoded;
                    p = q + 4;
                    continue;
                }
            }
            // \S\c: c of the upper half of ISO 8859-1
            if (end - p >= 4 && p[1] == 'S' && p[2] == '\\') {
                // The low seven bits of c are moved into the upper half: \S\D gives 0xC4.
                out += QChar(0x80 + (static_cast<unsigned char>(p[3]) & 0x7f));
                p += 4;
                continue;
            }
            // \PA\ and the like: the code page of \S\ (read as ISO 8859-1)
            if (end - p >= 4 && p[1] == 'P' && p[3] == '\\') {
                // The code-page directive itself adds no character.
                p += 4;
                continue;
            }
        }
        // Files say they are ASCII; a program that wrote UTF-8 anyway is read as such.
        const char* q = p;
        while (q < end && *q != '\\' && *q != '\'') ++q;
        // A backslash or quote that began no escape is taken on its own, so the loop always moves
        // on.
        if (q == p) ++q;
        out += QString::fromUtf8(p, int(q - p));
        p = q;
    }
    return out;
}

namespace {

// Where the DATA section's instances begin, from q just after the header's
// opening (null when there is no DATA section); *schema gets FILE_SCHEMA's
// first name.
const char* dataSection(const char* q, const char* base, const char* end, QString* schema)
{
    static const char dataTag[] = "DATA;";
    static const char schemaTag[] = "FILE_SCHEMA";
    // Comments and quoted strings are stepped over, so a DATA; inside a string is not taken; the
    // keyword also must not follow a name character.
    while (q < end) {
        q = skipBlank(q, end);
        if (q >= end) break;
        if (*q == '\'') {
            q = stringEnd(q, end) + 1;
            continue;
        }
        if (end - q >= qsizetype(sizeof dataTag - 1) && std::memcmp(q, dataTag, sizeof dataTag - 1) == 0 &&
            (q == base || !isNameChar(q[-1])))
            return q + sizeof dataTag - 1;
        if (schema->isEmpty() && end - q >= qsizetype(sizeof schemaTag - 1) &&
            std::memcmp(q, schemaTag, sizeof schemaTag - 1) == 0) {
            const char* s = q;
            while (s < end && *s != '\'' && *s != ';') ++s;
            // The schema is the first quoted string before the next semicolon; without one it
            // stays empty.
            if (s < end && *s == '\'') {
                const char* close = stringEnd(s, end);
                if (close < end) *schema = DecodeString(s + 1, close).trimmed().toUpper();
            }
        }
        // Anything else is passed one character at a time.
        ++q;
    }
    return nullptr;
}

// How the argument list opening at p ended.
enum class ArgumentsEnd { Closed, StringOpen, Semicolon, FileEnds };

// p moved past the parenthesis that closes the one at p, over strings
// (*close: that parenthesis), or to where the list went wrong.
ArgumentsEnd closeArguments(const char*& p, const char* end, const char** close)
{
    // Depth counts parentheses from the one at p. Strings are skipped whole, so parentheses and
    // semicolons inside them do not count, while a semicolon outside one marks the list as broken.
    int depth = 0;
    for (; p < end; ++p) {
        const char c = *p;
        if (c == '\'') {
            p = stringEnd(p, end);
            if (p >= end) return ArgumentsEnd::StringOpen;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth == 0) {
                *close = p;
                ++p;
                return ArgumentsEnd::Closed;
            }
        } else if (c == ';') {
            return ArgumentsEnd::Semicolon;
        }
    }
    return ArgumentsEnd::FileEnds;
}

}  // namespace

// The entities hold only offsets into f.bytes_, so those bytes must stay with the File for
// Arguments, Is and TypeName to read them.
platform::Outcome<File> File::Parse(QByteArray bytes)
{
    File f;
    f.bytes_ = std::move(bytes);
    const char* const base = f.bytes_.constData();
    const char* const end = base + f.bytes_.size();
    // Each failure is prefixed with the line number of the offset it names, found through LineOf.
    auto failAt = [&](const char* at, const QString& what) {
        return platform::Outcome<File>::Failed(
            QStringLiteral("line %1: %2").arg(f.LineOf(std::uint64_t(at - base))).arg(what));
    };

    const char* p = skipBlank(base, end);
    static const char magic[] = "ISO-10303-21;";
    // Only blanks and comments may come before the opening line.
    if (end - p < qsizetype(sizeof magic - 1) || std::memcmp(p, magic, sizeof magic - 1) != 0)
        return platform::Outcome<File>::Failed(
            QStringLiteral("not a building model: it does not begin with \"ISO-10303-21;\""));

    // The header: FILE_SCHEMA's first name.
    const char* const data = dataSection(p + sizeof magic - 1, base, end, &f.schema_);
    if (!data) return platform::Outcome<File>::Failed(QStringLiteral("the file has no DATA section"));

    // The DATA section: #id = TYPE(args); until ENDSEC;
    bool unterminated = false;
    p = data;
    // Stays true while ids strictly rise, so the sort and the duplicate check run only when
    // needed: ids that strictly rise cannot repeat.
    bool sorted = true;
    for (;;) {
        p = skipBlank(p, end, &unterminated);
        if (unterminated) return failAt(end, QStringLiteral("a comment does not end"));
        if (p >= end)
            return failAt(end, QStringLiteral("the file ends early, before its DATA section does (ENDSEC;): it was "
                                              "cut short (copied or saved only in part); save or copy it again"));
        if (*p != '#') {
            // Anything that is not an instance must be ENDSEC;, which ends the section.
            if (end - p >= 7 && std::memcmp(p, "ENDSEC;", 7) == 0) break;
            return failAt(p, QStringLiteral("an entity instance was expected (#n = ...)"));
        }
        const char* line = p;
        ++p;
        std::int64_t id = 0;
        const char* digits = p;
        while (p < end && isDigit(*p)) {
            if (id > (INT64_MAX - 9) / 10) return failAt(line, QStringLiteral("an instance number is too large"));
            id = id * 10 + (*p - '0');
            ++p;
        }
        // A file cut short ends within an instance: said so, not taken for
        // an instance written wrong.
        auto endsEarly = [&] {
            return failAt(end, QStringLiteral("the file ends early, within #%1: it was cut short (copied or saved "
                                              "only in part); save or copy it again")
                                   .arg(id));
        };
        // endsEarly is used wherever the bytes run out inside an instance, so a truncated file is
        // reported as such, at its end.
        if (p >= end) return endsEarly();
        if (p == digits) return failAt(line, QStringLiteral("an instance without its number"));
        p = skipBlank(p, end);
        if (p >= end) return endsEarly();
        if (*p != '=') return failAt(line, QStringLiteral("#%1 has no \"=\"").arg(id));
        p = skipBlank(p + 1, end);
        Entity e;
        e.id = id;
        const char* type = p;
        while (p < end && isNameChar(*p)) ++p;
        // The type's offset is held in 32 bits, capped.
        e.typeAt = std::uint32_t(std::min<std::ptrdiff_t>(type - base, UINT32_MAX));
        e.typeLength = std::uint32_t(p - type);
        p = skipBlank(p, end);
        if (p >= end) return endsEarly();
        if (*p != '(') return failAt(line, QStringLiteral("#%1 has no arguments").arg(id));
        const char* open = p;
        // The matching parenthesis, over strings and comments.
        const char* close = nullptr;
        switch (closeArguments(p, end, &close)) {
        case ArgumentsEnd::StringOpen:
            return failAt(line, QStringLiteral("a string of #%1 does not end: the file ends within it (cut "
                                               "short, or a quote left out)")
                                    .arg(id));
        case ArgumentsEnd::Semicolon: return failAt(line, QStringLiteral("#%1 ends before its parentheses close").arg(id));
        case ArgumentsEnd::FileEnds: return endsEarly();
        case ArgumentsEnd::Closed: break;
        }
        p = skipBlank(p, end);
        if (p >= end) return endsEarly();
        if (*p != ';') return failAt(line, QStringLiteral("#%1 is not closed by \";\"").arg(id));
        ++p;
        // With no name before the parenthesis, typeLength stays 0 and typeAt points at the
        // parenthesis; Arguments refuses such an instance.
        if (e.typeLength == 0) {
            // A complex instance (A()B()): kept, read as no known type.
            e.typeAt = std::uint32_t(std::min<std::ptrdiff_t>(open - base, UINT32_MAX));
        }
        // argsAt is just after the opening parenthesis, and argsEnd is the closing parenthesis
        // itself.
        e.argsAt = std::uint64_t(open + 1 - base);
        e.argsEnd = std::uint64_t(close - base);
        if (!f.entities_.empty() && f.entities_.back().id >= id) sorted = false;
        f.entities_.push_back(e);
    }
    if (!sorted) {
        // stable_sort keeps file order among equal ids, so equal ids become neighbours and the
        // instance reported twice is the later one in the file.
        std::stable_sort(f.entities_.begin(), f.entities_.end(),
                         [](const Entity& a, const Entity& b) { return a.id < b.id; });
        for (std::size_t i = 1; i < f.entities_.size(); ++i)
            if (f.entities_[i].id == f.entities_[i - 1].id)
                return failAt(base + f.entities_[i].typeAt, QStringLiteral("#%1 is given twice").arg(f.entities_[i].id));
    }
    return f;
}

const Entity* File::Find(std::int64_t id) const
{
    // A binary search by id, which relies on Parse having sorted entities_; it returns null when
    // the id is absent.
    const auto it = std::lower_bound(entities_.begin(), entities_.end(), id,
                                     [](const Entity& e, std::int64_t v) { return e.id < v; });
    if (it == entities_.end() || it->id != id) return nullptr;
    return &*it;
}

// upperName must be in upper case: after a length check, the type's letters are raised before
// comparing, so wall matches WALL.
bool File::Is(const Entity& e, const char* upperName) const
{
    const std::size_t n = std::strlen(upperName);
    if (e.typeLength != n) return false;
    const char* t = bytes_.constData() + e.typeAt;
    for (std::size_t i = 0; i < n; ++i) {
        char c = t[i];
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (c != upperName[i]) return false;
    }
    return true;
}

QString File::TypeName(const Entity& e) const
{
    // A complex instance has length 0 and so gives an empty name.
    return QString::fromLatin1(bytes_.constData() + e.typeAt, int(e.typeLength)).toUpper();
}

bool File::Arguments(const Entity& e, Values* out, QString* why) const
{
    out->clear();
    if (e.typeLength == 0) {
        *why = QStringLiteral("line %1: #%2 is a complex instance, not read").arg(LineOf(e)).arg(e.id);
        return false;
    }
    // The range ends one past the closing parenthesis so that list() consumes it; depth starts at
    // 1 for this outer list.
    ArgParser parser(bytes_.constData() + e.argsAt, bytes_.constData() + e.argsEnd + 1);
    if (!parser.list(out, 1)) {
        *why = QStringLiteral("line %1: #%2: %3").arg(LineOf(e)).arg(e.id).arg(parser.why);
        return false;
    }
    return true;
}

int File::LineOf(std::uint64_t offset) const
{
    // The newline offsets are gathered once, on the first call, and reused after that.
    if (!linesFound_) {
        const char* b = bytes_.constData();
        for (const char* p = b; (p = static_cast<const char*>(std::memchr(p, '\n', std::size_t(bytes_.size() - (p - b)))));
             ++p)
            lineEnds_.push_back(std::uint64_t(p - b));
        linesFound_ = true;
    }
    // The newlines before the offset, and one.
    return 1 + int(std::lower_bound(lineEnds_.begin(), lineEnds_.end(), offset) - lineEnds_.begin());
}

} // namespace floorplan::step
