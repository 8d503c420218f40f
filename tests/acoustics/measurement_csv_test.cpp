/*
 * Tests the reading of a measurement CSV. The file has a header with a location column and the 20
 * band columns from 100 to 8000 Hz, then one row per location. ParseMeasurements reads bytes and
 * ReadMeasurementFile reads a path, and both return a MeasurementRead. A read that succeeds gives
 * a list whose entries carry name, bands and per-band notValid marks. A read that fails carries a
 * single message from Why(), and value() then throws std::logic_error.
 */
#include "acoustics/measurement_csv.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

using namespace acoustics;

namespace {

// The layout's 21 columns, location and then the 20 band centres; HeaderIsTheLayout checks this
// literal against MeasurementHeader(), so both must change together.
const QByteArray Header = "location,100,125,160,200,250,315,400,500,630,800,1000,1250,1600,2000,2500,3150,4000,5000,6300,8000\n";

// Band cells of one row, each led by a comma and falling 0.5 dB per band: Bands(40) gives 40,
// 39.5, 39 … 30.5. The replacements below depend on QByteArray::number writing whole values
// without a decimal, as ",37,".
QByteArray Bands(double first = 40.0)
{
    QByteArray row;
    for (int i = 0; i < BandCount; ++i)
        row += ',' + QByteArray::number(first - i * 0.5);
    return row;
}

} // namespace

TEST(MeasurementCsv, HeaderIsTheLayout)
{
    EXPECT_EQ(MeasurementHeader() + u'\n', QString::fromLatin1(Header));
}

TEST(MeasurementCsv, GoodFile)
{
    // A UTF-8 byte-order mark, CRLF and LF endings, a quoted comma, doubled quotes and a trailing
    // blank line must all still give exactly three rows.
    const QByteArray text = "\xEF\xBB\xBF" + Header + "Desk 1" + Bands(40) + "\r\n"
                            + "\"Room 2, by the window\"" + Bands(50) + "\r\n"
                            + "\"The \"\"quiet\"\" room\"" + Bands(30) + "\n\n";
    const MeasurementRead r = ParseMeasurements(text);
    ASSERT_TRUE(r.ok()) << r.Why().toStdString();
    ASSERT_EQ(r->size(), 3u);
    EXPECT_EQ((*r)[0].name, QStringLiteral("Desk 1"));
    EXPECT_EQ((*r)[1].name, QStringLiteral("Room 2, by the window"));
    EXPECT_EQ((*r)[2].name, QStringLiteral("The \"quiet\" room"));
    EXPECT_DOUBLE_EQ((*r)[1].bands[0], 50.0);
    // Bands(50) ends at 50 - 19 * 0.5 = 40.5.
    EXPECT_DOUBLE_EQ((*r)[1].bands[19], 40.5);
}

// Each fault stops the reading with one message naming the row and column.
TEST(MeasurementCsv, FaultsNameTheRowAndColumn)
{
    // Dropping the last cell leaves the 8000 Hz band, column 21, empty.
    QByteArray shortRow = "Desk 1" + Bands(40);
    shortRow.truncate(shortRow.lastIndexOf(','));
    QByteArray nonNumeric = "Desk 1" + Bands(40);
    // 39.5 is the second band (125 Hz, column 3), and this row follows the row "A", so the fault
    // is in row 3.
    nonNumeric.replace(",39.5,", ",loud,");
    QByteArray outOfRange = "Desk 1" + Bands(40);
    // 37 is the seventh band, 400 Hz, which sits in column 8 because location is column 1.
    outOfRange.replace(",37,", ",141,");
    QByteArray negative = "Desk 1" + Bands(40);
    // 36 is the ninth band, 630 Hz, column 10.
    negative.replace(",36,", ",-1,");
    QByteArray missing = "Desk 1" + Bands(40);
    // 38 is the fifth band, 250 Hz, column 6.
    missing.replace(",38,", ",,");
    QByteArray dupHeader = Header;
    // The 200 column, column 5, now repeats 160.
    dupHeader.replace(",200,", ",160,");
    QByteArray wrongHeader = Header;
    wrongHeader.replace(",8000", ",10000");

    // Messages count rows from 1 at the header and columns from 1 at location, so the first
    // location row is row 2.
    const struct {
        const char* what;
        QByteArray text;
        QString message;
    } cases[] = {
        {"empty", "", "The file is empty."},
        {"blank lines only", "\n\r\n  \n", "The file is empty."},
        {"header only", Header, "The file has a header but no location rows."},
        {"short row", Header + shortRow + "\n", "Row 2, column 21 (8000 Hz): the band level is missing."},
        {"extra column", Header + "Desk 1" + Bands(40) + ",12\n", "Row 2, column 22: more columns than the header's 21."},
        {"non-numeric", Header + "A" + Bands(40) + "\n" + nonNumeric + "\n",
         "Row 3, column 3 (125 Hz): \"loud\" is not a number."},
        {"above 140 dB", Header + outOfRange + "\n", "Row 2, column 8 (400 Hz): 141 dB is outside 0 to 140 dB."},
        {"below 0 dB", Header + negative + "\n", "Row 2, column 10 (630 Hz): -1 dB is outside 0 to 140 dB."},
        {"missing band", Header + missing + "\n", "Row 2, column 6 (250 Hz): the band level is missing."},
        {"not a finite number", Header + "A" + Bands(40).replace(",40,", ",inf,") + "\n",
         "Row 2, column 2 (100 Hz): \"inf\" is not a number."},
        {"duplicate header", dupHeader + "A" + Bands(40) + "\n", "Row 1, column 5: duplicate column \"160\"."},
        {"wrong band in header", wrongHeader, "Row 1, column 21: \"10000\" where the header has the band 8000 Hz."},
        {"header without location", Header.mid(9), "Row 1, column 1: the header must begin with \"location\"."},
        {"unnamed location", Header + Bands(40) + "\n", "Row 2, column 1: the location has no name."},
        {"open quote", Header + "\"Desk 1" + Bands(40) + "\n", "Row 2, column 1: a quote is not closed."},
    };
    for (const auto& c : cases) {
        const MeasurementRead r = ParseMeasurements(c.text);
        EXPECT_FALSE(r.ok()) << c.what;
        // A refused read gives no list at all.
        EXPECT_THROW((void)r.value(), std::logic_error) << c.what;
        EXPECT_EQ(r.Why(), c.message) << c.what;
    }
}

TEST(MeasurementCsv, ReadsFromDiskAndRefusesAMissingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("meas.csv"));
    {
        // The inner scope closes the file, so its bytes are written before it is read.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Header + "Desk 1" + Bands(40) + "\n");
    }
    const MeasurementRead r = ReadMeasurementFile(path);
    ASSERT_TRUE(r.ok()) << r.Why().toStdString();
    EXPECT_EQ(r->size(), 1u);
    const MeasurementRead missing = ReadMeasurementFile(dir.filePath(QStringLiteral("none.csv")));
    EXPECT_FALSE(missing.ok());
    // The message names the file by its bare name, not by its full path.
    EXPECT_TRUE(missing.Why().startsWith(QStringLiteral("Cannot open none.csv")));
}

// The longer layout has start_s, end_s and LAeq before the bands and note after them. A '*' after
// a level marks that band notValid while its number is still read.
TEST(MeasurementCsv, ARecordingsReadingsReadWithTheirTimesNoteAndMarks)
{
    QByteArray header = Header;
    header.replace("location,", "location,start_s,end_s,LAeq,");
    header.replace("8000\n", "8000,note\n");
    QByteArray row = "Desk 1,0.0,60.0,45.1" + Bands(40) + ",not calibrated\n";
    row.replace(",39.5,", ",39.5*,");  // the 125 Hz band marked
    const MeasurementRead r = ParseMeasurements(header + row);
    ASSERT_TRUE(r.ok()) << r.Why().toStdString();
    ASSERT_EQ(r->size(), 1u);
    EXPECT_DOUBLE_EQ((*r)[0].bands[0], 40.0);
    EXPECT_DOUBLE_EQ((*r)[0].bands[1], 39.5);
    EXPECT_TRUE((*r)[0].notValid[1]);
    EXPECT_FALSE((*r)[0].notValid[0]);

    // start_s without end_s is refused at column 3, where end_s must come.
    QByteArray partial = Header;
    partial.replace("location,", "location,start_s,LAeq,");
    EXPECT_EQ(ParseMeasurements(partial + "A,1,2" + Bands(40) + "\n").Why().toStdString(),
              "Row 1, column 3: \"LAeq\" where the header has end_s.");
    // Only a column named note may follow 8000.
    QByteArray other = Header;
    other.replace("8000\n", "8000,remark\n");
    EXPECT_EQ(ParseMeasurements(other + "A" + Bands(40) + ",x\n").Why().toStdString(),
              "Row 1, column 22: the header has a column after 8000.");
    // A mark alone, or a mark in the old layout's cell, is still a level.
    EXPECT_FALSE(ParseMeasurements(Header + "A" + Bands(40).replace(",40,", ",*,") + "\n").ok());
    EXPECT_TRUE((*ParseMeasurements(Header + "A" + Bands(40).replace(",40,", ",40*,") + "\n"))[0].notValid[0]);
}
