// The Commissioning window's import as a user meets it: a meter's file with
// CR line ends is read, a location given twice is said (the last reading
// taken), a pipe where the file was chosen is refused at once, and a name
// the program wrote guarded against formulas comes back as the name.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "commissioning/commissioning_section.h"
#include "commissioning/ui/commissioning_window.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"
#include "support/table_cells.h"
#include "support/window_test.h"

namespace {

using namespace commissioning;
namespace user = platform::user;
using platform::Answer;

QByteArray Row(const QByteArray& name, double level, const char* end = "\n")
{
    QByteArray r = name;
    for (int i = 0; i < acoustics::BandCount; ++i) r += ',' + QByteArray::number(level);
    return r + end;
}

class ImportMessages : public testui::MenuWindowTest {
protected:
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        RegisterSection();
        ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
        w = OpenWindow<CommissioningWindow>(&OpenCommissioningWindow);
        ASSERT_NE(w, nullptr);
    }
    QString write(const QByteArray& bytes)
    {
        const QString path = dir.filePath("meter.csv");
        EXPECT_TRUE(testfile::WriteBytes(path, bytes));
        return path;
    }
    QTemporaryDir dir;
    CommissioningWindow* w = nullptr;
};

TEST_F(ImportMessages, CrLineEndsATwiceGivenLocationAndGuardedNames)
{
    const QByteArray header = acoustics::MeasurementHeader().toUtf8();
    // An older spreadsheet's export: CR alone ends each line.
    dlg.file(write(header + "\r" + Row("Desk A", 41, "\r") + Row("'=B1", 42, "\r") + Row("Desk A", 44, "\r")));
    dlg.answer(Answer::Ok, "The location \"Desk A\" is given twice (rows 2 and 4): the reading of row 4 was taken.");
    user::Click(w->CmdImport);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    ASSERT_EQ(w->Data().locations.size(), 2u);
    EXPECT_EQ(w->Data().locations[0].name, "Desk A");
    EXPECT_EQ(w->Data().locations[0].reading(1)->bands[0], 44.0);
    EXPECT_EQ(w->Data().locations[1].name, "=B1");
    EXPECT_EQ(testui::Cell(w->GrdLocations, 1, 0), "=B1");
    EXPECT_EQ(dlg.shown.back().title, "Import Measurements");
}

TEST_F(ImportMessages, APipeChosenAsTheFileIsRefusedAtOnce)
{
    const QString pipe = dir.filePath("pipe.csv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    dlg.file(pipe);
    dlg.answer(Answer::Ok, "The measurement file was not imported.\n\npipe.csv is not a measurement file but a pipe, "
                           "a device or a folder (Not a regular file).");
    QElapsedTimer clock;
    clock.start();
    user::Click(w->CmdImport);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
    EXPECT_TRUE(w->Data().locations.empty());
}

} // namespace
