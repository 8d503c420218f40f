#include "export/xlsx_file_reader.h"

#include <QFile>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace exporting {

namespace {

constexpr int MaxSheetRows = 1048576;
constexpr int MaxSheetColumns = 16384;

struct ReadError {
    QString why;
};

// The open container; entries read whole, each within the size limit.
class ZipFile {
public:
    explicit ZipFile(const QString& path)
    {
        int err = 0;
        zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
        if (!zip_) {
            zip_error_t e;
            zip_error_init_with_code(&e, err);
            const QString why = QString::fromLocal8Bit(zip_error_strerror(&e));
            zip_error_fini(&e);
            throw ReadError{QStringLiteral("not a workbook (%1)").arg(why)};
        }
    }
    ~ZipFile()
    {
        if (zip_) zip_discard(zip_);
    }
    ZipFile(const ZipFile&) = delete;
    ZipFile& operator=(const ZipFile&) = delete;

    QStringList names() const
    {
        QStringList out;
        const zip_int64_t n = zip_get_num_entries(zip_, 0);
        for (zip_int64_t i = 0; i < n; ++i)
            if (const char* name = zip_get_name(zip_, zip_uint64_t(i), 0)) out << QString::fromUtf8(name);
        return out;
    }

    bool has(const QString& name) const { return zip_name_locate(zip_, name.toUtf8().constData(), 0) >= 0; }

    QByteArray read(const QString& name) const
    {
        const QByteArray n = name.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(zip_, n.constData(), 0, &st) != 0) throw ReadError{QStringLiteral("%1 is missing").arg(name)};
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > zip_uint64_t(MaxXlsxEntryBytes) ||
            total_ + qint64(st.size) > MaxXlsxTotalBytes)
            throw ReadError{QStringLiteral("%1 is too large").arg(name)};
        total_ += qint64(st.size);
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen(zip_, n.constData(), 0), zip_fclose);
        if (!f) throw ReadError{QStringLiteral("%1 cannot be read (%2)").arg(name, QString::fromLocal8Bit(zip_strerror(zip_)))};
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        qint64 got = 0;
        while (got < qint64(st.size)) {
            const zip_int64_t k = zip_fread(f.get(), data.data() + got, zip_uint64_t(qint64(st.size) - got));
            if (k < 0) throw ReadError{QStringLiteral("%1 is damaged (%2)").arg(name, QString::fromLocal8Bit(zip_file_strerror(f.get())))};
            if (k == 0) break;
            got += k;
        }
        if (got != qint64(st.size)) throw ReadError{QStringLiteral("%1 is damaged").arg(name)};
        // A stored size that lies: more data than announced is a damaged entry too.
        char extra;
        if (zip_fread(f.get(), &extra, 1) > 0) throw ReadError{QStringLiteral("%1 is damaged").arg(name)};
        return data;
    }

private:
    zip_t* zip_ = nullptr;
    mutable qint64 total_ = 0;  // bytes handed out so far
};

QString AttrLocal(const QXmlStreamAttributes& attrs, QStringView local)
{
    for (const QXmlStreamAttribute& a : attrs)
        if (a.name() == local) return a.value().toString();
    return QString();
}

void checkXml(const QXmlStreamReader& x, const QString& entry)
{
    if (x.hasError()) throw ReadError{QStringLiteral("%1: %2").arg(entry, x.errorString())};
}

// Text of the element the reader stands on, with nested <t> runs joined
// (phonetic runs left out); ends on its end element.
QString StringItem(QXmlStreamReader& x)
{
    QString text;
    const QString outer = x.name().toString();
    int depthInPhonetic = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"rPh") ++depthInPhonetic;
            else if (x.name() == u"t" && depthInPhonetic == 0) text += x.readElementText();
        } else if (x.isEndElement()) {
            if (x.name() == u"rPh") --depthInPhonetic;
            else if (x.name() == outer) break;
        }
    }
    return DecodeXString(text);
}

QString BuiltInFormat(int id)
{
    switch (id) {
    case 0: return QStringLiteral("General");
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 14: return QStringLiteral("m/d/yyyy");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 22: return QStringLiteral("m/d/yyyy h:mm");
    case 49: return QStringLiteral("@");
    default: return QStringLiteral("General");
    }
}

struct CellStyle {
    bool bold = false;
    bool locked = true;
    QString format = QStringLiteral("General");
};

std::vector<CellStyle> ReadStyles(const QByteArray& data)
{
    std::vector<bool> fontBold;
    std::map<int, QString> customFormats;
    std::vector<CellStyle> styles;
    QXmlStreamReader x(data);
    QString section;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const auto a = x.attributes();
            if (x.name() == u"fonts" || x.name() == u"cellXfs" || x.name() == u"cellStyleXfs" || x.name() == u"numFmts")
                section = x.name().toString();
            else if (section == u"numFmts" && x.name() == u"numFmt")
                customFormats[a.value(QStringLiteral("numFmtId")).toInt()] = a.value(QStringLiteral("formatCode")).toString();
            else if (section == u"fonts" && x.name() == u"font") fontBold.push_back(false);
            else if (section == u"fonts" && x.name() == u"b" && !fontBold.empty()) {
                const QString v = a.value(QStringLiteral("val")).toString();
                fontBold.back() = v.isEmpty() || v == u"1" || v == u"true";
            } else if (section == u"cellXfs" && x.name() == u"xf") {
                CellStyle s;
                const int f = a.value(QStringLiteral("fontId")).toInt();
                s.bold = f >= 0 && f < int(fontBold.size()) && fontBold[std::size_t(f)];
                const int fmt = a.value(QStringLiteral("numFmtId")).toInt();
                const auto custom = customFormats.find(fmt);
                s.format = custom != customFormats.end() ? custom->second : BuiltInFormat(fmt);
                styles.push_back(s);
            } else if (section == u"cellXfs" && x.name() == u"protection" && !styles.empty()) {
                const QString v = a.value(QStringLiteral("locked")).toString();
                styles.back().locked = !(v == u"0" || v == u"false");
            }
        } else if (x.isEndElement() && x.name() == section) {
            section.clear();
        }
    }
    checkXml(x, QStringLiteral("xl/styles.xml"));
    return styles;
}

void ReadSheetXml(const QByteArray& data, const QString& entry, const std::vector<QString>& shared,
                  const std::vector<CellStyle>& styles, XlsxSheet& sheet)
{
    QXmlStreamReader x(data);
    int currentRow = 0, nextCol = 1;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        const auto a = x.attributes();
        if (x.name() == u"sheetView") {
            sheet.tabSelected = a.value(QStringLiteral("tabSelected")) == u"1";
        } else if (x.name() == u"sheetProtection") {
            const QString v = a.value(QStringLiteral("sheet")).toString();
            sheet.protectedSheet = v == u"1" || v == u"true";
        } else if (x.name() == u"selection") {
            sheet.activeCell = a.value(QStringLiteral("activeCell")).toString();
            sheet.selection = a.value(QStringLiteral("sqref")).toString();
        } else if (x.name() == u"col") {
            const int lo = std::clamp(a.value(QStringLiteral("min")).toInt(), 1, MaxSheetColumns);
            const int hi = std::clamp(a.value(QStringLiteral("max")).toInt(), lo, MaxSheetColumns);
            // Stored widths carry the cell padding: back to characters of
            // the default font (7 pixels a digit, 5 pixels of padding).
            const double stored = a.value(QStringLiteral("width")).toDouble();
            const double pixels = std::floor(stored * 7 + 0.5);
            const double chars = pixels >= 12 ? (pixels - 5) / 7 : pixels / 12;
            // a range over the whole sheet is one setting, not thousands
            for (int c = lo; c <= std::min(hi, lo + 255); ++c) sheet.widths[c] = std::round(chars * 100) / 100;
        } else if (x.name() == u"row") {
            bool ok = false;
            const int r = a.value(QStringLiteral("r")).toInt(&ok);
            currentRow = ok ? r : currentRow + 1;
            if (currentRow < 1 || currentRow > MaxSheetRows)
                throw ReadError{QStringLiteral("%1: row %2 is outside a sheet").arg(entry).arg(currentRow)};
            nextCol = 1;
        } else if (x.name() == u"c") {
            std::pair<int, int> rc;
            if (a.hasAttribute(QStringLiteral("r"))) {
                rc = CellRef(a.value(QStringLiteral("r")).toString());
                if (rc.first == 0)
                    throw ReadError{QStringLiteral("%1: %2 is no cell reference").arg(entry, a.value(QStringLiteral("r")).toString())};
            } else {
                if (currentRow < 1 || nextCol > MaxSheetColumns)
                    throw ReadError{QStringLiteral("%1: a cell without a place").arg(entry)};
                rc = {currentRow, nextCol};
            }
            nextCol = rc.second + 1;
            XlsxCell cell;
            cell.type = a.value(QStringLiteral("t")).toString();
            bool styled = false;
            const int s = a.value(QStringLiteral("s")).toInt(&styled);
            if (styled && s >= 0 && s < int(styles.size())) {
                cell.bold = styles[std::size_t(s)].bold;
                cell.locked = styles[std::size_t(s)].locked;
                cell.numberFormat = styles[std::size_t(s)].format;
            } else if (!styles.empty()) {
                cell.bold = styles[0].bold;
                cell.locked = styles[0].locked;
                cell.numberFormat = styles[0].format;
            } else {
                cell.numberFormat = QStringLiteral("General");
            }
            QString v;
            bool inlineText = false;
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement()) {
                    if (x.name() == u"v") v = x.readElementText();
                    else if (x.name() == u"f") {
                        cell.formula = true;
                        x.readElementText();
                    } else if (x.name() == u"is") {
                        cell.text = StringItem(x);
                        inlineText = true;
                    }
                } else if (x.isEndElement() && x.name() == u"c") {
                    break;
                }
            }
            checkXml(x, entry);
            if (cell.type == u"s") {
                bool ok = false;
                const int i = v.toInt(&ok);
                if (!ok || i < 0 || i >= int(shared.size()))
                    throw ReadError{QStringLiteral("%1: shared string %2 is missing").arg(entry, v)};
                cell.text = shared[std::size_t(i)];
                cell.kind = CellKind::Text;
            } else if (cell.type == u"inlineStr" || inlineText) {
                cell.kind = CellKind::Text;
            } else if (cell.type == u"str") {
                cell.kind = CellKind::Text;
                cell.text = DecodeXString(v);
            } else if (cell.type == u"b") {
                cell.kind = CellKind::Boolean;
                cell.text = v;
                cell.number = v.trimmed() == u"1" ? 1 : 0;
            } else if (cell.type == u"e") {
                cell.kind = CellKind::Error;
                cell.text = v;
            } else {
                if (v.isEmpty() && !cell.formula) continue;  // a formatted, empty cell
                bool ok = false;
                cell.number = v.trimmed().toDouble(&ok);
                if (!ok) throw ReadError{QStringLiteral("%1: %2 holds no number").arg(entry, a.value(QStringLiteral("r")).toString())};
                cell.kind = CellKind::Number;
                cell.text = v;
            }
            sheet.cells[rc] = cell;
        }
    }
    checkXml(x, entry);
}

} // namespace

QString DecodeXString(const QString& s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'_' && i + 6 < s.size() && s[i + 1] == u'x' && s[i + 6] == u'_') {
            bool ok = false;
            const uint code = s.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

std::pair<int, int> CellRef(const QString& ref)
{
    long col = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i] >= u'A' && ref[i] <= u'Z' && i < 3) col = col * 26 + (ref[i++].unicode() - u'A' + 1);
    if (i == 0 || i == ref.size() || col > MaxSheetColumns) return {0, 0};
    bool ok = false;
    const int row = ref.mid(i).toInt(&ok);
    if (!ok || row < 1 || row > MaxSheetRows || !ref[i].isDigit()) return {0, 0};
    return {row, int(col)};
}

const XlsxCell* XlsxSheet::cell(int row, int col) const
{
    const auto it = cells.find({row, col});
    return it == cells.end() ? nullptr : &it->second;
}

QString XlsxSheet::text(int row, int col) const
{
    const XlsxCell* c = cell(row, col);
    return c ? c->text : QString();
}

bool XlsxSheet::bold(int row, int col) const
{
    const XlsxCell* c = cell(row, col);
    return c && c->bold;
}

int XlsxSheet::lastRow() const { return cells.empty() ? 0 : cells.rbegin()->first.first; }

int XlsxSheet::lastColumn() const
{
    int last = 0;
    for (const auto& [rc, c] : cells) last = std::max(last, rc.second);
    return last;
}

const XlsxSheet* XlsxBook::sheet(const QString& name) const
{
    for (const XlsxSheet& s : sheets)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

XlsxBook ReadXlsxFile(const QString& path)
{
    XlsxBook book;
    try {
        ZipFile zip(path);
        book.entries = zip.names();

        // workbook.xml: the sheets in order, the active tab.
        struct SheetRef {
            QString name, rid;
        };
        std::vector<SheetRef> refs;
        {
            const QString entry = QStringLiteral("xl/workbook.xml");
            const QByteArray data = zip.read(entry);
            QXmlStreamReader x(data);
            while (!x.atEnd()) {
                x.readNext();
                if (!x.isStartElement()) continue;
                if (x.name() == u"sheet")
                    refs.push_back({x.attributes().value(QStringLiteral("name")).toString(), AttrLocal(x.attributes(), u"id")});
                else if (x.name() == u"workbookView")
                    book.activeTab = x.attributes().value(QStringLiteral("activeTab")).toInt();
            }
            checkXml(x, entry);
        }

        // The relations: r:id -> the entry of the sheet.
        std::map<QString, QString> targets;
        {
            const QString entry = QStringLiteral("xl/_rels/workbook.xml.rels");
            const QByteArray data = zip.read(entry);
            QXmlStreamReader x(data);
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == u"Relationship") {
                    QString t = x.attributes().value(QStringLiteral("Target")).toString();
                    t = t.startsWith(u'/') ? t.mid(1) : QStringLiteral("xl/") + t;
                    targets[x.attributes().value(QStringLiteral("Id")).toString()] = t;
                }
            }
            checkXml(x, entry);
        }

        std::vector<QString> shared;
        if (zip.has(QStringLiteral("xl/sharedStrings.xml"))) {
            const QByteArray data = zip.read(QStringLiteral("xl/sharedStrings.xml"));
            QXmlStreamReader x(data);
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == u"si") shared.push_back(StringItem(x));
            }
            checkXml(x, QStringLiteral("xl/sharedStrings.xml"));
        }

        std::vector<CellStyle> styles;
        if (zip.has(QStringLiteral("xl/styles.xml"))) styles = ReadStyles(zip.read(QStringLiteral("xl/styles.xml")));

        for (const SheetRef& ref : refs) {
            XlsxSheet sheet;
            sheet.name = ref.name;
            const auto t = targets.find(ref.rid);
            if (t == targets.end()) throw ReadError{QStringLiteral("no entry for sheet %1").arg(ref.name)};
            ReadSheetXml(zip.read(t->second), t->second, shared, styles, sheet);
            book.sheets.push_back(std::move(sheet));
        }
    } catch (const ReadError& e) {
        book.error = e.why;
        book.sheets.clear();
    }
    return book;
}

} // namespace exporting
