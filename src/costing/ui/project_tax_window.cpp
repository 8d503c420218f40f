#include "costing/ui/project_tax_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/ui/dialogs.h"
#include "store/project_versions.h"
#include "store/store.h"

namespace costing {

ProjectTaxWindow::ProjectTaxWindow()
{
    setWindowTitle(QStringLiteral("Project Tax"));
    platform::SetBackColour(this, QColor(192, 192, 192));

    using platform::ByLayout;
    LabName = platform::NewLabel(this, QStringLiteral("Tax &name"), ByLayout);
    ComboTaxName = platform::NewControl<platform::ComboBox>(this, ByLayout, "ComboTaxName");
    ComboTaxName->setEditable(true);
    for (const QString& n : TaxNames()) ComboTaxName->AddItem(n);
    ComboTaxName->lineEdit()->setMaxLength(MaxTaxNameChars);
    LabName->setBuddy(ComboTaxName);
    LabRate = platform::NewLabel(this, QStringLiteral("&Rate (%)"), ByLayout);
    TxtTaxRate = platform::NewControl<platform::TextBox>(this, ByLayout, "TxtTaxRate");
    TxtTaxRate->setMaxLength(9);
    TxtTaxRate->setToolTip(QStringLiteral("From 0 to 100; 0 or empty for no tax"));
    LabRate->setBuddy(TxtTaxRate);

    LabNote = platform::NewControl<platform::NoteLabel>(this, ByLayout, "LabNote");
    LabNote->setWordWrap(true);

    CmdDefaults = platform::NewButton(this, QStringLiteral("&Use Defaults"), ByLayout,
                                      QStringLiteral("The tax of Default Data's Money tab"), "CmdDefaults");
    CmdCancel = platform::NewButton(this, QStringLiteral("Cancel"), ByLayout, QString(), "CmdCancel");
    CmdDone = platform::NewButton(this, QStringLiteral("Done"), ByLayout, QString(), "CmdDone");

    auto* boxes = new QGridLayout;
    boxes->addWidget(LabName, 0, 0);
    boxes->addWidget(ComboTaxName, 0, 1);
    boxes->addWidget(LabRate, 1, 0);
    boxes->addWidget(TxtTaxRate, 1, 1, Qt::AlignLeft);
    boxes->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdDefaults);
    buttons->addStretch(1);
    buttons->addWidget(CmdCancel);
    buttons->addWidget(CmdDone);
    auto* all = new QVBoxLayout(this);
    all->addLayout(boxes);
    all->addWidget(LabNote, 1);
    all->addLayout(buttons);

    CmdDefaults->Click = [this] {
        fill(BoxesOf(SettingsTax(), Money(), ComboTaxName->currentText()));
        LabNote->setText(QStringLiteral("Default Data's tax is in the boxes; Done gives it to the project."));
    };
    CmdCancel->Click = [this] {
        cancelPressed_ = true;
        Unload();
    };
    CmdDone->Click = [this] {
        cancelPressed_ = false;
        Unload();
    };
}

TaxBoxes ProjectTaxWindow::Shown() const { return TaxBoxes{ComboTaxName->currentText(), TxtTaxRate->text()}; }

void ProjectTaxWindow::fill(const TaxBoxes& b)
{
    ComboTaxName->setCurrentText(b.name);
    TxtTaxRate->setText(b.rate);
}

void ProjectTaxWindow::onActivate()
{
    if (activated_) return;
    activated_ = true;
    DisableMainWindow();
    store::CopyToEditBuffer();
    const std::optional<Tax> defaults = SettingsTax();
    fill(OpenedBoxes(store::Wk(), defaults, Money()));
    opened_ = Shown();
    LabNote->setText(TaxSourceNote(store::Wk(), defaults));
    cancelPressed_ = true;
    TxtTaxRate->setFocus(Qt::OtherFocusReason);
    TxtTaxRate->selectAll();
}

void ProjectTaxWindow::onUnload(bool& cancel)
{
    if (cancelPressed_) {
        if (!(Shown() == opened_) && platform::Show(TaxCancelQuestion()) == platform::Answer::Cancel) {
            cancel = true;
            return;
        }
        ReleaseMainWindow();
        return;
    }
    const TaxBoxes now = Shown();
    if (!(now == opened_)) {
        TaxField field = TaxField::None;
        const TaxEntry e = ReadTaxEntry(now.name, now.rate, &field);
        if (!e) {
            platform::Show(TaxEntryRefusal(e.Why()));
            if (field == TaxField::Name) {
                ComboTaxName->setFocus(Qt::OtherFocusReason);
            } else {
                TxtTaxRate->setFocus(Qt::OtherFocusReason);
                TxtTaxRate->selectAll();
            }
            cancel = true;
            return;
        }
        if (KeepEnteredTax(store::Wk(), *e, SettingsTax(), now.name)) store::CommitEditBuffer();
        if (const platform::Message m = store::TakeSoldGuardMessage(); !m.text.isEmpty()) platform::Show(m);
    }
    ReleaseMainWindow();
}

void OpenProjectTaxWindow()
{
    platform::ShowFormCentred(*platform::FormInstance<ProjectTaxWindow>(), ProjectTaxWindow::WidthTw,
                              ProjectTaxWindow::HeightTw);
}

} // namespace costing
