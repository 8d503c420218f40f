// Project Costing/Versions... driven as a user drives it on the sample:
// versions started, the base marked as sold, and then a change from the
// Project Tax window and from the Proposal Texts window each keeps the sold
// design and goes into a revision; taking up a version; the difference
// side by side; an alternate accepted and included in the contract total.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <cmath>

#include "costing/alternates.h"
#include "costing/money.h"
#include "costing/ui/project_tax_window.h"
#include "documents/ui/proposal_texts_editor.h"
#include "documents/ui/proposal_texts_window.h"
#include "documents/alternate_lines.h"
#include "documents/change_order.h"
#include "documents/ui/alternate_lines_panel.h"
#include "documents/ui/versions_window.h"
#include "platform/recording_printer.h"
#include "platform/ui/printer_list.h"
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
    clickDone(tax, {{Answer::Ok, "Version Base is sold: your change is kept as revision A."}}, "Project Tax");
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
    clickDone(texts, {{Answer::Ok, "Version A is sold: your change is kept as revision B."}}, "Proposal Texts again");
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

    // the difference of Base and A side by side: no priced line changed,
    // the tax did (the texts are no line of the list)
    w->CboFrom->setCurrentText("Base");
    w->CboTo->setCurrentText("A");
    user::Click(w->CmdCompare);
    ASSERT_EQ(w->GrdChanges->rowCount(), 1) << "the tax's change alone";
    EXPECT_EQ(w->GrdChanges->item(0, 0)->text(), "tax changed");
    EXPECT_EQ(w->GrdChanges->item(0, 3)->text(), "none");
    EXPECT_TRUE(w->GrdChanges->item(0, 4)->text().endsWith("7 %")) << w->GrdChanges->item(0, 4)->text().toStdString();
    // and printed as shown
    platform::RecordingPrinter printed;
    platform::SetPrinter(&printed);
    user::Click(w->CmdPrintDifference);
    platform::SetPrinter(nullptr);
    EXPECT_TRUE(printed.Transcript().contains("\"Difference of Versions Base and A\""));
    EXPECT_TRUE(printed.Transcript().contains("\"tax changed\""));
    EXPECT_FALSE(printed.Transcript().contains("\"No difference.\""));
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

// An alternate's own lines edited in the window: a new alternate by its
// name, lines added, changed and removed from the boxes (typed wrong: the
// box says why and nothing changes), the totals following; each edit one
// step that Undo takes back in turn; in a sold version the first edit
// starts a revision and says so.
TEST_F(VersionsTest, AnAlternatesOwnLinesAreEditedOneUndoStepEach)
{
    startWithSample();
    auto* w = openVersions();
    ASSERT_TRUE(w);
    documents::AlternateLinesPanel* p = w->PanLines;
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->CmdAddLine->isEnabled()) << "no alternate chosen";
    EXPECT_FALSE(p->CmdUndo->isEnabled());
    std::vector<costing::Alternates> history{costing::AlternatesOf(store::Prj())};
    auto step = [&history] { history.push_back(costing::AlternatesOf(store::Prj())); };

    user::Type(p->TxtAltName, "paging in the cafeteria");
    user::Click(p->CmdNewAlt);
    step();
    ASSERT_EQ(w->LstAlternates->ListCount(), 1);
    EXPECT_EQ(w->LstAlternates->ListIndex(), 0) << "the new alternate is the chosen one";
    EXPECT_EQ(costing::AlternatesOf(store::Prj()).list[0].name, "Alt 1 \u2013 paging in the cafeteria");
    EXPECT_TRUE(p->CmdAddLine->isEnabled());

    auto enter = [&](int kind, const QString& item, const QString& qty, const QString& price, bool deduct) {
        p->CboKind->SetListIndex(kind);
        retype(p->TxtItem, item);
        retype(p->TxtQty, qty);
        retype(p->TxtPrice, price);
        p->CboEffect->SetListIndex(deduct ? 1 : 0);
    };
    enter(0, "Paging amplifier", "2", "420.50", false);
    user::Click(p->CmdAddLine);
    step();
    enter(1, "Paging labor", "3", "$95.01", false);
    user::Click(p->CmdAddLine);
    step();
    enter(0, "Speaker credit", "4", "1,000", true);
    user::Click(p->CmdAddLine);
    step();
    {
        const costing::Alternate a = costing::AlternatesOf(store::Prj()).list[0];
        ASSERT_EQ(a.lines.size(), 3u);
        EXPECT_EQ(a.lines[0].kind, costing::AltLineKind::Equipment);
        EXPECT_EQ(a.lines[0].cents, 84100);
        EXPECT_EQ(a.lines[1].kind, costing::AltLineKind::Service);
        EXPECT_EQ(a.lines[1].cents, 28503);
        EXPECT_EQ(a.lines[2].cents, -400000);
        EXPECT_EQ(costing::AlternateCents(a), 84100 + 28503 - 400000);
    }
    ASSERT_EQ(p->LstLines->ListCount(), 3);
    EXPECT_TRUE(p->LstLines->List(2).contains("Deduct")) << p->LstLines->List(2).toStdString();
    EXPECT_TRUE(w->LstAlternates->List(0).contains(documents::MoneyOfCents(84100 + 28503 - 400000)))
        << w->LstAlternates->List(0).toStdString();

    // typed wrong: the box says why, nothing changes
    struct Wrong {
        const char* item;
        const char* qty;
        const char* price;
        const char* told;
    };
    const Wrong wrong[] = {
        {"", "1", "10", "Type what the line is"},
        {"Cable", "0", "10", "The quantity is a whole number from 1 to 99999."},
        {"Cable", "two", "10", "The quantity is a whole number"},
        {"Cable", "1", "-10", "A unit price cannot be negative"},
        {"Cable", "1", "10.005", "A unit price has at most two decimals."},
        {"Cable", "1", "ten", "is not a unit price"},
        {"Cable", "99999", "1000000", "The line's amount would be above"},
    };
    const costing::Alternates before = costing::AlternatesOf(store::Prj());
    for (const Wrong& x : wrong) {
        SCOPED_TRACE(x.told);
        enter(0, x.item, x.qty, x.price, false);
        dlg.answer(platform::Answer::Ok, x.told);
        user::Click(p->CmdAddLine);
        EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
        EXPECT_EQ(costing::AlternatesOf(store::Prj()), before);
    }

    // a line chosen fills the boxes; changed; removed
    p->LstLines->SetListIndex(0);
    EXPECT_EQ(p->TxtItem->text(), "Paging amplifier");
    EXPECT_EQ(p->TxtQty->text(), "2");
    EXPECT_EQ(p->TxtPrice->text(), "420.50");
    EXPECT_TRUE(p->CmdChangeLine->isEnabled());
    retype(p->TxtQty, "3");
    user::Click(p->CmdChangeLine);
    step();
    EXPECT_EQ(costing::AlternatesOf(store::Prj()).list[0].lines[0].cents, 126150);
    p->LstLines->SetListIndex(1);
    user::Click(p->CmdRemoveLine);
    step();
    ASSERT_EQ(costing::AlternatesOf(store::Prj()).list[0].lines.size(), 2u);
    EXPECT_EQ(p->LstLines->ListCount(), 2);

    // accepted and included: the contract total follows
    const QString proposedTotal = w->LabContract->text();
    w->CboStatus->SetListIndex(1);
    step();
    user::Click(w->ChkInclude);
    step();
    const int64_t lines = 126150 - 400000;
    EXPECT_EQ(costing::AlternateCents(costing::AlternatesOf(store::Prj()).list[0]), lines);
    EXPECT_NE(w->LabContract->text(), proposedTotal);
    {
        // "Base $X, contract total $Y": Y is X with the alternate's lines
        const QRegularExpression line(QStringLiteral("^Base (.+), contract total (.+)$"));
        const QRegularExpressionMatch m = line.match(w->LabContract->text());
        ASSERT_TRUE(m.hasMatch()) << w->LabContract->text().toStdString();
        QString base = m.captured(1);
        base.remove(QLatin1Char('$')).remove(QLatin1Char(','));
        const int64_t baseCents = std::llround(base.toDouble() * 100);
        EXPECT_EQ(m.captured(2), documents::MoneyOfCents(baseCents + lines));
    }

    // Undo takes each step back in turn, to no alternate at all
    EXPECT_TRUE(store::St().ProjectChanged);
    for (int k = int(history.size()) - 2; k >= 0; --k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(p->CmdUndo->isEnabled());
        user::Click(p->CmdUndo);
        EXPECT_EQ(costing::AlternatesOf(store::Prj()), history[std::size_t(k)]);
    }
    EXPECT_FALSE(p->CmdUndo->isEnabled());
    EXPECT_EQ(w->LstAlternates->ListCount(), 0);

    // in a sold version: the first edit starts revision A and says so
    user::Click(w->CmdStart);
    user::Click(w->CmdSold);
    dlg.answer(platform::Answer::Ok, "Version Base is sold: your change is kept as revision A.");
    user::Click(p->CmdNewAlt);  // no name: "Alt 1"
    EXPECT_TRUE(dlg.allUsed());
    ASSERT_EQ(labels(), (QStringList{"Base*", "A<"})) << dlg.texts().join("|").toStdString();
    EXPECT_TRUE(dlg.texts().join("|").contains("Version Base is sold: your change is kept as revision A."))
        << dlg.texts().join("|").toStdString();
    EXPECT_TRUE(costing::AlternatesOf(*store::VersionRecord(store::Prj(), "Base")).list.empty())
        << "the sold version keeps its alternates as sold";
    EXPECT_EQ(costing::AlternatesOf(store::Prj()).list.at(0).name, "Alt 1");
    close(w);
}

} // namespace
