// Project Costing/Project Tax... driven as a user drives it on a sample
// project: a rate typed with a comma, Done, and the customer list shows the
// new rate; rates and names refused with the window kept; Use Defaults;
// a rate of 0 keeping the project without tax; Cancel and Esc with both
// answers leaving the project untouched.
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "costing/cost_lists.h"
#include "costing/money.h"
#include "costing/pricing.h"
#include "costing/ui/project_tax_window.h"
#include "store/program_settings.h"
#include "store/project_file.h"
#include "support/e2e_fixture.h"
#include "support/sample_projects.h"

namespace {

using namespace e2e;
using costing::ProjectTaxWindow;
using costing::Tax;

class ProjectTaxTest : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        // When the base setup has already failed fatally, stop here so nothing is written into a
        // folder that was never prepared.
        if (HasFatalFailure()) return;
        writeProgramFiles();
        sample = QDir(app).filePath("SAMPLE.RCK");
        // QFile::copy does not overwrite an existing file, so the sample must not already be in
        // the program folder; each test works only on this fresh copy.
        ASSERT_TRUE(QFile::copy(testsupport::SamplePath(testsupport::Sample::LargeDesign), sample));
    }
    // The program started with Default Data's tax, the sample open.
    void startWithSample(const std::optional<Tax>& defaults)
    {
        ASSERT_TRUE(start());
        // Default Data's tax is set before the project opens, so the window's starting values and
        // its Use Defaults button both come from it.
        costing::SetSettingsTax(defaults);
        ASSERT_TRUE(frame::OpenProjectPath(sample, true, false));
        user::ProcessEvents();
        // Messages shown while starting and opening are dropped, so each test checks only its own.
        dlg.clear();
    }
    // Returns the first line of the project file that starts with TAX, trimmed. An empty result
    // means the project keeps no tax of its own.
    static QString taxLine(const QByteArray& file)
    {
        for (const QByteArray& line : file.split('\n'))
            if (line.startsWith("TAX")) return QString::fromUtf8(line).trimmed();
        return {};
    }
    // The closing lines of the detailed customer list of the open project.
    static QStringList customerListEnd()
    {
        costing::CostTable t;
        store::ProjectRecord p = store::Prj();
        // The costs and prices are computed afresh from the open project, so the list shows
        // whatever tax the project now holds.
        EXPECT_TRUE(costing::ComputeCostsAndPrices(t, p, store::Cat(), store::PriceDirect).ok);
        const costing::ListColumns c =
            costing::CustomerListColumns({t, store::Prj(), store::Cat(), costing::CurrencySymbol()},
                                         costing::KindDetailed);
        QStringList out;
        // Keeps only the last three entries of column 3. With a tax they are "TOTAL PRICE", the
        // tax line and "GRAND TOTAL". With no tax line, "TOTAL PRICE" is the last entry.
        for (const QString& s : c.col[3].mid(c.col[3].size() - 3)) out << s.trimmed();
        return out;
    }
    static void retype(QWidget* box, const QString& text)
    {
        // Ctrl+A then Delete empties the box, so Type sets the whole text instead of adding to it.
        // This works for the rate box and also for the tax name, typed into its editable combo.
        user::Key(box, Qt::Key_A, Qt::ControlModifier);
        user::Key(box, Qt::Key_Delete);
        user::Type(box, text);
    }
    QString sample;
};

TEST_F(ProjectTaxTest, ATypedRateIsKeptAndTheCustomerListShowsIt)
{
    startWithSample(Tax{"VAT", 20});
    // The sample was never priced, so its file has no TAX line and the window starts from Default
    // Data's VAT at 20.
    EXPECT_EQ(taxLine(projectBytes()), "") << "the sample was never priced";
    auto* w = open<ProjectTaxWindow>("GoProjectTax");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ComboTaxName->currentText(), "VAT");
    EXPECT_EQ(w->TxtTaxRate->text(), "20");
    EXPECT_TRUE(w->TxtTaxRate->hasFocus());
    EXPECT_TRUE(w->LabNote->text().contains("Default Data's tax")) << w->LabNote->text().toStdString();

    // Done with nothing changed: the project as it was
    clickDone(w, {}, "Project Tax, unchanged");
    EXPECT_EQ(taxLine(projectBytes()), "");
    // Done with nothing changed writes nothing and leaves the project unmarked.
    EXPECT_FALSE(store::St().ProjectChanged);

    w = open<ProjectTaxWindow>("GoProjectTax");
    ASSERT_TRUE(w);
    // A decimal comma is accepted here; the file and the list both show 7.5, written with a point.
    retype(w->TxtTaxRate, "7,5");
    clickDone(w, {}, "Project Tax, 7,5");
    EXPECT_TRUE(store::St().ProjectChanged);
    EXPECT_EQ(taxLine(projectBytes()), "TAX name=\"VAT\" rate=7.5");
    EXPECT_EQ(customerListEnd(), (QStringList{"TOTAL PRICE", "VAT 7.5 %", "GRAND TOTAL"}));

    // opened again: the project's own, Default Data's a click away
    w = open<ProjectTaxWindow>("GoProjectTax");
    ASSERT_TRUE(w);
    // Opened again, the rate box shows the stored form, 7.5, not the typed "7,5".
    EXPECT_EQ(w->TxtTaxRate->text(), "7.5");
    EXPECT_TRUE(w->LabNote->text().contains("priced with")) << w->LabNote->text().toStdString();
    retype(w->ComboTaxName, "Sales Tax");
    // Use Defaults replaces both the typed name and the project's rate with Default Data's VAT at
    // 20.
    user::Click(w->CmdDefaults);
    EXPECT_EQ(w->ComboTaxName->currentText(), "VAT");
    EXPECT_EQ(w->TxtTaxRate->text(), "20");
    clickDone(w, {}, "Project Tax, Use Defaults");
    // After Use Defaults, Done still writes a TAX line of the project's own, now with rate 20.
    EXPECT_EQ(taxLine(projectBytes()), "TAX name=\"VAT\" rate=20");
    EXPECT_EQ(customerListEnd(), (QStringList{"TOTAL PRICE", "VAT 20 %", "GRAND TOTAL"}));
}

TEST_F(ProjectTaxTest, BadRatesAndNamesAreNamedAndTheWindowStays)
{
    startWithSample(Tax{"VAT", 20});
    const QByteArray before = projectBytes();
    auto* w = open<ProjectTaxWindow>("GoProjectTax");
    ASSERT_TRUE(w);
    // The part of the message expected by every rate case below.
    const char* const rate = "from 0 to 100 with up to 3 decimals";
    struct Case {
        const char* name;
        const char* rate;
        const char* message;
        QWidget* focus;
    } cases[] = {
        {"VAT", "120", rate, w->TxtTaxRate},
        {"VAT", "-3", rate, w->TxtTaxRate},
        {"VAT", "12.3456", rate, w->TxtTaxRate},
        {"VAT", "abc", rate, w->TxtTaxRate},
        {"", "12", "The tax needs a name.", w->ComboTaxName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.rate);
        retype(w->ComboTaxName, QString::fromUtf8(c.name));
        retype(w->TxtTaxRate, QString::fromUtf8(c.rate));
        dlg.answer(Answer::Ok, QString::fromUtf8(c.message));
        user::Focus(w->CmdDone);
        // Done is pressed with Return on the focused button, as a keyboard user would.
        user::Key(w->CmdDone, Qt::Key_Return);
        user::ProcessEvents();
        EXPECT_TRUE(dlg.allUsed()) << dlg.texts().join("|").toStdString();
        // Exactly one message, titled Project Tax, must be shown for each refused entry.
        ASSERT_EQ(dlg.shown.size(), 1u);
        EXPECT_EQ(dlg.shown[0].title, "Project Tax");
        dlg.clear();
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(c.focus->hasFocus());
        // The file is unchanged, the window stays, and focus sits on the box to correct.
        EXPECT_EQ(projectBytes(), before);
    }
    // a rate of 0: priced without tax, and it stays so
    retype(w->ComboTaxName, "VAT");
    // 0 is the lower end of the range, so it is accepted, unlike -3.
    retype(w->TxtTaxRate, "0");
    clickDone(w, {}, "Project Tax, 0");
    EXPECT_EQ(taxLine(projectBytes()), "TAX name=\"VAT\" rate=0");
    const QStringList end = customerListEnd();
    // With rate 0 the customer list ends at TOTAL PRICE, with no tax line and no grand total after
    // it.
    EXPECT_EQ(end.last(), "TOTAL PRICE") << "no tax line";
    store::CopyToEditBuffer();
    ASSERT_TRUE(costing::PriceEditBuffer().ok);
    // Pricing the project again from the edit buffer leaves it with no tax, so Default Data's VAT
    // at 20 does not come back.
    EXPECT_FALSE(costing::ProjectTax(store::Wk())) << "a pricing takes no tax from Default Data";
}

TEST_F(ProjectTaxTest, CancelAndEscLeaveTheProjectUntouched)
{
    enum class Way { Cancel, Esc };
    startWithSample(Tax{"GST", 10});
    const QByteArray before = projectBytes();
    // Four runs: the Cancel button and Esc, each answered first with Cancel and then with Ok.
    for (const Way way : {Way::Cancel, Way::Esc})
        for (const Answer answer : {Answer::Cancel, Answer::Ok}) {
            SCOPED_TRACE(testing::Message() << (way == Way::Esc ? "Esc " : "Cancel ") << int(answer));
            auto* w = open<ProjectTaxWindow>("GoProjectTax");
            ASSERT_TRUE(w);
            // A changed rate makes both ways of leaving ask before closing.
            retype(w->TxtTaxRate, "15");
            dlg.answer(answer, "Ok to exit without keeping the changes?");
            if (way == Way::Esc) user::Key(w->TxtTaxRate, Qt::Key_Escape);
            else user::Click(w->CmdCancel);
            user::ProcessEvents();
            if (answer == Answer::Cancel) {
                EXPECT_TRUE(w->isVisible()) << "the window stays with the edits";
                EXPECT_EQ(w->TxtTaxRate->text(), "15");
                dlg.answer(Answer::Ok, "Ok to exit without keeping the changes?");
                // After Cancel on the question, the window is closed with Ok through the Cancel
                // button, so every run ends with the window closed.
                user::Click(w->CmdCancel);
            }
            expectClosed<ProjectTaxWindow>("Project Tax");
            EXPECT_EQ(projectBytes(), before);
            EXPECT_FALSE(store::St().ProjectChanged);
        }
    // nothing changed: Esc closes without a question
    dlg.clear();
    auto* w = open<ProjectTaxWindow>("GoProjectTax");
    ASSERT_TRUE(w);
    // With no edits, Esc closes the window at once.
    user::Key(w->TxtTaxRate, Qt::Key_Escape);
    expectClosed<ProjectTaxWindow>("Project Tax, unchanged");
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(projectBytes(), before);
}

} // namespace
