// The predicted-level printouts on the recording printer and in a real
// PDF: a page per zone after its plan in the proposal (the map as a picture
// over the room, the legend, the rule's figures), the summary table after
// the plans, the summary printed on its own.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "acoustics/level_map.h"
#include "acoustics/level_summary.h"
#include "acoustics/masking_zones.h"
#include "acoustics/tuned_levels.h"
#include "acoustics/zone_leakage.h"
#include "acoustics/zone_targets.h"
#include "documents/proposal.h"
#include "arrays/plan_geometry.h"
#include "plans/level_layer.h"
#include "plans/level_pages.h"
#include "platform/recording_printer.h"
#include "platform/ui/qt_printer.h"
#include "report_fixture.h"
#include "support/page_layout_check.h"
#include "support/pdf_check.h"
#include "support/sample_projects.h"
#include "support/printed_pages.h"

using documents::ProposalSection;
using platform::PrintOp;
using testsupport::Sample;

namespace {

using testsupport::PagesOf;
using testsupport::TextsOf;

// Builds the store's proposal source with a fixed print day, so every proposal printed from it
// carries the same date from run to run.
documents::ProposalSource Source()
{
    documents::ProposalSource s = documents::StoreProposalSource();
    s.report.today = QDate(2026, 12, 3);
    return s;
}

} // namespace

TEST(LevelPages, EachZonePlanIsFollowedByItsPredictedLevelAndTheSummaryEndsThePlans)
{
    // Loads the priced large sample into the store; every later store::Wk() call in this test
    // reads that loaded project.
    ASSERT_TRUE(reports_test::LoadPricedSample(Sample::LargeDesign));
    const documents::ProposalSource s = Source();
    // The section list is the plan of the proposal. Page i of the printout is expected to be
    // section i, so the loops below index pages and sections together.
    const std::vector<ProposalSection> sections = documents::ProposalSections(s);
    platform::RecordingPrinter prn;
    const auto msgs = documents::PrintProposal(prn, s);
    // The streamed msgs[0] is read only when the assertion fails, and that happens only when msgs
    // is not empty.
    ASSERT_TRUE(msgs.empty()) << msgs[0].text.toStdString();
    // PagesOf splits the single print job into its pages, so the next check can match page count
    // against section count.
    const auto pages = PagesOf(prn.Pages()[0]);
    ASSERT_EQ(pages.size(), sections.size());
    // every text of the predicted-level pages inside the frame and clear of every line
    QStringList faults;
    // LayoutFaults prefixes each fault with a 1-based page number, so section i matches "job 1
    // page i+1:". The trailing colon stops page 1 from also matching page 10 or 11.
    for (const QString& f : testsupport::LayoutFaults(prn))
        for (std::size_t i = 0; i < sections.size(); ++i)
            if ((sections[i].kind == ProposalSection::ZoneLevel || sections[i].kind == ProposalSection::LevelSummary) &&
                f.startsWith(QStringLiteral("job 1 page %1:").arg(i + 1)))
                faults << f;
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();

    int levelPages = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const ProposalSection& sec = sections[i];
        if (sec.kind == ProposalSection::ZonePlan) {
            // A plan must not be the last section, so sections[i + 1] below stays in range.
            ASSERT_LT(i + 1, sections.size());
            // a masking zone's plan is followed by its level; a paging zone's is not
            const bool masking = acoustics::CarriesMasking(store::Wk(), sec.zone);
            EXPECT_EQ(sections[i + 1].kind == ProposalSection::ZoneLevel, masking) << "zone " << sec.zone;
            if (masking) EXPECT_EQ(sections[i + 1].zone, sec.zone);
        }
        if (sec.kind != ProposalSection::ZoneLevel) continue;
        SCOPED_TRACE(sec.zone);
        ++levelPages;
        const QStringList texts = TextsOf(pages[i]);
        EXPECT_TRUE(texts.contains(QStringLiteral("PREDICTED MASKING LEVEL")));
        const acoustics::LevelMapView view =
            acoustics::LevelMapOf(acoustics::PredictZoneLevelsWithLeakage(store::Wk(), sec.zone));
        ASSERT_TRUE(view.shown) << view.note.toStdString();
        for (const QString& f : view.figures) EXPECT_TRUE(texts.contains(f)) << f.toStdString();
        for (const acoustics::LegendStep& step : view.legend) EXPECT_TRUE(texts.contains(step.text)) << step.text.toStdString();
        // the map: one picture of a pixel a foot, with the room's proportions
        int pictures = 0;
        for (const PrintOp& op : pages[i]) {
            if (op.kind != PrintOp::Picture) continue;
            ++pictures;
            // The picture is one pixel per foot of room, scaled by MapPictureFactor. For example,
            // L = 40, W = 30 and f = 4 give a 160 x 120 picture.
            const int L = store::Wk().RoomLeng[sec.zone], W = store::Wk().RoomWidth[sec.zone];
            const int f = acoustics::MapPictureFactor(L, W);
            EXPECT_EQ(op.pictureSize, QSize(L * f, W * f));
            // The drawn box's x2 / y2 must keep the picture's width / height ratio within 0.01, so
            // the map is not stretched on the page.
            EXPECT_NEAR(op.x2 / op.y2, double(op.pictureSize.width()) / op.pictureSize.height(), 0.01);
        }
        EXPECT_EQ(pictures, 1);
    }
    // Twelve zones with six level pages means exactly zones 1 to 6 get a level page.
    EXPECT_EQ(levelPages, 6) << "zones 7 to 12 carry paging, not masking";
    ASSERT_EQ(sections.back().kind, ProposalSection::LevelSummary);
    const QStringList summary = TextsOf(pages.back());
    EXPECT_TRUE(summary.contains(QStringLiteral("PREDICTED MASKING LEVELS BY ZONE")));
    const auto rows = acoustics::ZoneLevelRows(store::Wk());
    ASSERT_EQ(rows.size(), 12u);
    for (const auto& r : rows) {
        const QStringList cells = acoustics::ZoneLevelCells(r);
        // Rows for zones 7 and up are not ok. The summary prints them as "No prediction: "
        // followed by the row's note, instead of levels.
        if (r.zone >= 7) {
            // left out of the masking figures, with a word why
            EXPECT_FALSE(r.ok) << r.zone;
            EXPECT_TRUE(r.note.startsWith(QStringLiteral("a paging zone ("))) << r.note.toStdString();
            EXPECT_TRUE(summary.contains(QStringLiteral("No prediction: ") + r.note)) << r.zone;
            continue;
        }
        EXPECT_TRUE(r.ok) << r.zone;
        // Masking rows must show their third cell followed by " dBA" and their sixth cell followed
        // by " dB" somewhere on the summary page.
        EXPECT_TRUE(summary.contains(cells[2] + QStringLiteral(" dBA"))) << r.zone;
        EXPECT_TRUE(summary.contains(cells[5] + QStringLiteral(" dB"))) << r.zone;
    }
}

// A zone with a target is printed at its channel's tuned setting: the map
// of its deviation from the target (mean = target), the setting stated
// with the power a speaker and the tap, and the equaliser.
TEST(LevelPages, AZoneWithATargetIsShownAtTheTunedSettingAsItsDeviation)
{
    ASSERT_TRUE(reports_test::LoadPricedSample(Sample::LargeDesign));
    const int zone = 1;
    acoustics::ZoneTargets t;
    // A preset target is put for zone 1 and stored into the project before TunedZoneOf runs,
    // because TunedZoneOf reads the targets from the store.
    t.put(acoustics::PresetTarget(zone, acoustics::TargetPreset::OpenOffice));
    acoustics::StoreTargets(store::Wk(), t);
    const std::optional<acoustics::TunedZone> tuned = acoustics::TunedZoneOf(store::Wk(), store::Cat(), zone);
    ASSERT_TRUE(tuned);
    const acoustics::ZoneLevels ref = acoustics::PredictZoneLevelsWithLeakage(store::Wk(), zone);
    ASSERT_TRUE(ref.ok());
    // The deviation view is built from the untuned prediction and the tuned zone. Its legend texts
    // must all appear on the printed page, as checked below.
    const acoustics::LevelMapView view = acoustics::DeviationMapOf(ref, *tuned);
    ASSERT_TRUE(view.shown);
    // the deviation's mean is the residual (0 with the zone controls of the large system)
    EXPECT_EQ(tuned->trim.residualDb, 0.0);
    // The deviation mean is the reference mean, plus the drive the trim adds, minus the 45.0 dBA
    // target the page states.
    EXPECT_NEAR(view.stats.mean, ref.stats.mean + tuned->trim.driveDb - 45.0, 1e-6);

    platform::RecordingPrinter prn;
    std::vector<platform::Message> msgs;
    // Only this zone's page is drawn. Passing no kept layers makes it build its own.
    plans::DrawLevelPage(prn, plans::StorePlanData(), int16_t(zone), msgs);
    // EndDoc closes the job before its pages are read back.
    prn.EndDoc();
    EXPECT_TRUE(msgs.empty());
    const QStringList texts = TextsOf(prn.Pages()[0]);
    const QString all = texts.join(QStringLiteral(" | "));
    EXPECT_TRUE(texts.contains(QStringLiteral("From the target"))) << all.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Tuned to the target of 45.0 dBA (mean = target)."))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Setting: Channel %1 at ").arg(store::Wk().ZoneChan[zone]))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("re rated output on the 1 W tap"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Equaliser (Hz dB): 100 "))) << all.toStdString();
    // A tuned page states the setting and the deviation, not the level at full output.
    EXPECT_FALSE(all.contains(QStringLiteral("Mean: "))) << "no level at full output on a tuned page";
    for (const acoustics::LegendStep& step : view.legend) EXPECT_TRUE(texts.contains(step.text)) << step.text.toStdString();
    EXPECT_TRUE(testsupport::LayoutFaults(prn).isEmpty()) << testsupport::LayoutFaults(prn).join("\n").toStdString();
}

TEST(LevelPages, TheSmallSamplesPageIsItsGolden)
{
    ASSERT_TRUE(reports_test::LoadPricedSample(Sample::SmallRack));
    const plans::PlanData d = plans::StorePlanData();
    int zone = 0;
    // Picks the first zone that has a level page. The loop stops as soon as zone is non-zero, and
    // zero after the loop means the sample has none.
    for (int16_t z = 1; z <= store::MaxZones && !zone; ++z)
        if (plans::HasLevelPage(store::Wk(), z)) zone = z;
    ASSERT_GT(zone, 0);
    platform::RecordingPrinter prn;
    std::vector<platform::Message> msgs;
    plans::DrawLevelPage(prn, d, int16_t(zone), msgs);
    prn.EndDoc();
    EXPECT_TRUE(msgs.empty());
    // the page prints today's date: the golden shows it as <today>
    static const QRegularExpression date(QStringLiteral("PRINT DATE: [A-Z][a-z]{2} \\d{1,2} \\d{4}"));
    // The golden is keyed by the sample and the name "level_page". The print date is masked first,
    // so the comparison does not change from day to day.
    testsupport::ExpectSampleGolden({Sample::SmallRack, QStringLiteral("level_page")},
                                    prn.Transcript().replace(date, QStringLiteral("PRINT DATE: <today>")));
}

// A deleted speaker is crossed out on the level page as on the array plans,
// never drawn as a live one.
TEST(LevelPages, KeptLayersAreMadeOnceAndDrawTheSamePage)
{
    // a document draws each level page twice (measured, then printed): the
    // second drawing takes the layers the first made
    ASSERT_TRUE(reports_test::LoadPricedSample(Sample::LargeDesign));
    const plans::PlanData d = plans::StorePlanData();
    int16_t zone = 0;
    for (int16_t z = 1; z <= store::MaxZones && !zone; ++z)
        if (plans::HasLevelPage(store::Wk(), z)) zone = z;
    ASSERT_GT(zone, 0);
    // Draws the level page once, with or without a kept-layer store, and returns the printer's
    // transcript for comparison.
    const auto transcript = [&](plans::LevelPageLayers* kept) {
        platform::RecordingPrinter prn;
        std::vector<platform::Message> msgs;
        plans::DrawLevelPage(prn, d, zone, msgs, kept);
        prn.EndDoc();
        EXPECT_TRUE(msgs.empty());
        return prn.Transcript();
    };
    plans::LevelPageLayers kept;
    // Drawing without kept layers gives the reference transcript.
    const QString alone = transcript(nullptr);
    // The first pass with kept layers fills them, and it must print exactly what the uncached
    // drawing printed.
    EXPECT_EQ(transcript(&kept), alone);
    const arrays::PlanLayers* first = &kept.For(d, zone);
    EXPECT_EQ(transcript(&kept), alone);
    // The second pass hands out the same layers object, by address, so the layers were not remade.
    EXPECT_EQ(&kept.For(d, zone), first);
    // The kept layers carry the made level map, and its view is shown.
    ASSERT_TRUE(plans::MadeLevelMap(*first));
    EXPECT_TRUE(plans::MadeLevelMap(*first)->view.shown);
}

TEST(LevelPages, ADeletedSpeakerIsCrossedOut)
{
    ASSERT_TRUE(reports_test::LoadPricedSample(Sample::SmallRack));
    int16_t zone = 0;
    for (int16_t z = 1; z <= store::MaxZones && !zone; ++z)
        if (plans::HasLevelPage(store::Wk(), z)) zone = z;
    ASSERT_GT(zone, 0);
    // Collects the 8-wide lines of the page, which are the strokes of a cross.
    const auto crosses = [zone] {
        platform::RecordingPrinter prn;
        std::vector<platform::Message> msgs;
        plans::DrawLevelPage(prn, plans::StorePlanData(), zone, msgs);
        prn.EndDoc();
        std::vector<PrintOp> wide;
        for (const PrintOp& op : prn.Pages()[0])
            if (op.kind == PrintOp::Line && op.drawWidth == 8) wide.push_back(op);
        return wide;
    };
    store::ProjectRecord& wk = store::Wk();
    wk.DelSpkrCount[zone] = 0;  // the sample's own deletion left out first
    EXPECT_TRUE(crosses().empty());
    // The zone's plan geometry gives the positions of its drawn items, so the deletion below lands
    // on a real speaker symbol.
    const arrays::PlanGeometry g = arrays::ZonePlan(wk, zone, arrays::PlanValuesOf(wk, zone), store::Prj().WiringStyle);
    std::size_t k = 0;
    while (k < g.items.size() && !g.isSymbol(k)) ++k;
    ASSERT_LT(k, g.items.size());
    // One deletion is recorded, stored in slot 1, at that symbol's first point.
    wk.DelSpkrCount[zone] = 1;
    wk.DelSpkrX[zone][1] = g.items[k].x1;
    wk.DelSpkrY[zone][1] = g.items[k].y1;
    const std::vector<PrintOp> x = crosses();
    ASSERT_EQ(x.size(), 2u) << "one X";
    // the two strokes cross at one point
    EXPECT_DOUBLE_EQ(x[0].x1 + x[0].x2, x[1].x1 + x[1].x2);
    EXPECT_DOUBLE_EQ(x[0].y1 + x[0].y2, x[1].y1 + x[1].y2);
}

TEST(LevelPages, AZoneThatCannotBePredictedSaysWhyInsteadOfAMap)
{
    ASSERT_TRUE(reports_test::LoadPricedSample(Sample::SmallRack));
    int16_t zone = 0;
    for (int16_t z = 1; z <= store::MaxZones && !zone; ++z)
        if (plans::HasLevelPage(store::Wk(), z)) zone = z;
    ASSERT_GT(zone, 0);
    store::Wk().ZoneSpkrLocation[zone] = store::LocOpenCeiling;
    store::Wk().ZoneStructHeight[zone] = 5;  // speakers under the listener
    platform::RecordingPrinter prn;
    std::vector<platform::Message> msgs;
    plans::DrawLevelPage(prn, plans::StorePlanData(), zone, msgs);
    prn.EndDoc();
    // The unpredictable zone still prints exactly one page.
    ASSERT_EQ(prn.Pages().size(), 1u);
    const QStringList texts = TextsOf(prn.Pages()[0]);
    bool note = false;
    for (const QString& t : texts) note = note || t.startsWith(QStringLiteral("No predicted level for zone"));
    EXPECT_TRUE(note) << texts.join(" | ").toStdString();
    // No picture may appear on that page: the note replaces the map.
    for (const PrintOp& op : prn.Pages()[0]) EXPECT_NE(op.kind, PrintOp::Picture);
}

TEST(LevelPages, ThePrintedSummaryInAPdfListsEveryZone)
{
    ASSERT_TRUE(reports_test::LoadPricedSample(Sample::LargeDesign));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The PDF printer writes into the temporary folder. The folder is reset to empty right after
    // printing, so later tests do not write there.
    platform::SetPdfFolder(dir.path());
    auto pdf = platform::QtPrinter::Pdf();
    const auto msgs = plans::PrintLevelSummary(*pdf, plans::StorePlanData());
    platform::SetPdfFolder(QString());
    // msgs[0] is read only when the expectation fails, that is, when msgs has entries.
    EXPECT_TRUE(msgs.empty()) << msgs[0].text.toStdString();
    const QString file = platform::LastPdfFile();
    // A null pdftotext output means the tool is unavailable, so the test is skipped rather than
    // failed.
    if (testsupport::PopplerOutput("pdftotext", file).isNull()) GTEST_SKIP() << "poppler-utils not installed";
    // simplified() collapses line breaks and runs of spaces, so a cell's text still matches when
    // the PDF layout splits it.
    const QString text = testsupport::PopplerOutput("pdftotext", file).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("PREDICTED MASKING LEVELS BY ZONE"))) << text.toStdString();
    for (const auto& r : acoustics::ZoneLevelRows(store::Wk())) {
        const QStringList cells = acoustics::ZoneLevelCells(r);
        // Every row is checked here, the paging zones included. Each must show its third and fifth
        // cells followed by " dBA".
        EXPECT_TRUE(text.contains(cells[2] + QStringLiteral(" dBA"))) << r.zone;
        EXPECT_TRUE(text.contains(cells[4] + QStringLiteral(" dBA"))) << r.zone;
    }
}
