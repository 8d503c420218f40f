// Keys a newer program wrote on the lines of a section this program knows
// (PLAN ... future=7, TAX ... note="x") are kept with their line and written
// back at the next save, byte for byte when nothing changed, on the line that
// stands for theirs when the section's data changed, and gone with a line the
// section no longer writes.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "acoustics/zone_targets.h"
#include "costing/money.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/sample_projects.h"

namespace unknown_keys_kept_test {

using namespace store;

// One line of each kind of every section the program registers, as its
// writer writes it. "|" marks a place in the middle of the line.
QList<QByteArray> SectionLines()
{
    QByteArray bands;
    for (int b = 0; b < acoustics::BandCount; ++b) bands += (b ? "," : "") + QByteArray::number(30 + b);
    return {
        "ALT n=1| name=\"Second floor\" status=\"proposed\" include=1",
        "ALT.LINE kind=\"zone\" zone=1| item=\"WRC-14\" qty=2 cents=6792",
        "CABLE device_slack=10 rack_slack=20| waste=10 standard=\"CL2\" plenum=\"CMP\"",
        "CABLE.POINT zone=1 page=1| x=5 y=5",
        "CABLE.REGION page=1 x=0,10,10| y=0,0,10",
        "CABLE.ZONE zone=1| plenum=1 difficulty=2",
        "COMM tolerance=3| tolerance_dba=2 eq_step=1",
        "COMM.TARGET zone=1| bands=" + bands,
        "COMM.LOC name=\"Desk 1\" zone=1 x=5| y=6 distance=1 loss=10",
        "COMM.READ round=1| bands=" + bands,
        "COMM.ROUND round=1 setting=\"Level 3\"| zones=1 drive=0",
        "LABOUR method=\"units\"| management=5 engineering=3",
        "OUTLINE zone=1| corners=0,0,10,0,10,8,0,8",
        "OUTLINE.HOLE zone=1| corners=2,2,3,2,3,3",
        "PLAN file=\"Level 2.pdf\" sha256=\"ab\"| page=1 scale=0.5",
        "PLAN.ZONE zone=1 page=1 x=10| y=20 turn=90",
        "PLAN.RACK page=1| x=3 y=4",
        "PROPOSAL rev=\"B\"| valid=\"2027-01-31\" letter=\"Dear client\"",
        "SCREEN zone=1| height=5 distance=2",
        "TARGET zone=1 dba=45| spectrum=\"Custom\" bands=" + QByteArray(",0").repeated(acoustics::BandCount).mid(1),
        "TAX name=\"VAT\"| rate=20",
        "UNITS system=\"metric\"|",
        "VERSION label=\"Base\" date=\"2026-12-01\"| current=1",
    };
}

// The keys a newer program added: right after the tag, at the "|", at the end.
QByteArray WithNewKeys(const QByteArray& line)
{
    QByteArray out = line;
    out.replace("|", " later_note=\"a \\\"b\\\" \\u00E9\"");
    return out.insert(out.indexOf(' '), " future=7") + " more=1,2.5,-3";
}

QByteArray Block(const QList<QByteArray>& lines)
{
    QByteArray out = "[EXTENSIONS 1]\r\n";
    for (const QByteArray& l : lines) out += l + "\r\n";
    return out + "[END]\r\n";
}

QList<QByteArray> Plain(QList<QByteArray> lines)
{
    for (QByteArray& l : lines) l.replace("|", "");
    return lines;
}

QList<QByteArray> Newer(QList<QByteArray> lines)
{
    for (QByteArray& l : lines) l = WithNewKeys(l);
    return lines;
}

class UnknownKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        sample = testfile::ReadBytes(testsupport::SamplePath(testsupport::Sample::LargeDesign));
        ASSERT_FALSE(sample.isEmpty());
    }
    QString path() const { return dir.filePath("NEWER.RCK"); }
    // Reads sample + block: no warning.
    void load(const QByteArray& block)
    {
        ASSERT_TRUE(testfile::WriteBytes(path(), sample + block));
        ResetStore();
        QString fileName;
        const ProjectFileResult r = LoadProjectFile(path(), fileName);
        ASSERT_TRUE(r.ok()) << r.Why().toStdString();
        ASSERT_TRUE(r->warning.text.isEmpty()) << r->warning.text.toStdString();
    }
    QByteArray save()
    {
        QString fileName;
        const ProjectFileResult r = SaveProjectFile(path(), fileName);
        EXPECT_TRUE(r.ok()) << r.Why().toStdString();
        return testfile::ReadBytes(path());
    }
    QByteArray savedBlock() { return save().mid(sample.size()); }

    QTemporaryDir dir;
    QByteArray sample;
};

TEST_F(UnknownKeys, EverySectionsLinesKeepThemByteForByte)
{
    // The lines as this program writes them come back as they were.
    const QList<QByteArray> plain = Plain(SectionLines());
    ASSERT_NO_FATAL_FAILURE(load(Block(plain)));
    ASSERT_EQ(savedBlock().toStdString(), Block(plain).toStdString());

    // With a newer program's keys on each line, alone and all together: the
    // same data read, and every key written back where it stood.
    QList<QList<QByteArray>> cases;
    for (qsizetype k = 0; k < plain.size(); ++k) {
        QList<QByteArray> one = plain;
        one[k] = WithNewKeys(SectionLines()[k]);
        cases.push_back(one);
    }
    cases.push_back(Newer(SectionLines()));
    for (const QList<QByteArray>& lines : cases) {
        const QByteArray block = Block(lines);
        SCOPED_TRACE(block.toStdString());
        ASSERT_NO_FATAL_FAILURE(load(block));
        // The program's own data are the ones of the plain lines.
        ASSERT_TRUE(costing::ProjectTax(Prj()));
        EXPECT_EQ(costing::ProjectTax(Prj())->rate, 20);
        ASSERT_TRUE(acoustics::ProjectTargets(Prj()).find(1));
        EXPECT_EQ(acoustics::ProjectTargets(Prj()).find(1)->dba, 45);
        EXPECT_EQ(savedBlock().toStdString(), block.toStdString());
        // read again from the saved file, and saved again: the same
        ASSERT_NO_FATAL_FAILURE(load(block));
        EXPECT_EQ(savedBlock().toStdString(), block.toStdString());
    }
}

TEST_F(UnknownKeys, TheyStayWithTheirLineWhenTheDataChange)
{
    const QByteArray curve = QByteArray(",0").repeated(acoustics::BandCount).mid(1);
    auto target = [&](int zone, int dba, const QByteArray& extra) {
        return "TARGET zone=" + QByteArray::number(zone) + extra + " dba=" + QByteArray::number(dba) +
               " spectrum=\"Custom\" bands=" + curve;
    };
    ASSERT_NO_FATAL_FAILURE(load(Block({target(1, 45, " f=1"), target(2, 46, " f=2"), target(3, 47, " f=3"), "TAX name=\"VAT\" rate=20 g=\"x\""})));

    // Zone 2's target taken away, zone 3's level and the tax rate changed.
    acoustics::ZoneTargets t = acoustics::ProjectTargets(Prj());
    t.erase(2);
    t.find(3)->dba = 50;
    acoustics::StoreTargets(Prj(), t);
    costing::SetProjectTax(Prj(), costing::Tax{QStringLiteral("VAT"), 17.5});
    EXPECT_EQ(savedBlock().toStdString(),
              Block({target(1, 45, " f=1"), target(3, 50, " f=3"), "TAX name=\"VAT\" rate=17.5 g=\"x\""}).toStdString());

    // A section taken away takes its lines' keys with it.
    costing::SetProjectTax(Prj(), std::nullopt);
    costing::SetProjectTax(Prj(), costing::Tax{QStringLiteral("GST"), 10});
    EXPECT_EQ(savedBlock().toStdString(),
              Block({target(1, 45, " f=1"), target(3, 50, " f=3"), "TAX name=\"GST\" rate=10"}).toStdString());
}

} // namespace unknown_keys_kept_test
