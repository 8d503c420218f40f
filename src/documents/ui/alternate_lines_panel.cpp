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
    TxtAltName = new platform::TextBox(this);
    TxtAltName->setObjectName(QStringLiteral("TxtAltName"));
    TxtAltName->setToolTip(QStringLiteral("What the new alternate is (\"paging in the cafeteria\")"));
    TxtAltName->setMaxLength(60);
    CmdNewAlt = new platform::CommandButton(QStringLiteral("New &Alternate"), this);
    CmdNewAlt->setObjectName(QStringLiteral("CmdNewAlt"));
    LstLines = new platform::ListBox(this);
    LstLines->setObjectName(QStringLiteral("LstLines"));
    CboKind = new platform::ComboBox(this);
    CboKind->setObjectName(QStringLiteral("CboKind"));
    CboKind->AddItem(QStringLiteral("Equipment"));
    CboKind->AddItem(QStringLiteral("Service"));
    CboKind->SetListIndex(0);
    TxtItem = new platform::TextBox(this);
    TxtItem->setObjectName(QStringLiteral("TxtItem"));
    TxtItem->setToolTip(QStringLiteral("The equipment or service of the line"));
    TxtQty = new platform::TextBox(this);
    TxtQty->setObjectName(QStringLiteral("TxtQty"));
    TxtQty->setToolTip(QStringLiteral("Quantity"));
    TxtQty->setMaxLength(5);
    TxtPrice = new platform::TextBox(this);
    TxtPrice->setObjectName(QStringLiteral("TxtPrice"));
    TxtPrice->setToolTip(QStringLiteral("Unit price"));
    TxtPrice->setMaxLength(20);
    CboEffect = new platform::ComboBox(this);
    CboEffect->setObjectName(QStringLiteral("CboEffect"));
    CboEffect->AddItem(QStringLiteral("Add"));
    CboEffect->AddItem(QStringLiteral("Deduct"));
    CboEffect->SetListIndex(0);
    CmdAddLine = new platform::CommandButton(QStringLiteral("Add &Line"), this);
    CmdAddLine->setObjectName(QStringLiteral("CmdAddLine"));
    CmdChangeLine = new platform::CommandButton(QStringLiteral("C&hange Line"), this);
    CmdChangeLine->setObjectName(QStringLiteral("CmdChangeLine"));
    CmdRemoveLine = new platform::CommandButton(QStringLiteral("&Remove Line"), this);
    CmdRemoveLine->setObjectName(QStringLiteral("CmdRemoveLine"));
    CmdUndo = new platform::CommandButton(QStringLiteral("&Undo"), this);
    CmdUndo->setObjectName(QStringLiteral("CmdUndo"));
    CmdUndo->setToolTip(QStringLiteral("Takes the last change of the alternates back"));

    auto* grid = new QGridLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new platform::Label(QStringLiteral("New alternate"), this));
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
    auto* item = new platform::Label(QStringLiteral("&Item"), this);
    item->setBuddy(TxtItem);
    entry->addWidget(item);
    entry->addWidget(TxtItem, 3);
    auto* qty = new platform::Label(QStringLiteral("&Qty"), this);
    qty->setBuddy(TxtQty);
    entry->addWidget(qty);
    entry->addWidget(TxtQty, 1);
    auto* price = new platform::Label(QStringLiteral("Unit &price"), this);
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
