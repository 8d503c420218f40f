// Hostile input to the Service Costs window: every box gets every pasted
// text and the same texts typed key by key, under both labour methods. No
// input may raise an error at the event boundary, leave a value in the edit
// buffer that the project file cannot hold, or a price that is not finite;
// after Done the project data read back from the file as they were written.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

#include "service_window_fixture.h"
#include "support/hostile_input.h"

using platform::Answer;
using service_test::ServiceWindowTest;
namespace user = platform::user;
using F = costing::BoxFamily;

namespace {

class ServiceHostile : public ServiceWindowTest {
protected:
    void SetUp() override
    {
        ServiceWindowTest::SetUp();
        // Refusals and questions get their harmless answer; only handler errors fail.
        dlg.onUnexpected = [](const QString&) {};
        dlg.setAutoOk(true);
    }

    static std::vector<costing::BoxRef> AllBoxes()
    {
        std::vector<costing::BoxRef> b;
        for (int i = 1; i <= 8; ++i) b.push_back({F::LaborCost, i});
        for (int i = 1; i <= 7; ++i) b.push_back({F::LaborMark, i});
        for (int i = 1; i <= 2; ++i) b.push_back({F::Overall, i});
        for (int i = 1; i <= 9; ++i) b.push_back({F::OtherCost, i});
        for (int i = 1; i <= 9; ++i) b.push_back({F::OtherMark, i});
        for (int i = 1; i <= 2; ++i) b.push_back({F::WireCost, i});
        b.push_back({F::WireLeng, 1});
        return b;
    }

    // Every service value of a record is finite and within the single range.
    static ::testing::AssertionResult AllFinite(const store::ProjectRecord& r)
    {
        auto bad = [](float v) { return !std::isfinite(v); };
        for (int i = 1; i <= 6; ++i)
            if (bad(r.LaborCost[i]) || bad(r.LaborPrice[i])) return ::testing::AssertionFailure() << "labour " << i;
        for (int i = 1; i <= 9; ++i) {
            if (bad(r.LaborMarkup[i]) || bad(r.OtherMarkup[i])) return ::testing::AssertionFailure() << "markup " << i;
            if (bad(r.OtherCost[i]) || bad(r.OtherPrice[i])) return ::testing::AssertionFailure() << "other " << i;
        }
        for (float v : {r.InstRatePerSpkr, r.InstRatePerHr, r.InstHrsPerSpkr, r.InstPriceSpkrMethod,
                        r.InstPriceHrMethod, r.HomeRunLeng, r.ZoneWireCost, r.HomeRunWireCost,
                        r.OverallMarkup[store::OverallLabor], r.OverallMarkup[store::OverallOther]})
            if (bad(v)) return ::testing::AssertionFailure() << "installation, wire or overall value";
        return ::testing::AssertionSuccess();
    }
    // The edit buffer goes through a save and a load unchanged.
    ::testing::AssertionResult BufferFitsTheFile()
    {
        const store::Store keep = store::St();
        store::Prj() = store::Wk();
        const store::ProjectRecord written = store::Prj();
        QString name;
        const QString path = tmp.path() + "/check.RCK";
        const store::ProjectFileResult saved = store::SaveProjectFile(path, name);
        store::Prj() = store::ProjectRecord();
        const store::ProjectFileResult loaded = store::LoadProjectFile(path, name);
        const bool same = store::Prj().LaborCost == written.LaborCost && store::Prj().OtherPrice == written.OtherPrice &&
                          store::Prj().HomeRunLeng == written.HomeRunLeng &&
                          store::Prj().InstRatePerHr == written.InstRatePerHr;
        store::St() = keep;
        if (!saved.ok() || !loaded.ok())
            return ::testing::AssertionFailure() << saved.Why().toStdString() << loaded.Why().toStdString();
        if (!same) return ::testing::AssertionFailure() << "the file did not give the values back";
        return ::testing::AssertionSuccess();
    }
    QStringList Errors() const { return hostile::HandlerErrors(dlg); }
};

} // namespace

TEST_F(ServiceHostile, PastedAndTypedTextsInEveryBox)
{
    for (int16_t method : {store::LaborPerSpkr, store::LaborPerHour}) {
        store::Prj().LaborMethod = method;
        store::Prj().LaborSource = store::LaborBoth;
        ASSERT_TRUE(Open());
        int boxes = 0;
        for (const costing::BoxRef& b : AllBoxes()) {
            platform::TextBox& box = w->Box(b);
            if (!box.isVisible() || !box.isEnabled()) continue;
            ++boxes;
            for (const QString& text : hostile::Pastes()) {
                for (bool typed : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << "method " << method << " box " << int(b.family) << "("
                                                      << b.index << ") " << (typed ? "typed '" : "pasted '")
                                                      << text.toStdString() << "'");
                    user::Focus(&box);
                    if (typed) testui::Replace(&box, text);
                    else box.setText(text);
                    user::Focus(w->CmdCancel);
                    ASSERT_TRUE(Errors().isEmpty()) << Errors().join("|").toStdString();
                    ASSERT_TRUE(AllFinite(store::Wk()));
                    // Nothing above the box's largest value is ever stored.
                    const costing::EntryBoxSpec& entry = costing::EntryBoxSpecFor(b);
                    EXPECT_LE(platform::Val(box.text()), entry.maximum);
                }
            }
            // The project read back after each box.
            ASSERT_TRUE(BufferFitsTheFile()) << int(b.family) << "(" << b.index << ")";
        }
        // Every box but the hours box (hourly method only) took the texts.
        EXPECT_EQ(boxes, method == store::LaborPerSpkr ? 37 : 38);
        ASSERT_TRUE(BufferFitsTheFile());
        // Done commits what the boxes hold; the project data fit the file.
        const int shownBefore = int(dlg.shown.size());
        user::CloseWindow(w);
        ASSERT_TRUE(Closed());
        EXPECT_GT(int(dlg.shown.size()), shownBefore);
        EXPECT_TRUE(AllFinite(store::Prj()));
        store::Wk() = store::Prj();
        EXPECT_TRUE(BufferFitsTheFile());
        EXPECT_TRUE(Errors().isEmpty()) << Errors().join("|").toStdString();
    }
}

// Labour source clicks and Revert between hostile entries keep every value
// finite; the largest entries of every box priced together stay finite.
TEST_F(ServiceHostile, LargestEntriesEverywhere)
{
    store::Prj().TotalSpkrs = 32767;
    store::Prj().LaborMethod = store::LaborPerHour;
    ASSERT_TRUE(Open());
    for (const costing::BoxRef& b : AllBoxes()) {
        platform::TextBox& box = w->Box(b);
        if (!box.isVisible() || !box.isEnabled()) continue;
        const costing::EntryBoxSpec& entry = costing::EntryBoxSpecFor(b);
        testui::Enter(&box, platform::Format(entry.maximum, "0"), w->CmdCancel);
    }
    for (int i : {2, 1, 3, 3, 2}) user::Click(&w->OptDistrib[i]);
    user::Click(&w->CmdRevert[1]);
    EXPECT_TRUE(AllFinite(store::Wk()));
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join("|").toStdString();
    EXPECT_TRUE(BufferFitsTheFile());
}
