// The measurement file as it comes from other programs: lines ending in CR
// alone (an older spreadsheet's CSV), names the program wrote guarded
// against formulas, and a pipe or a device where the file is expected.
#include "acoustics/measurement_csv.h"
#include "platform/csv_cell.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace acoustics;

namespace {

// Taken from MeasurementHeader() itself, so it follows the layout.
QByteArray FileTestHeader() { return MeasurementHeader().toUtf8(); }

// Band cells falling 0.5 dB per band from first, each led by a comma.
QByteArray FileTestBands(double first)
{
    QByteArray row;
    for (int i = 0; i < BandCount; ++i) row += ',' + QByteArray::number(first - i * 0.5);
    return row;
}

} // namespace

TEST(MeasurementFile, LinesEndingInACarriageReturnAloneAreRows)
{
    for (const char* end : {"\r", "\n", "\r\n"}) {
        // Percent-encoding makes the invisible line ending readable in a failure trace.
        SCOPED_TRACE(QByteArray(end).toPercentEncoding().constData());
        const QByteArray text = FileTestHeader() + end + "Desk 1" + FileTestBands(40) + end + "Desk 2" + FileTestBands(45) + end;
        const MeasurementRead r = ParseMeasurements(text);
        ASSERT_TRUE(r.ok()) << r.Why().toStdString();
        ASSERT_EQ(r->size(), 2u);
        EXPECT_EQ((*r)[1].name, "Desk 2");
        // The header is row 1, so the second location is row 3 whatever the ending.
        EXPECT_EQ((*r)[1].row, 3);
        EXPECT_DOUBLE_EQ((*r)[1].bands[0], 45.0);
    }
    // A fault in such a file names its true row.
    const MeasurementRead bad = ParseMeasurements(FileTestHeader() + "\rDesk 1" + FileTestBands(40) + "\rDesk 2,loud\r");
    EXPECT_EQ(bad.Why(), "Row 3, column 2 (100 Hz): \"loud\" is not a number.");
}

TEST(MeasurementFile, NamesWrittenGuardedReadBackAsTheNames)
{
    // Names that start like a formula (=, +, -, @), names starting with a quote, and names with a
    // comma or quotes must come back unchanged after CsvTextCell has written them.
    const QString names[] = {"=1+2", "+A1", "-A1", "@A1", "'=x", "Desk, north", "=\"quoted\"", "'s corner"};
    QByteArray text = FileTestHeader() + "\n";
    for (const QString& n : names) text += platform::CsvTextCell(n) + FileTestBands(40) + "\n";
    const MeasurementRead r = ParseMeasurements(text);
    ASSERT_TRUE(r.ok()) << r.Why().toStdString();
    ASSERT_EQ(r->size(), std::size(names));
    for (std::size_t i = 0; i < r->size(); ++i) EXPECT_EQ((*r)[i].name, names[i]);
}

class MeasurementFileKind : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path() const { return dir.filePath("meas.csv"); }
    // The read fails the test if it takes 2 s or more, so the refusal has to come without waiting
    // on the pipe or reading the device.
    MeasurementRead readTimed()
    {
        QElapsedTimer clock;
        clock.start();
        MeasurementRead r = ReadMeasurementFile(path());
        EXPECT_LT(clock.elapsed(), 2000) << "refused at once";
        return r;
    }
    QTemporaryDir dir;
};

TEST_F(MeasurementFileKind, ANamedPipeIsRefusedAtOnce)
{
    // A named pipe with no writer stands where the file should be.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
    const MeasurementRead r = readTimed();
    EXPECT_EQ(r.Why(), "meas.csv is not a measurement file but a pipe, a device or a folder (Not a regular file).");
}

TEST_F(MeasurementFileKind, ALinkToDevZeroIsRefusedAtOnce)
{
    // The link is named meas.csv, and it is that name, not /dev/zero, that the message gives.
    ASSERT_TRUE(QFile::link("/dev/zero", path()));
    const MeasurementRead r = readTimed();
    EXPECT_EQ(r.Why(), "meas.csv is not a measurement file but a pipe, a device or a folder (Not a regular file).");
}

TEST_F(MeasurementFileKind, AFileTooLargeIsRefused)
{
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte over the limit, so the refusal comes from the size alone and not from the contents.
    ASSERT_TRUE(f.resize(MaxMeasurementFileBytes + 1));
    f.close();
    EXPECT_EQ(readTimed().Why(), "meas.csv is too large for a measurement file.");
}
