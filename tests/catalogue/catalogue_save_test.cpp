// Saving the catalogue: the new file replaces the old only when complete,
// the old one is kept as HalvexdB.bak, the program reads the new one, and a
// refused or interrupted save leaves the file byte for byte.
#include "catalogue_fixture.h"
#include "support/test_paths.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

#include <cstdio>
#include <functional>

#include "catalogue/catalogue_merge.h"

#include "costing/cost_table.h"
#include "costing/pricing.h"
#include "store/catalogue_folder.h"
#include "support/sample_projects.h"

using namespace catalogue;
using store::ProductColumn;
using store::ProductTable;

namespace {

class CatalogueSave : public cattest::CatalogueFolder {};

// A folder nobody may write while it lives: without write permission, or
// for root (whom permissions do not stop) immutable.
struct ReadOnlyFolder {
    explicit ReadOnlyFolder(const QString& f) : folder(f)
    {
        if (::geteuid() == 0) {
            root = true;
            on = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) == 0;
        } else {
            on = QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        }
    }
    ~ReadOnlyFolder()
    {
        if (!on) return;
        if (root) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
        else QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString folder;
    bool root = false;
    bool on = false;
};

TEST_F(CatalogueSave, ASavedPriceIsReadBackAndTheOldFileKept)
{
    CatalogueData data = CurrentCatalogue();
    ASSERT_TRUE(SetCellText(data.cat, ProductTable::Amplifier, 6, ProductColumn::Dealer, "901.5").ok);
    data.termDate = QDate(2030, 6, 30);
    const SaveResult r = SaveCatalogue(data);
    ASSERT_TRUE(r.ok) << r.message.text.toStdString();
    EXPECT_EQ(QDir(r.folder).absolutePath(), QDir(app).absolutePath());
    EXPECT_EQ(cattest::Bytes(QDir(app).filePath(BackupName())), original);
    // the running program has the new catalogue and term date
    EXPECT_EQ(store::Cat().AmpTable[6].Price[store::PriceDealer], 901.5f);
    EXPECT_EQ(store::Run().PriceTermDate, QDate(2030, 6, 30));
    EXPECT_TRUE(SameCatalogue(CurrentCatalogue(), data));
    // a fresh start reads the same
    store::ResetStore();
    ASSERT_TRUE(store::LoadProductData(app).ok);
    EXPECT_TRUE(SameCatalogue(CurrentCatalogue(), data));
    EXPECT_EQ(store::ReadPriceTermDate(app), QDate(2030, 6, 30));
    // nothing else is left in the folder
    EXPECT_EQ(folderEntries(), QStringList({BackupName(), store::ProductDatabaseName()}));
}

// Saving what was loaded gives the same catalogue; a second save keeps the
// first save's file as the backup.
TEST_F(CatalogueSave, SavingTwiceKeepsThePreviousFileAsBackup)
{
    ASSERT_TRUE(SaveCatalogue(CurrentCatalogue()).ok);
    const QByteArray first = cattest::Bytes(dbPath());
    CatalogueData data = CurrentCatalogue();
    ASSERT_TRUE(SetCellText(data.cat, ProductTable::Rack, 1, ProductColumn::Name, "Wall rack, 10 units").ok);
    ASSERT_TRUE(SaveCatalogue(data).ok);
    EXPECT_EQ(cattest::Bytes(QDir(app).filePath(BackupName())), first);
    EXPECT_EQ(store::Cat().RackTable[1].Name, "Wall rack, 10 units");
}

// A catalogue that fails a check is never written: the file stays byte for
// byte and the program keeps its catalogue.
TEST_F(CatalogueSave, EveryRefusedCatalogueLeavesTheFileByteForByte)
{
    const CatalogueData loaded = CurrentCatalogue();
    const struct {
        const char* what;
        std::function<void(CatalogueData&)> spoil;
        const char* message;
    } cases[] = {
        {"role row missing", [](CatalogueData& d) { d.cat.AmpRows = 6; },
         "Amplifiers holds 6 rows, fewer than the 7 needed."},
        {"negative price", [](CatalogueData& d) { d.cat.GenTable[2].Price[store::PriceList] = -5; },
         "Generators, row 2, List: a price cannot be negative."},
        {"infinite price",
         [](CatalogueData& d) { d.cat.SpkrTable[3].Price[store::PriceLarge1] = std::numeric_limits<float>::infinity(); },
         "Speakers, row 3, Large1: the value is not a finite number."},
        {"NaN weight", [](CatalogueData& d) { d.cat.MiscTable[4].Weight = std::numeric_limits<float>::quiet_NaN(); },
         "Single Items, row 4, Weight: the value is not a finite number."},
        {"overlong name", [](CatalogueData& d) { d.cat.PanelTable[1].Name = QString(81, u'n'); },
         "Blank Panels, row 1, Name: a name holds at most 80 characters."},
        {"too few rows", [](CatalogueData& d) { d.cat.MaskerRows = 1; },
         "Maskers holds 1 rows, fewer than the 2 needed."},
        {"rack without door", [](CatalogueData& d) { d.cat.DoorRows = 6; },
         "Doors holds 6 rows, fewer than the 7 needed (a door for every rack)."},
        {"no term date", [](CatalogueData& d) { d.termDate = QDate(); },
         "The price list needs a valid term date."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        CatalogueData data = loaded;
        k.spoil(data);
        const SaveResult r = SaveCatalogue(data);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.text.contains(QString::fromLatin1(k.message))) << r.message.text.toStdString();
        EXPECT_EQ(r.message.title, "Product Catalogue");
        EXPECT_EQ(cattest::Bytes(dbPath()), original);
        EXPECT_EQ(folderEntries(), QStringList({store::ProductDatabaseName()}));
        EXPECT_TRUE(SameCatalogue(CurrentCatalogue(), loaded));
    }
}

// A save stopped when the new file is complete but not yet renamed leaves
// the old catalogue in place and in use, and no new file behind.
TEST_F(CatalogueSave, ASaveInterruptedBeforeTheRenameLeavesTheOldCatalogue)
{
    CatalogueData data = CurrentCatalogue();
    ASSERT_TRUE(SetCellText(data.cat, ProductTable::Generator, 1, ProductColumn::List, "999").ok);
    QString seen;
    SaveHooks hooks;
    hooks.beforeReplace = [&](const QString& fresh) {
        seen = fresh;
        // the new file is complete: it reads as the edited catalogue
        CatalogueData back;
        EXPECT_TRUE(store::ReadCatalogueFile(fresh, back.cat, back.termDate).ok);
        EXPECT_TRUE(SameCatalogue(back, data));
        return false;
    };
    const SaveResult r = SaveCatalogue(data, QString(), hooks);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.text.contains("interrupted"));
    EXPECT_FALSE(seen.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(seen));
    EXPECT_EQ(cattest::Bytes(dbPath()), original);
    EXPECT_EQ(folderEntries(), QStringList({store::ProductDatabaseName()}));
    EXPECT_EQ(store::Cat().GenTable[1].Price[store::PriceList], 685.0f);
    store::ResetStore();
    store::Run().AppPath = app;
    store::Run().DataPath = app;  // the writable files beside it, never the build's program folder
    EXPECT_TRUE(store::LoadProductData(app).ok);
    EXPECT_EQ(store::Cat().GenTable[1].Price[store::PriceList], 685.0f);

    // A new file left behind by a program stopped before the rename is
    // ignored by the loader and removed by the next save.
    const QString stale = QDir(app).filePath(QStringLiteral(".HalvexdB-new-99999-0.db"));
    {
        QFile f(stale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half a database");
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-7200), QFileDevice::FileModificationTime));
    }
    const SaveResult again = SaveCatalogue(data);
    ASSERT_TRUE(again.ok) << again.message.text.toStdString();
    EXPECT_EQ(again.folder, app);
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_EQ(folderEntries(), QStringList({BackupName(), store::ProductDatabaseName()}));
    EXPECT_EQ(store::Cat().GenTable[1].Price[store::PriceList], 999.0f);
}

// A program folder that cannot be written: the catalogue is saved into the
// data folder and read from there from then on; the program folder's file
// is left alone.
TEST_F(CatalogueSave, AReadOnlyProgramFolderSavesToTheDataFolder)
{
    QTemporaryDir dataDir;
    const QString data = dataDir.path() + QStringLiteral("/user/data");
    store::Run().DataPath = data;
    ReadOnlyFolder readOnly(app);
    if (!readOnly.on) GTEST_SKIP() << "the folder cannot be made read-only here";
    EXPECT_EQ(store::CatalogueReadFolder(), app);
    EXPECT_EQ(store::CatalogueSaveFolder(), data);
    CatalogueData edited = CurrentCatalogue();
    ASSERT_TRUE(SetCellText(edited.cat, ProductTable::Speaker, 5, ProductColumn::List, "55").ok);
    const SaveResult r = SaveCatalogue(edited);
    ASSERT_TRUE(r.ok) << r.message.text.toStdString();
    EXPECT_EQ(r.folder, data);
    EXPECT_EQ(cattest::Bytes(dbPath()), original);
    EXPECT_TRUE(QFileInfo::exists(QDir(data).filePath(store::ProductDatabaseName())));
    EXPECT_FALSE(QFileInfo::exists(QDir(data).filePath(BackupName())));  // there was no old file there
    EXPECT_EQ(store::Cat().SpkrTable[5].Price[store::PriceList], 55.0f);
    // from now on the catalogue is read from the data folder
    EXPECT_EQ(store::CatalogueReadFolder(), data);
    store::ResetStore();
    store::Run().AppPath = app;
    store::Run().DataPath = data;
    ASSERT_TRUE(store::LoadProductData(store::CatalogueReadFolder()).ok);
    EXPECT_EQ(store::Cat().SpkrTable[5].Price[store::PriceList], 55.0f);
    // and saved there again, keeping its previous file
    EXPECT_EQ(store::CatalogueSaveFolder(), data);
}

// A price saved in the catalogue changes the next pricing of a design in
// that one line and its sums; the cost table of the project priced before
// stays as it was until it is priced again.
TEST(CataloguePricing, ASavedPriceChangesTheNextPricingAndNothingElse)
{
    testsupport::BuildSample(testsupport::Sample::SmallRack);
    QTemporaryDir tmp;
    const QString app = tmp.path();
    ASSERT_TRUE(QFile::copy((testpaths::AppDir() + QStringLiteral("/")) + store::ProductDatabaseName(),
                            QDir(app).filePath(store::ProductDatabaseName())));
    QFile::setPermissions(QDir(app).filePath(store::ProductDatabaseName()), QFile::ReadOwner | QFile::WriteOwner);
    store::Run().AppPath = app;
    store::Run().DataPath = app;  // the writable files beside it, never the build's program folder
    ASSERT_TRUE(store::LoadProductData(app).ok);

    store::ProjectRecord wk = store::Prj();
    const int16_t level = wk.PriceLevel;
    const int ampRow = wk.AmpRow;
    ASSERT_GE(ampRow, 1);
    costing::CostTable before;
    ASSERT_TRUE(costing::ComputeCostsAndPrices(before, wk, store::Cat(), level).ok);
    costing::Costs() = before;

    CatalogueData data = CurrentCatalogue();
    const float oldDealer = data.cat.AmpTable[ampRow].Price[store::PriceDealer];
    ASSERT_TRUE(SetCellNumber(data.cat, ProductTable::Amplifier, ampRow, ProductColumn::Dealer, oldDealer + 100).ok);
    ASSERT_TRUE(SaveCatalogue(data).ok);
    EXPECT_EQ(costing::Costs(), before);  // the priced project stays as it was

    store::ProjectRecord wk2 = store::Prj();
    costing::CostTable after;
    ASSERT_TRUE(costing::ComputeCostsAndPrices(after, wk2, store::Cat(), level).ok);
    // exactly one line, the amplifier's, is priced differently
    const double factor = wk.PriceFactor > 0 ? double(wk.PriceFactor) : 1.0;
    int changedLines = 0;
    for (int l = 0; l < store::CostLineCount; ++l) {
        const auto line = static_cast<store::CostLine>(l);
        if (after.UnitCost[line] == before.UnitCost[line] && after.UnitPrice[line] == before.UnitPrice[line]) {
            EXPECT_EQ(after.ExtCost[line], before.ExtCost[line]);
            EXPECT_EQ(after.ExtPrice[line], before.ExtPrice[line]);
            continue;
        }
        ++changedLines;
        EXPECT_NEAR(after.UnitCost[line] - before.UnitCost[line], 100.0 * factor, 0.01);
    }
    EXPECT_EQ(changedLines, 1);
    EXPECT_GT(after.TotalCost, before.TotalCost);
    EXPECT_EQ(after.SpkrUnitCost, before.SpkrUnitCost);
    EXPECT_EQ(after.PanelUnitCost, before.PanelUnitCost);
}

} // namespace

namespace {

// Another copy of the program saves the catalogue file: it read the file,
// changes `edit` and writes it over the file (without touching this
// copy's catalogue in memory).
void OtherCopySaves(const QString& db, const std::function<void(CatalogueData&)>& edit)
{
    CatalogueData theirs;
    ASSERT_TRUE(store::ReadCatalogueFile(db, theirs.cat, theirs.termDate).ok);
    edit(theirs);
    const QString fresh = db + QStringLiteral(".other");
    QString error;
    ASSERT_TRUE(WriteCatalogueDatabase(theirs, fresh, &error)) << error.toStdString();
    ASSERT_TRUE(std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(db).constData()) == 0);
}

CatalogueData OnDisk(const QString& db)
{
    CatalogueData d;
    EXPECT_TRUE(store::ReadCatalogueFile(db, d.cat, d.termDate).ok);
    return d;
}

float Dealer(const CatalogueData& d, int ampRow) { return d.cat.AmpTable[ampRow].Price[store::PriceDealer]; }

// Copy A read the catalogue; copy B saves a price; A's save is told and
// writes nothing; kept both ways, both changes are in the file.
TEST_F(CatalogueSave, TheSecondOfTwoCopiesIsToldAndNothingIsLost)
{
    const CatalogueData readByA = CurrentCatalogue();
    CatalogueData a = readByA;
    ASSERT_TRUE(SetCellText(a.cat, ProductTable::Amplifier, 6, ProductColumn::Dealer, "901.5").ok);
    OtherCopySaves(dbPath(), [](CatalogueData& b) { b.cat.AmpTable[7].Price[store::PriceDealer] = 777; });
    const QByteArray bSaved = cattest::Bytes(dbPath());

    const SaveResult told = SaveCatalogue(a, QString(), SaveHooks(), &readByA);
    EXPECT_FALSE(told.ok);
    ASSERT_TRUE(told.changedOnDisk);
    EXPECT_EQ(told.message.buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(told.message.yesCaption, "Keep Both Changes");
    EXPECT_EQ(told.message.noCaption, "Replace");
    EXPECT_TRUE(told.message.text.contains("was saved by another copy of the program"));
    EXPECT_EQ(cattest::Bytes(dbPath()), bSaved);  // B's file untouched, no new file left
    EXPECT_EQ(folderEntries(), QStringList({store::ProductDatabaseName()}));
    EXPECT_EQ(Dealer(told.onDisk, 7), 777.0f);

    // keep both: A's cell over B's file
    const MergeResult m = MergeCatalogue(readByA, a, told.onDisk);
    EXPECT_TRUE(m.collisions.isEmpty());
    EXPECT_EQ(m.applied, 1);
    ASSERT_TRUE(SaveCatalogue(m.merged, QString(), SaveHooks(), &told.onDisk).ok);
    EXPECT_EQ(Dealer(OnDisk(dbPath()), 6), 901.5f);
    EXPECT_EQ(Dealer(OnDisk(dbPath()), 7), 777.0f);

    // without the check (Replace) the file is A's, B's is the backup
    CatalogueData c = readByA;
    c.termDate = QDate(2031, 1, 1);
    ASSERT_TRUE(SaveCatalogue(c).ok);
    EXPECT_EQ(Dealer(OnDisk(dbPath()), 7), Dealer(readByA, 7));
}

// Both copies changed the same cell: the file's value stays and the cell is
// listed; every other change of this copy is applied, rows added here
// follow the file's rows.
TEST_F(CatalogueSave, CellsBothCopiesChangedAreListedAndKeepTheFilesValue)
{
    const CatalogueData base = CurrentCatalogue();
    CatalogueData mine = base;
    ASSERT_TRUE(SetCellText(mine.cat, ProductTable::Amplifier, 6, ProductColumn::List, "1500").ok);
    ASSERT_TRUE(SetCellText(mine.cat, ProductTable::Amplifier, 6, ProductColumn::Name, "Two-channel amplifier").ok);
    ASSERT_TRUE(SetCellText(mine.cat, ProductTable::Speaker, 2, ProductColumn::Weight, "5").ok);
    ASSERT_TRUE(AddRow(mine.cat, ProductTable::Rack));
    ASSERT_TRUE(SetCellText(mine.cat, ProductTable::Rack, 8, ProductColumn::Model, "WRC-36").ok);
    ASSERT_TRUE(AddRow(mine.cat, ProductTable::Door));
    mine.termDate = QDate(2031, 1, 31);
    CatalogueData theirs = base;
    ASSERT_TRUE(SetCellText(theirs.cat, ProductTable::Amplifier, 6, ProductColumn::List, "1490").ok);
    ASSERT_TRUE(SetCellText(theirs.cat, ProductTable::Speaker, 2, ProductColumn::Weight, "5").ok);  // the same value
    ASSERT_TRUE(AddRow(theirs.cat, ProductTable::Rack));
    ASSERT_TRUE(AddRow(theirs.cat, ProductTable::Door));
    theirs.termDate = QDate(2030, 12, 31);

    const MergeResult m = MergeCatalogue(base, mine, theirs);
    EXPECT_EQ(m.collisions, QStringList({"Amplifiers, row 6, List: 1500.00 here, 1490.00 in the file (kept)",
                                         "Price list term date: Jan 31 2031 here, Dec 31 2030 in the file (kept)"}));
    EXPECT_EQ(CellText(m.merged.cat, ProductTable::Amplifier, 6, ProductColumn::Name), "Two-channel amplifier");
    EXPECT_EQ(CellDisplay(m.merged.cat, ProductTable::Amplifier, 6, ProductColumn::List), "1490.00");
    EXPECT_EQ(m.merged.termDate, QDate(2030, 12, 31));
    EXPECT_EQ(m.merged.cat.RackRows, base.cat.RackRows + 2);
    EXPECT_EQ(CellText(m.merged.cat, ProductTable::Rack, base.cat.RackRows + 2, ProductColumn::Model), "WRC-36");
    EXPECT_EQ(CheckCatalogue(m.merged), "");
    const platform::Message box = CollisionsMessage(m);
    EXPECT_TRUE(box.text.contains("Amplifiers, row 6, List: 1500.00 here, 1490.00 in the file (kept)"));
}

} // namespace
