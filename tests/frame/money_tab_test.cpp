// Default Data's "Money" tab: the rules that read it, and the tab driven as
// a user does: a style and a tax saved at Done and in force at once, a bad
// rate refused with the tab shown, nothing written when nothing changed.
#include <QLineEdit>

#include "costing/cost_lists.h"
#include "costing/money.h"
#include "frame/default_data_editors.h"
#include "frame/money_defaults.h"
#include "frame/ui/default_data_window.h"
#include "store/program_settings.h"
#include "support/file_util.h"
#include "support/frame_fixture.h"
#include "support/window_test.h"

using frame::DefaultDataWindow;
using frame::MainWindow;
using platform::Answer;
namespace user = platform::user;
namespace money = frame::money;

namespace {

// Each case pairs what is typed into the rate box with what ReadRate gives back: a comma or a
// point as the decimal sign, spaces and a per cent sign around the number, and 0 to 100 with up to
// three decimals are read ("8.875" is 8.875), while four decimals, an exponent, a sign, letters,
// over 100, an empty box or a second separator give std::nullopt.
TEST(MoneyEntryRules, RatesAsTyped)
{
    struct Case {
        const char* typed;
        std::optional<double> rate;
    } cases[] = {{"20", 20},       {"7,5", 7.5},           {"7.5", 7.5},          {"8.875", 8.875},
                 {" 19 % ", 19},   {"0", 0},               {"100", 100},          {"7.5555", std::nullopt},
                 {"1e2", std::nullopt}, {"-5", std::nullopt}, {"abc", std::nullopt}, {"1000", std::nullopt},
                 {"", std::nullopt}, {"7,5,1", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(money::ReadRate(QString::fromLatin1(c.typed)), c.rate) << c.typed;
}

// A MoneyEntry holds the symbol, the decimal and group list indexes, the tax name and the rate
// text; indexes 1 and 1 read as a comma decimal and a point group, and "VAT" with "20" becomes a
// 20 per cent tax.
TEST(MoneyEntryRules, WhatTheTabHoldsBecomesAStyleAndATax)
{
    money::MoneyEntry e{QStringLiteral("€"), 1, 1, QStringLiteral("VAT"), QStringLiteral("20")};
    money::MoneyChoice c = money::ReadMoneyEntry(e);
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.style, (platform::MoneyStyle{QStringLiteral("€"), u',', u'.'}));
    EXPECT_EQ(c.tax, (costing::Tax{QStringLiteral("VAT"), 20}));

    // An empty rate or a rate of 0 leaves the choice without a tax; only the tax is checked here,
    // not ok.
    e.rateText = QString();
    EXPECT_FALSE(money::ReadMoneyEntry(e).tax) << "no rate: no tax";
    e.rateText = QStringLiteral("0");
    EXPECT_FALSE(money::ReadMoneyEntry(e).tax);

    // Each bad entry names the field ReadMoneyEntry blames: index 0 of the decimal list and index
    // 1 of the group list are both a point, so that pair is refused, as are two commas, a
    // nine-character symbol, a rate over 100 or not a number, and a tax name that is empty or 25
    // characters long.
    struct Bad {
        money::MoneyEntry entry;
        money::MoneyField field;
    } bad[] = {
        {{"$", 0, 1, "VAT", ""}, money::MoneyField::Signs},  // two points
        {{"$", 1, 0, "VAT", ""}, money::MoneyField::Signs},  // two commas
        {{"123456789", 0, 0, "VAT", ""}, money::MoneyField::Symbol},
        {{"$", 0, 0, "VAT", "101"}, money::MoneyField::TaxRate},
        {{"$", 0, 0, "VAT", "twenty"}, money::MoneyField::TaxRate},
        {{"$", 0, 0, "", "20"}, money::MoneyField::TaxName},
        {{"$", 0, 0, QString(25, u'T'), "20"}, money::MoneyField::TaxName},
    };
    // Every refusal must be not ok, blame the expected field and carry a message text.
    for (const Bad& b : bad) {
        const money::MoneyChoice r = money::ReadMoneyEntry(b.entry);
        EXPECT_FALSE(r.ok) << b.entry.symbol.toStdString() << " " << b.entry.rateText.toStdString();
        EXPECT_EQ(r.field, b.field);
        EXPECT_FALSE(r.message.text.isEmpty());
    }
    // what a style shows is what the tab reads back
    for (const platform::MoneyStyle& s : {platform::MoneyStyle{}, platform::MoneyStyle{"£", u'.', u','},
                                          platform::MoneyStyle{"€", u',', u'.'}, platform::MoneyStyle{"CHF", u'.', u'\''}}) {
        // EntryOf then ReadMoneyEntry must give the same style and tax back, here for the default
        // style and for point, comma and apostrophe groups.
        const money::MoneyChoice r = money::ReadMoneyEntry(money::EntryOf(s, costing::Tax{"GST", 12.5}));
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.style, s);
        EXPECT_EQ(r.tax, (costing::Tax{"GST", 12.5}));
    }
}

class MoneyTabTest : public mainwin::DefaultsWindowTest {
protected:
    void SetUp() override
    {
        // Seven owner lines: name, street, city, state, ZIP and two telephone numbers.
        const QString owner[7] = {mainwin::Owner, "1 MAIN ST", "DAYTON", "OH", "45402", "937-555-0100",
                                  "937-555-0101"};
        SetUpDefaults(owner);
    }
    // Opens Default Data through its menu item; the returned pointer can be null, so a failed
    // expectation here may be followed by a crash in the caller.
    DefaultDataWindow* openDefaults(MainWindow* m)
    {
        m->Item("GoDefault")->trigger();
        user::ProcessEvents();
        auto* w = platform::ExistingFormInstance<DefaultDataWindow>();
        EXPECT_TRUE(w && w->isVisible());
        return w;
    }
    // True when no Default Data form exists or the one found is no longer loaded, which is how the
    // tests tell that Done closed it.
    bool gone() const
    {
        auto* w = platform::ExistingFormInstance<DefaultDataWindow>();
        return !w || !w->IsLoaded();
    }
    void done(DefaultDataWindow* w)
    {
        user::Click(w->CmdDone);
        user::ProcessEvents();
    }
    // Reads the settings file under the run's DataPath afresh on each call, so every check sees
    // what was last written.
    QByteArray settingsFile() const { return testfile::ReadBytes(store::SettingsFilePath(store::Run().DataPath)); }
};

} // namespace

TEST_F(MoneyTabTest, AStyleAndATaxAreSavedAtDoneAndInForceAtOnce)
{
    MainWindow* m = showMain();
    DefaultDataWindow* w = openDefaults(m);
    // Seven tabs, Money among them at MoneyTab, while Paper is expected at index 4.
    EXPECT_EQ(w->SSTab1->count(), 7);
    EXPECT_EQ(w->SSTab1->tabText(DefaultDataWindow::MoneyTab), "Money");
    EXPECT_EQ(w->SSTab1->tabText(4), "Paper");
    // the C locale of the tests: the United States style, no tax
    EXPECT_EQ(w->TxtSymbol->text(), "$");
    EXPECT_EQ(w->ComboDecimal->ListIndex(), 0);
    EXPECT_EQ(w->ComboGroup->ListIndex(), 0);
    EXPECT_EQ(w->TxtTaxRate->text(), "");
    EXPECT_EQ(w->LabExample->text(), "Example: $1,234,567.50");

    // Showing the Money tab puts the focus on the symbol box.
    w->SSTab1->setCurrentIndex(DefaultDataWindow::MoneyTab);
    EXPECT_EQ(QApplication::focusWidget(), w->TxtSymbol);
    testui::Retype(w->TxtSymbol, QStringLiteral("€"));
    w->ComboDecimal->SetListIndex(1);
    w->ComboGroup->SetListIndex(1);
    // The example updates as the symbol and signs change: with the comma decimal and the point
    // group it reads "€1.234.567,50".
    EXPECT_EQ(w->LabExample->text(), "Example: €1.234.567,50");
    w->ComboTaxName->setCurrentText(QStringLiteral("MwSt"));
    testui::Retype(w->TxtTaxRate, QStringLiteral("19"));
    done(w);
    ASSERT_TRUE(gone());
    // A clean Done shows no message box; on failure the texts of any shown are joined for the
    // report.
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();

    const QByteArray file = settingsFile();
    EXPECT_TRUE(file.contains("money.symbol=€\n")) << file.toStdString();
    EXPECT_TRUE(file.contains("money.decimal=,\n"));
    EXPECT_TRUE(file.contains("money.group=.\n"));
    EXPECT_TRUE(file.contains("money.tax.name=MwSt\n"));
    EXPECT_TRUE(file.contains("money.tax.rate=19\n"));
    // The new style is in force without a restart: 1234.5 totals as "€1.234,50".
    EXPECT_EQ(costing::CurrencySymbol(), "€");
    EXPECT_EQ(costing::MoneyTotal(1234.5, costing::CurrencySymbol()), "€1.234,50");
    EXPECT_EQ(costing::SettingsTax(), (costing::Tax{"MwSt", 19}));

    // reopened: shown as saved; the pricing boxes in the chosen signs
    w = openDefaults(m);
    EXPECT_EQ(w->TxtSymbol->text(), "€");
    EXPECT_EQ(w->ComboDecimal->ListIndex(), 1);
    EXPECT_EQ(w->TxtTaxRate->text(), "19");
    EXPECT_EQ(w->ComboTaxName->currentText(), "MwSt");
    // The pricing boxes on reopening show amounts with the comma decimal and two places, and the
    // labor label carries the symbol.
    EXPECT_EQ(w->Txtuser[1].text(), "45,00");
    EXPECT_EQ(w->TxtWire[1].text(), "120,00");
    EXPECT_EQ(w->LabUser[1].text(), "Installation Labor (€/Hr)");
    w->SSTab1->setCurrentIndex(2);
    // Enter types "47,5" and moves on to the next box, which reformats it to "47,50" and stores
    // 47.5 in the project record.
    testui::Enter(&w->Txtuser[1], QStringLiteral("47,5"), &w->Txtuser[2]);
    EXPECT_EQ(w->Txtuser[1].text(), "47,50");
    EXPECT_EQ(store::Wk().DefLaborRate, 47.5f);
    // no tax any more
    w->SSTab1->setCurrentIndex(DefaultDataWindow::MoneyTab);
    // Clearing the rate drops both tax keys from the file and the tax from costing, while the
    // saved symbol stays.
    testui::Retype(w->TxtTaxRate, QString());
    done(w);
    ASSERT_TRUE(gone());
    EXPECT_FALSE(settingsFile().contains("money.tax")) << settingsFile().toStdString();
    EXPECT_FALSE(costing::SettingsTax());
    EXPECT_TRUE(settingsFile().contains("money.symbol=€\n"));
}

TEST_F(MoneyTabTest, ABadRateIsRefusedAndTheWindowStaysOnTheTab)
{
    MainWindow* m = showMain();
    DefaultDataWindow* w = openDefaults(m);
    w->SSTab1->setCurrentIndex(DefaultDataWindow::MoneyTab);
    testui::Retype(w->TxtTaxRate, QStringLiteral("150"));
    // Queues an OK answer for the message box that names the per cent rate, so the refusal can be
    // answered without a user.
    dlg.answer(Answer::Ok, "Enter the tax rate in per cent");
    done(w);
    EXPECT_FALSE(gone());
    EXPECT_EQ(w->SSTab1->currentIndex(), DefaultDataWindow::MoneyTab);
    EXPECT_EQ(QApplication::focusWidget(), w->TxtTaxRate);
    // The refused Done wrote no money key at all, not even the untouched style.
    EXPECT_FALSE(settingsFile().contains("money.")) << settingsFile().toStdString();

    // "7,5" is accepted and written with a point as "7.5"; the tax name written is "VAT" though it
    // was never typed here.
    testui::Retype(w->TxtTaxRate, QStringLiteral("7,5"));
    done(w);
    ASSERT_TRUE(gone());
    EXPECT_TRUE(settingsFile().contains("money.tax.rate=7.5\n")) << settingsFile().toStdString();
    EXPECT_TRUE(settingsFile().contains("money.tax.name=VAT\n"));
    EXPECT_FALSE(settingsFile().contains("money.symbol")) << "the style untouched keeps following the system";
}

TEST_F(MoneyTabTest, NothingTouchedWritesNoMoneySetting)
{
    MainWindow* m = showMain();
    DefaultDataWindow* w = openDefaults(m);
    done(w);
    ASSERT_TRUE(gone());
    // Done with nothing changed leaves the file with no "money." key.
    EXPECT_FALSE(settingsFile().contains("money.")) << settingsFile().toStdString();
}

// Under a comma style the hours and markups take the comma as their decimal
// sign too (it used to be dropped: "0,5" hours became 5), the point still
// reads as one, and they are shown with the comma; the amounts' prompts
// name the symbol. The United States' style keeps its keys and texts.
TEST_F(MoneyTabTest, HoursAndMarkupsReadTheCommaOfACommaStyle)
{
    using frame::defaults::NumBox;
    namespace defaults = frame::defaults;
    // Under the test's default style the hours box takes only NumberKeys, "0.5" is shown as ".5"
    // and the labor prompt speaks of dollars.
    EXPECT_EQ(defaults::BoxKeys(NumBox::HrsPerSpkr), defaults::NumberKeys);
    EXPECT_EQ(defaults::LeaveNumber(NumBox::HrsPerSpkr, QStringLiteral("0.5")).text, ".5");
    EXPECT_EQ(defaults::Prompt(NumBox::LaborRate), "Enter or verify the installation cost in dollars/hour.");

    // Once the comma style is set and ForgetMoney is called, the hours and markup boxes also take
    // the comma key and the amount prompts name the euro sign.
    costing::SetSettingsMoneyStyle(platform::MoneyStyle{QStringLiteral("€"), u',', u'.'});
    costing::ForgetMoney();
    EXPECT_EQ(defaults::BoxKeys(NumBox::HrsPerSpkr), defaults::NumberKeys + u',');
    EXPECT_EQ(defaults::BoxKeys(NumBox::EquipMarkup), defaults::NumberKeys + u',');
    EXPECT_EQ(defaults::Prompt(NumBox::LaborRate), "Enter or verify the installation cost in €/hour.");
    EXPECT_EQ(defaults::Prompt(NumBox::ZoneWire), "Enter or verify the cost of the zone wire in €/1000 Ft.");
    EXPECT_EQ(defaults::Prompt(NumBox::HrsPerSpkr), "Enter or verify the installation time in hours/speaker.");

    MainWindow* m = showMain();
    DefaultDataWindow* w = openDefaults(m);
    w->SSTab1->setCurrentIndex(2);
    // Box 3 is hours per speaker, 4 the equipment markup and 5 the service markup; "0,5" shows as
    // ",5" and stores 0.5, "1.5" is read with its point and shown "1,5", and the service markup is
    // shown with two places.
    struct Case {
        int box;
        const char* typed;
        const char* shown;
        float value;
    } cases[] = {
        {3, "0,5", ",5", 0.5f},
        {3, "1.5", "1,5", 1.5f},
        {4, "1,25", "1,25", 1.25f},
        {5, "1.4", "1,40", 1.4f},
    };
    // Project fields indexed by box number; the first three are null because no case uses boxes 0
    // to 2.
    float store::ProjectRecord::*items[] = {nullptr, nullptr, nullptr, &store::ProjectRecord::DefHrsPerSpkr,
                                            &store::ProjectRecord::DefEquipMarkup, &store::ProjectRecord::DefServMarkup};
    for (const Case& c : cases) {
        // Box 5 is the last box the cases reach, so the focus moves on to the first wire box
        // instead of Txtuser[6].
        platform::TextBox* next = c.box < 5 ? &w->Txtuser[c.box + 1] : &w->TxtWire[1];
        testui::Enter(&w->Txtuser[c.box], QString::fromUtf8(c.typed), next);
        EXPECT_EQ(w->Txtuser[c.box].text(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(store::Wk().*items[c.box], c.value) << c.typed;
    }
}
