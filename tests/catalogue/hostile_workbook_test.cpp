// Workbooks made to hurt the import: small files whose sheets unpack to
// tens of megabytes, and a sheet of a million rows. Each is refused in well
// under a second with the limit it passed named, having unpacked no more
// than the import's limit, and nothing changes.
#include "catalogue_fixture.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include "catalogue/catalogue_workbook.h"
#include "hostile_workbook.h"

using namespace catalogue;

namespace {

// The peak resident memory of this process so far, in bytes.
qint64 PeakRss()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

class HostileWorkbook : public cattest::CatalogueFolder {
protected:
    void SetUp() override
    {
        cattest::CatalogueFolder::SetUp();
        good = tmp.filePath(QStringLiteral("good.xlsx"));
        ASSERT_EQ(ExportCatalogueWorkbook(CurrentCatalogue(), good), "");
    }
    QString make(const QString& name, const std::map<QString, hostile::GeneratedSheet>& replace)
    {
        const QString path = tmp.filePath(name);
        EXPECT_TRUE(hostile::Write(good, path, replace));
        return path;
    }
    QString good;
};

// Sheet entries as the exporter names them: the tables in order.
QString SheetEntry(int n) { return QStringLiteral("xl/worksheets/sheet%1.xml").arg(n); }

TEST_F(HostileWorkbook, IsRefusedInWellUnderASecondWithTheLimitNamed)
{
    const hostile::GeneratedSheet million{hostile::ValueRow, 1000000};  // 26 MB unpacked
    const hostile::GeneratedSheet blank60{hostile::BlankRow, 510000};   // 60 MB unpacked, no value at all
    // a sheet small enough to be read, with values far below the table's 10 rows
    const hostile::GeneratedSheet rows50k{hostile::ValueRow, 50000};
    const struct {
        const char* what;
        std::map<QString, hostile::GeneratedSheet> replace;
        const char* message;
    } cases[] = {
        {"a million rows", {{SheetEntry(2), million}}, "sheet Amplifiers unpacks to more than 4 MB"},
        {"four sheets of 60 MB",
         {{SheetEntry(1), blank60}, {SheetEntry(2), blank60}, {SheetEntry(3), blank60}, {SheetEntry(9), blank60}},
         "sheet Generators unpacks to more than 4 MB"},
        {"rows past the table", {{SheetEntry(2), rows50k}},
         "Amplifiers, row 11 (cell A12): the table holds at most 10 rows"},
    };
    const CatalogueData data = CurrentCatalogue();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const QString path = make(QStringLiteral("%1.xlsx").arg(QString::fromLatin1(k.what)), k.replace);
        EXPECT_LT(QFileInfo(path).size(), 2 << 20);  // small on disk
        const qint64 peakBefore = PeakRss();
        QElapsedTimer clock;
        clock.start();
        const ImportResult r = ReadCatalogueWorkbook(path, data);
        const qint64 ms = clock.elapsed();
        EXPECT_FALSE(r.ok);
        EXPECT_LT(ms, 500);
        EXPECT_LT(PeakRss() - peakBefore, qint64(100) << 20);
        EXPECT_TRUE(r.message.text.contains(QString::fromLatin1(k.message))) << r.message.text.toStdString();
        EXPECT_TRUE(r.message.text.endsWith(QStringLiteral(": %1. Nothing was changed.").arg(QString::fromLatin1(k.message))))
            << r.message.text.toStdString();
        // what the reader unpacked stays within the import's limit
        const exporting::XlsxRead b = exporting::ReadXlsxFile(path, ImportLimits());
        EXPECT_FALSE(b.ok());
        EXPECT_LE(b.fault().bytesInflated, MaxImportTotalBytes);
    }
    EXPECT_TRUE(SameCatalogue(CurrentCatalogue(), data));
}

// The reader stops at the first value past the rows: it unpacks a few
// blocks of the sheet, not the sheet.
TEST_F(HostileWorkbook, ASheetPastItsRowsIsLeftAtTheFirstValueOutside)
{
    const QString path = make(QStringLiteral("rows.xlsx"), {{SheetEntry(2), {hostile::ValueRow, 50000}}});
    const exporting::XlsxRead b = exporting::ReadXlsxFile(path, ImportLimits());
    EXPECT_EQ(b.fault().fault, exporting::XlsxFault::PastRows);
    EXPECT_EQ(b.fault().where.sheet, "Amplifiers");
    EXPECT_EQ(b.fault().where.row, 12);
    EXPECT_EQ(b.fault().where.limit, 11);
    EXPECT_LT(b.fault().bytesInflated, 1 << 20);  // the sheet itself is 1.3 MB
    // read without bounds (as the tests read workbooks), the same file is whole
    const exporting::XlsxRead all = exporting::ReadXlsxFile(path);
    ASSERT_TRUE(all.ok()) << all.Why().toStdString();
    EXPECT_EQ(all->sheet(QStringLiteral("Amplifiers"))->lastRow(), 50000);
}

// The import reads the sheets it needs only: a large sheet of the user's
// own beside them costs nothing.
TEST_F(HostileWorkbook, SheetsTheImportDoesNotTakeAreNotRead)
{
    const exporting::XlsxRead b = exporting::ReadXlsxFile(good, ImportLimits());
    ASSERT_TRUE(b.ok()) << b.Why().toStdString();
    exporting::XlsxLimits onlyDates;
    onlyDates.sheets.push_back({TermDateSheetName(), 2, 1});
    const exporting::XlsxRead dates = exporting::ReadXlsxFile(good, onlyDates);
    ASSERT_TRUE(dates.ok()) << dates.Why().toStdString();
    ASSERT_EQ(dates->sheets.size(), 1u);
    EXPECT_LT(dates->bytesInflated * 4, b->bytesInflated);
}

} // namespace
