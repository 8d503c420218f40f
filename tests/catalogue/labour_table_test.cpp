// The firm's labour units in the catalogue: the shipped placeholders, the
// checks of an edit, a save read back exactly, a catalogue saved before the
// tables existed, and a damaged table stopping the load.
#include "catalogue_fixture.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include "costing/labour_units.h"

using namespace catalogue;
using store::ProductColumn;
using store::ProductTable;

namespace {

class LabourTable : public cattest::CatalogueFolder {
protected:
    // A copy of the program's catalogue with `sql` run on it; its path.
    QString alteredCopy(const QString& name, const QStringList& sql)
    {
        const QString path = tmp.filePath(name);
        EXPECT_TRUE(QFile::copy(dbPath(), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            for (const QString& s : sql) EXPECT_TRUE(q.exec(s)) << s.toStdString();
        }
        QSqlDatabase::removeDatabase(name);
        return path;
    }
};

} // namespace

TEST_F(LabourTable, TheShippedCatalogueHoldsThePlaceholders)
{
    const store::ProductCatalogue& cat = store::Cat();
    EXPECT_EQ(cat.Labour, store::DefaultLabourTable());
    EXPECT_TRUE(store::LabourIsPlaceholder(cat));
    EXPECT_TRUE(LabourNote(cat).contains("placeholders for your firm to set"));
    EXPECT_EQ(CellDisplay(cat, ProductTable::Labour, 2, ProductColumn::Difficult), "1.5");
    EXPECT_EQ(CellDisplay(cat, ProductTable::LabourRate, 1, ProductColumn::CrewRate), "85.00");
    EXPECT_EQ(RoleText(ProductTable::Labour, 2), "Row 2: hours to pull 100 ft of cable");
    // the rules read it as decimals
    EXPECT_EQ(costing::LabourUnitsOf(cat.Labour), costing::DefaultLabourUnits());
}

TEST_F(LabourTable, EditsAreCheckedAndNoRowIsAddedOrRemoved)
{
    CatalogueData data = CurrentCatalogue();
    const struct {
        ProductTable t;
        int row;
        ProductColumn c;
        const char* text;
        const char* refusal;  // "" taken
    } cases[] = {
        {ProductTable::Labour, 1, ProductColumn::Normal, "0.6", ""},
        {ProductTable::Labour, 3, ProductColumn::VeryDifficult, " 2.25 ", ""},
        {ProductTable::Labour, 2, ProductColumn::Difficult, "-1",
         "Labor Units, row 2, Difficult: hours are from 0 to 1000. The value stays 1.5."},
        {ProductTable::Labour, 2, ProductColumn::Normal, "1001",
         "Labor Units, row 2, Normal: hours are from 0 to 1000. The value stays 1."},
        {ProductTable::Labour, 2, ProductColumn::Normal, "lots",
         "Labor Units, row 2, Normal: a number is needed. The value stays 1."},
        {ProductTable::LabourRate, 1, ProductColumn::CrewRate, "96.5", ""},
        {ProductTable::LabourRate, 1, ProductColumn::CrewRate, "-5",
         "Labor Rates, row 1, CrewRate: a rate cannot be negative. The value stays 96.50."},
        {ProductTable::LabourRate, 1, ProductColumn::ManagementPct, "100.5",
         "Labor Rates, row 1, ManagementPct: a percentage is from 0 to 100. The value stays 5."},
        {ProductTable::LabourRate, 1, ProductColumn::EngineeringPct, "7.5", ""},
        {ProductTable::Labour, 4, ProductColumn::Normal, "1",
         "Labor Units, row 4, Normal: there is no such cell."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        const EditResult r = SetCellText(data.cat, k.t, k.row, k.c, QString::fromLatin1(k.text));
        EXPECT_EQ(r.ok, *k.refusal == 0);
        if (!r.ok) EXPECT_EQ(r.message.text, QString::fromLatin1(k.refusal));
    }
    EXPECT_FLOAT_EQ(data.cat.Labour.hours[0][0], 0.6f);
    EXPECT_FLOAT_EQ(data.cat.Labour.hours[2][2], 2.25f);
    EXPECT_FLOAT_EQ(data.cat.Labour.crewRate, 96.5f);
    EXPECT_FLOAT_EQ(data.cat.Labour.engineeringPct, 7.5f);
    EXPECT_FALSE(store::LabourIsPlaceholder(data.cat));
    EXPECT_FALSE(LabourNote(data.cat).contains("placeholders"));
    // the rows are the kinds: none added, none removed
    for (ProductTable t : {ProductTable::Labour, ProductTable::LabourRate}) {
        EXPECT_FALSE(CanAddRow(data.cat, t));
        EXPECT_FALSE(CanRemoveRow(data.cat, CurrentCatalogue().cat, t));
    }
    EXPECT_EQ(CheckCatalogue(data), "");
    // a value 0.6 reaches the rules as 0.6, not as the single's 0.60000002
    EXPECT_EQ(costing::LabourUnitsOf(data.cat.Labour).hours[0][0], 0.6);
}

TEST_F(LabourTable, ASavedCatalogueReadsBackWithItsUnitsExactly)
{
    CatalogueData data = CurrentCatalogue();
    ASSERT_TRUE(SetCellText(data.cat, ProductTable::Labour, 2, ProductColumn::VeryDifficult, "2.6").ok);
    ASSERT_TRUE(SetCellText(data.cat, ProductTable::LabourRate, 1, ProductColumn::ManagementPct, "12.5").ok);
    const SaveResult saved = SaveCatalogue(data, app);
    ASSERT_TRUE(saved.ok) << saved.message.text.toStdString();
    EXPECT_EQ(store::Cat().Labour, data.cat.Labour);
    EXPECT_FALSE(store::LabourIsPlaceholder(store::Cat()));
    // and a changed value is a change to the comparison
    CatalogueData other = data;
    other.cat.Labour.crewRate = 90.f;
    EXPECT_FALSE(SameCatalogue(other, data));
}

TEST_F(LabourTable, OlderAndDamagedCataloguesRead)
{
    // saved before the tables existed: the placeholders
    {
        const QString path =
            alteredCopy(QStringLiteral("old.db"), {QStringLiteral("DROP TABLE tblLabour"), QStringLiteral("DROP TABLE tblLabourRate")});
        CatalogueData old;
        const store::CatalogueLoadResult r = store::ReadCatalogueFile(path, old.cat, old.termDate);
        ASSERT_TRUE(r.ok) << r.description.toStdString();
        EXPECT_EQ(old.cat.Labour, store::DefaultLabourTable());
        EXPECT_EQ(CheckCatalogue(old), "");
    }
    const struct {
        const char* name;
        const char* sql;
        const char* description;
        const char* where;
    } bad[] = {
        {"short.db", "DELETE FROM tblLabour WHERE rowid = 3", "Table tblLabour holds 2 rows, fewer than the 3 needed",
         "tblLabour"},
        {"negative.db", "UPDATE tblLabour SET Difficult = -1 WHERE rowid = 2", "Overflow", "tblLabour, row 2, column Difficult"},
        {"percent.db", "UPDATE tblLabourRate SET EngineeringPct = 150", "Overflow", "tblLabourRate, row 1, column EngineeringPct"},
        {"text.db", "UPDATE tblLabourRate SET CrewRate = 'cheap'", "Type mismatch", "tblLabourRate, row 1, column CrewRate"},
        {"null.db", "UPDATE tblLabour SET Normal = NULL WHERE rowid = 1", "Invalid use of Null", "tblLabour, row 1, column Normal"},
        {"empty.db", "DELETE FROM tblLabourRate", "Table tblLabourRate holds no rows", "tblLabourRate"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        const QString path = alteredCopy(QString::fromLatin1(b.name), {QString::fromLatin1(b.sql)});
        CatalogueData d;
        const store::CatalogueLoadResult r = store::ReadCatalogueFile(path, d.cat, d.termDate);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.description, QString::fromLatin1(b.description));
        EXPECT_EQ(r.where, QString::fromLatin1(b.where));
    }
}
