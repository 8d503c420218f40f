#include "platform/csv_cell.h"

namespace platform {

namespace {

// A first character a spreadsheet takes as the start of a formula.
bool StartsFormula(QChar c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

// Whether `text` after its leading apostrophes (at least `least` of them)
// begins a formula.
bool GuardedForm(const QString& text, qsizetype least)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u'\'') ++i;
    return i >= least && i < text.size() && StartsFormula(text[i]);
}

} // namespace

QByteArray CsvTextCell(const QString& text)
{
    QByteArray bytes = (GuardedForm(text, 0) ? QStringLiteral("'") + text : text).toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') && !bytes.contains('\r') &&
        bytes.trimmed() == bytes)
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

QString CsvCellText(const QString& field)
{
    return GuardedForm(field, 1) ? field.mid(1) : field;
}

} // namespace platform
