// The proposal's texts kept with a project (the extension block) and with
// the defaults (the program's settings), the revision letters and the PDF's
// file name.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "store/project_file.h"
#include "store/proposal_texts.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"

namespace {

store::ProposalTexts FullTexts()
{
    store::ProposalTexts t;
    t.letter = QStringLiteral("Dear Ms. O'Neil,\n\nthank you for \"the\" invitation – 20 % off.\r\nRegards");
    t.scope = QStringLiteral("Supply, install and tune 120 speakers; Ü ✓ 𝄞");
    t.exclusions = QStringLiteral("Ceiling tiles\tpermits");
    t.terms = QStringLiteral("Net 30 \\ no retention");
    t.validUntil = QDate(2027, 1, 31);
    t.revision = QStringLiteral("B");
    return t;
}

class ProposalTextsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::RegisterProposalTexts();
        ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::SmallRack));
    }
    QTemporaryDir dir;
};

TEST_F(ProposalTextsFile, AProjectWithoutThemIsWrittenAsBefore)
{
    const QByteArray before = store::ProjectFileBytes();
    store::SetProjectProposalTexts(store::Prj(), store::ProposalTexts{});
    EXPECT_EQ(store::ProjectFileBytes(), before);
    // Set and taken away again: the same bytes.
    store::SetProjectProposalTexts(store::Prj(), FullTexts());
    EXPECT_NE(store::ProjectFileBytes(), before);
    store::SetProjectProposalTexts(store::Prj(), store::ProposalTexts{});
    EXPECT_EQ(store::ProjectFileBytes(), before);
}

TEST_F(ProposalTextsFile, EveryTextReadsBackWhole)
{
    const QByteArray plain = store::ProjectFileBytes();
    store::SetProjectProposalTexts(store::Prj(), FullTexts());
    const QString path = dir.filePath("JOB.RCK");
    QString name;
    ASSERT_TRUE(store::SaveProjectFile(path, name).ok());
    const QByteArray file = testfile::ReadBytes(path);
    EXPECT_TRUE(file.startsWith(plain)) << "the fixed lines are as before";
    EXPECT_TRUE(file.contains("\r\nPROPOSAL rev=\"B\" valid=\"2027-01-31\" letter=")) << file.mid(plain.size()).data();

    store::ResetStore();
    store::RegisterProposalTexts();
    const store::ProjectFileResult r = store::LoadProjectFile(path, name);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r->warning.text.isEmpty()) << r->warning.text.toStdString();
    EXPECT_EQ(store::ProjectProposalTexts(store::Prj()), FullTexts());
}

// The installer's appendix left out is kept as appendix="no" (alone or with
// the texts); kept in, the default, it writes nothing.
TEST_F(ProposalTextsFile, TheAppendixLeftOutReadsBack)
{
    struct Case {
        const char* what;
        store::ProposalTexts texts;
        const char* line;
    };
    store::ProposalTexts alone;
    alone.withoutAppendix = true;
    store::ProposalTexts full = FullTexts();
    full.withoutAppendix = true;
    const Case cases[] = {{"alone", alone, "\r\nPROPOSAL appendix=\"no\"\r\n"},
                          {"with the texts", full, "\r\nPROPOSAL rev=\"B\" valid=\"2027-01-31\" appendix=\"no\" letter="}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::SmallRack));
        store::SetProjectProposalTexts(store::Prj(), c.texts);
        const QString path = dir.filePath("JOB.RCK");
        QString name;
        ASSERT_TRUE(store::SaveProjectFile(path, name).ok());
        EXPECT_TRUE(testfile::ReadBytes(path).contains(c.line)) << testfile::ReadBytes(path).right(400).data();
        store::ResetStore();
        store::RegisterProposalTexts();
        const store::ProjectFileResult r = store::LoadProjectFile(path, name);
        ASSERT_TRUE(r.ok());
        EXPECT_TRUE(r->warning.text.isEmpty()) << r->warning.text.toStdString();
        EXPECT_EQ(store::ProjectProposalTexts(store::Prj()), c.texts);
    }
}

TEST_F(ProposalTextsFile, ADamagedLineIsRefusedAndKept)
{
    const QByteArray plain = store::ProjectFileBytes();
    struct Case {
        const char* what;
        const char* line;
    };
    const Case cases[] = {
        {"a small letter", "PROPOSAL rev=\"b\""},
        {"three letters", "PROPOSAL rev=\"ABC\""},
        {"no date", "PROPOSAL valid=\"31/01/2027\""},
        {"a second line", "PROPOSAL terms=\"a\"\r\nPROPOSAL terms=\"b\""},
        {"an appendix neither yes nor no", "PROPOSAL appendix=\"maybe\""},
    };
    for (const Case& c : cases) {
        const QByteArray block = QByteArray("[EXTENSIONS 1]\r\n") + c.line + "\r\n[END]\r\n";
        const QString path = dir.filePath("BAD.RCK");
        ASSERT_TRUE(testfile::WriteBytes(path, plain + block));
        QString name;
        const store::ProjectFileResult r = store::LoadProjectFile(path, name);
        EXPECT_TRUE(r.ok()) << c.what;
        EXPECT_FALSE(r->warning.text.isEmpty()) << c.what;
        EXPECT_TRUE(store::ProjectProposalTexts(store::Prj()).isEmpty()) << c.what;
        EXPECT_EQ(store::ProjectFileBytes(), plain + block) << c.what << ": written back as it was";
    }
}

TEST(ProposalTexts, TheProjectsOwnTextsBeforeTheCompanys)
{
    store::ProgramSettings settings;
    store::ProposalTexts company;
    company.letter = "Company letter";
    company.terms = "Company terms";
    store::StoreDefaultProposalTexts(settings, company);
    EXPECT_EQ(settings.Text("proposal.letter"), "Company letter");
    EXPECT_FALSE(settings.Has("proposal.scope"));
    EXPECT_EQ(store::DefaultProposalTexts(settings), company);

    store::ProjectRecord prj;
    store::ProposalTexts own;
    own.terms = "Own terms";
    own.scope = "Own scope";
    own.revision = "C";
    store::SetProjectProposalTexts(prj, own);
    const store::ProposalTexts t = store::EffectiveProposalTexts(prj, settings);
    EXPECT_EQ(t.letter, "Company letter");
    EXPECT_EQ(t.scope, "Own scope");
    EXPECT_EQ(t.terms, "Own terms");
    EXPECT_EQ(t.exclusions, "");
    EXPECT_EQ(t.revision, "C");
}

TEST(ProposalTexts, RevisionLetters)
{
    const std::pair<const char*, const char*> next[] = {{"", "A"},   {"A", "B"},   {"Y", "Z"},  {"Z", "AA"},
                                                        {"AZ", "BA"}, {"ZZ", "ZZ"}, {"a", "A"}, {"A1", "A"}};
    for (const auto& [from, to] : next) EXPECT_EQ(store::NextRevision(from), to) << from;
    for (const char* ok : {"A", "Z", "AB"}) EXPECT_TRUE(store::ValidRevision(ok)) << ok;
    for (const char* bad : {"", "a", "ABC", "1", "Ä", " A"}) EXPECT_FALSE(store::ValidRevision(bad)) << bad;
}

TEST(ProposalTexts, ThePdfsName)
{
    struct Case {
        const char* customer;
        const char* project;
        const char* rev;
        const char* name;
    };
    const Case cases[] = {
        {"Harbor Offices", "Level 2 fit-out", "B", "Harbor Offices – Level 2 fit-out – Rev B.pdf"},
        {"Harbor Offices", "", "A", "Harbor Offices – Rev A.pdf"},
        {"Harbor: Offices", "Level 2: North*", "", "Harbor Offices – Level 2 North.pdf"},  // no colon in a file name
        {"A\\B <C>", "\"D\"|E?", "", "A B C – D E.pdf"},
        {"", "", "", "Proposal.pdf"},
        {"A/B Ltd", "../etc\npasswd", "C", "A B Ltd – etc passwd – Rev C.pdf"},
        {"  ..hidden ", "x", "bad", "hidden – x.pdf"},
    };
    for (const Case& c : cases) EXPECT_EQ(store::ProposalPdfName(c.customer, c.project, c.rev), c.name) << c.name;
    EXPECT_LE(store::ProposalPdfName(QString(400, 'x'), "p", "A").toUtf8().size(), 255);
    EXPECT_TRUE(store::ProposalPdfName(QString(400, 'x'), "p", "A").endsWith(" – p – Rev A.pdf"));
}

} // namespace
