// Project Costing/Versions... driven as a user drives it on the sample:
// versions started, the base marked as sold, and then a change from the
// Project Tax window and from the Proposal Texts window each keeps the sold
// design and goes into a revision; taking up a version; the difference
// side by side; an alternate accepted and included in the contract total.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "costing/alternates.h"
#include "costing/money.h"
#include "costing/ui/project_tax_window.h"
#include "documents/ui/proposal_texts_editor.h"
#include "documents/ui/proposal_texts_window.h"
#include "documents/ui/versions_window.h"
#include "store/project_file.h"
#include "store/project_versions.h"
#include "support/e2e_fixture.h"
#include "support/sample_projects.h"

namespace {

using namespace e2e;
using documents::VersionsWindow;

class VersionsTest : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        if (HasFatalFailure()) return;
        writeProgramFiles();
        sample = QDir(app).filePath("SAMPLE.RCK");
        ASSERT_TRUE(QFile::copy(testsupport::SamplePath(testsupport::Sample::LargeDesign), sample));
    }
    void startWithSample()
    {
        ASSERT_TRUE(start());
        costing::SetSettingsTax(std::nullopt);
        ASSERT_TRUE(frame::OpenProjectPath(sample, true, false));
        user::ProcessEvents();
        dlg.clear();
    }
    static void retype(QWidget* box, const QString& text)
    {
        user::Key(box, Qt::Key_A, Qt::ControlModifier);
        user::Key(box, Qt::Key_Delete);
        user::Type(box, text);
    }
    VersionsWindow* openVersions() { return open<VersionsWindow>("GoVersions"); }
    void close(VersionsWindow* w)
    {
        user::Click(w->CmdClose);
        expectClosed<VersionsWindow>("Versions");
    }
    static QStringList labels()
    {
        QStringList out;
        for (const store::ProjectVersion& v : store::VersionsOf(store::Prj()).list)
            out << v.label + (v.sold ? "*" : "") + (v.current ? "<" : "");
        return out;
    }
    QString sample;
};

TEST_F(VersionsTest, ASoldVersionStaysAsSoldWhateverWindowChangesTheProject)
{
    startWithSample();
    const QByteArray design = store::RecordBytes(store::Prj());
    auto* w = openVersions();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->CmdStart->isEnabled());
    EXPECT_FALSE(w->CmdSold->isEnabled());
    user::Type(w->TxtNote, "Bid of November");
    user::Click(w->CmdStart);
    EXPECT_EQ(labels(), QStringList{"Base<"});
    EXPECT_EQ(store::VersionsOf(store::Prj()).list[0].note, "Bid of November");
    EXPECT_FALSE(w->CmdStart->isEnabled());
    EXPECT_TRUE(w->CmdSold->isEnabled());
    user::Click(w->CmdSold);
    EXPECT_EQ(labels(), QStringList{"Base*<"});
    EXPECT_FALSE(w->CmdSold->isEnabled());
    EXPECT_TRUE(w->LabStatus->text().contains("sold")) << w->LabStatus->text().toStdString();
    close(w);

    // the Project Tax window: the change goes into revision A
    auto* tax = open<costing::ProjectTaxWindow>("GoProjectTax");
    ASSERT_TRUE(tax);
    retype(tax->TxtTaxRate, "7");
    clickDone(tax, {}, "Project Tax");
    EXPECT_EQ(labels(), (QStringList{"Base*", "A<"}));
    EXPECT_EQ(store::VersionsOf(store::Prj()).list[0].record, design) << "the sold design as it was";
    ASSERT_TRUE(costing::ProjectTax(store::Prj()));
    EXPECT_EQ(costing::ProjectTax(store::Prj())->rate, 7);

    // the Proposal Texts window into A, not sold: no further revision
    auto* texts = open<documents::ProposalTextsWindow>("GoProposalTexts");
    ASSERT_TRUE(texts);
    user::Click(texts->Editor->TxtText);
    user::Type(texts->Editor->TxtText, "Revised scope.");
    clickDone(texts, {}, "Proposal Texts");
    EXPECT_EQ(labels(), (QStringList{"Base*", "A<"}));

    // A sold too: the next change from Proposal Texts starts B
    w = openVersions();
    ASSERT_TRUE(w);
    user::Click(w->CmdSold);
    close(w);
    const QByteArray soldA = store::RecordBytes(store::Prj(), "VERSION");
    texts = open<documents::ProposalTextsWindow>("GoProposalTexts");
    ASSERT_TRUE(texts);
    user::Click(texts->Editor->TxtText);
    user::Type(texts->Editor->TxtText, " More.");
    clickDone(texts, {}, "Proposal Texts again");
    EXPECT_EQ(labels(), (QStringList{"Base*", "A*", "B<"}));
    EXPECT_EQ(store::VersionsOf(store::Prj()).list[1].record, soldA);
    EXPECT_EQ(store::VersionsOf(store::Prj()).list[2].note, "Changes after version A was sold");

    // taking up the sold base is no change of it
    w = openVersions();
    ASSERT_TRUE(w);
    w->LstVersions->SetListIndex(0);
    EXPECT_TRUE(w->CmdTakeUp->isEnabled());
    EXPECT_FALSE(w->CmdChangeOrder->isEnabled()) << "nothing was sold before the base";
    user::Click(w->CmdTakeUp);
    EXPECT_EQ(labels(), (QStringList{"Base*<", "A*", "B"}));
    EXPECT_EQ(store::RecordBytes(store::Prj(), "VERSION"), design);
    w->LstVersions->SetListIndex(2);
    EXPECT_TRUE(w->CmdChangeOrder->isEnabled());

    // the difference of Base and B side by side: the tax changes no line
    w->CboFrom->setCurrentText("Base");
    w->CboTo->setCurrentText("A");
    user::Click(w->CmdCompare);
    EXPECT_EQ(w->GrdChanges->rowCount(), 0) << "the tax and the texts are no lines of the list";
    close(w);
}

TEST_F(VersionsTest, AnAlternateAcceptedAndIncludedCountsInTheContractTotal)
{
    startWithSample();
    auto* w = openVersions();
    ASSERT_TRUE(w);
    ASSERT_GT(w->CboZone->count(), 0);
    const QString before = w->LabContract->text();
    user::Click(w->CmdDeduct);
    ASSERT_EQ(w->LstAlternates->ListCount(), 1);
    EXPECT_TRUE(w->LstAlternates->List(0).contains("proposed")) << w->LstAlternates->List(0).toStdString();
    EXPECT_EQ(w->LabContract->text(), before) << "a proposed alternate is not in the total";
    w->LstAlternates->SetListIndex(0);
    w->CboStatus->SetListIndex(1);  // accepted
    user::Click(w->ChkInclude);
    const costing::Alternates a = costing::AlternatesOf(store::Prj());
    ASSERT_EQ(a.list.size(), 1u);
    EXPECT_EQ(a.list[0].status, costing::AltStatus::Accepted);
    EXPECT_TRUE(a.list[0].include);
    EXPECT_LT(costing::AlternateCents(a.list[0]), 0);
    EXPECT_NE(w->LabContract->text(), before);
    close(w);
}

} // namespace
