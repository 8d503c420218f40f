// The catalogue kept in the user's cache folder: read back exactly as the
// database gave it, and never answered when the database, its path or the
// build may differ, or when the snapshot's bytes are not all its writer's.
#include <gtest/gtest.h>
#include "support/test_paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/records.h"
#include "store/catalogue_loader.h"
#include "store/catalogue_snapshot.h"
#include "store/store.h"

using namespace store;

namespace {

class CatalogueSnapshot : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        QFile::remove(CatalogueSnapshotPath());
        ASSERT_TRUE(QFile::copy(testpaths::AppDir() + QStringLiteral("/") + ProductDatabaseName(), database()));
        QFile(database()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        age();
    }
    void TearDown() override { QFile::remove(CatalogueSnapshotPath()); }

    QString database() const { return folder_.filePath(ProductDatabaseName()); }

    // The database as written a minute ago (past the clock tick in which a
    // write proves nothing), or `seconds` from now.
    void age(int seconds = -60) const
    {
        const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) + seconds, 123456789}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(database()).constData(), times, 0), 0);
    }

    // The catalogue and term date as the database itself gives them.
    void readDatabase(ProductCatalogue& cat, QDate& term) const
    {
        const CatalogueLoadResult r = ReadCatalogueFile(database(), cat, term);
        ASSERT_TRUE(r.ok) << r.description.toStdString();
    }

    // Loads the catalogue as the program does: it keeps the snapshot.
    void load() const
    {
        const CatalogueLoadResult r = LoadProductData(folder_.path());
        ASSERT_TRUE(r.ok) << r.description.toStdString();
    }

    bool snapshotAnswers() const
    {
        auto cat = std::make_unique<ProductCatalogue>();
        QDate term;
        return ReadCatalogueSnapshot(database(), *cat, term);
    }

    QByteArray snapshotBytes() const
    {
        QFile f(CatalogueSnapshotPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Writes bytes as the snapshot, with the SHA-1 over the body made anew
    // (a file its checksum alone would not refuse).
    void writeSnapshotWithItsHash(QByteArray bytes) const
    {
        bytes.replace(8, 20, QCryptographicHash::hash(bytes.mid(28), QCryptographicHash::Sha1));
        QFile f(CatalogueSnapshotPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    void setSpeakerName(const QString& name) const
    {
        const QString connection = QStringLiteral("snapshot-test-edit");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(database());
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("UPDATE tblSpeaker SET Name = '%1' WHERE rowid = "
                                              "(SELECT MIN(rowid) FROM tblSpeaker)")
                                   .arg(name)));
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }

    QTemporaryDir folder_;
};

TEST_F(CatalogueSnapshot, ReadsBackEveryValueTheDatabaseGave)
{
    auto fromDatabase = std::make_unique<ProductCatalogue>();
    QDate databaseTerm;
    readDatabase(*fromDatabase, databaseTerm);
    // the sample fills what a snapshot could leave out: names, prices,
    // acoustic data, labour units, the term date
    ASSERT_GT(fromDatabase->SpkrRows, 0);
    ASSERT_GT(fromDatabase->AcousticRows, 0);
    ASSERT_FALSE(fromDatabase->SpkrTable[1].Name.isEmpty());
    ASSERT_TRUE(databaseTerm.isValid());

    load();
    ASSERT_TRUE(QFileInfo::exists(CatalogueSnapshotPath()));
    auto fromSnapshot = std::make_unique<ProductCatalogue>();
    QDate snapshotTerm;
    ASSERT_TRUE(ReadCatalogueSnapshot(database(), *fromSnapshot, snapshotTerm));
    EXPECT_TRUE(*fromSnapshot == *fromDatabase);
    EXPECT_EQ(snapshotTerm, databaseTerm);

    // and the program's load takes it: the same store as from the database
    Cat() = ProductCatalogue{};
    store::Run().PriceTermDate = QDate();
    load();
    EXPECT_TRUE(Cat() == *fromDatabase);
    EXPECT_EQ(store::Run().PriceTermDate, databaseTerm);
    EXPECT_EQ(ReadPriceTermDate(folder_.path()), databaseTerm);
}

TEST_F(CatalogueSnapshot, AChangedDatabaseIsReadAgain)
{
    load();
    ASSERT_TRUE(snapshotAnswers());
    const QString name = QStringLiteral("Renamed since the snapshot");
    setSpeakerName(name);
    age();  // even written back to the same time: its change time differs
    EXPECT_FALSE(snapshotAnswers());
    load();
    EXPECT_EQ(Cat().SpkrTable[1].Name, name);
    // kept anew for the changed file
    EXPECT_TRUE(snapshotAnswers());
}

TEST_F(CatalogueSnapshot, AnotherDatabaseOrOneJustWrittenIsNotAnswered)
{
    load();
    ASSERT_TRUE(snapshotAnswers());
    // the same bytes under another name
    QTemporaryDir other;
    const QString copy = other.filePath(ProductDatabaseName());
    ASSERT_TRUE(QFile::copy(database(), copy));
    auto cat = std::make_unique<ProductCatalogue>();
    QDate term;
    EXPECT_FALSE(ReadCatalogueSnapshot(copy, *cat, term));

    // a database whose write time is not yet past (as one written in this
    // very clock tick): neither answered nor kept
    age(1);
    EXPECT_FALSE(snapshotAnswers());
    QFile::remove(CatalogueSnapshotPath());
    load();
    EXPECT_FALSE(QFileInfo::exists(CatalogueSnapshotPath()));
}

TEST_F(CatalogueSnapshot, AJournalOrLogBesideTheDatabaseStopsIt)
{
    load();
    ASSERT_TRUE(snapshotAnswers());
    for (const char* side : {"-journal", "-wal"}) {
        QFile f(database() + QLatin1String(side));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        EXPECT_FALSE(snapshotAnswers()) << side;
        QFile::remove(CatalogueSnapshotPath());
        auto cat = std::make_unique<ProductCatalogue>();
        QDate term;
        KeepCatalogueSnapshot(database(), platform::IdentityOfFile(database()), *cat, term);
        EXPECT_FALSE(QFileInfo::exists(CatalogueSnapshotPath())) << side;
        QFile::remove(database() + QLatin1String(side));
        load();
    }
}

TEST_F(CatalogueSnapshot, ADatabaseThatChangedWhileItWasReadIsNotKept)
{
    auto cat = std::make_unique<ProductCatalogue>();
    QDate term;
    readDatabase(*cat, term);
    const platform::FileIdentity before = platform::IdentityOfFile(database());
    setSpeakerName(QStringLiteral("Changed during the read"));
    age();
    KeepCatalogueSnapshot(database(), before, *cat, term);
    EXPECT_FALSE(QFileInfo::exists(CatalogueSnapshotPath()));
}

TEST_F(CatalogueSnapshot, ASnapshotNotWhollyItsWritersIsIgnored)
{
    load();
    const QByteArray good = snapshotBytes();
    ASSERT_GT(good.size(), 1000);
    auto expected = std::make_unique<ProductCatalogue>();
    QDate expectedTerm;
    readDatabase(*expected, expectedTerm);

    struct Case {
        const char* what;
        QByteArray bytes;
    };
    QByteArray flipped = good;
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x20);
    const std::vector<Case> cases = {
        {"empty", QByteArray()},
        {"cut after its magic", good.left(8)},
        {"cut short", good.left(good.size() - 1)},
        {"one bit changed", flipped},
        {"a byte more", good + 'x'},
    };
    for (const Case& c : cases) {
        QFile f(CatalogueSnapshotPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        EXPECT_FALSE(snapshotAnswers()) << c.what;
        // the load reads the database and puts a good snapshot back
        Cat() = ProductCatalogue{};
        load();
        EXPECT_TRUE(Cat() == *expected) << c.what;
        EXPECT_EQ(snapshotBytes(), good) << c.what;
    }
}

TEST_F(CatalogueSnapshot, AnotherBuildsSnapshotIsIgnored)
{
    load();
    QByteArray bytes = snapshotBytes();
    // body: form (4 bytes), the build's identity (length, then bytes)
    const int at = 28 + 4 + 4;
    ASSERT_GT(bytes.size(), at + 1);
    bytes[at] = char(bytes[at] ^ 0x01);
    writeSnapshotWithItsHash(bytes);
    EXPECT_FALSE(snapshotAnswers());
}

// A snapshot's checksum is no proof against a hand that remade it: every
// value read is checked too. Bytes changed anywhere after the checksum,
// with the checksum made anew, are refused or read without a fault (the
// sanitizer build runs this).
TEST_F(CatalogueSnapshot, ChangedBytesWithTheirChecksumReadWithoutFault)
{
    load();
    const QByteArray good = snapshotBytes();
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> place(28, int(good.size()) - 1), value(0, 255);
    int refused = 0;
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes = good;
        const int changes = 1 + round % 4;
        for (int k = 0; k < changes; ++k) bytes[place(random)] = char(value(random));
        if (round % 10 == 0) bytes.truncate(place(random));
        writeSnapshotWithItsHash(bytes);
        auto cat = std::make_unique<ProductCatalogue>();
        QDate term;
        if (!ReadCatalogueSnapshot(database(), *cat, term)) {
            ++refused;
            continue;
        }
        for (int16_t rows : {cat->GenRows, cat->AmpRows, cat->RackRows, cat->DoorRows, cat->SpkrRows,
                             cat->MaskerRows, cat->MonitorRows, cat->AcousticRows})
            EXPECT_TRUE(rows >= 0 && rows <= 30);
    }
    EXPECT_GT(refused, 0);
}

} // namespace
