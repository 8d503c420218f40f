// A CSV text cell: guarded against a spreadsheet's formulas with a leading
// apostrophe, quoted where it must be, and read back as the same text.
#include "platform/csv_cell.h"

#include <gtest/gtest.h>

using platform::CsvCellText;
using platform::CsvTextCell;

TEST(CsvCell, FormulaStartsAreGuardedAndEveryTextReadsBack)
{
    struct Case {
        QString text;
        QByteArray cell;
    };
    const Case cases[] = {
        {"Open office", "Open office"},
        {"=1+2", "'=1+2"},
        {"+44 20 7946 0000", "'+44 20 7946 0000"},
        {"-3 dB", "'-3 dB"},
        {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"\t=1", "'\t=1"},
        {"\r=1", "\"'\r=1\""},
        {"'=1", "''=1"},      // already an apostrophe before a formula: one more
        {"''+1", "'''+1"},
        {"'quoted'", "'quoted'"},  // an apostrophe before anything else stays as it is
        {"'", "'"},
        {"a=1", "a=1"},
        {"Desk, north", "\"Desk, north\""},
        {" Lobby", "\" Lobby\""},
        {"Café ≈ 5", "Café ≈ 5"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(CsvTextCell(c.text), c.cell);
        // The field as a CSV reader gives it (quotes taken off), read back.
        QString field = QString::fromUtf8(c.cell);
        if (field.startsWith(u'"')) field = field.mid(1, field.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        EXPECT_EQ(CsvCellText(field), c.text);
    }
    // A field not written by the program: only the guard's apostrophe goes.
    EXPECT_EQ(CsvCellText("-5"), "-5");
    EXPECT_EQ(CsvCellText("'s-Hertogenbosch"), "'s-Hertogenbosch");
}
