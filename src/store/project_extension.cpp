#include "store/project_extension.h"
#include "store/section_tags.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace store::ext {

struct ItemAccess {
    static void setLine(Item& it, int line) { it.line_ = line; }
    static std::ptrdiff_t index(const Item& it, const QByteArray& key) { return it.find(key); }
    static bool contains(const Item& it, const QByteArray& key) { return it.find(key) >= 0; }
    // Whether the value at place i was asked for by the section's reader.
    static bool asked(const Item& it, std::size_t i) { return i < it.asked_.size() && it.asked_[i]; }
    static void insert(Item& it, std::size_t at, const QByteArray& key, const Item::Value& v)
    {
        it.values_.insert(it.values_.begin() + std::ptrdiff_t(at), {key, v});
        it.asked_.insert(it.asked_.begin() + std::ptrdiff_t(at), 1);
    }
};

struct BlockAccess {
    static std::map<QByteArray, std::any>& known(Block& b) { return b.known_; }
    static std::map<QByteArray, std::vector<Item>>& asRead(Block& b) { return b.asRead_; }
    static const std::map<QByteArray, std::vector<Item>>& asRead(const Block& b) { return b.asRead_; }
    static const std::map<QByteArray, std::any>& known(const Block& b) { return b.known_; }
    static std::vector<QByteArray>& unknown(Block& b) { return b.unknown_; }
    static QByteArray& refused(Block& b) { return b.refused_; }
};

namespace {

constexpr int BlockVersion = 1;
const QByteArray MarkerStart = "[EXTENSIONS ";
const QByteArray EndLine = "[END]";
const QByteArray LineEnd = "\r\n";

std::map<QByteArray, Section>& registry()
{
    static std::map<QByteArray, Section> sections;
    return sections;
}

// A damaged line: where and why.
struct Damaged {
    int line;
    QString reason;
};

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool validTag(QByteArrayView t)
{
    if (t.isEmpty() || !isUpper(t[0]) || t.back() == '.') return false;
    for (char c : t)
        if (!isUpper(c) && !isDigit(c) && c != '_' && c != '.') return false;
    return true;
}

bool validKey(QByteArrayView k)
{
    if (k.isEmpty() || !isLower(k[0])) return false;
    for (char c : k)
        if (!isLower(c) && !isDigit(c) && c != '_') return false;
    return true;
}

QString quoted(QByteArrayView bytes) { return QLatin1Char('"') + QString::fromUtf8(bytes) + QLatin1Char('"'); }

// A number in C notation: optional sign, digits with at most one point (at
// least one digit), optional exponent. Never "inf", "nan" or hexadecimal.
std::optional<double> readNumber(QByteArrayView s)
{
    qsizetype n = 0;
    if (n < s.size() && (s[n] == '-' || s[n] == '+')) ++n;
    int digits = 0;
    while (n < s.size() && isDigit(s[n])) ++n, ++digits;
    if (n < s.size() && s[n] == '.') {
        ++n;
        while (n < s.size() && isDigit(s[n])) ++n, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (n < s.size() && (s[n] == 'e' || s[n] == 'E')) {
        ++n;
        if (n < s.size() && (s[n] == '-' || s[n] == '+')) ++n;
        int exp = 0;
        while (n < s.size() && isDigit(s[n])) ++n, ++exp;
        if (exp == 0) return std::nullopt;
    }
    if (n != s.size()) return std::nullopt;
    const char* b = s.data() + (s[0] == '+' ? 1 : 0);
    double v = 0;
    const auto r = std::from_chars(b, s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

void writeNumber(QByteArray& out, double v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr - buf);
}

int hexDigit(char c)
{
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the text that starts after the opening quote at s[n]; n ends after
// the closing quote.
QString readText(QByteArrayView s, qsizetype& n, int line)
{
    QString out;
    QByteArray raw;  // UTF-8 bytes not yet decoded
    auto flush = [&] {
        if (raw.isEmpty()) return;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString d = utf8.decode(raw);
        if (utf8.hasError()) throw Damaged{line, QStringLiteral("a text that is not UTF-8")};
        out += d;
        raw.clear();
    };
    while (true) {
        if (n >= s.size()) throw Damaged{line, QStringLiteral("a text without its closing quote")};
        const char c = s[n++];
        if (c == '"') break;
        if (uchar(c) < 0x20 || c == 0x7f) throw Damaged{line, QStringLiteral("a control character in a text")};
        if (uchar(c) >= 0x80) {
            raw += c;
            continue;
        }
        flush();
        if (c != '\\') {
            out += QLatin1Char(c);
            continue;
        }
        const char e = n < s.size() ? s[n++] : '\0';
        switch (e) {
        case '"': out += QLatin1Char('"'); break;
        case '\\': out += QLatin1Char('\\'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'u': {
            int u = 0;
            for (int d = 0; d < 4; ++d) {
                const int h = n < s.size() ? hexDigit(s[n]) : -1;
                if (h < 0) throw Damaged{line, QStringLiteral("a bad escape \\u in a text")};
                u = u * 16 + h;
                ++n;
            }
            out += QChar(char16_t(u));
            break;
        }
        default:
            throw Damaged{line, QStringLiteral("a bad escape \\") + (e >= 0x20 && e < 0x7f ? QString(QLatin1Char(e)) : QString()) +
                                    QStringLiteral(" in a text")};
        }
    }
    flush();
    // Surrogates only in pairs.
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar ch = out[i];
        if (ch.isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate()) {
            ++i;
        } else if (ch.isSurrogate()) {
            throw Damaged{line, QStringLiteral("a bad escape \\u (half of a surrogate pair) in a text")};
        }
    }
    return out;
}

// One item line.
Item readItem(QByteArrayView s, int line)
{
    qsizetype n = 0;
    while (n < s.size() && !isBlank(s[n])) ++n;
    const QByteArrayView tag = s.first(n);
    if (!validTag(tag)) throw Damaged{line, QStringLiteral("a bad tag ") + quoted(tag)};
    Item item{tag.toByteArray()};
    ItemAccess::setLine(item, line);
    while (true) {
        while (n < s.size() && isBlank(s[n])) ++n;
        if (n >= s.size()) break;
        const qsizetype keyStart = n;
        while (n < s.size() && s[n] != '=' && !isBlank(s[n])) ++n;
        const QByteArrayView key = s.sliced(keyStart, n - keyStart);
        if (!validKey(key) || n >= s.size() || s[n] != '=')
            throw Damaged{line, QStringLiteral("a bad key ") + quoted(key)};
        ++n;
        if (ItemAccess::contains(item, key.toByteArray())) throw Damaged{line, QStringLiteral("the key ") + quoted(key) + QStringLiteral(" twice")};
        if (n < s.size() && s[n] == '"') {
            ++n;
            item.set(key.toByteArray(), readText(s, n, line));
            if (n < s.size() && !isBlank(s[n])) throw Damaged{line, QStringLiteral("no blank after a text")};
            continue;
        }
        const qsizetype valueStart = n;
        while (n < s.size() && !isBlank(s[n])) ++n;
        const QByteArrayView value = s.sliced(valueStart, n - valueStart);
        std::vector<double> numbers;
        const QList<QByteArray> parts = value.toByteArray().split(',');
        for (const QByteArray& part : parts) {
            const std::optional<double> v = readNumber(part);
            if (!v) throw Damaged{line, QStringLiteral("a bad number ") + quoted(value) + QStringLiteral(" for ") + quoted(key)};
            numbers.push_back(*v);
        }
        item.set(key.toByteArray(), numbers);
    }
    return item;
}

// The registered section that owns tag: its tag, or the part before a ".".
const Section* owner(QByteArray tag)
{
    while (true) {
        if (const Section* s = FindSection(tag)) return s;
        const qsizetype dot = tag.lastIndexOf('.');
        if (dot < 0) return nullptr;
        tag.truncate(dot);
    }
}

bool owns(const QByteArray& section, const QByteArray& tag)
{
    return tag == section || (tag.startsWith(section) && tag.size() > section.size() && tag[section.size()] == '.');
}

QByteArray itemLine(const Item& item)
{
    QByteArray out = item.tag();
    for (const auto& [key, v] : item.values()) {
        out += ' ';
        out += key;
        out += '=';
        if (v.isText) {
            out += QuoteText(v.text);
            continue;
        }
        for (std::size_t i = 0; i < v.numbers.size(); ++i) {
            if (i) out += ',';
            writeNumber(out, v.numbers[i]);
        }
    }
    return out;
}

// The lines of rest, each without its line end.
std::vector<QByteArrayView> splitLines(const QByteArray& rest)
{
    std::vector<QByteArrayView> lines;
    qsizetype from = 0;
    while (from < rest.size()) {
        qsizetype end = rest.indexOf('\n', from);
        const qsizetype next = end < 0 ? rest.size() : end + 1;
        if (end < 0) end = rest.size();
        if (end > from && rest[end - 1] == '\r') --end;
        lines.push_back(QByteArrayView(rest).sliced(from, end - from));
        from = next;
    }
    return lines;
}

bool hasUnasked(const Item& item)
{
    for (std::size_t i = 0; i < item.values().size(); ++i)
        if (!ItemAccess::asked(item, i)) return true;
    return false;
}

// Whether `written` holds exactly the values its reader asked for of `read`.
bool sameAsked(const Item& read, const Item& written)
{
    if (read.tag() != written.tag()) return false;
    std::size_t asked = 0;
    for (std::size_t i = 0; i < read.values().size(); ++i) {
        if (!ItemAccess::asked(read, i)) continue;
        ++asked;
        const auto& [key, v] = read.values()[i];
        const std::ptrdiff_t at = ItemAccess::index(written, key);
        if (at < 0 || !(written.values()[std::size_t(at)].second == v)) return false;
    }
    return asked == written.values().size();
}

// Whether the first value of `written` is in `read` too, the same.
bool sameFirst(const Item& read, const Item& written)
{
    if (read.tag() != written.tag() || written.values().empty()) return false;
    const auto& [key, v] = written.values().front();
    for (const auto& kv : read.values())
        if (kv.first == key) return kv.second == v;
    return false;
}

// For each written line, the line as read it stands for (-1: none); see the
// header for the order of the rules.
std::vector<std::ptrdiff_t> matchLines(const std::vector<Item>& read, const std::vector<Item>& written)
{
    std::vector<std::ptrdiff_t> match(written.size(), -1);
    std::vector<char> used(read.size(), 0);
    auto pair = [&](std::size_t w, std::size_t r) {
        match[w] = std::ptrdiff_t(r);
        used[r] = 1;
    };
    for (std::size_t w = 0; w < written.size(); ++w)
        for (std::size_t r = 0; r < read.size(); ++r)
            if (!used[r] && sameAsked(read[r], written[w])) {
                pair(w, r);
                break;
            }
    std::map<QByteArray, std::pair<std::vector<std::size_t>, std::vector<std::size_t>>> leftByTag;
    for (std::size_t w = 0; w < written.size(); ++w)
        if (match[w] < 0) leftByTag[written[w].tag()].first.push_back(w);
    for (std::size_t r = 0; r < read.size(); ++r)
        if (!used[r]) leftByTag[read[r].tag()].second.push_back(r);
    for (const auto& [tag, left] : leftByTag)
        if (left.first.size() == left.second.size())
            for (std::size_t k = 0; k < left.first.size(); ++k) pair(left.first[k], left.second[k]);
    for (std::size_t w = 0; w < written.size(); ++w) {
        if (match[w] >= 0) continue;
        for (std::size_t r = 0; r < read.size(); ++r)
            if (!used[r] && sameFirst(read[r], written[w])) {
                pair(w, r);
                break;
            }
    }
    return match;
}

// Puts the values of `read` its reader never asked for on `written`, each
// after the key it followed (first when none of those is written).
void addUnasked(const Item& read, Item& written)
{
    for (std::size_t i = 0; i < read.values().size(); ++i) {
        if (ItemAccess::asked(read, i)) continue;
        const auto& [key, v] = read.values()[i];
        if (ItemAccess::contains(written, key)) continue;
        std::size_t at = 0;
        for (std::size_t before = i; before-- > 0;) {
            const std::ptrdiff_t found = ItemAccess::index(written, read.values()[before].first);
            if (found >= 0) {
                at = std::size_t(found) + 1;
                break;
            }
        }
        ItemAccess::insert(written, at, key, v);
    }
}

// Reads the block into `block`; the index of the line after its [END].
std::size_t readInto(const std::vector<QByteArrayView>& lines, int firstLine, Block& block)
{
    const QByteArrayView marker = lines.front();
    bool okVersion = false;
    const int version = marker.endsWith("]")
                            ? marker.sliced(MarkerStart.size(), marker.size() - MarkerStart.size() - 1)
                                  .toByteArray()
                                  .toInt(&okVersion)
                            : 0;
    if (!okVersion) throw Damaged{firstLine, QStringLiteral("a bad marker line")};
    if (version != BlockVersion)
        throw Damaged{firstLine, QStringLiteral("a block of version %1, written by a newer program").arg(version)};

    std::map<QByteArray, std::vector<Item>> bySection;
    bool ended = false;
    std::size_t after = lines.size();
    for (std::size_t n = 1; n < lines.size() && !ended; ++n) {
        const int line = firstLine + int(n);
        const QByteArrayView text = lines[n];
        if (text.trimmed().isEmpty()) continue;
        if (text == EndLine) {
            ended = true;
            after = n + 1;
            break;
        }
        Item item = readItem(text, line);
        if (const Section* s = owner(item.tag())) {
            bySection[s->tag].push_back(std::move(item));
        } else {
            BlockAccess::unknown(block).push_back(text.toByteArray());
        }
    }
    if (!ended) throw Damaged{firstLine, QStringLiteral("a block without its [END] line")};

    for (auto& [tag, items] : bySection) {
        try {
            BlockAccess::known(block)[tag] = FindSection(tag)->read(items);
        } catch (const ItemError& e) {
            throw Damaged{e.line() ? e.line() : items.front().line(), e.reason()};
        }
        if (std::any_of(items.begin(), items.end(), hasUnasked)) BlockAccess::asRead(block)[tag] = std::move(items);
    }
    return after;
}

} // namespace

std::ptrdiff_t Item::find(const QByteArray& key) const
{
    for (std::size_t i = 0; i < values_.size(); ++i)
        if (values_[i].first == key) return std::ptrdiff_t(i);
    return -1;
}

Item& Item::put(const QByteArray& key, Value v)
{
    const std::ptrdiff_t i = find(key);
    if (i >= 0) {
        values_[std::size_t(i)].second = std::move(v);
        return *this;
    }
    values_.emplace_back(key, std::move(v));
    asked_.push_back(0);
    return *this;
}

Item& Item::set(const QByteArray& key, const QString& text) { return put(key, Value{true, text, {}}); }

Item& Item::set(const QByteArray& key, double number) { return set(key, std::vector<double>{number}); }

Item& Item::set(const QByteArray& key, const std::vector<double>& numbers)
{
    if (numbers.empty()) throw ItemError(QStringLiteral("no number for ") + quoted(key), line_);
    for (double v : numbers)
        if (!std::isfinite(v)) throw ItemError(QStringLiteral("a number that is not finite for ") + quoted(key), line_);
    return put(key, Value{false, {}, numbers});
}

bool Item::has(const QByteArray& key) const
{
    const std::ptrdiff_t i = find(key);
    if (i < 0) return false;
    asked_[std::size_t(i)] = 1;
    return true;
}

const Item::Value& Item::value(const QByteArray& key) const
{
    const std::ptrdiff_t i = find(key);
    if (i >= 0) {
        asked_[std::size_t(i)] = 1;
        return values_[std::size_t(i)].second;
    }
    throw ItemError(QString::fromLatin1(tag_) + QStringLiteral(" without ") + quoted(key), line_);
}

QString Item::text(const QByteArray& key) const
{
    const Value& v = value(key);
    if (!v.isText) throw ItemError(quoted(key) + QStringLiteral(" is not a text"), line_);
    return v.text;
}

std::vector<double> Item::numbers(const QByteArray& key, std::size_t count) const
{
    const Value& v = value(key);
    if (v.isText) throw ItemError(quoted(key) + QStringLiteral(" is not a number"), line_);
    if (count && v.numbers.size() != count)
        throw ItemError(quoted(key) + QStringLiteral(" has %1 numbers, not %2").arg(v.numbers.size()).arg(count), line_);
    return v.numbers;
}

double Item::number(const QByteArray& key) const { return numbers(key, 1).front(); }

int Item::integer(const QByteArray& key, int lo, int hi) const
{
    const double v = number(key);
    if (v != std::floor(v) || v < lo || v > hi)
        throw ItemError(quoted(key) + QStringLiteral(" is not a whole number from %1 to %2").arg(lo).arg(hi), line_);
    return int(v);
}

void RegisterSection(Section s)
{
    const QByteArray tag = s.tag;
    if (!validTag(tag)) throw std::logic_error("bad section tag");
    registry()[tag] = std::move(s);
}

void UnregisterSection(const QByteArray& tag) { registry().erase(tag); }

std::vector<QByteArray> RegisteredSectionTags()
{
    std::vector<QByteArray> out;
    for (const auto& [tag, s] : registry()) out.push_back(tag);
    return out;
}

const Section* FindSection(const QByteArray& tag)
{
    const auto it = registry().find(tag);
    return it == registry().end() ? nullptr : &it->second;
}

void Block::putAny(const QByteArray& tag, std::any data)
{
    if (!FindSection(tag)) throw std::logic_error("extension section not registered: " + tag.toStdString());
    known_[tag] = std::move(data);
}

bool Block::operator==(const Block& o) const
{
    if (unknown_ != o.unknown_ || refused_ != o.refused_ || asRead_ != o.asRead_ || known_.size() != o.known_.size())
        return false;
    for (const auto& [tag, data] : known_) {
        const auto it = o.known_.find(tag);
        const Section* s = FindSection(tag);
        if (it == o.known_.end() || !s || !s->equal(data, it->second)) return false;
    }
    return true;
}

std::optional<BlockFailure> ReadBlock(const QByteArray& rest, int firstLine, Block& block)
{
    block = Block();
    if (!rest.startsWith(MarkerStart)) return std::nullopt;
    const std::vector<QByteArrayView> lines = splitLines(rest);
    std::size_t after = 0;
    try {
        after = readInto(lines, firstLine, block);
    } catch (const Damaged& d) {
        block = Block();
        BlockAccess::refused(block) = rest;
        return BlockFailure{d.line, d.reason};
    }
    // A block this program could not read, carried after the block of an
    // earlier save (BlockText): kept as it is, and said again.
    if (after >= lines.size() || !lines[after].startsWith(MarkerStart)) return std::nullopt;
    const QByteArray kept = rest.mid(lines[after].data() - rest.constData());
    BlockAccess::refused(block) = kept;
    Block scratch;
    try {
        (void)readInto(splitLines(kept), firstLine + int(after), scratch);
    } catch (const Damaged& d) {
        return BlockFailure{d.line, d.reason};
    }
    return BlockFailure{firstLine + int(after), QStringLiteral("a second block after the first")};
}

QByteArray BlockText(const Block& block)
{
    const auto& known = BlockAccess::known(block);
    const auto& unknown = block.unknownLines();
    if (known.empty() && unknown.empty()) return block.refusedText();
    QByteArray items;
    for (const auto& [tag, data] : known) {
        const Section* s = FindSection(tag);
        if (!s) throw std::logic_error("extension section not registered: " + tag.toStdString());
        std::vector<Item> written = s->write(data);
        const auto read = BlockAccess::asRead(block).find(tag);
        if (read != BlockAccess::asRead(block).end()) {
            const std::vector<std::ptrdiff_t> match = matchLines(read->second, written);
            for (std::size_t w = 0; w < written.size(); ++w)
                if (match[w] >= 0) addUnasked(read->second[std::size_t(match[w])], written[w]);
        }
        for (const Item& item : written) {
            if (!owns(tag, item.tag())) throw std::logic_error("item outside its section: " + item.tag().toStdString());
            items += itemLine(item) + LineEnd;
        }
    }
    for (const QByteArray& line : unknown) items += line + LineEnd;
    if (items.isEmpty()) return block.refusedText();
    // A refused block goes after the new one as it was read: what this
    // program cannot read is never dropped by a save.
    return MarkerStart + QByteArray::number(BlockVersion) + ']' + LineEnd + items + EndLine + LineEnd +
           block.refusedText();
}

QByteArray QuoteText(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        switch (u) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        if (u >= 0x20 && u < 0x7f) {
            out += char(u);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", unsigned(u));
            out += buf;
        }
    }
    out += '"';
    return out;
}

namespace {
QString& projectFileInUse()
{
    static QString path;
    return path;
}
}  // namespace

QString ProjectFileInUse() { return projectFileInUse(); }

ProjectFileScope::ProjectFileScope(const QString& path) : previous_(projectFileInUse()) { projectFileInUse() = path; }

ProjectFileScope::~ProjectFileScope() { projectFileInUse() = previous_; }

} // namespace store::ext
