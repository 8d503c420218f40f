// The Commissioning window over a sample project, every text whole: as it
// opens, with measured locations placed on the zone's plan, and after the
// prediction is calibrated (the status line then holds the fit).
#include <QTemporaryDir>

#include "acoustics/measurement_csv.h"
#include "commissioning/ui/commissioning_window.h"
#include "fit/fit_fixture.h"
#include "support/file_util.h"

using fit::WindowsFit;
using testsupport::ExpectTextsFit;
using testsupport::Sample;
namespace user = platform::user;

namespace {

TEST_F(WindowsFit, CommissioningWindow)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    answerEverything();
    commissioning::OpenCommissioningWindow();
    user::ProcessEvents();
    auto* w = platform::ExistingFormInstance<commissioning::CommissioningWindow>();
    ASSERT_TRUE(w && w->isVisible());
    ExpectTextsFit(w, "opened");

    QTemporaryDir dir;
    QByteArray rows = acoustics::MeasurementHeader().toUtf8() + '\n';
    for (const char* name : {"Open plan by the north windows - desk 12", "Room 4", "Reception"}) {
        rows += name;
        for (int i = 0; i < acoustics::BandCount; ++i) rows += ',' + QByteArray::number(47.0 - 0.6 * i);
        rows += '\n';
    }
    ASSERT_TRUE(testfile::WriteBytes(dir.filePath("meter.csv"), rows));
    w->ImportFile(dir.filePath("meter.csv"));
    ASSERT_EQ(w->GrdLocations->rowCount(), 3) << dlg.texts().join("|").toStdString();
    const double spots[][2] = {{6.5, 5.5}, {12.5, 8.5}, {9.5, 3.5}};
    for (int r = 0; r < 3; ++r) {
        user::ClickAt(w->GrdLocations->viewport(), w->GrdLocations->visualItemRect(w->GrdLocations->item(r, 0)).center());
        ASSERT_TRUE(user::MouseDownAt(w->PicPlan, spots[r][0], spots[r][1]));
    }
    ExpectTextsFit(w, "three locations placed");
    dlg.answer(platform::Answer::Ok, "At Rated Output");
    user::Click(w->CmdSetting);
    ExpectTextsFit(w, "the round's setting recorded");
    dlg.answer(platform::Answer::Yes, "Keep these offsets");
    user::Click(w->CmdCalibrate);
    user::ProcessEvents();
    EXPECT_TRUE(w->LabStatus->text().startsWith("Prediction calibrated")) << w->LabStatus->text().toStdString();
    ExpectTextsFit(w, "calibrated");
}

} // namespace
