// The six-sheet set-up and the frame the sheet writers share, on the
// recording workbook: the order of the operations, the row counter, the
// step numbers of a writer's failure and what stays after it.
#include "export_fixture.h"

#include "export/sheet_texts.h"
#include "platform/numbers.h"

using namespace exporting;
using namespace exporttest;

namespace {

// The set-up of every sheet: one column at a time, width, bold heading,
// then that heading selected, so each sheet ends with E1 selected.
TEST(SheetSetUp, EachSheetOneColumnAtATime)
{
    // The recording workbook logs each operation as text, so the test can compare the whole set-up
    // sequence against one expected list.
    RecordingWorkbook book;
    int step = 0;
    // SetUpSheets advances `step` as it goes; the final value is checked below so that later
    // failure messages quote the right numbers.
    SetUpSheets(book, step);
    ASSERT_EQ(book.sheetCount(), 6);
    QStringList expected;
    // SheetNames is indexed from 1 here. All six sheets are added before any of them is activated.
    for (int s = 1; s <= 6; ++s) expected << QStringLiteral("add \"%1\"").arg(SheetNames()[s]);
    const QStringList headings = {"Qty", "Model", "Description", "Unit Price", "Extended Price"};
    const int widths[] = {7, 17, 42, 12, 15};
    for (int s = 1; s <= 6; ++s) {
        expected << QStringLiteral("activate %1").arg(s);
        for (int c = 1; c <= 5; ++c) {
            // Each column takes three logged operations in this order: width, bold heading,
            // select. After column 5 the selection therefore rests on E1.
            expected << QStringLiteral("%1 width C%2 %3").arg(s).arg(c).arg(widths[c - 1]);
            expected << QStringLiteral("%1 write R1C%2 bold \"%3\"").arg(s).arg(c).arg(headings[c - 1]);
            expected << QStringLiteral("%1 select R1C%2").arg(s).arg(c);
        }
    }
    EXPECT_EQ(book.log, expected);
    // A complete set-up leaves the counter at exactly this value.
    EXPECT_EQ(step, 53);
}

TEST(SheetSetUp, AWorkbookThatIsNotNewIsRefused)
{
    RecordingWorkbook book;
    // A workbook that already has a sheet is not new, so SetUpSheets throws WorkbookError instead
    // of adding the six sheets.
    book.addSheet(QStringLiteral("Sheet1"));
    int step = 0;
    EXPECT_THROW(SetUpSheets(book, step), WorkbookError);
    // The counter keeps the value it had reached when the refusal was thrown.
    EXPECT_EQ(step, 34);
}

class WriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        int step = 0;
        SetUpSheets(book, step);
        // Clearing the log after set-up means each test sees only the operations its writers
        // perform.
        book.log.clear();
    }
    RecordingWorkbook book;
};

// Every writer takes its own sheet, makes it the active one before its
// first row, and fills it from row 2 down.
TEST_F(WriterTest, EachWriterFillsItsOwnSheetFromRow2)
{
    // Each sample row n lands on sheet row n+1, with cells "s<sheet> r<n> c<col>". Two rows
    // therefore end at sheet row 3.
    const ListRows rows = RowsOf(SampleTables(2));
    EXPECT_FALSE(WriteCustomerSheet(book, 1, rows));
    EXPECT_FALSE(WriteCustomerSheet(book, 2, rows));
    EXPECT_FALSE(WriteResellerSheet(book, 1, rows));
    EXPECT_FALSE(WriteResellerSheet(book, 2, rows));
    EXPECT_FALSE(WriteCustomerEquipSheet(book, rows));
    EXPECT_FALSE(WriteResellerEquipSheet(book, rows));
    for (int s = 1; s <= 6; ++s) {
        SCOPED_TRACE(s);
        // The line after the sheet's activation must be its first cell write, which shows the
        // writer activates its sheet before writing any row.
        const int at = int(book.log.indexOf(QStringLiteral("activate %1").arg(s)));
        ASSERT_GE(at, 0);
        EXPECT_EQ(book.log[at + 1], QStringLiteral("%1 write R2C1 \"s%1 r1 c1\"").arg(s));
        EXPECT_EQ(book.text(s, 3, 5), QStringLiteral("s%1 r2 c5").arg(s));
        EXPECT_EQ(book.lastRow(s), 3);
        // Only the set-up headings are bold; data cells are written plain.
        EXPECT_FALSE(book.at(s).cells.at({2, 1}).bold);
    }
    EXPECT_EQ(book.active, 6);  // the last writer's sheet is the one shown
}

TEST_F(WriterTest, CellsAreWrittenInTheOrderGivenAndLeftOutColumnsStayUnwritten)
{
    ListRows rows;
    rows.customer = [](RowWriter& w, int16_t) {
        w.writeRow({{1, "2"}, {3, "Masker"}, {2, "M-1"}, {4, ".50"}, {5, "1.00"}});
        w.writeRow({{1, "1"}, {3, "Shelf"}});  // B not written
    };
    EXPECT_FALSE(WriteCustomerSheet(book, 1, rows));
    // mid(1) skips the activation line. Cells appear in the order the callback lists them, not
    // sorted by column.
    EXPECT_EQ(book.log.mid(1), (QStringList{"1 write R2C1 \"2\"", "1 write R2C3 \"Masker\"", "1 write R2C2 \"M-1\"",
                                            "1 write R2C4 \".50\"", "1 write R2C5 \"1.00\"", "1 write R3C1 \"1\"",
                                            "1 write R3C3 \"Shelf\""}));
    // A column left out of a row is simply not written; it is not written as a blank.
    EXPECT_FALSE(book.written(1, 3, 2));
}

TEST_F(WriterTest, TheLastRowKeepsTheRowCounter)
{
    int16_t after = 0;
    ListRows rows;
    rows.resellerEquip = [&](RowWriter& w) {
        w.writeRow({{1, "1"}});
        // writeLastRow writes at the current counter without advancing it. The first writeRow
        // fills row 2 and moves the counter to 3, so TOTAL lands on row 3 and row() still reads 3.
        w.writeLastRow({{1, ""}, {2, ""}, {3, "TOTAL"}, {5, "$.00"}});
        after = w.row();
    };
    EXPECT_FALSE(WriteResellerEquipSheet(book, rows));
    EXPECT_EQ(after, 3);
    EXPECT_EQ(book.text(6, 3, 3), "TOTAL");
    // An empty text counts as a written cell, while column 4, which is omitted, does not.
    EXPECT_TRUE(book.written(6, 3, 1));  // "" is written too
    EXPECT_FALSE(book.written(6, 3, 4));
}

// A failure ends the writer with its own box; the rows before stay and the
// step quoted is the failing row's (each writer's rows follow its prologue).
TEST_F(WriterTest, AFailureQuotesTheWritersStepAndKeepsTheRowsBefore)
{
    struct Case {
        int sheet;
        int firstRowStep;
        QString text;
        // Each writer returns an empty optional on success, or the message it would show.
        std::function<std::optional<platform::Message>(Workbook&, const ListRows&)> run;
    };
    const std::vector<Case> cases = {
        {1, 9, " in writing customer data to spreadsheet file.",
         [](Workbook& b, const ListRows& r) { return WriteCustomerSheet(b, 1, r); }},
        {2, 9, " in writing customer data to spreadsheet file.",
         [](Workbook& b, const ListRows& r) { return WriteCustomerSheet(b, 2, r); }},
        {3, 8, " in writing reseller data to spreadsheet file.",
         [](Workbook& b, const ListRows& r) { return WriteResellerSheet(b, 1, r); }},
        {4, 8, " in writing reseller data to spreadsheet file.",
         [](Workbook& b, const ListRows& r) { return WriteResellerSheet(b, 2, r); }},
        {5, 8, " in writing customer equipment to spreadsheet file.",
         [](Workbook& b, const ListRows& r) { return WriteCustomerEquipSheet(b, r); }},
        {6, 8, " in writing reseller data tor equipment to spreadsheet file.",
         [](Workbook& b, const ListRows& r) { return WriteResellerEquipSheet(b, r); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        // The row code fails on its third row...
        {
            RecordingWorkbook b;
            int step = 0;
            SetUpSheets(b, step);
            Tables t = SampleTables(5);
            ListRows rows = RowsOf(t);
            // The callback throws once the counter reaches 4. Sample rows 1 and 2 fill sheet rows
            // 2 and 3, so the third row fails and the step is firstRowStep + 2. For the customer
            // sheets that is 9 + 2 = 11.
            auto failing = [t, s = c.sheet](RowWriter& w) {
                for (const Row& row : t.sheets[s]) {
                    if (w.row() == 4) throw platform::SubscriptError();
                    w.writeRow(row);
                }
            };
            // The same failing callback is installed in all four slots, so whichever writer a case
            // runs hits it.
            rows.customer = [&](RowWriter& w, int16_t) { failing(w); };
            rows.reseller = rows.customer;
            rows.customerEquip = failing;
            rows.resellerEquip = failing;
            const auto m = c.run(b, rows);
            ASSERT_TRUE(m);
            EXPECT_EQ(m->text, QStringLiteral("Subscript out of range occurred on line %1").arg(c.firstRowStep + 2) + c.text);
            EXPECT_EQ(m->title, "File Error");
            EXPECT_EQ(m->icon, platform::Icon::Information);
            EXPECT_EQ(b.lastRow(c.sheet), 3);
        }
        // ...or the workbook refuses a cell of its second row.
        {
            RecordingWorkbook b;
            int step = 0;
            SetUpSheets(b, step);
            // Only column 4 of sheet row 3 is refused. That is the second sample row, so the
            // quoted step is firstRowStep + 1.
            b.failWhen = [s = c.sheet](const QString& op) { return op.startsWith(QStringLiteral("%1 write R3C4").arg(s)); };
            const auto m = c.run(b, RowsOf(SampleTables(5)));
            ASSERT_TRUE(m);
            EXPECT_EQ(m->text, QStringLiteral("Workbook failure occurred on line %1").arg(c.firstRowStep + 1) + c.text);
            // Columns 1 to 3 of the refused row stay written, and row 3 still counts as the last
            // row.
            EXPECT_EQ(b.text(c.sheet, 3, 3), QStringLiteral("s%1 r2 c3").arg(c.sheet));  // cells before it stay
            EXPECT_FALSE(b.written(c.sheet, 3, 4));
            EXPECT_EQ(b.lastRow(c.sheet), 3);
        }
    }
}

TEST_F(WriterTest, AKindOtherThanDetailOrShortWritesNothing)
{
    const ListRows rows = RowsOf(SampleTables(1));
    // Kinds 0, 3 and -1 are neither detail nor short. Both writers report step 3 for them and
    // leave the log empty, without even activating a sheet.
    for (int16_t kind : {int16_t(0), int16_t(3), int16_t(-1)}) {
        const auto c = WriteCustomerSheet(book, kind, rows);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->text, "Subscript out of range occurred on line 3 in writing customer data to spreadsheet file.");
        const auto r = WriteResellerSheet(book, kind, rows);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->text, "Subscript out of range occurred on line 3 in writing reseller data to spreadsheet file.");
    }
    EXPECT_TRUE(book.log.isEmpty());
}

TEST_F(WriterTest, AColumnOutsideAToEIsRefused)
{
    // Columns 0 and 6 fall outside A to E. Step 8 is the customer equipment writer's first-row
    // step, so the very first row is refused.
    for (int col : {0, 6}) {
        ListRows rows;
        rows.customerEquip = [col](RowWriter& w) { w.writeRow({{1, "1"}, {col, "x"}}); };
        const auto m = WriteCustomerEquipSheet(book, rows);
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->text.startsWith("Subscript out of range occurred on line 8 "));
    }
}

// The row counter is a 16-bit number: the row at 32767 is written, then
// the counter overflows and ends the writer.
TEST_F(WriterTest, TheRowCounterOverflowsPastRow32767)
{
    int written = 0;
    ListRows rows;
    rows.resellerEquip = [&](RowWriter& w) {
        // The callback never returns on its own, so only the writer's overflow can end it.
        for (;;) {
            w.writeRow({{1, "1"}});
            ++written;
        }
    };
    const auto m = WriteResellerEquipSheet(book, rows);
    ASSERT_TRUE(m);
    // Calls 1 to 32765 complete, filling rows 2 to 32766. The next call writes row 32767 and then
    // fails when the 16-bit counter is incremented past it.
    EXPECT_EQ(written, 32765);  // rows 2 to 32766 complete; 32767 written, then the overflow
    // The step is the first-row step plus the failing row's index. Row 32767 has index 32765,
    // giving 8 + 32765 = 32773.
    EXPECT_EQ(m->text, QStringLiteral("Overflow occurred on line %1 in writing reseller data tor equipment to "
                                      "spreadsheet file.").arg(8 + 32765));
    EXPECT_EQ(book.lastRow(6), 32767);
}

TEST(SheetTexts, NumbersAsTheSheetsWriteThem)
{
    struct Case {
        QString got, expected;
    };
    // AmountText keeps two decimals and drops the leading zero below 1 (".50"). PerFootText keeps
    // three decimals and its leading zero. MoneyText adds the sign and thousands separators and,
    // like AmountText, drops the zero ("$.50").
    const std::vector<Case> cases = {
        {QtyText(12), "12"},
        {QtyText(0), "0"},
        {QtyText(1234), "1234"},
        {AmountText(1500), "1500.00"},
        {AmountText(12345.678f), "12345.68"},
        {AmountText(0.5f), ".50"},
        {AmountText(0), ".00"},
        {AmountText(37.5f), "37.50"},
        {AmountText(-2.5f), "-2.50"},
        {PerFootText(0.05f), "0.050"},
        {PerFootText(0.075f), "0.075"},
        {PerFootText(0), "0.000"},
        {MoneyText("$", 1234.5f), "$1,234.50"},
        {MoneyText("$", 12345.6f), "$12,345.60"},
        {MoneyText("$", 0.5f), "$.50"},
        {MoneyText("$", 0), "$.00"},
        {MoneyText("$", 1234567.0f), "$1,234,567.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

} // namespace
