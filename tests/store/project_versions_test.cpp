// The versions of a job in its project file: section VERSION written and
// read back exactly, each version's design restored exactly, a project
// without versions written as before, a damaged line refused with its
// number and kept, and a sold version that a commit cannot change.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "store/project_file.h"
#include "store/project_versions.h"
#include "store/session.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"

namespace {

const QDate Day1(2026, 11, 2), Day2(2026, 12, 15);

class ProjectVersionsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::RegisterVersionSection();
        ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::SmallRack));
    }
    void TearDown() override { store::ext::UnregisterSection("VERSION"); }
    QByteArray Design() const { return store::RecordBytes(store::Prj(), "VERSION"); }
    QTemporaryDir dir;
};

TEST_F(ProjectVersionsFile, AProjectWithoutVersionsIsWrittenAsBefore)
{
    const QByteArray before = store::ProjectFileBytes();
    EXPECT_FALSE(before.contains("VERSION"));
    EXPECT_EQ(Design(), before) << "a design's text is the file's text";
    store::StartVersions(store::Prj(), Day1, QStringLiteral("First estimate"));
    EXPECT_NE(store::ProjectFileBytes(), before);
    store::SetVersions(store::Prj(), {});
    EXPECT_EQ(store::ProjectFileBytes(), before);
}

TEST_F(ProjectVersionsFile, VersionsReadBackAndRestoreEachDesignExactly)
{
    store::ProjectRecord& p = store::Prj();
    const QByteArray base = Design();
    store::StartVersions(p, Day1, QStringLiteral("First estimate, \"as bid\""));
    ASSERT_TRUE(store::NewRevision(p, Day2, QStringLiteral("Walls moved – café")).ok());
    p.ClientData[8] = QStringLiteral("Revised floor, ünïcode");
    p.ZoneSpkrCount[1] = int16_t(p.ZoneSpkrCount[1] + 3);
    const QByteArray revisionA = Design();
    ASSERT_NE(revisionA, base);
    ASSERT_TRUE(store::MarkCurrentSold(p).ok());

    const QString path = dir.filePath("JOB.RCK");
    QString name;
    ASSERT_TRUE(store::SaveProjectFile(path, name).ok());
    const QByteArray file = testfile::ReadBytes(path);
    EXPECT_TRUE(file.startsWith(revisionA)) << "the fixed lines are the current version's";
    EXPECT_TRUE(file.contains("\r\nVERSION label=\"A\" date=\"2026-12-15\" note=\"Walls moved \\u2013 caf\\u00E9\" "
                              "sold=1 current=1\r\n"))
        << file.right(300).toStdString();

    store::ResetStore();
    store::RegisterVersionSection();
    const store::ProjectFileResult r = store::LoadProjectFile(path, name);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r->warning.text.isEmpty()) << r->warning.text.toStdString();
    const store::ProjectVersions vs = store::VersionsOf(store::Prj());
    ASSERT_EQ(vs.list.size(), 2u);
    EXPECT_EQ(vs.list[0].label, "Base");
    EXPECT_EQ(vs.list[0].date, Day1);
    EXPECT_EQ(vs.list[0].note, "First estimate, \"as bid\"");
    EXPECT_FALSE(vs.list[0].sold);
    EXPECT_EQ(vs.list[0].record, base) << "the base design's text byte for byte";
    EXPECT_TRUE(vs.list[1].sold && vs.list[1].current);
    EXPECT_EQ(store::ProjectFileBytes(), file) << "saved again byte for byte";

    // each version's design as a record
    const platform::Outcome<store::ProjectRecord> b = store::VersionRecord(store::Prj(), "base");
    ASSERT_TRUE(b.ok()) << b.Why().toStdString();
    EXPECT_EQ(store::RecordBytes(*b), base);
    const platform::Outcome<store::ProjectRecord> a = store::VersionRecord(store::Prj(), "A");
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(store::RecordBytes(*a), revisionA);
    EXPECT_FALSE(store::VersionRecord(store::Prj(), "C").ok());
    EXPECT_EQ(store::VersionRecord(store::Prj(), "C").Why(),
              "The project has no version \"C\" (its versions: Base, A).");

    // taking up the base restores it; taking up A again gives back A
    ASSERT_TRUE(store::TakeUpVersion(store::Prj(), "Base").ok());
    EXPECT_EQ(Design(), base);
    EXPECT_EQ(store::VersionsOf(store::Prj()).current(), 0);
    ASSERT_TRUE(store::TakeUpVersion(store::Prj(), "A").ok());
    EXPECT_EQ(Design(), revisionA);
    EXPECT_EQ(store::ProjectFileBytes(), file) << "back to the file as saved";
}

TEST_F(ProjectVersionsFile, ADamagedLineIsRefusedWithItsNumberAndKept)
{
    const QByteArray plain = store::ProjectFileBytes();
    const int firstBlockLine = int(plain.count('\n')) + 1;  // the marker's line
    struct Case {
        const char* what;
        const char* lines;
        int badLine;  // within the block, 1 = the first item
    } cases[] = {
        {"no current version", "VERSION label=\"Base\" date=\"2026-11-02\" record=\"x\"", 1},
        {"a first label other than the base", "VERSION label=\"A\" date=\"2026-11-02\" current=1", 1},
        {"a label out of order",
         "VERSION label=\"Base\" date=\"2026-11-02\" record=\"x\"\r\nVERSION label=\"C\" date=\"2026-11-02\" current=1", 2},
        {"a bad date", "VERSION label=\"Base\" date=\"2026-13-02\" current=1", 1},
        {"a number for a date", "VERSION label=\"Base\" date=20261102 current=1", 1},
        {"sold is 2", "VERSION label=\"Base\" date=\"2026-11-02\" current=1 sold=2", 1},
        {"a current version with a design",
         "VERSION label=\"Base\" date=\"2026-11-02\" current=1 record=\"x\"", 1},
        {"an older version without a design",
         "VERSION label=\"Base\" date=\"2026-11-02\"\r\nVERSION label=\"A\" date=\"2026-11-02\" current=1", 1},
        {"two current versions",
         "VERSION label=\"Base\" date=\"2026-11-02\" current=1\r\nVERSION label=\"A\" date=\"2026-11-02\" current=1", 2},
        {"a design beyond bytes", "VERSION label=\"Base\" date=\"2026-11-02\" record=\"\\u0100\"\r\n"
                                  "VERSION label=\"A\" date=\"2026-11-02\" current=1", 1},
        {"an unknown line", "VERSION.NOTE label=\"Base\"", 1},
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
        EXPECT_TRUE(store::VersionsOf(store::Prj()).list.empty()) << c.what;
        EXPECT_EQ(store::ProjectFileBytes(), plain + block) << c.what << ": written back as it was";
    }
}

TEST_F(ProjectVersionsFile, ADamagedDesignOfAVersionIsNamedWhenItIsTakenUp)
{
    store::StartVersions(store::Prj(), Day1, QString());
    ASSERT_TRUE(store::NewRevision(store::Prj(), Day2, QString()).ok());
    store::ProjectVersions vs = store::VersionsOf(store::Prj());
    vs.list[0].record = vs.list[0].record.left(vs.list[0].record.size() / 2);
    store::SetVersions(store::Prj(), vs);
    const QByteArray before = store::ProjectFileBytes();
    const platform::Outcome<QString> r = store::TakeUpVersion(store::Prj(), "Base");
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.Why().startsWith("The design of version Base cannot be read (line ")) << r.Why().toStdString();
    EXPECT_EQ(store::ProjectFileBytes(), before) << "nothing changed";
}

TEST_F(ProjectVersionsFile, RevisionsRunFromBaseToZ)
{
    EXPECT_EQ(store::NextVersionLabel("Base"), "A");
    EXPECT_EQ(store::NextVersionLabel("Y"), "Z");
    EXPECT_EQ(store::NextVersionLabel("Z"), "");
    EXPECT_FALSE(store::NewRevision(store::Prj(), Day1, QString()).ok()) << "no versions started";
    store::StartVersions(store::Prj(), Day1, QString());
    for (int k = 1; k < store::MaxVersions; ++k) ASSERT_TRUE(store::NewRevision(store::Prj(), Day1, QString()).ok());
    EXPECT_EQ(store::VersionsOf(store::Prj()).list.back().label, "Z");
    const platform::Outcome<QString> r = store::NewRevision(store::Prj(), Day1, QString());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.Why(), "The project holds 27 versions, as many as it can: no revision after Z.");
}

// A commit into a sold version keeps the sold design and starts a revision.
TEST_F(ProjectVersionsFile, ACommitIntoASoldVersionStartsARevision)
{
    store::StartVersions(store::Prj(), Day1, QString());
    ASSERT_TRUE(store::MarkCurrentSold(store::Prj()).ok());
    const QByteArray sold = Design();
    store::St().ProjectChanged = false;

    // a note of the versions is no change of the design
    store::CopyToEditBuffer();
    store::ProjectVersions vs = store::VersionsOf(store::Wk());
    vs.list[0].note = QStringLiteral("Signed");
    store::SetVersions(store::Wk(), vs);
    store::CommitEditBuffer();
    EXPECT_EQ(store::VersionsOf(store::Prj()).list.size(), 1u);
    EXPECT_EQ(store::VersionsOf(store::Prj()).list[0].note, "Signed");
    EXPECT_TRUE(store::LastSoldGuard().started.isEmpty());

    // a change of the design
    store::CopyToEditBuffer();
    store::Wk().ZoneSpkrCount[1] = int16_t(store::Wk().ZoneSpkrCount[1] + 1);
    store::CommitEditBuffer();
    EXPECT_TRUE(store::St().ProjectChanged);
    EXPECT_EQ(store::LastSoldGuard().started, "A");
    vs = store::VersionsOf(store::Prj());
    ASSERT_EQ(vs.list.size(), 2u);
    EXPECT_TRUE(vs.list[0].sold);
    EXPECT_FALSE(vs.list[0].current);
    EXPECT_EQ(vs.list[0].record, sold) << "the sold design as it was sold";
    EXPECT_TRUE(vs.list[1].current);
    EXPECT_FALSE(vs.list[1].sold);
    EXPECT_EQ(vs.list[1].note, "Changes after version Base was sold");
    EXPECT_EQ(store::Prj().ZoneSpkrCount[1], store::Wk().ZoneSpkrCount[1]) << "the change is in the revision";
    EXPECT_EQ(store::VersionsOf(store::Wk()), vs) << "the edit buffer knows the revision";

    // the next commit goes into the revision, no further one
    store::Wk().ZoneSpkrCount[1] = int16_t(store::Wk().ZoneSpkrCount[1] + 1);
    store::CommitEditBuffer();
    EXPECT_EQ(store::VersionsOf(store::Prj()).list.size(), 2u);
    EXPECT_EQ(store::VersionsOf(store::Prj()).list[0].record, sold);
}

TEST_F(ProjectVersionsFile, ASoldVersionWithNoLabelLeftRefusesTheChange)
{
    store::StartVersions(store::Prj(), Day1, QString());
    for (int k = 1; k < store::MaxVersions; ++k) ASSERT_TRUE(store::NewRevision(store::Prj(), Day1, QString()).ok());
    ASSERT_TRUE(store::MarkCurrentSold(store::Prj()).ok());
    const QByteArray sold = store::ProjectFileBytes();
    store::CopyToEditBuffer();
    store::Wk().ZoneSpkrCount[1] = int16_t(store::Wk().ZoneSpkrCount[1] + 1);
    store::CommitEditBuffer();
    EXPECT_TRUE(store::LastSoldGuard().refused);
    EXPECT_EQ(store::ProjectFileBytes(), sold);
    EXPECT_EQ(store::Wk().ZoneSpkrCount[1], store::Prj().ZoneSpkrCount[1]) << "the edit buffer is the sold design again";
}

} // namespace
