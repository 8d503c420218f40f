// Every write of the project data, not only the edit buffer's commit, is
// held by a sold version's guard (store::WriteProjectData): a direct write
// into a sold version starts the next revision and the edit buffer follows
// it; with no letter left it is undone on both sides; what happened is told
// once, before the Done path's save question.
#include <gtest/gtest.h>

#include "store/done_path.h"
#include "store/project_file.h"
#include "store/project_versions.h"
#include "store/session.h"
#include "store/project_write.h"
#include "store/store.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"

namespace {

const QDate GuardDay1(2026, 11, 2);

class SoldGuardWrites : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::RegisterVersionSection();
        ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::SmallRack));
    }
    void TearDown() override { store::ext::UnregisterSection("VERSION"); }
    // versions Base, then `revisions` more, the last current and (when asked) sold
    void MakeVersions(int revisions, bool sold)
    {
        store::StartVersions(store::Prj(), GuardDay1, QString());
        for (int k = 0; k < revisions; ++k) ASSERT_TRUE(store::NewRevision(store::Prj(), GuardDay1, QString()).ok());
        if (sold) {
            ASSERT_TRUE(store::MarkCurrentSold(store::Prj()).ok());
        }
        store::CopyToEditBuffer();
        store::St().ProjectChanged = false;
    }
};

TEST_F(SoldGuardWrites, ADirectWriteIsHeldLikeTheEditBuffersCommit)
{
    struct Case {
        const char* name;
        int revisions;
        bool sold;
        bool alsoEditBuffer;
        QString started;  // the revision started, "" none
        bool refused;
        QString told;     // the message, "" none
    };
    const Case cases[] = {
        {"no versions", -1, false, false, "", false, ""},
        {"current not sold", 1, false, true, "", false, ""},
        {"Base sold", 0, true, false, "A", false, "Version Base is sold: your change is kept as revision A."},
        {"B sold, both sides", 2, true, true, "C", false, "Version B is sold: your change is kept as revision C."},
        {"Z sold", store::MaxVersions - 1, true, true, "", true,
         "Version Z is sold and no revision letter is left: your change is not kept."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::SmallRack));
        if (c.revisions >= 0) MakeVersions(c.revisions, c.sold);
        store::CopyToEditBuffer();
        store::St().ProjectChanged = false;
        store::LastSoldGuard() = {};
        const QByteArray file = store::ProjectFileBytes();
        const QString company = store::Prj().ClientData[1];
        const int versions = int(store::VersionsOf(store::Prj()).list.size());

        const store::SoldGuard g = store::WriteProjectData(
            [](store::ProjectRecord& p) { p.ClientData[1] = QStringLiteral("Written directly"); }, c.alsoEditBuffer);
        EXPECT_EQ(g.started, c.started);
        EXPECT_EQ(g.refused, c.refused);
        EXPECT_EQ(store::SoldGuardMessage(g).text, c.told);
        if (c.refused) {
            EXPECT_EQ(store::ProjectFileBytes(), file) << "nothing of the refused change is kept";
            EXPECT_EQ(store::Wk().ClientData[1], company);
            EXPECT_FALSE(store::St().ProjectChanged);
            continue;
        }
        EXPECT_EQ(store::Prj().ClientData[1], "Written directly");
        EXPECT_EQ(store::Wk().ClientData[1], c.alsoEditBuffer ? QString("Written directly") : company);
        EXPECT_TRUE(store::St().ProjectChanged);
        const store::ProjectVersions vs = store::VersionsOf(store::Prj());
        EXPECT_EQ(int(vs.list.size()), versions + (c.started.isEmpty() ? 0 : 1));
        EXPECT_EQ(store::VersionsOf(store::Wk()), vs) << "the edit buffer follows the versions";
        if (c.started.isEmpty()) continue;
        // the sold design stays as sold; the next commit of a window goes
        // into the revision and keeps it
        const platform::Outcome<store::ProjectRecord> sold = store::VersionRecord(store::Prj(), g.sold);
        ASSERT_TRUE(sold.ok());
        EXPECT_EQ(sold->ClientData[1], company);
        store::Wk().ZoneSpkrCount[1] = int16_t(store::Wk().ZoneSpkrCount[1] + 1);
        store::CommitEditBuffer();
        EXPECT_EQ(store::VersionsOf(store::Prj()), vs) << "no revision lost, none more";
        EXPECT_EQ(store::Prj().ClientData[1], c.alsoEditBuffer ? QString("Written directly") : company);
    }
}

TEST_F(SoldGuardWrites, TheDonePathTellsWhatTheGuardDidBeforeItsQuestion)
{
    MakeVersions(0, true);
    store::Run().ProjectFileName = QStringLiteral("JOB.RCK");
    store::Wk().ClientData[1] = QStringLiteral("Changed in a window");
    store::CommitDone(store::StageClient, store::StageRule::RaiseOnly, true);
    QStringList asked;
    store::AskAndSave([&asked](const platform::Message& m) {
        asked << m.text;
        return platform::Answer::No;
    });
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0], "Version Base is sold: your change is kept as revision A.");
    EXPECT_TRUE(asked[1].startsWith("Save results to ")) << asked[1].toStdString();

    // the next Done in the revision asks only the question
    asked.clear();
    store::Wk().ClientData[1] = QStringLiteral("Changed again");
    store::CommitDone(store::StageClient, store::StageRule::RaiseOnly, true);
    store::AskAndSave([&asked](const platform::Message& m) {
        asked << m.text;
        return platform::Answer::No;
    });
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("Save results to "));
}

} // namespace
