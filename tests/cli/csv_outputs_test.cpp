// The CSV files the program writes (--speech-privacy, --predict-levels) as a
// contractor's spreadsheet opens them: zone and location names beginning
// with "=", "+", "-" or "@" are shown as their text, never run as formulas
// (LibreOffice opens both files and saves them as workbooks, which are read
// cell by cell). A measurement file that is a pipe or a device is refused
// at once; a full disk or a size limit is named as such.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <sys/stat.h>

#include "acoustics/measurement_csv.h"
#include "acoustics/zone_model.h"
#include "cli/program_run.h"
#include "cli/qt_stream.h"
#include "export/xlsx_file_reader.h"
#include "platform/csv_cell.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"
#include "support/office_convert.h"

namespace {

const QStringList HostileNames = {"=1+2", "+3+4", "-5+6", "@SUM(1,2)", "'=7", "=HYPERLINK(\"http://x\";\"y\")"};

QByteArray Row(const QByteArray& name, double level)
{
    QByteArray r = name;
    for (int i = 0; i < acoustics::BandCount; ++i) r += ',' + QByteArray::number(level);
    return r + '\n';
}

// A measurement file whose locations carry the hostile names, each cell
// written as the program writes one (and reads it back).
QByteArray HostileMeasurements()
{
    QByteArray text = acoustics::MeasurementHeader().toUtf8() + '\n';
    for (const QString& n : HostileNames) text += Row(platform::CsvTextCell(n), 40);
    return text;
}

// The large sample with the hostile names given to its first zones with an
// array, saved as `path`; the names in zone order.
QStringList SaveHostileProject(const QString& path)
{
    EXPECT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
    QStringList given;
    store::ProjectRecord& p = store::St().Prj;
    for (int z = 1; z <= store::MaxZones && given.size() < HostileNames.size(); ++z) {
        if (!acoustics::ZoneHasArray(p, z)) continue;
        // a project file turns a double quote into a single one
        QString name = HostileNames[given.size()];
        name.replace(u'"', u'\'');
        p.ZoneDescriptor[z] = name;
        given << name;
    }
    QString fileName;
    EXPECT_TRUE(store::SaveProjectFile(path, fileName).ok());
    return given;
}

// Opens the files in LibreOffice and saves them as workbooks beside them.
bool ConvertInSpreadsheet(const QString& folder, const QStringList& files)
{
    const QString why =
        testsupport::OfficeConvert(files, QStringLiteral("xlsx"), folder, folder + QStringLiteral("/profile"));
    EXPECT_EQ(why, "");
    return why.isEmpty();
}

// In the workbook, column `col` of rows 2.. holds each name as the text the
// spreadsheet shows: the name behind the guard's apostrophe, no formula.
void ExpectNamesShownAsText(const QString& xlsx, int col, const QStringList& names)
{
    SCOPED_TRACE(xlsx.toStdString());
    const exporting::XlsxRead book = exporting::ReadXlsxFile(xlsx);
    ASSERT_TRUE(book.ok()) << book.Why().toStdString();
    ASSERT_EQ(book->sheets.size(), 1u);
    const exporting::XlsxSheet& sheet = book->sheets[0];
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        const exporting::XlsxCell* c = sheet.cell(i + 2, col);
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->formula) << "run as a formula, showing " << c->text.toStdString();
        EXPECT_EQ(c->kind, exporting::ReadCellKind::Text);
        EXPECT_EQ(c->text, "'" + names[i]);
    }
}

TEST(CsvOutputs, NamesBeginningAFormulaAreShownAsTextInASpreadsheet)
{
    clitest::ProgramFolder prog;
    const QString project = prog.file("hostile.rck");
    const QStringList zones = SaveHostileProject(project);
    ASSERT_EQ(zones.size(), HostileNames.size());
    const QString meas = prog.file("meas.csv");
    ASSERT_TRUE(testfile::WriteBytes(meas, HostileMeasurements()));

    const QString privacy = prog.file("privacy.csv"), levels = prog.file("levels.csv");
    const clitest::ProgramResult a = prog.run({"--speech-privacy", privacy, meas});
    ASSERT_EQ(a.status, 0) << a.err;
    const clitest::ProgramResult b = prog.run({"--predict-levels", levels, project});
    ASSERT_EQ(b.status, 0) << b.err;
    // The files as written: each name behind one apostrophe.
    const QByteArray written = testfile::ReadBytes(privacy);
    EXPECT_TRUE(written.contains("\n'=1+2,")) << written.constData();
    EXPECT_TRUE(written.contains("\n\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\",")) << written.constData();
    EXPECT_TRUE(testfile::ReadBytes(levels).contains(",'@SUM(1,2)") == false) << "a comma is quoted";
    EXPECT_TRUE(testfile::ReadBytes(levels).contains(",\"'@SUM(1,2)\",")) << testfile::ReadBytes(levels).constData();

    // The program reads its own guarded names back as the names: the name
    // cells of privacy.csv (before its five figures) as a measurement file.
    QByteArray asMeasurements = acoustics::MeasurementHeader().toUtf8() + '\n';
    for (const QByteArray& line : written.split('\n').mid(1)) {
        if (line.isEmpty()) continue;
        qsizetype at = line.size();
        for (int i = 0; i < 5; ++i) at = line.lastIndexOf(',', at - 1);
        asMeasurements += Row(line.left(at), 40);
    }
    const acoustics::MeasurementRead back = acoustics::ParseMeasurements(asMeasurements);
    ASSERT_TRUE(back.ok()) << back.Why().toStdString() << asMeasurements.constData();
    ASSERT_EQ(back->size(), std::size_t(HostileNames.size()));
    for (int i = 0; i < HostileNames.size(); ++i) EXPECT_EQ((*back)[size_t(i)].name, HostileNames[i]);

    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "soffice is not installed (Debian package libreoffice-calc-nogui): the files were not opened "
                        "in a spreadsheet application";
    ASSERT_TRUE(ConvertInSpreadsheet(prog.file(""), {privacy, levels}));
    ExpectNamesShownAsText(prog.file("privacy.xlsx"), 1, HostileNames);
    ExpectNamesShownAsText(prog.file("levels.xlsx"), 2, zones);
}

TEST(CsvOutputs, APipeOrADeviceAsTheMeasurementFileIsRefusedAtOnce)
{
    clitest::ProgramFolder prog;
    const QString out = prog.file("o.csv");
    const QString fifo = prog.file("fifo.csv"), zero = prog.file("zero.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    for (const QString& meas : {fifo, zero}) {
        QElapsedTimer clock;
        clock.start();
        const clitest::ProgramResult r = prog.run({"--speech-privacy", out, meas});
        EXPECT_LT(clock.elapsed(), 20000);
        clitest::ExpectOneLineFailure(r, meas, "is not a measurement file but a pipe, a device or a folder");
        EXPECT_FALSE(QFile::exists(out));
    }
}

// A file size limit stands in for a full disk: the message names the
// system's reason, not "Unknown error", and no output is left.
TEST(CsvOutputs, AFullDiskIsNamed)
{
    clitest::ProgramFolder prog;
    const QString meas = prog.file("meas.csv");
    QByteArray text = acoustics::MeasurementHeader().toUtf8() + '\n';
    for (int i = 0; i < 400; ++i) text += Row("Desk " + QByteArray::number(i), 40);
    ASSERT_TRUE(testfile::WriteBytes(meas, text));
    const QString project = prog.file("p.rck");
    ASSERT_TRUE(QFile::copy(testsupport::SamplePath(testsupport::Sample::LargeDesign), project));
    struct Case {
        QStringList args;
        QString out;
    };
    const Case cases[] = {{{"--speech-privacy", prog.file("privacy.csv"), meas}, prog.file("privacy.csv")},
                          {{"--predict-levels", prog.file("grid.csv"), "--grid", project}, prog.file("grid.csv")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out.toStdString());
        // 8 blocks of 512 bytes: the output needs more.
        QStringList args{"-c", "trap '' XFSZ; ulimit -f 8; exec \"$0\" \"$@\"", prog.exe()};
        args << c.args;
        const clitest::ProgramResult r = prog.runAs("/bin/sh", args);
        clitest::ExpectOneLineFailure(r, c.out, "cannot be written (File too large)");
        EXPECT_FALSE(QFile::exists(c.out));
    }
}

} // namespace
