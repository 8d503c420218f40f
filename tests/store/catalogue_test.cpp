// The product catalogue loader, on small databases built in a temporary
// folder, and the sample catalogue that the build puts into the program folder.
#include <gtest/gtest.h>
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <type_traits>
#include <vector>

#include "store/catalogue_loader.h"
#include "store/store.h"

using namespace store;

namespace {

// One table of a test database: column names (types follow from the names)
// and rows of values, QVariant() being NULL.
struct TestTable {
    // Table name, used both in the generated CREATE TABLE and INSERT statements and for lookups by
    // TestCatalogue::operator[], which match it exactly, case included.
    QString name;
    // Column order is also the order of the values in every row; every edit below changes a column
    // and the matching value in each row together so the two stay aligned.
    QStringList columns;
    std::vector<QVariantList> rows;

    // Finds a column by name ignoring case, so it still works after shuffleColumns has changed the
    // case. On an unknown name it records a non-fatal gtest failure and returns 0, so the calling
    // test goes on and acts on the first column.
    int col(const QString& c) const
    {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].compare(c, Qt::CaseInsensitive) == 0) return i;
        ADD_FAILURE() << "no column " << c.toStdString() << " in " << name.toStdString();
        return 0;
    }
};

// Column sets, and a column's SQL type is derived from its name in write(). The amplifier set adds
// Power and Channels after Name, and the speaker set adds Large1 and Large2 between Var and
// Weight. Every other table uses the plain item set.
const QStringList ItemCols = {"model", "Name", "Height", "List", "Dealer", "Direct", "Var", "Weight"};
const QStringList AmpCols = {"model", "Name", "Power", "Channels", "Height", "List", "Dealer", "Direct", "Var", "Weight"};
const QStringList SpkrCols = {"model", "Name", "Height", "List", "Dealer", "Direct", "Var", "Large1", "Large2", "Weight"};

// Pairs a table with the row count that TestCatalogue fills it to. Per the tests, that count is
// also the most rows the loader accepts for the table, and one row more is a subscript error.
struct TableLimit {
    const char* name;
    int limit;
};
// The eleven product tables with their row limits, in the order they are read.
const TableLimit ProductTables[] = {
    {"tblGenerator", 6}, {"tblAmplifier", 10}, {"tblRack", 30}, {"tblDoor", 30}, {"tblPanel", 4}, {"tblPanel1", 4},
    {"tblZone", 4},      {"tblMisc", 11},      {"tblSpeaker", 10}, {"tblRZ3465", 6}, {"tblMonitor", 4},
};

// A recognisable value for every cell: row r of table t.
QVariantList makeRow(const TestTable& t, int r)
{
    // Builds one value per column in column order; any unknown column gets NULL. Example for row 6
    // of tblGenerator: model "Generator-6", Name "tblGenerator product 6", Height 6, List 600.25,
    // Dealer 601.25, Direct 602.25, Var 603.25, Weight 6.5. Each price column has its own
    // fraction, so a price read from the wrong column shows up. All these fractions are exact in
    // binary, so float equality checks work.
    QVariantList row;
    for (const QString& c : t.columns) {
        // mid(3) drops the leading "tbl", so tblRZ3465 gives models like "RZ3465-1". Channels is
        // (r % 2) + 1, so odd rows get 2 and even rows get 1.
        if (c == "model") row << QString("%1-%2").arg(t.name.mid(3)).arg(r);
        else if (c == "Name") row << QString("%1 product %2").arg(t.name).arg(r);
        else if (c == "Height") row << r;
        else if (c == "Power") row << 10 * r;
        else if (c == "Channels") row << (r % 2) + 1;
        else if (c == "List") row << 100.0 * r + 0.25;
        else if (c == "Dealer") row << 100.0 * r + 1.25;
        else if (c == "Direct") row << 100.0 * r + 2.25;
        else if (c == "Var") row << 100.0 * r + 3.25;
        else if (c == "Large1") row << 100.0 * r + 4.25;
        else if (c == "Large2") row << 100.0 * r + 5.25;
        else if (c == "Weight") row << r + 0.5;
        else if (c == "TermDate") row << QString("2028-12-31");
        else row << QVariant();
    }
    return row;
}

// A whole product database, every table filled up to its limit.
class TestCatalogue {
public:
    // Builds the eleven product tables in ProductTables order, each filled to its limit. tblDate
    // is added last with a single term date row.
    TestCatalogue()
    {
        for (const TableLimit& tl : ProductTables) {
            TestTable t;
            t.name = tl.name;
            // Amplifier and speaker tables get their own column sets; all others get the plain
            // item set.
            t.columns = t.name == "tblAmplifier" ? AmpCols : t.name == "tblSpeaker" ? SpkrCols : ItemCols;
            // The table must be in tables_ before setRows, because setRows finds it by name
            // through operator[].
            tables_.push_back(t);
            setRows(tl.name, tl.limit);
        }
        TestTable date;
        date.name = "tblDate";
        date.columns = {"TermDate"};
        // The one term date that the default catalogue loads as 31 December 2028.
        date.rows.push_back({QString("2028-12-31")});
        tables_.push_back(date);
    }

    // Linear search by exact name. On a missing table it records a non-fatal failure and hands
    // back the first table, so the test continues against that table instead.
    TestTable& operator[](const QString& name)
    {
        for (TestTable& t : tables_)
            if (t.name == name) return t;
        ADD_FAILURE() << "no table " << name.toStdString();
        return tables_.front();
    }

    // Rows 1 to n, generated afresh.
    void setRows(const QString& table, int n)
    {
        // References into tables_ are taken only after all push_backs for the table, so growing
        // the vector does not leave this one dangling.
        TestTable& t = (*this)[table];
        t.rows.clear();
        // Rows are numbered from 1, so stored row r carries makeRow's values for r. An n of 0
        // leaves the table empty.
        for (int r = 1; r <= n; ++r) t.rows.push_back(makeRow(t, r));
    }
    void addRow(const QString& table)
    {
        TestTable& t = (*this)[table];
        // The new row is numbered one past the current count. For example, tblGenerator at its
        // limit of 6 gets row 7, "Generator-7", which is one over the limit.
        t.rows.push_back(makeRow(t, static_cast<int>(t.rows.size()) + 1));
    }
    void set(const QString& table, int row, const QString& column, const QVariant& v)
    {
        TestTable& t = (*this)[table];
        // Row is 1-based, as the loader reports it; at() throws std::out_of_range for a row that
        // does not exist.
        t.rows.at(static_cast<size_t>(row - 1))[t.col(column)] = v;
    }
    void dropColumn(const QString& table, const QString& column)
    {
        TestTable& t = (*this)[table];
        // The column index is looked up once and removed from the names and from every row, so the
        // remaining values keep lining up.
        const int i = t.col(column);
        t.columns.removeAt(i);
        for (QVariantList& r : t.rows) r.removeAt(i);
        // tblDate has only TermDate; dropping it would leave a CREATE TABLE without columns, which
        // SQLite rejects. The placeholder Remark column keeps the table valid but without the
        // column the loader needs.
        if (t.columns.isEmpty()) {  // a table needs a column
            t.columns << "Remark";
            for (QVariantList& r : t.rows) r << QString("x");
        }
    }
    void dropTable(const QString& table)
    {
        // Erase-remove deletes every table of that name; an unknown name changes nothing and
        // records no failure.
        tables_.erase(std::remove_if(tables_.begin(), tables_.end(), [&](const TestTable& t) { return t.name == table; }),
                      tables_.end());
    }
    // Reverses the column order of every table and renames the columns in
    // other letter cases; adds a column nobody reads.
    void shuffleColumns()
    {
        for (TestTable& t : tables_) {
            // Columns and each row's values are reversed in step, so every value stays under its
            // own column.
            std::reverse(t.columns.begin(), t.columns.end());
            for (QVariantList& r : t.rows) std::reverse(r.begin(), r.end());
            for (int i = 0; i < t.columns.size(); ++i)
                t.columns[i] = i % 2 ? t.columns[i].toUpper() : t.columns[i].toLower();
            // The extra Remark column goes first, with "ignored" in every row; this moves every
            // real column one place further on.
            t.columns.prepend("Remark");
            for (QVariantList& r : t.rows) r.prepend(QString("ignored"));
        }
    }

    // Writes folder/HalvexdB.db.
    void write(const QString& folder) const
    {
        // A fixed connection name, removed once the write is done, so the next write on the same
        // name starts fresh.
        const QString conn = "catalogue-test-writer";
        {
            // The inner scope ends the lifetimes of db and q before removeDatabase. Qt warns if a
            // connection is removed while a QSqlDatabase or query still uses it.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", conn);
            db.setDatabaseName(QDir(folder).filePath("HalvexdB.db"));
            // ASSERT_TRUE in a void function returns from write at once, and the failure marks the
            // test as failed.
            ASSERT_TRUE(db.open());
            // All tables and rows go into one transaction, committed after the last insert.
            db.transaction();
            QSqlQuery q(db);
            for (const TestTable& t : tables_) {
                QStringList defs, marks;
                for (const QString& c : t.columns) {
                    const QString lc = c.toLower();
                    // The type comes from the lower-cased name, so shuffled or upper-cased columns
                    // get the same SQL types. model, name, termdate and remark are TEXT; height,
                    // power and channels are INTEGER; every other column is REAL.
                    const char* type = (lc == "model" || lc == "name" || lc == "termdate" || lc == "remark") ? "TEXT"
                                       : (lc == "height" || lc == "power" || lc == "channels")            ? "INTEGER"
                                                                                                           : "REAL";
                    defs << QString("%1 %2").arg(c, type);
                    marks << "?";
                }
                // Table and column names are put into the SQL unquoted; they come only from the
                // fixed lists in this file. The statement fails if the table already exists, which
                // is why tests delete HalvexdB.db before writing again.
                ASSERT_TRUE(q.exec(QString("CREATE TABLE %1 (%2)").arg(t.name, defs.join(", "))))
                    << q.lastError().text().toStdString();
                for (const QVariantList& r : t.rows) {
                    // Each row is bound by position in column order; a default QVariant binds as
                    // SQL NULL.
                    ASSERT_TRUE(q.prepare(QString("INSERT INTO %1 VALUES (%2)").arg(t.name, marks.join(", "))));
                    for (int i = 0; i < r.size(); ++i) q.bindValue(i, r[i]);
                    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
                }
            }
            db.commit();
            // The query is released before close so the connection has no active statement when it
            // closes.
            q = QSqlQuery();
            db.close();
        }
        QSqlDatabase::removeDatabase(conn);
    }

private:
    std::vector<TestTable> tables_;
};

// Field-by-field equality of two rows, for comparing whole tables.
template <class Item>
bool sameItem(const Item& a, const Item& b)
{
    // Power and Channels exist only on AmplifierItem, so they are compared only when Item is that
    // type; if constexpr keeps other item types from compiling the access. Every type's price set
    // is compared as a whole by Price's ==.
    if constexpr (std::is_same_v<Item, AmplifierItem>)
        if (a.Power != b.Power || a.Channels != b.Channels) return false;
    return a.model == b.model && a.Name == b.Name && a.Height == b.Height && a.Price == b.Price && a.Weight == b.Weight;
}
// Walks every index from Lo to Hi inclusive, not just the loaded rows, so elements past the row
// count must match too.
template <class Item, int Lo, int Hi>
bool sameTable(const platform::VArr<Item, Lo, Hi>& a, const platform::VArr<Item, Lo, Hi>& b)
{
    for (int i = Lo; i <= Hi; ++i)
        if (!sameItem(a[i], b[i])) return false;
    return true;
}

class CatalogueLoad : public ::testing::Test {
protected:
    // Cat() and Run() are shared store state that each load writes into; resetting keeps one
    // test's loaded data from reaching the next.
    void SetUp() override
    {
        ResetStore();
        ASSERT_TRUE(dir.isValid());
    }
    // Writes the catalogue into the temporary folder and loads from there. It does not delete an
    // earlier file, so tests that load twice remove HalvexdB.db in between.
    CatalogueLoadResult load(const TestCatalogue& c)
    {
        c.write(dir.path());
        return LoadProductData(dir.path());
    }
    // The temporary folder and everything in it are deleted when the fixture is destroyed.
    QTemporaryDir dir;
};

} // namespace

TEST_F(CatalogueLoad, TablesAtTheirLimitsLoadCompletely)
{
    TestCatalogue c;
    const auto r = load(c);
    ASSERT_TRUE(r.ok) << r.description.toStdString() << " at " << r.where.toStdString();
    const ProductCatalogue& k = Cat();
    // With every table at its limit, each row count equals the limit in ProductTables.
    EXPECT_EQ(k.GenRows, 6);
    EXPECT_EQ(k.AmpRows, 10);
    EXPECT_EQ(k.RackRows, 30);
    EXPECT_EQ(k.DoorRows, 30);
    EXPECT_EQ(k.PanelRows, 4);
    EXPECT_EQ(k.Panel1Rows, 4);
    EXPECT_EQ(k.ZoneCtrlRows, 4);
    EXPECT_EQ(k.SpkrRows, 10);
    EXPECT_EQ(k.MaskerRows, 6);
    EXPECT_EQ(k.MonitorRows, 4);
    EXPECT_EQ(store::Run().PriceTermDate, QDate(2028, 12, 31));

    // Every column lands in its field: prices by column name.
    const CatalogItem& g = k.GenTable[6];
    // These are makeRow's values for row 6, as traced there: Height 6, prices 600.25 to 603.25 by
    // column, and Weight 6.5.
    EXPECT_EQ(g.model, "Generator-6");
    EXPECT_EQ(g.Name, "tblGenerator product 6");
    EXPECT_EQ(g.Height, 6);
    EXPECT_EQ(g.Price[PriceList], 600.25f);
    EXPECT_EQ(g.Price[PriceDealer], 601.25f);
    EXPECT_EQ(g.Price[PriceDirect], 602.25f);
    EXPECT_EQ(g.Price[PriceVar], 603.25f);
    EXPECT_EQ(g.Weight, 6.5f);
    const AmplifierItem& a = k.AmpTable[7];
    EXPECT_EQ(a.model, "Amplifier-7");
    EXPECT_EQ(a.Power, 70);
    // Row 7 is odd, so makeRow gives (7 % 2) + 1 = 2 channels.
    EXPECT_EQ(a.Channels, 2);
    EXPECT_EQ(a.Height, 7);
    EXPECT_EQ(a.Price[PriceVar], 703.25f);
    const SpeakerItem& s = k.SpkrTable[10];
    EXPECT_EQ(s.model, "Speaker-10");
    // The speaker's large-quantity prices come from Large1 (100 × 10 + 4.25) and Large2 (+ 5.25).
    EXPECT_EQ(s.Price[PriceLarge1], 1004.25f);
    EXPECT_EQ(s.Price[PriceLarge2], 1005.25f);
    EXPECT_EQ(s.Weight, 10.5f);
    EXPECT_EQ(k.RackTable[30].model, "Rack-30");
    EXPECT_EQ(k.RackTable[0].model, "");  // element 0 is never filled
    EXPECT_EQ(k.DoorTable[30].Height, 30);
    // All eleven tblMisc rows land in MiscTable indexes 1 to 11.
    for (int m = 1; m <= 11; ++m) EXPECT_EQ(k.MiscTable[m].model, QString("Misc-%1").arg(m));
    EXPECT_EQ(k.MonitorTable[4].Name, "tblMonitor product 4");
    // tblRZ3465 fills MaskerTable.
    EXPECT_EQ(k.MaskerTable[6].model, "RZ3465-6");
    EXPECT_EQ(k.ZoneCtrlTable[4].Price[PriceList], 400.25f);
}

TEST_F(CatalogueLoad, OneRowOverALimitIsASubscriptError)
{
    for (const TableLimit& tl : ProductTables) {
        // tblMisc is skipped because, as MiscRowsAfterTheEleventhAreNotRead shows, rows past its
        // eleventh are never read.
        if (QString(tl.name) == "tblMisc") continue;  // later rows are skipped there
        SCOPED_TRACE(tl.name);
        ResetStore();
        // The file is removed so write can create the tables again instead of failing on existing
        // ones.
        QFile::remove(QDir(dir.path()).filePath("HalvexdB.db"));
        TestCatalogue c;
        // One row over, so the error position names the first extra row. For tblGenerator, with a
        // limit of 6, that is "tblGenerator, row 7".
        c.addRow(tl.name);
        const auto r = load(c);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.description, "Subscript out of range");
        EXPECT_TRUE(r.where.startsWith(QString(tl.name) + ", row " + QString::number(tl.limit + 1))) << r.where.toStdString();
        // Nothing reaches the store after a failed load.
        EXPECT_EQ(Cat().GenRows, 0);
        EXPECT_EQ(Cat().GenTable[1].model, "");
        EXPECT_FALSE(store::Run().PriceTermDate.isValid());
    }
}

TEST_F(CatalogueLoad, ATableWithoutRowsFails)
{
    for (const TableLimit& tl : ProductTables) {
        SCOPED_TRACE(tl.name);
        QFile::remove(QDir(dir.path()).filePath("HalvexdB.db"));
        TestCatalogue c;
        // An empty product table is refused, and the description names the table.
        c.setRows(tl.name, 0);
        const auto r = load(c);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.description.contains(tl.name)) << r.description.toStdString();
    }
    QFile::remove(QDir(dir.path()).filePath("HalvexdB.db"));
    TestCatalogue c;
    // An empty tblDate is refused as well; its description is not checked.
    c["tblDate"].rows.clear();
    EXPECT_FALSE(load(c).ok);
}

TEST_F(CatalogueLoad, AMissingTableOrColumnFails)
{
    struct Case {
        const char* table;
        const char* column;  // nullptr: the whole table is missing
    };
    const Case cases[] = {
        {"tblAmplifier", "Channels"}, {"tblSpeaker", "Height"}, {"tblSpeaker", "Weight"}, {"tblSpeaker", "Large2"},
        {"tblRack", "model"},         {"tblMisc", "Var"},       {"tblMonitor", "Name"},   {"tblDate", "TermDate"},
        {"tblDoor", nullptr},         {"tblDate", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.table) + " " + (k.column ? k.column : "(table)"));
        QFile::remove(QDir(dir.path()).filePath("HalvexdB.db"));
        TestCatalogue c;
        // Dropping tblDate's only column leaves a Remark-only table, so the loader sees the table
        // but not TermDate.
        if (k.column) c.dropColumn(k.table, k.column);
        else c.dropTable(k.table);
        const auto r = load(c);
        EXPECT_FALSE(r.ok);
        // The description names the missing column, or the table when the whole table is gone.
        EXPECT_TRUE(r.description.contains(k.column ? k.column : k.table)) << r.description.toStdString();
    }
}

TEST_F(CatalogueLoad, ValuesAreCheckedAsTheyAreRead)
{
    struct Case {
        const char* table;
        int row;
        const char* column;
        QVariant value;
        const char* description;  // nullptr: loads
    };
    // Each case changes one cell. NULL in any field gives "Invalid use of Null". 40000 and -32769
    // overflow, while 32767 and -32768 load, so Height and Power take the 16-bit signed range.
    // 1e39 is beyond float range and overflows Weight. Text that is not a number, a malformed
    // date, 30 February, or a blob in a text column gives "Type mismatch". An empty string is
    // accepted as a Name but not as a List price.
    const Case cases[] = {
        {"tblGenerator", 2, "model", QVariant(), "Invalid use of Null"},
        {"tblAmplifier", 3, "Power", QVariant(), "Invalid use of Null"},
        {"tblSpeaker", 10, "Large1", QVariant(), "Invalid use of Null"},
        {"tblMisc", 11, "Weight", QVariant(), "Invalid use of Null"},
        {"tblDate", 1, "TermDate", QVariant(), "Invalid use of Null"},
        {"tblRack", 5, "Height", 40000, "Overflow"},
        {"tblAmplifier", 6, "Power", -32769, "Overflow"},
        {"tblPanel", 1, "Weight", 1e39, "Overflow"},
        {"tblMonitor", 1, "Height", QString("two"), "Type mismatch"},
        {"tblZone", 1, "List", QString(""), "Type mismatch"},
        {"tblDate", 1, "TermDate", QString("31.12.2028"), "Type mismatch"},
        {"tblDate", 1, "TermDate", QString("2028-02-30"), "Type mismatch"},
        {"tblRZ3465", 1, "Name", QByteArray("\x01\x02", 2), "Type mismatch"},
        {"tblGenerator", 1, "Name", QString(""), nullptr},
        {"tblRack", 1, "Height", 32767, nullptr},
        {"tblRack", 1, "Height", -32768, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.table) + " " + k.column + " = " + k.value.toString().toStdString());
        ResetStore();
        QFile::remove(QDir(dir.path()).filePath("HalvexdB.db"));
        TestCatalogue c;
        c.set(k.table, k.row, k.column, k.value);
        const auto r = load(c);
        if (k.description) {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.description, k.description);
            // The error position must carry the 1-based row and the column name as the case spells
            // it.
            EXPECT_TRUE(r.where.contains(QString("row %1, column %2").arg(k.row).arg(k.column))) << r.where.toStdString();
        } else {
            EXPECT_TRUE(r.ok) << r.description.toStdString();
        }
    }
}

TEST_F(CatalogueLoad, ConvertsWhatTheFieldTypesAccept)
{
    TestCatalogue c;
    c.set("tblRack", 1, "Height", 2.5);          // whole numbers round half to even
    c.set("tblRack", 2, "Height", 3.5);
    c.set("tblRack", 3, "Height", QString(" 12 "));
    c.set("tblRack", 4, "Weight", QString("41.25"));
    c.set("tblRack", 5, "Weight", 42);
    c.set("tblRack", 6, "model", 3465);          // a number in a text column
    c.set("tblDate", 1, "TermDate", QString("1/5/2029"));
    const auto r = load(c);
    ASSERT_TRUE(r.ok) << r.description.toStdString();
    // 2.5 becomes 2 and 3.5 becomes 4, since halves go to the even neighbour.
    EXPECT_EQ(Cat().RackTable[1].Height, 2);
    EXPECT_EQ(Cat().RackTable[2].Height, 4);
    // " 12 " is trimmed and read as 12.
    EXPECT_EQ(Cat().RackTable[3].Height, 12);
    EXPECT_EQ(Cat().RackTable[4].Weight, 41.25f);
    // An integer in a REAL-typed column loads as 42.0.
    EXPECT_EQ(Cat().RackTable[5].Weight, 42.0f);
    // A number in the model column becomes its decimal text.
    EXPECT_EQ(Cat().RackTable[6].model, "3465");
    // "1/5/2029" is read month first, so it is 5 January 2029, not 1 May.
    EXPECT_EQ(store::Run().PriceTermDate, QDate(2029, 1, 5));
}

// The rules take these rows by their fixed role (generator options, amplifiers
// by load and the large system's row 6, the four panel sizes, zone control 1,
// the eleven single items, speaker models up to the ceiling model 7, the two
// maskers): a catalogue without them is refused with the database error,
// naming the table, and nothing of it reaches the store.
TEST_F(CatalogueLoad, ACatalogueWithoutARowTheRulesTakeIsRefused)
{
    // needed is the lowest row count the rules accept for the table.
    const struct {
        const char* table;
        int needed;
    } cases[] = {{"tblGenerator", 3}, {"tblAmplifier", 7}, {"tblPanel", 4}, {"tblPanel1", 4},
                 {"tblZone", 1},      {"tblMisc", 11},     {"tblSpeaker", 7}, {"tblRZ3465", 2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.table);
        // Each table is tried one row short and at exactly the needed count. For tblGenerator, 2
        // rows are refused and 3 load.
        for (int rows : {k.needed - 1, k.needed}) {
            // tblZone needs 1, so its short count would be 0, which ATableWithoutRowsFails already
            // covers.
            if (rows == 0) continue;  // an empty table is refused anyway
            ResetStore();
            QFile::remove(QDir(dir.path()).filePath("HalvexdB.db"));
            TestCatalogue c;
            c.setRows(k.table, rows);
            const auto r = load(c);
            if (rows < k.needed) {
                EXPECT_FALSE(r.ok);
                EXPECT_TRUE(r.description.contains(k.table)) << r.description.toStdString();
                EXPECT_TRUE(Cat().GenTable[1].model.isEmpty());
                EXPECT_EQ(Cat().AmpRows, 0);
                // DatabaseErrorMessage builds the user-facing message from the load description;
                // its text starts with that description.
                const platform::Message m = DatabaseErrorMessage(r.description);
                EXPECT_EQ(m.title, "Database Error");
                EXPECT_TRUE(m.text.startsWith(r.description));
            } else {
                EXPECT_TRUE(r.ok) << r.description.toStdString();
            }
        }
    }
}

// Door row r belongs to rack row r: every rack needs its door.
TEST_F(CatalogueLoad, ARackWithoutItsDoorIsRefused)
{
    TestCatalogue c;
    // Seven racks with six doors are refused naming tblDoor; seven doors each are accepted.
    c.setRows("tblRack", 7);
    c.setRows("tblDoor", 6);
    const auto r = load(c);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.description.contains("tblDoor")) << r.description.toStdString();
    // The same catalogue is written again, so the old file must go first.
    QFile::remove(QDir(dir.path()).filePath("HalvexdB.db"));
    c.setRows("tblDoor", 7);
    EXPECT_TRUE(load(c).ok);
}

TEST_F(CatalogueLoad, MiscRowsAfterTheEleventhAreNotRead)
{
    TestCatalogue c;
    // This adds rows 12 and 13 beyond the eleven tblMisc rows.
    c.addRow("tblMisc");
    c.addRow("tblMisc");
    // A NULL would fail the load if row 13 were read; the load succeeding shows it was not.
    c.set("tblMisc", 13, "Height", QVariant());  // never reached
    const auto r = load(c);
    ASSERT_TRUE(r.ok) << r.description.toStdString();
    // The eleventh row is found at the RearSupport index.
    EXPECT_EQ(Cat().MiscTable[RearSupport].model, "Misc-11");
}

TEST_F(CatalogueLoad, OnlyTheFirstDateRowCounts)
{
    TestCatalogue c;
    // Rows 2 and 3 would fail as a bad date and a NULL if they were read.
    c["tblDate"].rows = {{QString("2027-06-30")}, {QString("not a date")}, {QVariant()}};
    ASSERT_TRUE(load(c).ok);
    EXPECT_EQ(store::Run().PriceTermDate, QDate(2027, 6, 30));
}

TEST_F(CatalogueLoad, RowsKeepTheirStoredOrderAndColumnsAreFoundByName)
{
    TestCatalogue plain;
    ASSERT_TRUE(load(plain).ok);
    // A copy of the store as loaded from the default layout, to compare the shuffled load against.
    const ProductCatalogue expected = Cat();

    ResetStore();
    QFile::remove(QDir(dir.path()).filePath("HalvexdB.db"));
    TestCatalogue shuffled;
    // Reversed, case-changed columns with an extra Remark column must still load into the same
    // fields.
    shuffled.shuffleColumns();
    const auto r = load(shuffled);
    ASSERT_TRUE(r.ok) << r.description.toStdString();
    EXPECT_TRUE(sameTable(Cat().GenTable, expected.GenTable));
    EXPECT_TRUE(sameTable(Cat().AmpTable, expected.AmpTable));
    EXPECT_TRUE(sameTable(Cat().SpkrTable, expected.SpkrTable));
    EXPECT_TRUE(sameTable(Cat().MiscTable, expected.MiscTable));
    EXPECT_TRUE(sameTable(Cat().RackTable, expected.RackTable));
    EXPECT_EQ(store::Run().PriceTermDate, QDate(2028, 12, 31));

    // Rows are not sorted: the stored order is the row order.
    ResetStore();
    QFile::remove(QDir(dir.path()).filePath("HalvexdB.db"));
    TestCatalogue reversed;
    // Reversing the stored speaker rows must reverse SpkrTable, so row 1 becomes Speaker-10.
    std::reverse(reversed["tblSpeaker"].rows.begin(), reversed["tblSpeaker"].rows.end());
    ASSERT_TRUE(load(reversed).ok);
    EXPECT_EQ(Cat().SpkrTable[1].model, "Speaker-10");
    EXPECT_EQ(Cat().SpkrTable[10].model, "Speaker-1");
}

TEST_F(CatalogueLoad, AMissingFileFailsAndIsNotCreated)
{
    const QString path = QDir(dir.path()).filePath("HalvexdB.db");
    const QStringList before = QSqlDatabase::connectionNames();
    // Opening a missing file with the SQLite driver would normally create an empty database. The
    // checks below show that neither LoadProductData nor ReadPriceTermDate leaves any file in the
    // folder.
    const auto r = LoadProductData(dir.path());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.description, "File not found");
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(ReadPriceTermDate(dir.path()).isValid());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    // The loader's database connection is gone again even after a failed load.
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);
}

TEST_F(CatalogueLoad, AFileThatIsNoDatabaseFailsAndIsLeftAlone)
{
    const QString path = QDir(dir.path()).filePath("HalvexdB.db");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Text that is not an SQLite file; the load must fail and keep these bytes unchanged.
    const QByteArray junk("this is not a database file, just some text that is long enough to matter\n");
    f.write(junk);
    f.close();
    const QStringList before = QSqlDatabase::connectionNames();
    const auto r = LoadProductData(dir.path());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.description.isEmpty());
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), junk);
}

TEST_F(CatalogueLoad, TheDatabaseIsOnlyReadAndTheConnectionRemoved)
{
    TestCatalogue c;
    c.write(dir.path());
    const QString path = QDir(dir.path()).filePath("HalvexdB.db");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file's bytes before loading, to show the loader does not write to it.
    const QByteArray bytes = f.readAll();
    f.close();
    const QStringList before = QSqlDatabase::connectionNames();
    ASSERT_TRUE(LoadProductData(dir.path()).ok);
    EXPECT_EQ(ReadPriceTermDate(dir.path()), QDate(2028, 12, 31));
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    // Only the database is left in the folder, with no journal or other side file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"HalvexdB.db"});
}

TEST_F(CatalogueLoad, TheTermDateAloneLeavesTheStoreAlone)
{
    TestCatalogue c;
    // This date is also month first, so it is 31 December 2030.
    c["tblDate"].rows = {{QString("12/31/2030")}};
    // Reading only the term date ignores the generator table, so this extra row does not matter to
    // it.
    c.addRow("tblGenerator");  // the full load would fail on this
    c.write(dir.path());
    EXPECT_EQ(ReadPriceTermDate(dir.path()), QDate(2030, 12, 31));
    // ReadPriceTermDate returns the date without writing it into Run() or filling the catalogue.
    EXPECT_FALSE(store::Run().PriceTermDate.isValid());
    EXPECT_EQ(Cat().GenRows, 0);
}

TEST(CatalogueMessage, NamesTheProductDatabaseFile)
{
    const platform::Message m = DatabaseErrorMessage("Subscript out of range");
    // The description begins the message, followed by fixed text naming HalvexdB.db.
    EXPECT_EQ(m.text, "Subscript out of range occurred in loading product data from the product database file "
                      "HalvexdB.db. Is it available?  Program must terminate.");
    EXPECT_EQ(m.title, "Database Error");
    EXPECT_EQ(m.buttons, platform::Buttons::Ok);
    EXPECT_EQ(m.icon, platform::Icon::Critical);
}

// The sample catalogue shipped in the program folder: every fixed row holds
// what the rules that pick it expect.
TEST(SampleCatalogue, FixedRowsFitTheRulesThatPickThem)
{
    // A plain TEST has no fixture SetUp, so the store is reset here.
    ResetStore();
    const auto r = LoadProductData(testpaths::AppDir());
    ASSERT_TRUE(r.ok) << r.description.toStdString() << " at " << r.where.toStdString();
    const ProductCatalogue& k = Cat();

    // The shipped term date must still lie in the future, so this check depends on today's date.
    EXPECT_GT(store::Run().PriceTermDate, QDate::currentDate());

    // Generators 1 to 3 of the small and large generator choices.
    ASSERT_GE(k.GenRows, 3);
    for (int g = 1; g <= 3; ++g) EXPECT_GE(k.GenTable[g].Height, 1);

    // Amplifiers by load band: rows 1, 7, 2, 3 carry 35, 60, 120 and 240 W;
    // row 4 is a 120 W amplifier; heavier rows are the stronger ones.
    ASSERT_GE(k.AmpRows, 7);
    const auto& amp = k.AmpTable;
    EXPECT_GE(amp[1].Power, 35);
    EXPECT_LE(amp[1].Power, 60);
    EXPECT_EQ(amp[7].Power, 60);  // carries 60 W, and 60 W or less takes the small mount
    EXPECT_GE(amp[2].Power, 120);
    EXPECT_GE(amp[3].Power, 240);
    EXPECT_GE(amp[4].Power, 120);
    EXPECT_LT(amp[1].Weight, amp[7].Weight);
    EXPECT_LT(amp[7].Weight, amp[2].Weight);
    EXPECT_LT(amp[2].Weight, amp[3].Weight);
    // The large system's amplifier: two channels, and a channel capacity
    // (Power x 1.2, halved) that holds a zone of 120 speakers at 1 W.
    EXPECT_EQ(amp[6].Channels, 2);
    // Channel capacity is (Power × 1.2 + 0.5) as an int, halved with integer division. Power 200
    // gives 240.5, then 240, then 120, which passes; Power 199 gives 239.3, then 239, then 119,
    // which fails. So row 6 needs at least 200 W.
    EXPECT_GE(static_cast<int>(amp[6].Power * 1.2f + 0.5f) / 2, 120);

    // Maskers of the two rave-vezudus.
    ASSERT_GE(k.MaskerRows, 2);
    EXPECT_TRUE(k.MaskerTable[1].model.startsWith("RZ3465"));
    EXPECT_TRUE(k.MaskerTable[2].model.startsWith("RZ3465"));

    // Speakers 1 to 9 are offered by the zoning lists.
    EXPECT_GE(k.SpkrRows, 9);

    // All eleven single items; the zone panel and the equalizer take rack units.
    for (int m = 1; m <= 11; ++m) EXPECT_FALSE(k.MiscTable[m].model.isEmpty()) << m;
    EXPECT_GE(k.MiscTable[ZonePanel].Height, 1);
    EXPECT_GE(k.MiscTable[Equalizer].Height, 1);

    // Blank panels of 1 to 4 units in rows 1 to 4.
    ASSERT_EQ(k.PanelRows, 4);
    ASSERT_EQ(k.Panel1Rows, 4);
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(k.PanelTable[p].Height, p);
        EXPECT_EQ(k.Panel1Table[p].Height, p);
    }

    // Racks and doors row for row; the largest rack holds the largest system:
    // two generators, five amplifiers, five zone panels and a monitor panel.
    ASSERT_GE(k.RackRows, 1);
    EXPECT_EQ(k.DoorRows, k.RackRows);
    int tallest = 0;
    for (int i = 1; i <= k.RackRows; ++i) {
        EXPECT_GT(k.RackTable[i].Height, 0);
        EXPECT_GT(k.RackTable[i].Weight, 0);
        EXPECT_GT(k.DoorTable[i].Weight, 0);
        tallest = std::max<int>(tallest, k.RackTable[i].Height);
    }
    int monitor = 0;
    for (int i = 1; i <= k.MonitorRows; ++i) monitor = std::max<int>(monitor, k.MonitorTable[i].Height);
    // The tallest rack must hold twice the taller of generators 2 and 3, five of amplifier 6, five
    // zone panels and the tallest monitor. For example, heights 3, 2, 1 and 2 need 6 + 10 + 5 + 2
    // = 23 units.
    EXPECT_GE(tallest, 2 * std::max(k.GenTable[2].Height, k.GenTable[3].Height) + 5 * amp[6].Height +
                           5 * k.MiscTable[ZonePanel].Height + monitor);
    EXPECT_GE(k.ZoneCtrlRows, 1);

    // Prices: List >= Var >= Direct >= Dealer > 0 everywhere; the speakers'
    // large-quantity prices lie between Dealer and Direct.
    auto checkPrices = [](const auto& item, const QString& what) {
        SCOPED_TRACE(what.toStdString());
        EXPECT_GT(item.Price[PriceDealer], 0.0f);
        EXPECT_GE(item.Price[PriceDirect], item.Price[PriceDealer]);
        EXPECT_GE(item.Price[PriceVar], item.Price[PriceDirect]);
        EXPECT_GE(item.Price[PriceList], item.Price[PriceVar]);
    };
    for (int i = 1; i <= k.GenRows; ++i) checkPrices(k.GenTable[i], "generator " + k.GenTable[i].model);
    for (int i = 1; i <= k.AmpRows; ++i) checkPrices(k.AmpTable[i], "amplifier " + k.AmpTable[i].model);
    for (int i = 1; i <= k.RackRows; ++i) {
        checkPrices(k.RackTable[i], "rack " + k.RackTable[i].model);
        checkPrices(k.DoorTable[i], "door " + k.DoorTable[i].model);
    }
    for (int i = 1; i <= k.PanelRows; ++i) checkPrices(k.PanelTable[i], "panel " + k.PanelTable[i].model);
    for (int i = 1; i <= k.Panel1Rows; ++i) checkPrices(k.Panel1Table[i], "panel " + k.Panel1Table[i].model);
    for (int i = 1; i <= k.ZoneCtrlRows; ++i) checkPrices(k.ZoneCtrlTable[i], "zone " + k.ZoneCtrlTable[i].model);
    for (int i = 1; i <= 11; ++i) checkPrices(k.MiscTable[i], "misc " + k.MiscTable[i].model);
    for (int i = 1; i <= k.MaskerRows; ++i) checkPrices(k.MaskerTable[i], "masker " + k.MaskerTable[i].model);
    for (int i = 1; i <= k.MonitorRows; ++i) checkPrices(k.MonitorTable[i], "monitor " + k.MonitorTable[i].model);
    for (int i = 1; i <= k.SpkrRows; ++i) {
        const SpeakerItem& s = k.SpkrTable[i];
        checkPrices(s, "speaker " + s.model);
        // Large2 ≤ Large1, with Large2 above Dealer and Large1 below Direct.
        EXPECT_GE(s.Price[PriceLarge1], s.Price[PriceLarge2]);
        EXPECT_GT(s.Price[PriceLarge2], s.Price[PriceDealer]);
        EXPECT_LT(s.Price[PriceLarge1], s.Price[PriceDirect]);
    }
}
