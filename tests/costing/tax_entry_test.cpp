// The tax as typed (Default Data's Money tab and the Project Tax window
// read it alike) and what the Project Tax window keeps in a project: its
// own tax, Default Data's, or none, and the TAX line of the project file.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "costing/money.h"
#include "costing/tax_entry.h"
#include "store/program_settings.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"

using namespace costing;

namespace {

// Two sample taxes shared by the tests. Gst10 plays Default Data's tax in the window tests and the
// project's own tax in the Done cases.
const Tax Vat20{QStringLiteral("VAT"), 20};
const Tax Gst10{QStringLiteral("GST"), 10};

// Some cases are accepted: a comma or a point as the decimal sign, spaces around the rate and a
// trailing "%". A rate of 0 or an empty rate means no tax, and the name is then ignored. Other
// cases are refused: more than three decimals, above 100, negative, an exponent, a second decimal
// sign, an empty name, or a 26-letter name.
TEST(TaxEntry, RatesFrom0To100WithEitherSignAndNamesThatPrint)
{
    // Field records which box the read blames; None when the read is accepted.
    struct Case {
        const char* name;
        const char* rate;
        bool ok;
        std::optional<Tax> tax;
        TaxField field;
    } cases[] = {
        {"VAT", "20", true, Vat20, TaxField::None},
        {"VAT", " 7,5 ", true, Tax{"VAT", 7.5}, TaxField::None},
        {"Sales Tax", "8.875 %", true, Tax{"Sales Tax", 8.875}, TaxField::None},
        {"GST", "100", true, Tax{"GST", 100}, TaxField::None},
        {"VAT", "0", true, std::nullopt, TaxField::None},
        {"VAT", "", true, std::nullopt, TaxField::None},
        {"", "0,0", true, std::nullopt, TaxField::None},  // no tax: the name is not looked at
        {"VAT", "100.001", false, std::nullopt, TaxField::Rate},
        {"VAT", "120", false, std::nullopt, TaxField::Rate},
        {"VAT", "-5", false, std::nullopt, TaxField::Rate},
        {"VAT", "7,5,1", false, std::nullopt, TaxField::Rate},
        {"VAT", "8.8755", false, std::nullopt, TaxField::Rate},
        {"VAT", "twenty", false, std::nullopt, TaxField::Rate},
        {"VAT", "1e2", false, std::nullopt, TaxField::Rate},
        {"", "20", false, std::nullopt, TaxField::Name},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "20", false, std::nullopt, TaxField::Name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.rate);
        // The preset Name is itself one of the expected values. So a case expecting None or Rate
        // shows that the read overwrote it.
        TaxField field = TaxField::Name;  // set by every read
        const TaxEntry e = ReadTaxEntry(QString::fromUtf8(c.name), QString::fromUtf8(c.rate), &field);
        EXPECT_EQ(e.ok(), c.ok);
        // The read is false for refused entries, so the tax is compared only for accepted ones. It
        // is then still nullopt for the no-tax cases.
        if (e) EXPECT_EQ(*e, c.tax);
        EXPECT_EQ(field, c.field);
        // A message exists exactly when the read fails. It is printed on mismatch to show which
        // rule fired.
        EXPECT_EQ(e.Why().isEmpty(), c.ok) << e.Why().toStdString();
    }
    // The rate message also tells the user that an empty box means no tax.
    EXPECT_EQ(ReadTaxEntry("VAT", "150").Why(),
              "Enter the tax rate in per cent, from 0 to 100 with up to 3 decimals, or leave it empty for no tax.");
    EXPECT_EQ(ReadTaxEntry("", "20").Why(), "The tax needs a name.");
}

// The window's boxes show, in order of precedence: the project's own tax, or its kept name with
// "0" when kept without tax, or else Default Data's tax. The rate is written with the money
// style's decimal sign.
TEST(ProjectTaxWindowRules, TheBoxesOpenWithTheTaxTheListsShow)
{
    const platform::MoneyStyle us{};
    const platform::MoneyStyle de{QStringLiteral("€"), u',', u'.'};
    store::ProjectRecord p;
    // never priced under a tax: Default Data's, or none
    EXPECT_EQ(OpenedBoxes(p, std::nullopt, us), (TaxBoxes{"VAT", "0"}));
    EXPECT_EQ(OpenedBoxes(p, Gst10, us), (TaxBoxes{"GST", "10"}));
    EXPECT_TRUE(TaxSourceNote(p, Gst10).contains("next priced"));
    // its own tax, whatever Default Data says
    SetProjectTax(p, Tax{"VAT", 7.5});
    // The German style turns 7.5 into "7,5", while Default Data's GST is ignored because the
    // project has its own tax.
    EXPECT_EQ(OpenedBoxes(p, Gst10, de), (TaxBoxes{"VAT", "7,5"}));
    EXPECT_EQ(TaxInEffect(p, Gst10), (Tax{"VAT", 7.5}));
    // kept without tax: the name it had, rate 0, and no tax in effect
    SetProjectWithoutTax(p, "Sales Tax");
    // Kept without tax, the project keeps the name for the boxes. But neither ProjectTax nor
    // TaxInEffect reports a tax, even though Default Data has GST.
    EXPECT_EQ(OpenedBoxes(p, Gst10, us), (TaxBoxes{"Sales Tax", "0"}));
    EXPECT_EQ(TaxInEffect(p, Gst10), std::nullopt);
    EXPECT_FALSE(ProjectTax(p));
    EXPECT_TRUE(TaxSourceNote(p, Gst10).contains("without tax"));
}

// Done's rule for every kind of project and entry: what the project keeps
// afterwards and whether it changed.
TEST(ProjectTaxWindowRules, DoneKeepsTheTaxTheDefaultsOrNone)
{
    // How each case's project is prepared before Done: untouched, its own Gst10, or kept without
    // tax under the name VAT.
    enum class Start { NeverPriced, Own, Without };
    struct Case {
        const char* what;
        Start start;
        std::optional<Tax> defaults, entered;
        bool changed;
        std::optional<Tax> kept;  // the TAX section afterwards (rate 0: kept without tax)
    } cases[] = {
        {"never priced, Default Data's entered: nothing to do", Start::NeverPriced, Vat20, Vat20, false, std::nullopt},
        {"never priced, no tax anywhere", Start::NeverPriced, std::nullopt, std::nullopt, false, std::nullopt},
        {"never priced, another rate", Start::NeverPriced, Vat20, Tax{"VAT", 5}, true, Tax{"VAT", 5}},
        {"never priced, no tax against Default Data's", Start::NeverPriced, Vat20, std::nullopt, true, Tax{"VAT", 0}},
        {"never priced, a tax where Default Data has none", Start::NeverPriced, std::nullopt, Gst10, true, Gst10},
        {"own tax unchanged", Start::Own, Vat20, Gst10, false, Gst10},
        {"own tax, another rate", Start::Own, Vat20, Tax{"GST", 15}, true, Tax{"GST", 15}},
        {"own tax, Use Defaults", Start::Own, Vat20, Vat20, true, Vat20},
        {"own tax, Use Defaults without a default tax", Start::Own, std::nullopt, std::nullopt, true, std::nullopt},
        {"own tax, no tax", Start::Own, Vat20, std::nullopt, true, Tax{"VAT", 0}},
        {"without tax, left so", Start::Without, Vat20, std::nullopt, false, Tax{"VAT", 0}},
        {"without tax, Use Defaults", Start::Without, Vat20, Vat20, true, Vat20},
        {"without tax, a rate again", Start::Without, std::nullopt, Tax{"VAT", 21}, true, Tax{"VAT", 21}},
        {"without tax, no tax in Default Data either: follows it again", Start::Without, std::nullopt, std::nullopt,
         true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store::ProjectRecord p;
        if (c.start == Start::Own) SetProjectTax(p, Gst10);
        if (c.start == Start::Without) SetProjectWithoutTax(p, "VAT");
        // The return value says whether the project changed. Entering exactly Default Data's tax
        // on a project that has its own counts as a change and stores Vat20. Entering none while
        // Default Data has none clears the project, so it follows Default Data again.
        EXPECT_EQ(KeepEnteredTax(p, c.entered, c.defaults, "VAT"), c.changed);
        EXPECT_EQ(KeptTax(p), c.kept);
        // Extensions are empty exactly when no TAX section is kept, so these calls write nothing
        // else there.
        EXPECT_EQ(p.Extensions.isEmpty(), !c.kept);
        // a pricing afterwards never replaces what the window kept
        SetSettingsTax(Tax{"Other", 3});
        // A pricing under a different Default Data tax, "Other" at 3, must leave any kept tax,
        // including a kept rate 0, untouched.
        KeepTaxOfPricing(p);
        if (c.kept) {
            EXPECT_EQ(KeptTax(p), c.kept);
        }
        // Settings are shared by all cases and tests, so Default Data's tax is cleared again
        // before the next case.
        SetSettingsTax(std::nullopt);
    }
}

// Keeps the sample file's bytes, so each saved file can be compared as the sample followed by
// exactly the appended block.
class ProjectTaxFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
        sample = testfile::ReadBytes(testsupport::SamplePath(testsupport::Sample::LargeDesign));
    }
    QByteArray save(const QString& name)
    {
        QString fileName;
        EXPECT_TRUE(store::SaveProjectFile(dir.path() + "/" + name, fileName).ok());
        return testfile::ReadBytes(dir.path() + "/" + name);
    }
    store::ProjectFileResult load(const QString& name)
    {
        // Resets the store first, so the project after loading holds only what the file gave.
        store::ResetStore();
        QString fileName;
        return store::LoadProjectFile(dir.path() + "/" + name, fileName);
    }
    QTemporaryDir dir;
    QByteArray sample;
};

// Being kept without tax survives a save and a load with no warning. Pricing then does not take
// Default Data's VAT, and a second save is byte-identical.
TEST_F(ProjectTaxFile, KeptWithoutTaxRoundTripsAndOutlivesDefaultData)
{
    SetSettingsTax(Vat20);
    ASSERT_TRUE(KeepEnteredTax(store::Prj(), std::nullopt, SettingsTax(), "VAT"));
    const QByteArray bytes = save("n.rck");
    EXPECT_EQ(bytes, sample + "[EXTENSIONS 1]\r\nTAX name=\"VAT\" rate=0\r\n[END]\r\n");
    const store::ProjectFileResult r = load("n.rck");
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r->warning.text.isEmpty()) << r->warning.text.toStdString();
    EXPECT_FALSE(ProjectTax(store::Prj()));
    EXPECT_FALSE(KeepTaxOfPricing(store::Prj())) << "Default Data's VAT is not taken";
    EXPECT_EQ(save("n2.rck"), bytes);
    // back to following Default Data without a tax: the file as before
    SetSettingsTax(std::nullopt);
    // Entering no tax while Default Data has none drops the section, and the file is the sample
    // again.
    ASSERT_TRUE(KeepEnteredTax(store::Prj(), std::nullopt, SettingsTax(), "VAT"));
    EXPECT_EQ(save("n3.rck"), sample);
}

TEST_F(ProjectTaxFile, ANameWithRate0MayBeEmptyButNotDamaged)
{
    // An empty name is accepted when the rate is 0, and is kept as kept-without-tax.
    const QByteArray plain = sample + "[EXTENSIONS 1]\r\nTAX name=\"\" rate=0\r\n[END]\r\n";
    ASSERT_TRUE(testfile::WriteBytes(dir.path() + "/e.rck", plain));
    ASSERT_TRUE(load("e.rck").ok());
    ASSERT_TRUE(KeptTax(store::Prj()));
    EXPECT_EQ(KeptTax(store::Prj())->rate, 0);
    const QByteArray damaged = sample + "[EXTENSIONS 1]\r\nTAX name=\"V\\u0007T\" rate=0\r\n[END]\r\n";
    ASSERT_TRUE(testfile::WriteBytes(dir.path() + "/d.rck", damaged));
    // A control character in the name, written in the file's escape form, still loads the design.
    // But it raises a warning and keeps no tax.
    const store::ProjectFileResult r = load("d.rck");
    EXPECT_TRUE(r.ok());
    EXPECT_FALSE(r->warning.text.isEmpty());
    EXPECT_FALSE(KeptTax(store::Prj()));
}

} // namespace
