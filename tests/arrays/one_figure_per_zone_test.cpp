// One figure per zone: the designer's map, its level window, the zoning
// window's Targets panel, the proposal's level pages, the workbook's
// "Predicted Levels" sheet and the --predict-levels file give every zone of
// both samples the same mean, minimum, maximum and spread (each to the
// places it shows). The places are compared with each other, never with
// fixed numbers: the model may change, the places must agree.
#include "sample_window_fixture.h"
#include "arrays/ui/level_panel.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <optional>

#include "acoustics/target_levels.h"
#include "acoustics/ui/level_window.h"
#include "documents/batch_document.h"
#include "export/xlsx_file_reader.h"
#include "frame/batch.h"
#include "platform/recording_printer.h"
#include "platform/ui/control_grid.h"

namespace {

using arrays_test::SampleWindowTest;
using testsupport::Sample;
namespace user = platform::user;

// A figure as a place shows it, with the step it is shown to.
struct Shown {
    double value = 0;
    double step = 0.1;
};
// The figures one place gives a zone (a figure it does not show is unset).
struct Figures {
    std::optional<Shown> mean, min, max, spread;
};
using Place = std::map<int, Figures>;  // by zone

// The first number of a text ("Mean: 78.8 dBA" -> 78.8).
std::optional<double> NumberIn(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("-?\\d+(?:[.,]\\d+)?"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = m.captured().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}
std::optional<Shown> ShownIn(const QString& text, double step)
{
    const auto v = NumberIn(text);
    return v ? std::optional<Shown>(Shown{*v, step}) : std::nullopt;
}

// The level window's and the printed page's five lines.
Figures FromLines(const QStringList& lines)
{
    Figures f;
    for (const QString& l : lines) {
        if (l.startsWith(QStringLiteral("Mean:"))) f.mean = ShownIn(l, 0.1);
        else if (l.startsWith(QStringLiteral("Minimum:"))) f.min = ShownIn(l, 0.1);
        else if (l.startsWith(QStringLiteral("Maximum:"))) f.max = ShownIn(l, 0.1);
        else if (l.startsWith(QStringLiteral("Spread:"))) f.spread = ShownIn(l, 0.1);
    }
    return f;
}

// The --predict-levels file: zone,name,mean,min,max,spread,... (names in
// quotes may hold commas: the figures are read from the zone's number on).
Place FromCsv(const QString& text)
{
    Place out;
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 1; i < lines.size(); ++i) {
        static const QRegularExpression row(
            QStringLiteral("^(\\d+),(?:\"(?:[^\"]|\"\")*\"|[^,]*),([^,]*),([^,]*),([^,]*),([^,]*)"));
        const QRegularExpressionMatch m = row.match(lines[i]);
        if (!m.hasMatch()) continue;
        Figures f;
        f.mean = ShownIn(m.captured(2), 0.01);
        f.min = ShownIn(m.captured(3), 0.01);
        f.max = ShownIn(m.captured(4), 0.01);
        f.spread = ShownIn(m.captured(5), 0.01);
        if (f.mean) out[m.captured(1).toInt()] = f;
    }
    return out;
}

// The workbook's "Predicted Levels" sheet: zone, name, mean, min, max, spread.
Place FromWorkbook(const exporting::XlsxBook& book)
{
    Place out;
    const exporting::XlsxSheet* s = book.sheet(QStringLiteral("Predicted Levels"));
    if (!s) return out;
    for (int r = 2; r <= s->lastRow(); ++r) {
        const exporting::XlsxCell* zone = s->cell(r, 1);
        const exporting::XlsxCell* mean = s->cell(r, 3);
        if (!zone || !mean || mean->kind != exporting::ReadCellKind::Number) continue;
        Figures f;
        auto at = [&](int c) -> std::optional<Shown> {
            const exporting::XlsxCell* cell = s->cell(r, c);
            if (!cell || cell->kind != exporting::ReadCellKind::Number) return std::nullopt;
            return Shown{cell->number, 0.1};
        };
        f.mean = at(3), f.min = at(4), f.max = at(5), f.spread = at(6);
        out[int(zone->number)] = f;
    }
    return out;
}

// The proposal's level pages: "Zone: n" under "PREDICTED MASKING LEVEL",
// then the page's figure lines.
Place FromProposal(const platform::RecordingPrinter& prn)
{
    Place out;
    for (const auto& job : prn.Pages()) {
        bool levelPage = false;
        int zone = 0;
        QStringList lines;
        auto endPage = [&] {
            if (levelPage && zone > 0) out[zone] = FromLines(lines);
            levelPage = false, zone = 0, lines.clear();
        };
        for (const platform::PrintOp& op : job) {
            if (op.kind == platform::PrintOp::NewPage) {
                endPage();
                continue;
            }
            if (op.kind != platform::PrintOp::Text) continue;
            if (op.text == QStringLiteral("PREDICTED MASKING LEVEL")) levelPage = true;
            else if (levelPage && zone == 0 && op.text.trimmed().startsWith(QStringLiteral("Zone:")))
                zone = int(NumberIn(op.text).value_or(0));
            else lines << op.text;
        }
        endPage();
    }
    return out;
}

// A shown figure names the exact one when it is the exact one rounded to
// its step (with room for a figure rounded twice, to 0.01 and then 0.1);
// a spread shown as the difference of the shown maximum and minimum may
// lie a whole step off.
void ExpectSame(const char* what, int zone, const QString& place, const std::optional<Shown>& reference,
                const std::optional<Shown>& shown, bool difference = false)
{
    if (!reference || !shown) return;
    const double tolerance =
        (difference ? shown->step : shown->step / 2) + (shown->step > 0.01 ? 0.005 : 0.0) + 1e-6;
    EXPECT_NEAR(shown->value, reference->value, tolerance)
        << what << " of zone " << zone << " in " << place.toStdString();
}

class OneFigurePerZone : public SampleWindowTest {
protected:
    void everyPlace(Sample s)
    {
        ASSERT_TRUE(startWith(s));
        const std::vector<int> zones = designedZones();
        ASSERT_FALSE(zones.empty());
        std::map<QString, Place> places;
        QTemporaryDir out;
        ASSERT_TRUE(out.isValid());

        // --predict-levels, as the command writes it for the open project
        QString why;
        const QString csv = frame::MakePredictedLevelsIn(out.path(), false, &why);
        ASSERT_FALSE(csv.isEmpty()) << why.toStdString();
        places[QStringLiteral("--predict-levels")] = FromCsv(QString::fromUtf8(testfile::ReadBytes(csv)));

        // the workbook and the proposal as --export-workbook and --print-pdf
        // make them: the project priced as System Costs prices it
        const std::optional<frame::BatchFailure> priced = frame::PriceBatchProject();
        ASSERT_FALSE(priced) << priced->reason.toStdString();
        const QString book = frame::MakeWorkbookIn(out.path(), &why);
        ASSERT_FALSE(book.isEmpty()) << why.toStdString();
        places[QStringLiteral("workbook")] = FromWorkbook(*exporting::ReadXlsxFile(book));

        platform::RecordingPrinter prn;
        const std::vector<platform::Message> problems = documents::DrawBatchDocument(prn);
        EXPECT_TRUE(problems.empty()) << problems.front().text.toStdString();
        places[QStringLiteral("proposal")] = FromProposal(prn);

        platform::Form* caller = openCaller();
        ASSERT_TRUE(caller);
        // the zoning window's Targets panel (the small systems have none)
        if (auto* zoning = dynamic_cast<config::ZoningWindow*>(caller)) {
            user::Click(zoning->CmdTargets);
            user::ProcessEvents();
            ASSERT_TRUE(zoning->FramTargets->isVisible());
            Place& panel = places[QStringLiteral("Targets panel")];
            for (int z : zones) {
                const QTableWidgetItem* mean = zoning->GrdTargets->item(z - 1, config::ZoningWindow::TcMean);
                const QTableWidgetItem* spread = zoning->GrdTargets->item(z - 1, config::ZoningWindow::TcSpread);
                Figures f;
                if (mean) f.mean = ShownIn(mean->text(), 0.1);
                if (spread) f.spread = ShownIn(spread->text(), 0.1);
                if (f.mean) panel[z] = f;
            }
            user::Click(zoning->CmdTargets);
            user::ProcessEvents();
        }
        // the designer's map and its level window, zone by zone
        for (int z : zones) {
            SCOPED_TRACE(z);
            arrays::SpkrArrayWindow* d = openDesigner(caller, z);
            ASSERT_TRUE(d);
            user::Click(d->LevelView->CmdLevels);
            user::ProcessEvents();
            ASSERT_TRUE(d->LevelView->Levels && d->LevelView->Levels->isVisible());
            const acoustics::LevelMapView& view = d->LevelView->Levels->View();
            if (view.shown) {
                const acoustics::field::MapStats& st = view.stats;
                places[QStringLiteral("designer")][z] =
                    Figures{Shown{st.mean, 0}, Shown{st.min, 0}, Shown{st.max, 0}, Shown{st.max - st.min, 0}};
                QStringList lines;
                for (int i = 1; i <= 5; ++i) lines << d->LevelView->Levels->LabFig[i].text();
                places[QStringLiteral("level window")][z] = FromLines(lines);
            }
            user::Click(d->LevelView->CmdLevels);
            user::Click(d->CmdCancel);
            user::ProcessEvents();
            ASSERT_TRUE(caller->isVisible());
        }

        // every zone with figures in one place has the same in every other
        const Place& designer = places[QStringLiteral("designer")];
        const Place& levelWindow = places[QStringLiteral("level window")];
        const int expectedPlaces = dynamic_cast<config::ZoningWindow*>(caller) ? 6 : 5;
        EXPECT_EQ(int(places.size()), expectedPlaces);
        for (int z : zones) {
            const auto ref = designer.find(z);
            for (const auto& [name, place] : places) {
                const auto it = place.find(z);
                if (ref == designer.end()) {
                    EXPECT_TRUE(it == place.end()) << name.toStdString() << " predicts zone " << z
                                                   << " the designer does not";
                    continue;
                }
                ASSERT_TRUE(it != place.end()) << name.toStdString() << " has no figures for zone " << z;
                const Figures& r = ref->second;
                const Figures& f = it->second;
                EXPECT_TRUE(f.mean.has_value()) << name.toStdString() << " shows no mean for zone " << z;
                ExpectSame("mean", z, name, r.mean, f.mean);
                ExpectSame("minimum", z, name, r.min, f.min);
                ExpectSame("maximum", z, name, r.max, f.max);
                ExpectSame("spread", z, name, r.spread, f.spread, true);
                // the places that show one decimal show the level window's text
                const auto shown = levelWindow.find(z);
                if (shown == levelWindow.end()) continue;
                const Figures& lw = shown->second;
                const std::pair<const char*, std::pair<std::optional<Shown>, std::optional<Shown>>> pairs[] = {
                    {"mean", {lw.mean, f.mean}}, {"minimum", {lw.min, f.min}},
                    {"maximum", {lw.max, f.max}}, {"spread", {lw.spread, f.spread}}};
                for (const auto& [what, pair] : pairs)
                    if (pair.first && pair.second && pair.second->step == pair.first->step)
                        EXPECT_NEAR(pair.second->value, pair.first->value, 1e-6)
                            << what << " of zone " << z << " in " << name.toStdString() << " and the level window";
                if (r.spread && f.spread && f.spread->step <= 0.01)
                    EXPECT_EQ(acoustics::MeetsEvenness(f.spread->value), acoustics::MeetsEvenness(r.spread->value))
                        << "zone " << z << " in " << name.toStdString();
            }
        }
        EXPECT_FALSE(designer.empty());
        // the window left without its Done: whatever it asks, answered
        dlg.setAutoOk(true);
        dlg.onUnexpected = [](const QString&) {};
        caller->Unload();
        user::ProcessEvents();
    }
};

TEST_F(OneFigurePerZone, TheLargeSampleInSixPlaces) { everyPlace(Sample::LargeDesign); }
TEST_F(OneFigurePerZone, TheSmallSampleInFivePlaces) { everyPlace(Sample::SmallRack); }

} // namespace
