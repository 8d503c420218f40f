// The tax of a project: Default Data's choice, kept by the project it priced,
// its amount, its lines in the on-screen lists, and the TAX section of the
// project file.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include "costing/cost_lists.h"
#include "costing/money.h"
#include "costing/pricing.h"
#include "costing/service_entry.h"
#include "costing/service_pricing.h"
#include "costing_fixture.h"
#include "store/program_settings.h"
#include "store/project_file.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"

using namespace costing;

namespace {

// The euro symbol with the comma and the point taking the places they have in the default style.
// 7.5 is shown as "7,5".
const platform::MoneyStyle German{QStringLiteral("€"), u',', u'.'};

void UseGermanMoney()
{
    // ForgetMoney follows the settings change. The boxes and lists below then use the German
    // signs.
    SetSettingsMoneyStyle(German);
    ForgetMoney();
}

// The tax is total × rate / 100, rounded to whole cents with halves away from zero. For example
// 10.10 × 5 % = 0.505 becomes 0.51, and −10.10 gives −0.51. 0.01 at 0.001 % is 0.0000001 and
// becomes 0.
TEST(TaxAmount, WholeCentsRoundedHalfAwayFromZero)
{
    struct Case {
        double total, rate, tax;
    } cases[] = {
        {1234.50, 20, 246.90}, {10.10, 5, 0.51},  // 0.505
        {0.10, 5, 0.01},                          // 0.005
        {100.00, 8.875, 8.88},                    // 8.875
        {99.99, 100, 99.99},   {0, 20, 0},       {0.01, 0.001, 0},
        {12345678.91, 7.7, 950617.28},           {-10.10, 5, -0.51},
        {1000000.00, 19, 190000.00},             {19.99, 13.5, 2.70},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(TaxAmount(c.total, c.rate), c.tax) << c.total << " at " << c.rate;
    // A NaN total gives no tax rather than NaN.
    EXPECT_EQ(TaxAmount(std::numeric_limits<double>::quiet_NaN(), 20), 0);
}

TEST(TaxAmount, TheRateIsShownInTheMoneysSigns)
{
    // The rate is printed with up to three decimals and no trailing zeros. 19.0001 therefore shows
    // as "19".
    EXPECT_EQ(RateText(20, platform::MoneyStyle{}), "20");
    EXPECT_EQ(RateText(7.5, platform::MoneyStyle{}), "7.5");
    EXPECT_EQ(RateText(7.5, German), "7,5");
    EXPECT_EQ(RateText(8.875, platform::MoneyStyle{}), "8.875");
    EXPECT_EQ(RateText(19.0001, platform::MoneyStyle{}), "19");
    // A tax line label is the name, a space, the rate and " %".
    EXPECT_EQ(TaxLineLabel(Tax{QStringLiteral("VAT"), 20}, platform::MoneyStyle{}), "VAT 20 %");
    EXPECT_EQ(TaxLineLabel(Tax{QStringLiteral("Sales Tax"), 8.25}, German), "Sales Tax 8,25 %");
}

// SettingsTax reads the two keys back and yields a tax only when both are sound. Clearing with
// nullopt removes the name key.
TEST(TaxChoice, DefaultDataHoldsOnlyASoundTax)
{
    EXPECT_FALSE(SettingsTax());
    SetSettingsTax(Tax{QStringLiteral("GST"), 10});
    ASSERT_TRUE(SettingsTax());
    EXPECT_EQ(*SettingsTax(), (Tax{QStringLiteral("GST"), 10}));
    // a damaged settings file gives no tax rather than a wrong one
    const char* badRates[] = {"150", "-5", "0", "nan", "inf", "abc", ""};
    for (const char* r : badRates) {
        store::Settings().Set(QString::fromLatin1(TaxRateKey), QString::fromLatin1(r));
        EXPECT_FALSE(SettingsTax()) << r;
    }
    // The rate is set back to a sound 20, so only the name decides the next four reads. Those
    // names are empty, start with a space, are 30 characters long, or contain a control character.
    store::Settings().Set(QString::fromLatin1(TaxRateKey), QStringLiteral("20"));
    for (const QString& name : {QString(), QStringLiteral(" VAT"), QString(30, u'X'), QStringLiteral("V\x01T")}) {
        store::Settings().Set(QString::fromLatin1(TaxNameKey), name);
        EXPECT_FALSE(SettingsTax()) << name.toStdString();
    }
    SetSettingsTax(std::nullopt);
    EXPECT_FALSE(store::Settings().Has(QString::fromLatin1(TaxNameKey)));
}

// KeepTaxOfPricing copies Default Data's tax only into a project without one, and returns true
// only when it stored something. Later changes or the clearing of Default Data leave the kept VAT
// 20.
TEST(TaxChoice, AProjectKeepsTheTaxItWasPricedWith)
{
    store::ProjectRecord p;
    EXPECT_FALSE(KeepTaxOfPricing(p)) << "no tax in Default Data: nothing stored";
    EXPECT_FALSE(ProjectTax(p));
    EXPECT_TRUE(p.Extensions.isEmpty());

    SetSettingsTax(Tax{QStringLiteral("VAT"), 20});
    EXPECT_TRUE(KeepTaxOfPricing(p));
    SetSettingsTax(Tax{QStringLiteral("GST"), 10});
    EXPECT_FALSE(KeepTaxOfPricing(p));
    ASSERT_TRUE(ProjectTax(p));
    EXPECT_EQ(*ProjectTax(p), (Tax{QStringLiteral("VAT"), 20}));
    SetSettingsTax(std::nullopt);
    EXPECT_FALSE(KeepTaxOfPricing(p));
    EXPECT_EQ(ProjectTax(p)->rate, 20);
}

// Pricing writes the tax into the edit buffer (Wk) only; the project record is untouched until
// Done.
TEST(TaxChoice, PricingTheEditBufferStoresDefaultDatasTax)
{
    ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
    store::CopyToEditBuffer();
    SetSettingsTax(Tax{QStringLiteral("Sales Tax"), 8.25});
    ASSERT_TRUE(PriceEditBuffer().ok);
    ASSERT_TRUE(ProjectTax(store::Wk()));
    EXPECT_EQ(ProjectTax(store::Wk())->name, "Sales Tax");
    EXPECT_FALSE(ProjectTax(store::Prj())) << "the project data take it on Done";
}

// ---- the service boxes --------------------------------------------------------------

TEST(MoneyBoxes, TheServiceBoxesTakeAndReadTheChosenSigns)
{
    const BoxRef cost{BoxFamily::LaborCost, 1};
    const BoxRef markup{BoxFamily::LaborMark, 1};
    // The third argument separates typing from the window filling the box. With the default style
    // a comma in a cost box is refused.
    EXPECT_TRUE(RejectsKeystroke(cost, "12,", true)) << "the United States' boxes take the point alone";
    EXPECT_EQ(MoneyBoxText(1234.5f), "1234.50");
    UseGermanMoney();
    EXPECT_FALSE(RejectsKeystroke(cost, "12,", true));
    EXPECT_FALSE(RejectsKeystroke(cost, "1.234,5", true));
    EXPECT_FALSE(RejectsKeystroke(cost, "1234,50", false)) << "the box's own text while the window fills it";
    // Markup boxes keep the point whatever the money style, so a comma is refused there.
    EXPECT_TRUE(RejectsKeystroke(markup, "1,", true)) << "markups keep the point";
    EXPECT_EQ(MoneyBoxText(1234.5f), "1234,50");
    EXPECT_DOUBLE_EQ(ReadEntry(cost, "1234,5"), 1234.5);
    EXPECT_DOUBLE_EQ(ReadEntry(cost, MoneyBoxText(1234.5f)), 1234.5);
    // A cost box in German style still reads a point as the decimal sign.
    EXPECT_DOUBLE_EQ(ReadEntry(cost, "12.5"), 12.5);
    EXPECT_DOUBLE_EQ(ReadEntry(markup, "1.25"), 1.25);
}

// ---- the on-screen lists ----------------------------------------------------------

class TaxedLists : public ::testing::Test {
protected:
    // The cost table is computed before the tax is set, so the taxed and untaxed records share the
    // same totals. Only the tax decides what differs in the lists.
    void SetUp() override
    {
        ASSERT_TRUE(costing_test::LoadSampleCatalogue());
        costing_test::FullSmallDesign(w);
        ASSERT_TRUE(ComputeCostsAndPrices(t, w, store::Cat(), store::PriceDirect).ok);
        untaxed = w;
        SetProjectTax(w, Tax{QStringLiteral("VAT"), 20});
    }
    // Each call reads CurrencySymbol afresh, so a list built after UseGermanMoney shows "€".
    ListSource Source() const { return {t, w, store::Cat(), CurrencySymbol()}; }
    ListSource UntaxedSource() const { return {t, untaxed, store::Cat(), CurrencySymbol()}; }

    store::ProjectRecord w, untaxed;
    CostTable t;
};

// The last n items of a column.
QStringList Last(const QStringList& col, int n) { return col.mid(col.size() - n); }

TEST_F(TaxedLists, BothCustomerListsEndWithTheTaxAndTheGrandTotal)
{
    const double tax = TaxAmount(t.TotalPrice, 20);
    ASSERT_GT(tax, 0);
    // The grand total adds whole cents of the price and the tax, so it carries no floating-point
    // remainder. For example 1234.50 + 246.90 gives 148140 cents, which is 1481.40.
    const double grand = double(CentsOf(t.TotalPrice) + CentsOf(tax)) / 100.0;
    for (int16_t kind : {KindDetailed, KindShort}) {
        SCOPED_TRACE(kind);
        const ListColumns plain = CustomerListColumns(UntaxedSource(), kind);
        const ListColumns taxed = CustomerListColumns(Source(), kind);
        // everything up to the total as without the tax
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(taxed.col[k].mid(0, plain.col[k].size()), plain.col[k]) << "column " << k;
        // The labels end in the same place. "TOTAL PRICE" and "GRAND TOTAL" have 11 characters
        // after 38 spaces, and "VAT 20 %" has 8 after 41; each line is 49 wide.
        EXPECT_EQ(Last(taxed.col[3], 3), (QStringList{QString(38, u' ') + "TOTAL PRICE",
                                                      QString(41, u' ') + "VAT 20 %",
                                                      QString(38, u' ') + "GRAND TOTAL"}));
        EXPECT_EQ(Last(taxed.col[5], 3),
                  (QStringList{MoneyTotal(t.TotalPrice, "$"), MoneyTotal(tax, "$"), MoneyTotal(grand, "$")}));
        // no UNIT item on the three closing lines; the other columns in step
        EXPECT_EQ(taxed.col[4].size(), plain.col[4].size());
        // The UNIT column gets nothing on the three closing lines. The item, quantity and amount
        // columns get one item each, keeping them as long as the label column.
        for (int k : {1, 2, 5}) EXPECT_EQ(taxed.col[k].size(), taxed.col[3].size());
    }
}

TEST_F(TaxedLists, TheResellerListsNeverShowTheTax)
{
    for (int16_t kind : {KindDetailed, KindShort}) {
        // The reseller and materials lists come out identical with and without a tax.
        EXPECT_EQ(ResellerListColumns(Source(), kind), ResellerListColumns(UntaxedSource(), kind));
        EXPECT_EQ(MaterialsListColumns(Source(), kind), MaterialsListColumns(UntaxedSource(), kind));
    }
}

TEST_F(TaxedLists, EveryAmountTakesTheChosenSigns)
{
    const ListColumns us = CustomerListColumns(Source(), KindDetailed);
    UseGermanMoney();
    const ListColumns de = CustomerListColumns(Source(), KindDetailed);
    ASSERT_EQ(de.col[5].size(), us.col[5].size());
    int converted = 0;
    for (int k : {4, 5})
        for (int i = 0; i < us.col[k].size(); ++i) {
            QString expected = us.col[k][i];
            if (!expected.contains(QRegularExpression(QStringLiteral("\\d")))) continue;
            // swap the two signs, and the symbol
            for (QChar& c : expected) c = c == u'.' ? u',' : c == u',' ? u'.' : c;
            // Every digit-bearing item of columns 4 and 5 must be the US text with the two signs
            // swapped and "$" replaced by "€". For example "$1,234.50" becomes "€1.234,50".
            expected.replace(u'$', QStringLiteral("€"));
            EXPECT_EQ(de.col[k][i], expected);
            ++converted;
        }
    // More than 20 compared items shows that the loop really checked amounts, not an almost empty
    // list.
    EXPECT_GT(converted, 20);
    EXPECT_TRUE(de.col[3].contains(QString(41, u' ') + "VAT 20 %"));
    // The unit wording in the label column takes the symbol too.
    EXPECT_TRUE(de.col[3].contains("Zone Wiring- Unit is €/Ft"));
}

// ---- the project file -------------------------------------------------------------

class TaxSection : public ::testing::Test {
protected:
    // Like the window's file fixture, but loadWith writes the sample plus a given block to disk
    // before loading it.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
        sample = testfile::ReadBytes(testsupport::SamplePath(testsupport::Sample::LargeDesign));
    }
    QByteArray save(const QString& name)
    {
        QString fileName;
        const store::ProjectFileResult r = store::SaveProjectFile(dir.path() + "/" + name, fileName);
        EXPECT_TRUE(r.ok()) << r.Why().toStdString();
        return testfile::ReadBytes(dir.path() + "/" + name);
    }
    store::ProjectFileResult load(const QString& name)
    {
        store::ResetStore();
        QString fileName;
        return store::LoadProjectFile(dir.path() + "/" + name, fileName);
    }
    store::ProjectFileResult loadWith(const QByteArray& block)
    {
        EXPECT_TRUE(testfile::WriteBytes(dir.path() + "/x.rck", sample + block));
        return load("x.rck");
    }
    QTemporaryDir dir;
    QByteArray sample;
};

TEST_F(TaxSection, AProjectPricedWithoutTaxIsWrittenAsBefore)
{
    // Pricing with no Default Data tax stores nothing.
    store::CopyToEditBuffer();
    ASSERT_TRUE(PriceEditBuffer().ok);
    EXPECT_TRUE(store::Wk().Extensions.isEmpty());
    // Pricing writes only to the edit buffer, so its Extensions are copied to the project by hand,
    // as Done would. The save must then equal the sample.
    store::Prj().Extensions = store::Wk().Extensions;
    EXPECT_EQ(save("a.rck"), sample);
}

TEST_F(TaxSection, TheRateRoundTripsAndOutlivesDefaultDatasChange)
{
    // The project's own tax is written as a TAX line. After a reload under a different Default
    // Data tax, re-pricing keeps Mehrwertsteuer 19 and saves the same bytes.
    SetProjectTax(store::Prj(), Tax{QStringLiteral("Mehrwertsteuer"), 19});
    const QByteArray bytes = save("t.rck");
    EXPECT_EQ(bytes, sample + "[EXTENSIONS 1]\r\nTAX name=\"Mehrwertsteuer\" rate=19\r\n[END]\r\n");

    SetSettingsTax(Tax{QStringLiteral("VAT"), 20});
    const store::ProjectFileResult r = load("t.rck");
    ASSERT_TRUE(r.ok()) << r.Why().toStdString();
    EXPECT_TRUE(r->warning.text.isEmpty()) << r->warning.text.toStdString();
    store::CopyToEditBuffer();
    ASSERT_TRUE(PriceEditBuffer().ok);
    ASSERT_TRUE(ProjectTax(store::Wk()));
    EXPECT_EQ(*ProjectTax(store::Wk()), (Tax{QStringLiteral("Mehrwertsteuer"), 19}));
    EXPECT_EQ(save("t2.rck"), bytes);

    // a name beyond ASCII and a rate with decimals come back as they were
    SetProjectTax(store::Prj(), Tax{QStringLiteral("TVA ‰é"), 8.875});
    // A non-ASCII name and a three-decimal rate come back unchanged and save to the same bytes
    // again.
    const QByteArray again = save("t3.rck");
    ASSERT_TRUE(load("t3.rck").ok());
    EXPECT_EQ(*ProjectTax(store::Prj()), (Tax{QStringLiteral("TVA ‰é"), 8.875}));
    EXPECT_EQ(save("t4.rck"), again);
}

TEST_F(TaxSection, ADamagedTaxLineIsRefusedWithItsLineAndKeptAsItWas)
{
    // Each line breaks one rule: the rate range, the name's form or length, a missing or wrongly
    // quoted field, a second TAX line, or a control character.
    const char* damaged[] = {
        "TAX name=\"VAT\" rate=150",     "TAX name=\"VAT\" rate=-1",  "TAX name=\" VAT\" rate=0",
        "TAX name=\"\" rate=20",         "TAX rate=20",               "TAX name=\"VAT\"",
        "TAX name=\"VAT\" rate=\"20\"",  "TAX name=20 rate=20",
        "TAX name=\"ABCDEFGHIJKLMNOPQRSTUVWXYZ\" rate=20",
        "TAX name=\"VAT\" rate=20\r\nTAX name=\"GST\" rate=10",
        "TAX name=\"V\\u0007T\" rate=20",
    };
    for (const char* line : damaged) {
        SCOPED_TRACE(line);
        const QByteArray block = QByteArray("[EXTENSIONS 1]\r\n") + line + "\r\n[END]\r\n";
        const store::ProjectFileResult r = loadWith(block);
        EXPECT_TRUE(r.ok()) << "the design itself is kept";
        // the line of the item refused: the first, or the second TAX line
        EXPECT_TRUE(r->warning.text.contains(QRegularExpression(QStringLiteral("\\b38(39|40)\\b"))))
            << r->warning.text.toStdString();
        // A refused line leaves the project without a tax of its own.
        EXPECT_FALSE(ProjectTax(store::Prj()));
        // The refused block is saved back byte for byte, so loading and saving loses nothing of
        // it.
        EXPECT_EQ(save("y.rck"), sample + block) << "written back as it was";
    }
}

} // namespace
