#include <gtest/gtest.h>
#include "support/test_paths.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <set>

#include "project_fill.h"
#include "store/clear_project.h"
#include "store/defaults_files.h"
#include "store/project_layout.h"
#include "store/store.h"
#include "support/file_util.h"

using namespace store;
using namespace store::layout;

namespace {

// File/New and the edit buffer's copy as they were written by hand before
// they walked the field table: the expectations the table must keep.
namespace before_table {

template <class T, int Lo, int Hi>
void clearRange(VArr<T, Lo, Hi>& a, int from, int to, const T& v = T())
{
    for (int i = from; i <= to; ++i) a[i] = v;
}

template <class T>
void clearZones(ZoneArr<T>& a)
{
    a.fill(T());
}

QList<platform::Message> ClearProject(const QString& folder)
{
    Store& st = St();
    ProjectRecord& p = st.Prj;
    st.ProjectGeneration = NewProjectGeneration();
    st.ProjectChanged = false;  // a new project: nothing to save

    // Progress.
    st.ProjectStage = 0;
    p.ProjectSpareFlag = false;
    p.ProjectSpareInt = 0;
    st.ServCostsDone = false;
    st.Handoff.ArrayReturn = 0;

    // System configuration (the labour method until the defaults are read again).
    p.SystemType = 0;
    p.SmallGenOption = 0;
    p.SmallAmps = false;
    p.LaborSource = 0;
    p.ZoneCount = 0;
    p.TotalSpkrs = 0;
    p.ZoneCtrlCount = 0;
    p.ZoneCtrlUsed = 0;
    p.ZonePanelQty = 0;
    p.RackAccessoryQty = 0;
    p.ProjectTap = 0;
    p.LaborMethod = 0;

    // Equipment, all but SpareChanCt.
    p.GenOption = 0;
    p.GenChanCt = 0;
    p.GenRow = 0;
    p.GenQty = 0;
    p.SchedulerQty = 0;
    p.MaskerRow = 0;
    p.MaskerQty = 0;
    p.MonitorRow = 0;
    p.MonitorQty = 0;
    p.AmpRow = 0;
    p.AmpQty = 0;
    p.Amp2Row = 0;
    p.Amp2Qty = 0;
    p.GenAmpQty = 0;
    p.AmpMountQty = 0;
    p.RearSupportQty = 0;
    p.SmallAmpMountQty = 0;
    p.EqualizerQty = 0;
    p.MountingOption = 0;
    p.ShelfQty = 0;
    p.ShelfKind = 0;
    p.PowerSupplyQty = 0;

    // Rack and door, all but RackRow (and DoorAdded, which the defaults read sets).
    p.RackModel.clear();
    p.RackName.clear();
    p.RackUnits = 0;
    p.RackWeight = 0;
    p.RackQty = 0;
    p.RackLoadWeight = 0;
    p.DoorModel.clear();
    p.DoorName.clear();
    p.DoorWeight = 0;
    p.DoorQty = 0;
    p.DoorRow = 0;
    p.BlankPanelUnits = 0;
    clearRange(p.RackPrice, 1, 4);
    clearRange(p.DoorPrice, 1, 4);
    clearRange(p.BlankPanelQty, 1, 4);
    clearRange(p.BlankPanelQtyL, 1, 4);
    clearRange(p.ZoneCtrlQty, 1, 4);

    // Services.
    clearRange(p.LaborCost, 1, 6);
    clearRange(p.LaborPrice, 1, 6);
    clearRange(p.OtherCost, 1, 9);
    clearRange(p.OtherPrice, 1, 9);
    clearRange(p.LaborMarkup, 1, 9);
    clearRange(p.OtherMarkup, 1, 9);
    clearRange(p.OverallMarkup, 0, 1);
    p.EquipmentMarkup = 0;
    p.ZoneWireLeng = 0;
    p.HomeRunLeng = 0;

    // Installation rates and the drawing scale.
    p.InstRatePerHr = 0;
    p.InstHrsPerSpkr = 0;
    p.InstRatePerSpkr = 0;
    p.InstPriceHrMethod = 0;
    p.InstHrsCust = 0;
    p.InstPriceSpkrMethod = 0;
    p.RefInches = 0;
    p.RefFraction = 0;
    p.RefFeet = 0;

    // Client, model totals and channel functions: entries 1 to 9 only.
    clearRange(p.ClientData, 1, 9);
    clearRange(p.SpkrModelTotals, 1, 9);
    clearRange(p.ChanFunction, 1, 9);

    // Every zone 0 to 30 but sub-arrays C and D.
    clearZones(p.RoomShape);
    clearZones(p.RoomLeng);
    clearZones(p.RoomWidth);
    clearZones(p.ExclLeng);
    clearZones(p.ExclWidth);
    clearZones(p.CoreLengPos);
    clearZones(p.CoreWidthPos);
    clearZones(p.ZoneArea);
    clearZones(p.ZoneSpkrCount);
    clearZones(p.ZoneArraySpkrs);
    clearZones(p.ZoneSpkrModel);
    clearZones(p.ZoneLowProfile);
    clearZones(p.ZoneTap);
    clearZones(p.ZoneChan);
    clearZones(p.ZoneAmpChan);
    p.ZoneFunctionName.fill(QStringLiteral("0"));
    clearZones(p.ZoneDescriptor);
    clearZones(p.ZoneHangHeight);
    clearZones(p.ZoneSpkrLocation);
    clearZones(p.ZoneSpareFlag);
    clearZones(p.SubALengCount);
    clearZones(p.SubALengSpacing);
    clearZones(p.SubALengEnd);
    clearZones(p.SubAWidthCount);
    clearZones(p.SubAWidthSpacing);
    clearZones(p.SubAWidthEnd);
    clearZones(p.SubBLengCount);
    clearZones(p.SubBLengSpacing);
    clearZones(p.SubBLengEnd);
    clearZones(p.SubBWidthCount);
    clearZones(p.SubBWidthSpacing);
    clearZones(p.SubBWidthEnd);
    clearZones(p.ZonePlenumDepth);
    clearZones(p.ZoneCeilMaterial);
    clearZones(p.ZoneCeilHeight);
    clearZones(p.ZoneBatts);
    clearZones(p.ZoneStructHeight);
    clearZones(p.ZoneStructHtIndex);
    clearZones(p.ZoneCavity);
    clearZones(p.ZoneAddedSpkrs);
    clearZones(p.DelSpkrCount);
    clearZones(p.ChanSpkrCount);
    clearZones(p.AmpChanGenChan);
    clearZones(p.AmpChanSpkrCount);
    for (int z = 0; z <= MaxZones; ++z) {
        p.DelSpkrX[z].fill(0.0f);
        p.DelSpkrY[z].fill(0.0f);
    }

    // The defaults again (with their derived members), then the new
    // project's markups and tap from them, also when the read failed.
    QList<platform::Message> shown;
    if (ReadDefaultsFile(folder) != 0) {
        shown.append({QStringLiteral("The default data file could not be opened. Press Information/Default Data to "
                                     "re-enter data."),
                      QStringLiteral("File Error"), platform::Buttons::Ok, platform::Icon::Information});
    }
    p.EquipmentMarkup = p.DefEquipMarkup;
    p.OverallMarkup[0] = p.DefServMarkup;
    p.OverallMarkup[1] = p.DefServMarkup;
    p.ProjectTap = p.DefTap;
    return shown;
}

void copyRecord(const ProjectRecord& from, ProjectRecord& to)
{
    const int16_t chan0 = to.ChanFunction[0];
    const int16_t chan10 = to.ChanFunction[10];
    const int16_t totals10 = to.SpkrModelTotals[10];
    to = from;
    to.ChanFunction[0] = chan0;
    to.ChanFunction[10] = chan10;
    to.SpkrModelTotals[10] = totals10;
}

} // namespace before_table

QString fieldEntry(const Field& f, const Ctx& c)
{
    QString s = QString::fromLatin1(f.name);
    if (f.hi > f.lo || f.lo != 0) s += QStringLiteral("[%1]").arg(c.i);
    if (f.khi > 0) s += QStringLiteral("[%1]").arg(c.k);
    return s;
}

// Every entry of every field of a and b compared, naming the first that differs.
void ExpectSameFields(Store& a, ProjectRecord& pa, Store& b, ProjectRecord& pb)
{
    for (const Field& f : Fields()) {
        bool same = true;
        ForEachEntry(f, a, pa, [&](const Ctx& ca) {
            if (!same) return;
            const Ctx cb{b, pb, ca.i, ca.k};
            same = GetEntry(f.ref, ca) == GetEntry(f.ref, cb);
            EXPECT_TRUE(same) << fieldEntry(f, ca).toStdString();
        });
    }
}

// The store as a test leaves it: everything filled, a file open, a zone
// handed to the designer, the edit buffer holding other values.
void FillEverything()
{
    ResetStore();
    testfill::FillProject(St(), false, 2);
    St().Wk = St().Prj;
    testfill::FillProject(St(), false, 1);
    store::Run().ProjectPath = "/jobs/Tower.rck";
    store::Run().ProjectFileName = "TOWER.RCK";
    St().Handoff = ArrayHandoff{7, 2, -1};
}

// The members ProjectRecord declares, read from its declaration.
QStringList DeclaredMembers()
{
    QFile f((testpaths::SourceDir() + QStringLiteral("/src/store/store.h")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(f.readAll());
    const qsizetype from = text.indexOf(QStringLiteral("struct ProjectRecord {"));
    const qsizetype to = text.indexOf(QStringLiteral("\n};"), from);
    QStringList names;
    for (QString line : text.mid(from, to - from).split(QLatin1Char('\n')).mid(1)) {
        line = line.section(QStringLiteral("//"), 0, 0).trimmed();
        if (line.isEmpty() || line.contains(QStringLiteral("operator"))) continue;
        line = line.section(QLatin1Char('='), 0, 0).remove(QLatin1Char(';'));
        // "Type Name" or "ZoneArr<int32_t> A, B, C": the names after the type.
        const qsizetype close = line.lastIndexOf(QLatin1Char('>'));
        const QString names_ = close >= 0 ? line.mid(close + 1) : line.section(QLatin1Char(' '), 1);
        for (const QString& n : names_.split(QLatin1Char(','))) names << n.trimmed();
    }
    return names;
}

TEST(FieldTable, EveryMemberOfTheRecordIsAField)
{
    const QStringList declared = DeclaredMembers();
    ASSERT_GT(declared.size(), 150);
    std::set<QString> fields;
    for (const Field& f : Fields()) fields.insert(QString::fromLatin1(f.name));
    for (const QString& name : declared) EXPECT_TRUE(fields.count(name)) << name.toStdString() << " is not in the field table";
}

TEST(FieldTable, EachFieldCoversItsWholeArrayOnce)
{
    ResetStore();
    std::map<std::string, std::vector<const Field*>> byName;
    for (const Field& f : Fields()) byName[f.name].push_back(&f);
    std::set<const void*> seen;
    for (const auto& [name, parts] : byName) {
        SCOPED_TRACE(name);
        int lo = parts.front()->lo, hi = parts.front()->hi;
        int entries = 0;
        for (const Field* f : parts) {
            lo = std::min(lo, f->lo);
            hi = std::max(hi, f->hi);
            ForEachEntry(*f, St(), Prj(), [&](const Ctx& c) {
                EXPECT_TRUE(seen.insert(EntryAddress(f->ref, c)).second) << "entry " << c.i << "," << c.k << " twice";
                ++entries;
            });
        }
        const Field& f = *parts.front();
        EXPECT_EQ(entries, (hi - lo + 1) * (f.khi - f.klo + 1)) << "a gap between the ranges";
        // One entry beyond either end is outside the array.
        if (f.type() == Type::Block) continue;
        const bool array = hi > lo || lo != 0;
        if (array) {
            EXPECT_THROW(EntryAddress(f.ref, Ctx{St(), Prj(), lo - 1, f.klo}), platform::SubscriptError);
            EXPECT_THROW(EntryAddress(f.ref, Ctx{St(), Prj(), hi + 1, f.klo}), platform::SubscriptError);
        }
        if (f.khi > 0) {
            EXPECT_THROW(EntryAddress(f.ref, Ctx{St(), Prj(), lo, f.klo - 1}), platform::SubscriptError);
            EXPECT_THROW(EntryAddress(f.ref, Ctx{St(), Prj(), lo, f.khi + 1}), platform::SubscriptError);
        }
    }
}

TEST(FieldTable, EveryItemOfTheFileIsAFieldOfItsType)
{
    ResetStore();
    std::map<const void*, Type> entries;
    for (const Field& f : Fields())
        ForEachEntry(f, St(), Prj(), [&](const Ctx& c) { entries[EntryAddress(f.ref, c)] = f.type(); });
    int items = 0;
    for (const LinePos& pos : Lines()) {
        const Ctx c{St(), Prj(), pos.i, pos.k};
        for (const Item& it : pos.layout->items) {
            if (it.isFiller()) continue;
            ++items;
            const auto e = entries.find(EntryAddress(it, c));
            ASSERT_NE(e, entries.end()) << "line " << pos.line;
            EXPECT_EQ(e->second, it.type) << "line " << pos.line;
        }
    }
    EXPECT_GT(items, 7000);
    // A default setting and a seed are fields of the same type.
    for (const Field& f : Fields()) {
        if (!f.seed) continue;
        const Field* s = FieldNamed(f.seed);
        ASSERT_NE(s, nullptr) << f.name;
        EXPECT_EQ(s->type(), f.type()) << f.name;
        EXPECT_EQ(s->onNew, OnNew::Setting) << f.name;
        EXPECT_EQ(f.onNew, OnNew::Defaults) << f.name;
    }
}

class FieldPolicy : public ::testing::TestWithParam<bool> {};

// File/New by the table against File/New by hand, with and without a
// readable defaults file: every entry of every field, and the store's own
// members, come out the same.
TEST_P(FieldPolicy, NewByTheTableMatchesTheHandWrittenClearing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    if (GetParam()) {
        ASSERT_TRUE(testfile::WriteBytes(dir.path() + "/GORVAIN.DAT",
                                         "#TRUE#,2,12.5,45.25,0.5,22.5,1,0.75,35,50.5,1.4,1.25,2,0,1.1,0\r\n"));
    }
    FillEverything();
    const Store filled = St();

    const QList<platform::Message> oldShown = before_table::ClearProject(dir.path());
    Store byHand = St();

    St() = filled;
    const QList<platform::Message> shown = ClearProject(dir.path());
    EXPECT_EQ(shown, oldShown);
    ExpectSameFields(St(), St().Prj, byHand, byHand.Prj);
    EXPECT_TRUE(St().Prj == byHand.Prj);
    EXPECT_TRUE(St().Wk == filled.Wk) << "the edit buffer is not touched";
    EXPECT_EQ(St().Handoff.ArrayReturn, 0);
    EXPECT_EQ(St().Handoff.CurZone, 7);
    EXPECT_EQ(store::Run().ProjectPath, byHand.Run.ProjectPath);
    EXPECT_EQ(store::Run().CurrencySymbol, byHand.Run.CurrencySymbol);
    EXPECT_FALSE(St().ProjectChanged);

    // Each policy as the table states it.
    for (const Field& f : Fields()) {
        ForEachEntry(f, St(), St().Prj, [&](const Ctx& c) {
            Store& was = const_cast<Store&>(filled);
            const Value before = GetEntry(f.ref, Ctx{was, was.Prj, c.i, c.k});
            const Value now = GetEntry(f.ref, c);
            if (f.onNew == OnNew::Cleared) {
                EXPECT_TRUE(now == EmptyValue(f)) << fieldEntry(f, c).toStdString();
            }
            if (f.onNew == OnNew::Kept) {
                EXPECT_TRUE(now == before) << fieldEntry(f, c).toStdString();
            }
        });
    }
}

INSTANTIATE_TEST_SUITE_P(DefaultsFile, FieldPolicy, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Readable" : "Missing"; });

TEST(FieldPolicy, EditBufferCopyByTheTableMatchesTheHandWrittenCopy)
{
    FillEverything();
    const Store filled = St();
    ProjectRecord wk = filled.Wk;
    before_table::copyRecord(filled.Prj, wk);
    CopyToEditBuffer();
    ExpectSameFields(St(), St().Wk, St(), wk);
    EXPECT_TRUE(Wk() == wk);

    ProjectRecord prj = filled.Prj;
    Wk() = filled.Wk;
    before_table::copyRecord(filled.Wk, prj);
    CommitEditBuffer();
    ExpectSameFields(St(), St().Prj, St(), prj);
    EXPECT_TRUE(Prj() == prj);

    // What the table says of the buffer: Kept entries stay on each side.
    for (const Field& f : Fields()) {
        if (f.inBuffer != InBuffer::Kept) continue;
        ForEachEntry(f, St(), St().Prj, [&](const Ctx& c) {
            Store& was = const_cast<Store&>(filled);
            EXPECT_TRUE(GetEntry(f.ref, c) == GetEntry(f.ref, Ctx{was, was.Prj, c.i, c.k})) << f.name;
        });
    }
}

TEST(FieldPolicy, TheFillerReachesEveryEntry)
{
    // Every entry but the extension block differs from a fresh store's,
    // so a comparison of filled stores sees every member.
    ResetStore();
    testfill::FillProject(St(), false, 1);
    Store fresh;
    int same = 0;
    for (const Field& f : Fields()) {
        if (f.type() == Type::Block) continue;
        ForEachEntry(f, St(), St().Prj, [&](const Ctx& c) {
            if (GetEntry(f.ref, c) == GetEntry(f.ref, Ctx{fresh, fresh.Prj, c.i, c.k})) ++same;
        });
    }
    // A few mixed flags of the zone arrays are false, as in a fresh store.
    EXPECT_LT(same, 150);
}

} // namespace
