#include "xlsx_reader.h"

#include <QProcess>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace xlsxread {

namespace {

bool Unzip(const QStringList& args, QByteArray* out, QString* error)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), args);
    if (!p.waitForStarted(10000)) {
        *error = QStringLiteral("unzip could not be started (is it installed?)");
        return false;
    }
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("unzip %1 failed: %2").arg(args.join(u' '), QString::fromLocal8Bit(p.readAllStandardError()));
        return false;
    }
    *out = p.readAllStandardOutput();
    return true;
}

bool Entry(const QString& zip, const QString& name, QByteArray* out, QString* error)
{
    // unzip reads entry names as patterns: the names read here have no
    // pattern characters.
    return Unzip({QStringLiteral("-p"), zip, name}, out, error);
}

QString AttrLocal(const QXmlStreamAttributes& attrs, QStringView local)
{
    for (const QXmlStreamAttribute& a : attrs)
        if (a.name() == local) return a.value().toString();
    return QString();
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

} // namespace

QString BuiltInNumberFormat(int id)
{
    static const std::map<int, QString> codes = {
        {0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"},
        {5, "($#,##0_);($#,##0)"}, {6, "($#,##0_);[Red]($#,##0)"}, {7, "($#,##0.00_);($#,##0.00)"},
        {8, "($#,##0.00_);[Red]($#,##0.00)"}, {9, "0%"}, {10, "0.00%"}, {11, "0.00E+00"}, {12, "# ?/?"},
        {13, "# ?""?/?""?"}, {14, "m/d/yy"}, {15, "d-mmm-yy"}, {16, "d-mmm"}, {17, "mmm-yy"}, {18, "h:mm AM/PM"},
        {19, "h:mm:ss AM/PM"}, {20, "h:mm"}, {21, "h:mm:ss"}, {22, "m/d/yy h:mm"}, {37, "(#,##0_);(#,##0)"},
        {38, "(#,##0_);[Red](#,##0)"}, {39, "(#,##0.00_);(#,##0.00)"}, {40, "(#,##0.00_);[Red](#,##0.00)"},
        {45, "mm:ss"}, {46, "[h]:mm:ss"}, {47, "mm:ss.0"}, {48, "##0.0E+0"}, {49, "@"},
    };
    const auto it = codes.find(id);
    return it == codes.end() ? QString() : it->second;
}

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
    int col = 0, row = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i] >= u'A' && ref[i] <= u'Z') col = col * 26 + (ref[i++].unicode() - u'A' + 1);
    if (i == 0 || i == ref.size()) return {0, 0};
    bool ok = false;
    row = ref.mid(i).toInt(&ok);
    if (!ok) return {0, 0};
    return {row, col};
}

QString ReadSheet::text(int row, int col) const
{
    const auto it = cells.find({row, col});
    return it == cells.end() ? QString() : it->second.text;
}

bool ReadSheet::bold(int row, int col) const
{
    const auto it = cells.find({row, col});
    return it != cells.end() && it->second.bold;
}

int ReadSheet::lastRow() const
{
    int last = 0;
    for (const auto& [rc, c] : cells) last = std::max(last, rc.first);
    return last;
}

ReadBook ReadXlsx(const QString& path)
{
    ReadBook book;
    QByteArray data;
    if (!Unzip({QStringLiteral("-Z1"), path}, &data, &book.error)) return book;
    book.entries = QString::fromUtf8(data).split(u'\n', Qt::SkipEmptyParts);

    // workbook.xml: the sheets in order, the active tab.
    struct SheetRef {
        QString name, rid;
    };
    std::vector<SheetRef> refs;
    if (!Entry(path, QStringLiteral("xl/workbook.xml"), &data, &book.error)) return book;
    {
        QXmlStreamReader x(data);
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement()) continue;
            if (x.name() == u"sheet") {
                refs.push_back({x.attributes().value(QStringLiteral("name")).toString(), AttrLocal(x.attributes(), u"id")});
            } else if (x.name() == u"workbookView") {
                book.activeTab = x.attributes().value(QStringLiteral("activeTab")).toInt();
            }
        }
        if (x.hasError()) {
            book.error = QStringLiteral("workbook.xml: ") + x.errorString();
            return book;
        }
    }

    // The relations: r:id -> the entry of the sheet.
    std::map<QString, QString> targets;
    if (!Entry(path, QStringLiteral("xl/_rels/workbook.xml.rels"), &data, &book.error)) return book;
    {
        QXmlStreamReader x(data);
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"Relationship") {
                QString t = x.attributes().value(QStringLiteral("Target")).toString();
                t = t.startsWith(u'/') ? t.mid(1) : QStringLiteral("xl/") + t;
                targets[x.attributes().value(QStringLiteral("Id")).toString()] = t;
            }
        }
    }

    // Shared strings.
    std::vector<QString> shared;
    if (book.entries.contains(QStringLiteral("xl/sharedStrings.xml"))) {
        if (!Entry(path, QStringLiteral("xl/sharedStrings.xml"), &data, &book.error)) return book;
        QXmlStreamReader x(data);
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si") shared.push_back(StringItem(x));
        }
        if (x.hasError()) {
            book.error = QStringLiteral("sharedStrings.xml: ") + x.errorString();
            return book;
        }
    }

    // Styles: which cell formats have a bold font, and their number formats.
    std::vector<bool> fontBold, xfBold;
    std::vector<QString> xfFormat;
    std::map<int, QString> customFormats;  // numFmtId -> formatCode
    if (!Entry(path, QStringLiteral("xl/styles.xml"), &data, &book.error)) return book;
    {
        QXmlStreamReader x(data);
        QString section;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                if (x.name() == u"fonts" || x.name() == u"cellXfs" || x.name() == u"cellStyleXfs" || x.name() == u"numFmts")
                    section = x.name().toString();
                else if (section == u"numFmts" && x.name() == u"numFmt")
                    customFormats[x.attributes().value(QStringLiteral("numFmtId")).toInt()] =
                        x.attributes().value(QStringLiteral("formatCode")).toString();
                else if (section == u"fonts" && x.name() == u"font") fontBold.push_back(false);
                else if (section == u"fonts" && x.name() == u"b" && !fontBold.empty()) {
                    const QString v = x.attributes().value(QStringLiteral("val")).toString();
                    fontBold.back() = v.isEmpty() || v == u"1" || v == u"true";
                } else if (section == u"cellXfs" && x.name() == u"xf") {
                    const int f = x.attributes().value(QStringLiteral("fontId")).toInt();
                    xfBold.push_back(f >= 0 && f < int(fontBold.size()) && fontBold[std::size_t(f)]);
                    const int n = x.attributes().value(QStringLiteral("numFmtId")).toInt();
                    const auto custom = customFormats.find(n);
                    xfFormat.push_back(custom != customFormats.end() ? custom->second : BuiltInNumberFormat(n));
                }
            } else if (x.isEndElement() && x.name() == section) {
                section.clear();
            }
        }
    }

    for (const SheetRef& ref : refs) {
        ReadSheet sheet;
        sheet.name = ref.name;
        const auto t = targets.find(ref.rid);
        if (t == targets.end()) {
            book.error = QStringLiteral("no entry for sheet ") + ref.name;
            return book;
        }
        if (!Entry(path, t->second, &data, &book.error)) return book;
        QXmlStreamReader x(data);
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement()) continue;
            const auto a = x.attributes();
            if (x.name() == u"sheetView") {
                sheet.tabSelected = a.value(QStringLiteral("tabSelected")) == u"1";
            } else if (x.name() == u"selection") {
                sheet.activeCell = a.value(QStringLiteral("activeCell")).toString();
                sheet.selection = a.value(QStringLiteral("sqref")).toString();
            } else if (x.name() == u"col") {
                const int lo = a.value(QStringLiteral("min")).toInt();
                const int hi = a.value(QStringLiteral("max")).toInt();
                // Stored widths carry the cell padding: back to characters of
                // the default font (7 pixels a digit, 5 pixels of padding).
                const double stored = a.value(QStringLiteral("width")).toDouble();
                const double pixels = std::floor(stored * 7 + 0.5);
                const double chars = pixels >= 12 ? (pixels - 5) / 7 : pixels / 12;
                for (int c = lo; c <= hi; ++c) sheet.widths[c] = std::round(chars * 100) / 100;
            } else if (x.name() == u"c") {
                const auto rc = CellRef(a.value(QStringLiteral("r")).toString());
                ReadCell cell;
                cell.type = a.value(QStringLiteral("t")).toString();
                const int s = a.value(QStringLiteral("s")).toInt();
                cell.bold = s >= 0 && s < int(xfBold.size()) && xfBold[std::size_t(s)];
                cell.numberFormat = s >= 0 && s < int(xfFormat.size()) ? xfFormat[std::size_t(s)] : QStringLiteral("General");
                QString v;
                bool hasValue = false;
                while (!x.atEnd()) {
                    x.readNext();
                    if (x.isStartElement()) {
                        if (x.name() == u"v") {
                            v = x.readElementText();
                            hasValue = true;
                        }
                        else if (x.name() == u"f") { cell.formula = true; x.readElementText(); }
                        else if (x.name() == u"is") cell.text = StringItem(x);
                    } else if (x.isEndElement() && x.name() == u"c") {
                        break;
                    }
                }
                if (cell.type == u"s") {
                    const int i = v.toInt();
                    if (i >= 0 && i < int(shared.size())) cell.text = shared[std::size_t(i)];
                    else book.error = QStringLiteral("shared string %1 missing").arg(v);
                    cell.kind = Kind::Text;
                } else if (cell.type == u"inlineStr") {
                    cell.kind = Kind::Text;
                } else {
                    cell.text = v;
                    if ((cell.type.isEmpty() || cell.type == u"n") && hasValue && !cell.formula) {
                        bool ok = false;
                        cell.value = v.toDouble(&ok);  // the C notation, whatever the locale
                        if (ok) cell.kind = Kind::Number;
                        else book.error = QStringLiteral("%1: number %2 unreadable").arg(a.value(QStringLiteral("r")).toString(), v);
                    }
                }
                sheet.cells[rc] = cell;
            }
        }
        if (x.hasError()) {
            book.error = ref.name + QStringLiteral(": ") + x.errorString();
            return book;
        }
        book.sheets.push_back(std::move(sheet));
    }
    return book;
}

} // namespace xlsxread
