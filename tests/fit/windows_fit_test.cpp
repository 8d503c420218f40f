// Every window of the program, opened from the real main window over a
// sample project, in each state its choices show: every text whole
// (testsupport::ExpectTextsFit). CMakeLists.txt runs this executable at the
// scale factors 1, 1.5 and 2 (QT_SCALE_FACTOR is read when the application
// starts, so each factor is a run of its own).
//
// A new window gets one test: open it and call exploreChoices (or
// ExpectTextsFit for a window without choices).
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSet>

#include "arrays/ui/designer_link.h"
#include "arrays/ui/designer_window.h"
#include "arrays/ui/low_impedance_window.h"
#include "arrays/ui/scale_converter_window.h"
#include "arrays/ui/single_array_window.h"
#include "costing/ui/service_costs_window.h"
#include "catalogue/ui/catalogue_window.h"
#include "costing/ui/system_costs_window.h"
#include "rack/ui/rack_window.h"
#include "rack/ui/schematic_window.h"
#include "documents/ui/proposal_texts_window.h"
#include "fit/fit_fixture.h"
#include "paper/company_logo.h"
#include "store/program_settings.h"

using fit::WindowsFit;
using testsupport::ExpectTextsFit;
using testsupport::Sample;
namespace user = platform::user;

namespace {

TEST_F(WindowsFit, AgreementWindow)
{
    bool checked = false;
    std::function<void(int)> look = [&](int triesLeft) {
        QTimer::singleShot(10, [&, triesLeft] {
            auto* a = platform::ExistingFormInstance<frame::AgreementWindow>();
            if (a && a->isVisible()) {
                ExpectTextsFit(a, "at start-up");
                checked = true;
                user::Click(a->CmdAccept);
            } else if (triesLeft > 0) {
                look(triesLeft - 1);
            }
        });
    };
    writeProgramFiles(1);
    look(300);
    EXPECT_EQ(frame::Main(app), frame::StartupResult::Running);
    EXPECT_TRUE(checked);
}

TEST_F(WindowsFit, MainWindow)
{
    frame::MainWindow* m = startWith(Sample::LargeDesign);
    ASSERT_TRUE(m);
    ExpectTextsFit(m, "a design open");
}

TEST_F(WindowsFit, ClientFileAndDefaultDataWindows)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    ExpectTextsFit(openAnswering<frame::ClientWindow>("GoClient"), "client of the sample");
    platform::ResetForms();
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    ExpectTextsFit(openAnswering<frame::FileWindow>("GoOpen"), "file list");
    platform::ResetForms();
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    exploreChoices(openAnswering<frame::DefaultDataWindow>("GoDefault"), "defaults");
    // every tab, with its choices
    platform::ResetForms();
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    auto* d = openAnswering<frame::DefaultDataWindow>("GoDefault");
    ASSERT_TRUE(d);
    for (int i = 1; i < d->SSTab1->count(); ++i) {
        d->SSTab1->setCurrentIndex(i);
        user::ProcessEvents();
        exploreChoices(d, "defaults, " + d->SSTab1->tabText(i));
    }
}

TEST_F(WindowsFit, ProductCatalogueWindow)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    auto* w = openAnswering<frame::CatalogueWindow>("GoCatalogue");
    ASSERT_TRUE(w);
    for (int i = 0; i < w->Tabs->count(); ++i) {
        w->Tabs->setCurrentIndex(i);
        user::ProcessEvents();
        ExpectTextsFit(w, w->Tabs->tabText(i));
    }
}

TEST_F(WindowsFit, SystemSizeWindow)
{
    ASSERT_TRUE(startWith(Sample::SmallRack));
    exploreChoices(openAnswering<config::SystemSizeWindow>("GoSysSize"), "small system");
    platform::ResetForms();
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    exploreChoices(openAnswering<config::SystemSizeWindow>("GoSysSize"), "large system");
}

TEST_F(WindowsFit, ZoningWindow)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    auto* w = openAnswering<config::ZoningWindow>("GoFunctions");
    ASSERT_TRUE(w);
    ExpectTextsFit(w, "the sample's zones");
    user::Click(w->CmdChanOpen);
    user::ProcessEvents();
    exploreChoices(w, "channel frame");
}

TEST_F(WindowsFit, DesignerWindow)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    auto* zoning = openAnswering<config::ZoningWindow>("GoFunctions");
    ASSERT_TRUE(zoning);
    for (int z : {1, 4}) {
        user::DoubleClick(&zoning->TxtNr[z]);
        user::ProcessEvents();
        auto* d = static_cast<arrays::SpkrArrayWindow*>(arrays::DesignerWindow());
        ASSERT_TRUE(d && d->isVisible());
        exploreChoices(d, QStringLiteral("zone %1").arg(z));
        ExpectOnScreen(d, d->CmdDone->isVisible() ? d->CmdDone : d->CmdData, QStringLiteral("designer, zone %1").arg(z));
        dlg.answer(platform::Answer::Yes, "Start a new design");
        user::Click(d->CmdNew);
        user::ProcessEvents();
        exploreChoices(d, QStringLiteral("zone %1, new design").arg(z));
        answerEverything();
        d->Unload();
        user::ProcessEvents();
    }
}

TEST_F(WindowsFit, MenuWindowsOfTheLayoutMenu)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    auto* sc = openAnswering<arrays::ScaleConverterWindow>("GoConversion");
    ASSERT_TRUE(sc);
    exploreChoices(sc, "scale converter");
    // The widest values: one inch to 999 feet, and back.
    user::Type(sc->TxtInch, "1");
    user::Key(sc->TxtInch, Qt::Key_Return);
    user::Type(sc->TxtFeet, "999");
    user::Key(sc->TxtFeet, Qt::Key_Return);
    user::Type(sc->TxtItoF, "999");
    sc->ComboItoF->setCurrentIndex(15);
    user::Type(sc->TxtFtoI, "500");
    ExpectTextsFit(sc, "999 feet to the inch");
    testui::TypeOver(sc->TxtFeet, "1");
    user::Key(sc->TxtFeet, Qt::Key_Return);
    ExpectTextsFit(sc, "1 foot to the inch, 500 feet");
    platform::ResetForms();
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    auto* low = openAnswering<arrays::LowImpedanceWindow>("GoLow");
    ASSERT_TRUE(low);
    exploreChoices(low, "low impedance");
    platform::ResetForms();
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    exploreChoices(openAnswering<arrays::SingleArrayWindow>("GoSpkrLayout"), "single array");
}

TEST_F(WindowsFit, RackWindow)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    auto* r = openAnswering<rack::RackWindow>("GoLayout");
    ASSERT_TRUE(r);
    exploreChoices(r, "rack of the large design");
    clickEach(r, {r->CmdMonChg}, "monitor list");
}

TEST_F(WindowsFit, SchematicWindow)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    ExpectTextsFit(openAnswering<rack::SchematicWindow>("GoSchematic"), "schematic of the large design");
}

TEST_F(WindowsFit, CostWindows)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    exploreChoices(openAnswering<costing::ServiceCostsWindow>("GoService"), "service costs");
    platform::ResetForms();
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    auto* c = openAnswering<costing::SystemCostsWindow>("GoEstimates");
    ASSERT_TRUE(c);
    ExpectTextsFit(c, "opened");
    clickEach(c,
              {c->CmdCustShort, c->CmdCustLong, c->CmdDistShort, c->CmdDistLong, c->CmdCustMatList,
               c->CmdDistmatList},
              "lists");
}

TEST_F(WindowsFit, ProposalTextsWindowAndTheLogoOfDefaultData)
{
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    auto* w = openAnswering<documents::ProposalTextsWindow>("GoProposalTexts");
    ASSERT_TRUE(w);
    ExpectTextsFit(w, "proposal texts");
    platform::ResetForms();
    // a logo chosen: its preview and description
    ASSERT_TRUE(startWith(Sample::LargeDesign));
    QImage img(640, 200, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    QByteArray png;
    {
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
    }
    ASSERT_TRUE(paper::InstallLogo(*paper::ReadLogoBytes(png, "logo.png"), store::Run().DataPath, store::Settings()));
    auto* d = openAnswering<frame::DefaultDataWindow>("GoDefault");
    ASSERT_TRUE(d);
    d->SSTab1->setCurrentIndex(5);
    user::ProcessEvents();
    EXPECT_FALSE(d->PicLogo->pixmap().isNull());
    ExpectTextsFit(d, "defaults, proposal with a logo");
}

} // namespace
