// The alternates of a bid: the contract total of the base and any set of
// accepted, included alternates is the sum of the lines to the cent;
// section ALT written and read back exactly, a damaged line refused with
// its number.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>

#include "costing/alternates.h"
#include "costing/cost_table.h"
#include "costing/equipment_walk.h"
#include "costing/pricing.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"

namespace {

using costing::AltLineKind;
using costing::AltStatus;
using costing::Alternate;
using costing::AlternateLine;
using costing::Alternates;

AlternateLine Line(AltLineKind k, int zone, const char* item, int qty, int64_t cents)
{
    return AlternateLine{k, zone, QString::fromUtf8(item), qty, cents};
}

// Three alternates of odd cents: an add, a deduct and a mixed one.
Alternates ThreeAlternates()
{
    Alternates a;
    a.list.push_back(Alternate{1, QStringLiteral("Alt 1 – paging in the cafeteria"), AltStatus::Proposed, true,
                               {Line(AltLineKind::Equipment, 0, "Paging amplifier", 1, 84001),
                                Line(AltLineKind::Equipment, 0, "Paging speakers", 12, 35999),
                                Line(AltLineKind::Service, 0, "Paging programming", 1, 12503)}});
    a.list.push_back(Alternate{2, QStringLiteral("Alt 2 – deduct zones 9–12"), AltStatus::Proposed, true,
                               {Line(AltLineKind::Zone, 9, "Zone 9", 24, -312077),
                                Line(AltLineKind::Zone, 10, "Zone 10", 18, -234011),
                                Line(AltLineKind::Zone, 11, "Zone 11", 6, -78003),
                                Line(AltLineKind::Zone, 12, "Zone 12", 1, -13001)}});
    a.list.push_back(Alternate{3, QStringLiteral("Alt 3 – plenum cable"), AltStatus::Proposed, true,
                               {Line(AltLineKind::Equipment, 0, "Plenum cable", 2000, 98765),
                                Line(AltLineKind::Equipment, 0, "Standard cable", 2000, -40001)}});
    return a;
}

TEST(Alternates, TheContractTotalIsTheSumOfTheLinesOfEveryAcceptedSet)
{
    ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
    store::ProjectRecord w = store::Prj();
    costing::CostTable t;
    ASSERT_TRUE(costing::ComputeCostsAndPrices(t, w, store::Cat(), store::PriceDirect).ok);
    // the base: the customer list's lines
    int64_t baseLines = 0;
    for (const costing::ListRow& r : costing::WalkRows(t, w, store::Cat(), costing::Side::Customer))
        baseLines += std::llround(r.ext * 100.0);
    ASSERT_EQ(costing::BaseCents(t), baseLines);
    ASSERT_GT(baseLines, 0);

    // every set of the three accepted (the rest proposed, rejected, or accepted but left out)
    for (int set = 0; set < 8; ++set) {
        for (int other = 0; other < 3; ++other) {
            Alternates a = ThreeAlternates();
            int64_t expected = baseLines;
            for (int k = 0; k < 3; ++k) {
                Alternate& x = a.list[std::size_t(k)];
                if (set & (1 << k)) {
                    x.status = AltStatus::Accepted;
                    for (const AlternateLine& l : x.lines) expected += l.cents;
                } else if (other == 0) {
                    x.status = AltStatus::Proposed;
                } else if (other == 1) {
                    x.status = AltStatus::Rejected;
                } else {
                    x.status = AltStatus::Accepted;
                    x.include = false;
                }
            }
            EXPECT_EQ(costing::ContractCents(costing::BaseCents(t), a), expected) << "set " << set << " other " << other;
        }
    }
    const Alternates a = ThreeAlternates();
    EXPECT_EQ(costing::AlternateCents(a.list[0]), 132503);
    EXPECT_EQ(costing::AlternateCents(a.list[1]), -637092);
    EXPECT_EQ(costing::CentsText(-637092), "-6370.92");
    EXPECT_EQ(costing::CentsText(5), "0.05");
}

TEST(Alternates, AZoneLineIsItsSpeakersAndTheirLabourAtTheTablesPrices)
{
    ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
    store::ProjectRecord w = store::Prj();
    costing::CostTable t;
    ASSERT_TRUE(costing::ComputeCostsAndPrices(t, w, store::Cat(), store::PriceDirect).ok);
    const AlternateLine l = costing::ZoneLine(w, t, 2, true);
    EXPECT_EQ(l.kind, AltLineKind::Zone);
    EXPECT_EQ(l.qty, w.ZoneSpkrCount[2]);
    const double each = double(t.SpkrUnitPrice[w.ZoneSpkrModel[2]]) +
                        t.ExtPrice[store::CostLine::InstallLabor] / double(w.TotalSpkrs);
    EXPECT_EQ(l.cents, -std::llround(l.qty * each * 100.0));
    EXPECT_LT(l.cents, 0);
    EXPECT_EQ(costing::ZoneLine(w, t, 2, false).cents, -l.cents);
}

class AlternatesFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        costing::RegisterAlternatesSection();
        ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::SmallRack));
    }
    void TearDown() override { store::ext::UnregisterSection("ALT"); }
    QTemporaryDir dir;
};

TEST_F(AlternatesFile, AlternatesReadBackExactlyAndNoneIsWrittenAsBefore)
{
    const QByteArray plain = store::ProjectFileBytes();
    Alternates a = ThreeAlternates();
    a.list[0].status = AltStatus::Accepted;
    a.list[1].status = AltStatus::Rejected;
    a.list[2].include = false;
    costing::SetAlternates(store::Prj(), a);
    const QString path = dir.filePath("JOB.RCK");
    QString name;
    ASSERT_TRUE(store::SaveProjectFile(path, name).ok());
    const QByteArray file = testfile::ReadBytes(path);
    EXPECT_TRUE(file.startsWith(plain));
    EXPECT_TRUE(file.contains("\r\nALT n=1 name=\"Alt 1 \\u2013 paging in the cafeteria\" status=\"accepted\" include=1\r\n"
                              "ALT.LINE kind=\"equipment\" item=\"Paging amplifier\" qty=1 cents=84001\r\n"))
        << file.mid(plain.size()).data();
    EXPECT_TRUE(file.contains("ALT.LINE kind=\"zone\" zone=9 item=\"Zone 9\" qty=24 cents=-312077\r\n"));

    store::ResetStore();
    costing::RegisterAlternatesSection();
    const store::ProjectFileResult r = store::LoadProjectFile(path, name);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r->warning.text.isEmpty()) << r->warning.text.toStdString();
    EXPECT_EQ(costing::AlternatesOf(store::Prj()), a);
    EXPECT_EQ(store::ProjectFileBytes(), file);
    costing::SetAlternates(store::Prj(), {});
    EXPECT_EQ(store::ProjectFileBytes(), plain);
}

TEST_F(AlternatesFile, ADamagedLineIsRefusedWithItsNumberAndKept)
{
    const QByteArray plain = store::ProjectFileBytes();
    const int firstBlockLine = int(plain.count('\n')) + 1;
    const char* alt = "ALT n=1 name=\"Alt 1\" status=\"accepted\"\r\n";
    struct Case {
        const char* what;
        QByteArray lines;
        int badLine;
    } cases[] = {
        {"a line first", "ALT.LINE kind=\"service\" item=\"x\" qty=1 cents=1", 1},
        {"an unknown status", "ALT n=1 name=\"Alt 1\" status=\"maybe\"", 1},
        {"no name", "ALT n=1 name=\" \" status=\"accepted\"", 1},
        {"number 0", "ALT n=0 name=\"Alt\" status=\"accepted\"", 1},
        {"a number twice", QByteArray(alt) + "ALT n=1 name=\"Alt\" status=\"accepted\"", 2},
        {"an unknown kind", QByteArray(alt) + "ALT.LINE kind=\"rack\" item=\"x\" qty=1 cents=1", 2},
        {"a zone line without a zone", QByteArray(alt) + "ALT.LINE kind=\"zone\" item=\"x\" qty=1 cents=1", 2},
        {"a zone beyond 30", QByteArray(alt) + "ALT.LINE kind=\"zone\" zone=31 item=\"x\" qty=1 cents=1", 2},
        {"part of a cent", QByteArray(alt) + "ALT.LINE kind=\"service\" item=\"x\" qty=1 cents=1.5", 2},
        {"too many cents", QByteArray(alt) + "ALT.LINE kind=\"service\" item=\"x\" qty=1 cents=1e11", 2},
        {"a negative quantity", QByteArray(alt) + "ALT.LINE kind=\"service\" item=\"x\" qty=-1 cents=1", 2},
        {"no item", QByteArray(alt) + "ALT.LINE kind=\"service\" item=\"\" qty=1 cents=1", 2},
        {"an unknown line", "ALT.NOTE n=1", 1},
    };
    for (const Case& c : cases) {
        const QByteArray block = QByteArray("[EXTENSIONS 1]\r\n") + c.lines + "\r\n[END]\r\n";
        const QString path = dir.filePath("BAD.RCK");
        ASSERT_TRUE(testfile::WriteBytes(path, plain + block));
        QString name;
        const store::ProjectFileResult r = store::LoadProjectFile(path, name);
        EXPECT_TRUE(r.ok()) << c.what;
        EXPECT_TRUE(r->warning.text.startsWith(QStringLiteral("Line %1 of").arg(firstBlockLine + c.badLine)))
            << c.what << ": " << r->warning.text.toStdString();
        EXPECT_TRUE(costing::AlternatesOf(store::Prj()).list.empty()) << c.what;
        EXPECT_EQ(store::ProjectFileBytes(), plain + block) << c.what;
    }
}

} // namespace
