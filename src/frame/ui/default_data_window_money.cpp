// Default Data, the "Money" tab: the currency symbol and signs every amount
// is shown with, and the tax of new pricings. Kept in the program's settings
// (not in the defaults files); Done saves them and puts them in force.
#include "frame/ui/default_data_window.h"

#include <QLineEdit>

#include "costing/money.h"
#include "frame/money_defaults.h"
#include "platform/ui/dialogs.h"
#include "store/program_settings.h"

namespace frame {

namespace {

using money::MoneyEntry;
using money::MoneyField;

bool SameEntry(const MoneyEntry& a, const MoneyEntry& b)
{
    return a.symbol == b.symbol && a.decimalOption == b.decimalOption && a.groupOption == b.groupOption &&
           a.taxName == b.taxName && a.rateText == b.rateText;
}

} // namespace

void DefaultDataWindow::buildMoneyTab(QWidget* page)
{
    FramCurrency = platform::NewFrame(page, QStringLiteral("Currency"), {120, 120, 4080, 2460}, QColor(0, 0, 255));
    FramCurrency->setObjectName(QStringLiteral("FramCurrency"));
    const char* labels[3] = {"Symbol", "Decimal sign", "Thousands sign"};
    for (int i = 1; i <= 3; ++i) {
        auto* l = LabMoney.set(i, platform::NewLabel(FramCurrency, QString::fromLatin1(labels[i - 1]),
                                                     {240, 390 + 420 * (i - 1), 1500, 300}));
        l->setObjectName(QStringLiteral("LabMoney%1").arg(i));
    }
    TxtSymbol = platform::NewControl<platform::TextBox>(FramCurrency, {1800, 330, 1000, 360}, "TxtSymbol");
    TxtSymbol->setMaxLength(8);
    ComboDecimal = platform::NewControl<platform::ComboBox>(FramCurrency, {1800, 750, 2040, 360}, "ComboDecimal");
    for (const QString& c : money::DecimalCaptions()) ComboDecimal->AddItem(c);
    ComboGroup = platform::NewControl<platform::ComboBox>(FramCurrency, {1800, 1170, 2040, 360}, "ComboGroup");
    for (const QString& c : money::GroupCaptions()) ComboGroup->AddItem(c);
    LabExample = platform::NewLabel(FramCurrency, QString(), {240, 1620, 3700, 300}, "LabExample");
    CmdLocaleMoney = platform::NewButton(FramCurrency, QStringLiteral("As the System Says"), {240, 1980, 2400, 360}, {},
                                         "CmdLocaleMoney");

    FramTax = platform::NewFrame(page, QStringLiteral("Tax on the Customer Prices"), {4320, 120, 4080, 2460},
                                 QColor(0, 0, 255));
    FramTax->setObjectName(QStringLiteral("FramTax"));
    LabMoney.set(4, platform::NewLabel(FramTax, QStringLiteral("Name"), {240, 390, 1100, 300}, "LabMoney4"));
    LabMoney.set(5, platform::NewLabel(FramTax, QStringLiteral("Rate (%)"), {240, 810, 1100, 300}, "LabMoney5"));
    ComboTaxName = platform::NewControl<platform::ComboBox>(FramTax, {1380, 330, 2580, 360}, "ComboTaxName");
    ComboTaxName->setEditable(true);
    for (const QString& n : money::TaxNames()) ComboTaxName->AddItem(n);
    ComboTaxName->lineEdit()->setMaxLength(costing::MaxTaxNameChars);
    TxtTaxRate = platform::NewControl<platform::TextBox>(FramTax, {1380, 750, 900, 360}, "TxtTaxRate");
    TxtTaxRate->setMaxLength(9);
    auto* note = LabMoney.set(
        6, platform::NewLabel(FramTax,
                              QStringLiteral("Shown after the customer total. Leave the rate empty for no tax. "
                                             "A project keeps the tax it was first priced with."),
                              {240, 1230, 3700, 1080}, "LabMoney6"));
    note->setWordWrap(true);

    TxtSymbol->Change = [this] {
        showMoneyExample();
        setDefaultLabels();  // the labels of the other tabs in the symbol chosen
    };
    ComboDecimal->Click = [this] { showMoneyExample(); };
    ComboGroup->Click = [this] { showMoneyExample(); };
    CmdLocaleMoney->Click = [this] {
        const MoneyEntry e = money::EntryOf(platform::LocaleMoneyStyle(QLocale()), std::nullopt);
        TxtSymbol->setText(e.symbol);
        ComboDecimal->SetListIndex(e.decimalOption);
        ComboGroup->SetListIndex(e.groupOption);
        showMoneyExample();
    };
}

MoneyEntry DefaultDataWindow::moneyEntry() const
{
    return MoneyEntry{TxtSymbol->text(), ComboDecimal->ListIndex(), ComboGroup->ListIndex(),
                      ComboTaxName->currentText(), TxtTaxRate->text()};
}

void DefaultDataWindow::showMoney()
{
    moneyShown_ = money::EntryOf(costing::SettingsMoneyStyle(), costing::SettingsTax());
    TxtSymbol->setText(moneyShown_.symbol);
    ComboDecimal->SetListIndex(moneyShown_.decimalOption);
    ComboGroup->SetListIndex(moneyShown_.groupOption);
    ComboTaxName->setCurrentText(moneyShown_.taxName);
    TxtTaxRate->setText(moneyShown_.rateText);
    moneyShown_ = moneyEntry();  // as the controls hold it
    showMoneyExample();
}

void DefaultDataWindow::showMoneyExample()
{
    const money::MoneyChoice c = money::ReadMoneyEntry(MoneyEntry{TxtSymbol->text(), ComboDecimal->ListIndex(),
                                                                  ComboGroup->ListIndex(), QString(), QString()});
    LabExample->setText(c.ok ? money::MoneyExample(c.style) : c.message.text);
}

void DefaultDataWindow::moneyTabShown()
{
    TxtSymbol->setFocus(Qt::TabFocusReason);
    LabNote->setText(QStringLiteral("Choose how amounts are written and the tax of the customer prices."));
}

bool DefaultDataWindow::saveMoney()
{
    const MoneyEntry entry = moneyEntry();
    // Nothing touched: the settings stay as they are (a style never chosen
    // keeps following the system's).
    if (SameEntry(entry, moneyShown_)) return true;
    const money::MoneyChoice c = money::ReadMoneyEntry(entry);
    if (!c.ok) {
        platform::Show(c.message);
        SSTab1->setCurrentIndex(MoneyTab);
        switch (c.field) {
        case MoneyField::Symbol: TxtSymbol->setFocus(); break;
        case MoneyField::Signs: ComboGroup->setFocus(); break;
        case MoneyField::TaxName: ComboTaxName->setFocus(); break;
        default: TxtTaxRate->setFocus(); break;
        }
        return false;
    }
    const money::MoneyChoice shown = money::ReadMoneyEntry(moneyShown_);
    const store::ProgramSettings before = store::Settings();
    if (!shown.ok || !(c.style == shown.style)) costing::SetSettingsMoneyStyle(c.style);
    if (!shown.ok || c.tax != shown.tax) costing::SetSettingsTax(c.tax);
    QString reason;
    if (!store::Settings().Save(&reason)) {
        store::Settings() = before;
        platform::Show(QStringLiteral("The money choices could not be saved: %1").arg(reason),
                       QStringLiteral("Default Data"), platform::Buttons::Ok, platform::Icon::Exclamation);
        SSTab1->setCurrentIndex(MoneyTab);
        return false;
    }
    costing::ForgetMoney();
    moneyShown_ = entry;
    return true;
}

} // namespace frame
