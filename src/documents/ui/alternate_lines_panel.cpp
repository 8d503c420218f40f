#include "documents/ui/alternate_lines_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "costing/money.h"
#include "documents/alternate_lines.h"
#include "documents/versions_rules.h"
#include "platform/ui/dialogs.h"
#include "store/store.h"

namespace documents {

namespace {

const costing::AltLineKind Kinds[] = {costing::AltLineKind::Equipment, costing::AltLineKind::Service};

} // namespace

AlternateLinesPanel::AlternateLinesPanel(QWidget* parent) : QGroupBox(QStringLiteral("Lines of the Alternate"), parent)
{
    setObjectName(QStringLiteral("FraAltLines"));
    TxtAltName = platform::NewControl<platform::TextBox>(this, platform::ByLayout, "TxtAltName");
    TxtAltName->setToolTip(QStringLiteral("What the new alternate is (\"paging in the cafeteria\")"));
    TxtAltName->setMaxLength(60);
    CmdNewAlt = platform::NewButton(this, QStringLiteral("New &Alternate"), platform::ByLayout, {}, "CmdNewAlt");
    LstLines = platform::NewControl<platform::ListBox>(this, platform::ByLayout, "LstLines");
    CboKind = platform::NewControl<platform::ComboBox>(this, platform::ByLayout, "CboKind");
    CboKind->AddItem(QStringLiteral("Equipment"));
    CboKind->AddItem(QStringLiteral("Service"));
    CboKind->SetListIndex(0);
    TxtItem = platform::NewControl<platform::TextBox>(this, platform::ByLayout, "TxtItem");
    TxtItem->setToolTip(QStringLiteral("The equipment or service of the line"));
    TxtQty = platform::NewControl<platform::TextBox>(this, platform::ByLayout, "TxtQty");
    TxtQty->setToolTip(QStringLiteral("Quantity"));
    TxtQty->setMaxLength(5);
    TxtPrice = platform::NewControl<platform::TextBox>(this, platform::ByLayout, "TxtPrice");
    TxtPrice->setToolTip(QStringLiteral("Unit price"));
    TxtPrice->setMaxLength(20);
    CboEffect = platform::NewControl<platform::ComboBox>(this, platform::ByLayout, "CboEffect");
    CboEffect->AddItem(QStringLiteral("Add"));
    CboEffect->AddItem(QStringLiteral("Deduct"));
    CboEffect->SetListIndex(0);
    CmdAddLine = platform::NewButton(this, QStringLiteral("Add &Line"), platform::ByLayout, {}, "CmdAddLine");
    CmdChangeLine = platform::NewButton(this, QStringLiteral("C&hange Line"), platform::ByLayout, {}, "CmdChangeLine");
    CmdRemoveLine = platform::NewButton(this, QStringLiteral("&Remove Line"), platform::ByLayout, {}, "CmdRemoveLine");
    CmdUndo = platform::NewButton(this, QStringLiteral("&Undo"), platform::ByLayout, {}, "CmdUndo");
    CmdUndo->setToolTip(QStringLiteral("Takes the last change of the alternates back"));

    auto* grid = new QGridLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(platform::NewLabel(this, QStringLiteral("New alternate"), platform::ByLayout));
    top->addWidget(TxtAltName, 1);
    top->addWidget(CmdNewAlt);
    grid->addLayout(top, 0, 0, 1, 2);
    grid->addWidget(LstLines, 1, 0, 4, 1);
    grid->addWidget(CmdAddLine, 1, 1);
    grid->addWidget(CmdChangeLine, 2, 1);
    grid->addWidget(CmdRemoveLine, 3, 1);
    grid->addWidget(CmdUndo, 4, 1);
    auto* entry = new QHBoxLayout;
    entry->addWidget(CboKind);
    auto* item = platform::NewLabel(this, QStringLiteral("&Item"), platform::ByLayout);
    item->setBuddy(TxtItem);
    entry->addWidget(item);
    entry->addWidget(TxtItem, 3);
    auto* qty = platform::NewLabel(this, QStringLiteral("&Qty"), platform::ByLayout);
    qty->setBuddy(TxtQty);
    entry->addWidget(qty);
    entry->addWidget(TxtQty, 1);
    auto* price = platform::NewLabel(this, QStringLiteral("Unit &price"), platform::ByLayout);
    price->setBuddy(TxtPrice);
    entry->addWidget(price);
    entry->addWidget(TxtPrice, 1);
    entry->addWidget(CboEffect);
    grid->addLayout(entry, 5, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    LstLines->Click = [this] { lineChosen(); };
    CmdNewAlt->Click = [this] { newAlternate(); };
    CmdAddLine->Click = [this] { addLine(); };
    CmdChangeLine->Click = [this] { changeLine(); };
    CmdRemoveLine->Click = [this] { removeLine(); };
    CmdUndo->Click = [this] { undo(); };
    enable();
}

void AlternateLinesPanel::show(const ShownAlternate& shown)
{
    const costing::Alternates& a = shown.alternates;
    const int alt = shown.alt;
    shown_ = a;
    alt_ = alt >= 0 && alt < int(a.list.size()) ? alt : -1;
    const int was = LstLines->ListIndex();
    LstLines->Clear();
    if (alt_ >= 0)
        for (const costing::AlternateLine& l : a.list[std::size_t(alt_)].lines)
            LstLines->AddItem(AlternateLineCells(l).join(QLatin1Char('\t')));
    if (was >= 0 && was < LstLines->ListCount()) LstLines->SetListIndex(was);
    enable();
}

void AlternateLinesPanel::apply()
{
    if (commit) commit();
}

void AlternateLinesPanel::reset()
{
    for (platform::TextBox* box : {TxtAltName, TxtItem, TxtQty, TxtPrice}) box->clear();
    show({costing::Alternates{}, -1});
}

void AlternateLinesPanel::enable()
{
    const bool chosen = alt_ >= 0;
    const bool line = chosen && LstLines->ListIndex() >= 0;
    CmdAddLine->setEnabled(chosen);
    CmdChangeLine->setEnabled(line);
    CmdRemoveLine->setEnabled(line);
    CmdUndo->setEnabled(AlternatesUndoSteps() > 0);
}

void AlternateLinesPanel::lineChosen()
{
    const int k = LstLines->ListIndex();
    if (alt_ >= 0 && k >= 0 && k < int(shown_.list[std::size_t(alt_)].lines.size())) {
        const costing::AlternateLine& l = shown_.list[std::size_t(alt_)].lines[std::size_t(k)];
        const AltLineEntry e = EntryOfLine(l, costing::Money());
        if (l.kind != costing::AltLineKind::Zone) CboKind->SetListIndex(e.kind == costing::AltLineKind::Service ? 1 : 0);
        TxtItem->setText(e.item);
        TxtQty->setText(e.qty);
        TxtPrice->setText(e.unitPrice);
        CboEffect->SetListIndex(e.deduct ? 1 : 0);
    }
    enable();
}

bool AlternateLinesPanel::entryLine(costing::AlternateLine& out)
{
    AltLineEntry e;
    e.kind = Kinds[CboKind->ListIndex() == 1 ? 1 : 0];
    e.item = TxtItem->text();
    e.qty = TxtQty->text();
    e.unitPrice = TxtPrice->text();
    e.deduct = CboEffect->ListIndex() == 1;
    const platform::Outcome<costing::AlternateLine> l = LineOfEntry(e, costing::Money());
    if (!l) {
        platform::Show(VersionsMessage(l.Why()));
        return false;
    }
    out = *l;
    return true;
}

void AlternateLinesPanel::newAlternate()
{
    store::CopyToEditBuffer();
    const platform::Outcome<QString> r = NewAlternate(store::Wk(), TxtAltName->text());
    if (!r) {
        platform::Show(VersionsMessage(r.Why()));
        return;
    }
    TxtAltName->clear();
    const int added = int(costing::AlternatesOf(store::Wk()).list.size()) - 1;
    apply();
    if (chooseAlternate) chooseAlternate(added);
}

void AlternateLinesPanel::addLine()
{
    costing::AlternateLine l;
    if (!entryLine(l)) return;
    store::CopyToEditBuffer();
    const platform::Outcome<QString> r = AddAlternateLine(store::Wk(), chosenAlternate ? chosenAlternate() : -1, l);
    if (!r) {
        platform::Show(VersionsMessage(r.Why()));
        return;
    }
    apply();
    LstLines->SetListIndex(LstLines->ListCount() - 1);
}

void AlternateLinesPanel::changeLine()
{
    costing::AlternateLine l;
    if (!entryLine(l)) return;
    const int k = LstLines->ListIndex();
    store::CopyToEditBuffer();
    const platform::Outcome<QString> r =
        ChangeAlternateLine(store::Wk(), chosenAlternate ? chosenAlternate() : -1, k, l);
    if (!r) {
        platform::Show(VersionsMessage(r.Why()));
        return;
    }
    apply();
}

void AlternateLinesPanel::removeLine()
{
    store::CopyToEditBuffer();
    const platform::Outcome<QString> r =
        RemoveAlternateLine(store::Wk(), chosenAlternate ? chosenAlternate() : -1, LstLines->ListIndex());
    if (!r) {
        platform::Show(VersionsMessage(r.Why()));
        return;
    }
    apply();
}

void AlternateLinesPanel::undo()
{
    store::CopyToEditBuffer();
    if (!UndoAlternates(store::Wk())) return;
    apply();
}

} // namespace documents
