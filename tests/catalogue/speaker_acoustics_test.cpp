// The speakers' acoustic data in the catalogue: the shipped typical rows,
// the checks of an edit, a save read back exactly, catalogues without the
// table or with too few rows, and a speaker row bringing its data along.
#include "catalogue_fixture.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include "store/speaker_acoustics.h"

using namespace catalogue;
using store::ProductColumn;
using store::ProductTable;

namespace {

class SpeakerAcoustics : public cattest::CatalogueFolder {
protected:
    // A copy of the program's catalogue with `sql` run on it; its path.
    QString alteredCopy(const QString& name, const QString& sql)
    {
        const QString path = tmp.filePath(name);
        EXPECT_TRUE(QFile::copy(dbPath(), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        }
        QSqlDatabase::removeDatabase(name);
        return path;
    }
};

} // namespace

TEST_F(SpeakerAcoustics, TheShippedCatalogueHoldsTheTypicalDataOfEverySpeaker)
{
    const store::ProductCatalogue& cat = store::Cat();
    ASSERT_EQ(cat.AcousticRows, cat.SpkrRows);
    for (int r = 1; r <= cat.SpkrRows; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cat.AcousticTable[r], store::TypicalSpeakerAcoustics(r));
        EXPECT_TRUE(cat.AcousticTable[r].typical);
        EXPECT_EQ(store::AcousticsFault(cat.AcousticTable[r]), "");
    }
    // the kinds differ where they should: a horn is narrow and faces down, the
    // standard masking speaker faces up, the floor speaker is under the floor
    EXPECT_EQ(cat.AcousticTable[store::ModelHorn].pattern, store::CoveragePattern::Narrow);
    EXPECT_EQ(cat.AcousticTable[store::ModelHorn].mounting, store::SpeakerMounting::FacingDown);
    EXPECT_EQ(cat.AcousticTable[store::ModelMasking].mounting, store::SpeakerMounting::FacingUp);
    EXPECT_EQ(cat.AcousticTable[4].mounting, store::SpeakerMounting::UnderFloor);
    EXPECT_EQ(CheckCatalogue(CurrentCatalogue()), "");
}

TEST_F(SpeakerAcoustics, EditsAreCheckedAndAChangedValueIsNoLongerTypical)
{
    CatalogueData data = CurrentCatalogue();
    const struct {
        int row;
        ProductColumn c;
        const char* text;
        const char* message;
    } refused[] = {
        {5, store::SensColumn(10), "131", "Speaker Acoustics, row 5, Sens1000: a sensitivity is from 40 to 130 dB."},
        {5, store::SensColumn(0), "39.9", "Speaker Acoustics, row 5, Sens100: a sensitivity is from 40 to 130 dB."},
        {2, store::CovColumn(19), "9", "Speaker Acoustics, row 2, Cov8000: a coverage angle is from 10 to 360 degrees."},
        {2, store::CovColumn(3), "361", "Speaker Acoustics, row 2, Cov200: a coverage angle is from 10 to 360 degrees."},
        {1, ProductColumn::Mounting, "Sideways",
         "Speaker Acoustics, row 1, Mounting: the value is one of Up into plenum, Down, Under floor."},
        {1, ProductColumn::Pattern, "Cardioid",
         "Speaker Acoustics, row 1, Pattern: the value is one of Per band, Omni, Hemisphere, Wide, Narrow."},
        {1, ProductColumn::Typical, "maybe", "Speaker Acoustics, row 1, Typical: the value is one of Yes, No."},
        {1, store::SensColumn(4), "loud", "Speaker Acoustics, row 1, Sens250: a number is needed."},
    };
    for (const auto& k : refused) {
        SCOPED_TRACE(k.message);
        const store::SpeakerAcoustics before = data.cat.AcousticTable[k.row];
        const EditResult r = SetCellText(data.cat, ProductTable::Acoustics, k.row, k.c, QString::fromLatin1(k.text));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.text.startsWith(QString::fromLatin1(k.message))) << r.message.text.toStdString();
        EXPECT_EQ(data.cat.AcousticTable[k.row], before);
    }
    // the same value again keeps the mark; another takes it away
    const QString same = CellDisplay(data.cat, ProductTable::Acoustics, 5, store::SensColumn(10));
    ASSERT_TRUE(SetCellText(data.cat, ProductTable::Acoustics, 5, store::SensColumn(10), same).ok);
    EXPECT_TRUE(data.cat.AcousticTable[5].typical);
    ASSERT_TRUE(SetCellText(data.cat, ProductTable::Acoustics, 5, store::SensColumn(10), " 81.5 ").ok);
    EXPECT_EQ(data.cat.AcousticTable[5].sensitivityDb[10], 81.5f);
    EXPECT_FALSE(data.cat.AcousticTable[5].typical);
    EXPECT_EQ(CellDisplay(data.cat, ProductTable::Acoustics, 5, ProductColumn::Typical), "No");
    // choices in any case
    ASSERT_TRUE(SetCellText(data.cat, ProductTable::Acoustics, 3, ProductColumn::Mounting, " under FLOOR").ok);
    EXPECT_EQ(CellText(data.cat, ProductTable::Acoustics, 3, ProductColumn::Mounting), "Under floor");
    ASSERT_TRUE(SetCellText(data.cat, ProductTable::Acoustics, 3, ProductColumn::Pattern, "omni").ok);
    EXPECT_EQ(store::CoverageInForce(data.cat.AcousticTable[3])[0], 360.0);
    EXPECT_FALSE(data.cat.AcousticTable[3].typical);
    EXPECT_EQ(CheckCatalogue(data), "");
}

TEST_F(SpeakerAcoustics, ASavedCatalogueReadsBackWithItsDataExactly)
{
    CatalogueData data = CurrentCatalogue();
    ASSERT_TRUE(SetCellText(data.cat, ProductTable::Acoustics, 7, store::SensColumn(12), "88.3").ok);
    ASSERT_TRUE(SetCellText(data.cat, ProductTable::Acoustics, 7, store::CovColumn(12), "97.5").ok);
    ASSERT_TRUE(SetCellText(data.cat, ProductTable::Acoustics, 9, ProductColumn::Pattern, "Wide").ok);
    ASSERT_TRUE(SetCellText(data.cat, ProductTable::Acoustics, 1, ProductColumn::Mounting, "Down").ok);
    const QString path = tmp.filePath(QStringLiteral("saved.db"));
    QString error;
    ASSERT_TRUE(WriteCatalogueDatabase(data, path, &error)) << error.toStdString();
    CatalogueData back;
    ASSERT_TRUE(store::ReadCatalogueFile(path, back.cat, back.termDate).ok);
    EXPECT_TRUE(SameCatalogue(back, data));
    ASSERT_EQ(back.cat.AcousticRows, data.cat.AcousticRows);
    for (int r = 1; r <= back.cat.AcousticRows; ++r) EXPECT_EQ(back.cat.AcousticTable[r], data.cat.AcousticTable[r]) << r;
    EXPECT_FALSE(back.cat.AcousticTable[7].typical);
    EXPECT_TRUE(back.cat.AcousticTable[2].typical);
    // and a changed value is a change to the comparison
    CatalogueData other = back;
    other.cat.AcousticTable[7].coverageDeg[12] = 98.f;
    EXPECT_FALSE(SameCatalogue(other, data));
}

TEST_F(SpeakerAcoustics, OlderAndHandEditedCataloguesReadAsTheyAre)
{
    // saved before the table existed: every speaker has its typical data
    {
        const QString path = alteredCopy(QStringLiteral("old.db"), QStringLiteral("DROP TABLE tblSpeakerAcoustics"));
        CatalogueData old;
        ASSERT_TRUE(store::ReadCatalogueFile(path, old.cat, old.termDate).ok);
        ASSERT_EQ(old.cat.AcousticRows, old.cat.SpkrRows);
        for (int r = 1; r <= old.cat.SpkrRows; ++r) EXPECT_EQ(old.cat.AcousticTable[r], store::TypicalSpeakerAcoustics(r));
    }
    // rows cut away by hand: the later speakers have none, and the
    // catalogue is not saved so until each speaker has its row again
    {
        const QString path =
            alteredCopy(QStringLiteral("cut.db"), QStringLiteral("DELETE FROM tblSpeakerAcoustics WHERE rowid > 4"));
        CatalogueData cut;
        const store::CatalogueLoadResult r = store::ReadCatalogueFile(path, cut.cat, cut.termDate);
        ASSERT_TRUE(r.ok) << r.description.toStdString();
        EXPECT_EQ(cut.cat.AcousticRows, 4);
        EXPECT_EQ(CheckCatalogue(cut), "Speaker Acoustics holds 4 rows, fewer than the 10 needed (a row for every speaker).");
        EXPECT_TRUE(CanAddRow(cut.cat, ProductTable::Acoustics));
        for (int row = 5; row <= 10; ++row) ASSERT_TRUE(AddRow(cut.cat, ProductTable::Acoustics));
        EXPECT_FALSE(CanAddRow(cut.cat, ProductTable::Acoustics));  // not more than the speakers
        EXPECT_EQ(cut.cat.AcousticTable[5], store::TypicalSpeakerAcoustics(5));
        EXPECT_EQ(CheckCatalogue(cut), "");
    }
    // a text that is none of the choices stops the load, naming the cell
    {
        const QString path = alteredCopy(QStringLiteral("bad.db"),
                                         QStringLiteral("UPDATE tblSpeakerAcoustics SET Mounting = 'Sideways' WHERE rowid = 3"));
        CatalogueData bad;
        const store::CatalogueLoadResult r = store::ReadCatalogueFile(path, bad.cat, bad.termDate);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.where, "tblSpeakerAcoustics, row 3, column Mounting");
    }
}

TEST_F(SpeakerAcoustics, ASpeakerRowAddedOrRemovedTakesItsDataAlong)
{
    CatalogueData data = CurrentCatalogue();
    // a catalogue of nine speakers, as saved
    data.cat.SpkrTable[10] = store::SpeakerItem();
    data.cat.AcousticTable[10] = store::SpeakerAcoustics();
    data.cat.SpkrRows = 9;
    data.cat.AcousticRows = 9;
    const CatalogueData saved = data;
    ASSERT_TRUE(AddRow(data.cat, ProductTable::Speaker));
    EXPECT_EQ(data.cat.AcousticRows, 10);
    EXPECT_EQ(data.cat.AcousticTable[10], store::TypicalSpeakerAcoustics(10));
    EXPECT_EQ(CheckCatalogue(data), "");
    ASSERT_TRUE(RemoveLastRow(data.cat, saved.cat, ProductTable::Speaker));
    EXPECT_EQ(data.cat.AcousticRows, 9);
    EXPECT_TRUE(SameCatalogue(data, saved));
}
