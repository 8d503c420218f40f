#include "frame/ui/agreement_window.h"

#include <QKeyEvent>
#include <QPointer>

#include "frame/user_manual.h"
#include "platform/ui/first_paint.h"
#include "store/shared.h"
#include "store/store.h"

namespace frame {

namespace {
const QColor LightCyan(192, 255, 255);
const QColor Cyan(0, 255, 255);

QFont fontOf(const char* family, double points, bool bold)
{
    return platform::WindowFont(points, bold, QString::fromLatin1(family));
}
} // namespace

AgreementWindow::AgreementWindow()
{
    setWindowTitle(QStringLiteral("Agreement and Copyright Notice"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    platform::SetBackColour(this, LightCyan);
    const QFont buttonFont = fontOf("MS Sans Serif", 8.25, true);

    LabAgree = platform::NewLabel(this, QStringLiteral("END USER  LICENSE AGREEMENT"), {120, 120, 7960, 300}, "LabAgree");
    LabAgree->setAlignment(Qt::AlignCenter);
    LabAgree->setFont(fontOf("MS Sans Serif", 9.75, true));

    ComboCopy = platform::NewControl<platform::ComboBox>(this, {222, 480, 7755, 330}, "ComboCopy");
    ComboCopy->setEditable(false);

    Label5 = platform::NewLabel(this, QStringLiteral("Vududuv Evaviz Oziver with Corvane Products"), {600, 960, 7000, 1320},
                                "Label5");
    platform::SetBackColour(Label5, Cyan);
    Label5->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setWordWrap(true);
    Label5->setFont(fontOf("Arial", 24, true));

    Label2 = platform::NewLabel(this, QString(), {600, 2340, 7000, 420}, "Label2");
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFont(fontOf("Arial", 14.25, true));

    ChkPastDate = platform::NewCheckBox(this, QStringLiteral("Do not show past date message"), {600, 2880, 4200, 300},
                                        "ChkPastDate");
    ChkPastDate->setFont(buttonFont);
    ChkPastDate->Click = [this] {
        if (const auto failure = agreement::SetNoDateWarning(ChkPastDate->value() == 1)) platform::Show(*failure);
    };

    CmdAccept = platform::NewButton(this, QStringLiteral("I Accept License Agreement  ENTER"), {600, 3300, 3480, 480},
                                    QString(), "CmdAccept");
    CmdAccept->setFont(buttonFont);
    CmdAccept->setDefault(true);
    CmdAccept->Click = [this] { Unload(); };

    CmdExit = platform::NewButton(this, QStringLiteral("EXIT"), {4200, 3300, 1320, 480}, QString(), "CmdExit");
    CmdExit->setFont(buttonFont);
    CmdExit->Click = [] { platform::EndProgram(); };

    CmdPrt = platform::NewButton(this, QStringLiteral("Print User Manual"), {5640, 3300, 1960, 480}, QString(), "CmdPrt");
    CmdPrt->setFont(buttonFont);
    CmdPrt->Click = [] {
        platform::Dlg().setBusy(true);
        const auto failure = TryOpenUserManual(store::Run().AppPath);
        platform::Dlg().setBusy(false);
        if (failure) platform::Show(*failure);
    };

    LabNote = platform::NewLabel(this, QString(), {120, 3960, 7960, 900}, "LabNote");
    platform::SetBackColour(LabNote, Cyan);
    LabNote->setFrameStyle(QFrame::Box | QFrame::Plain);
    LabNote->setWordWrap(true);

    // Focus order: EXIT, accept, the agreement list, the manual, the check box.
    setTabOrder(CmdExit, CmdAccept);
    setTabOrder(CmdAccept, ComboCopy);
    setTabOrder(ComboCopy, CmdPrt);
    setTabOrder(CmdPrt, ChkPastDate);
    KeepOwnTabOrder();
    SetEnterButton(CmdAccept);
    SetPrintButton(CmdPrt);
    // The warning waits for the window: the user sees the agreement first,
    // and the catalogue is opened for its term date only then.
    platform::AfterFirstPaint(this, [this] { warnAfterPaint(); });
}

void AgreementWindow::TermDateLater(const QString& catalogueFolder) { termFolder_ = catalogueFolder; }

void AgreementWindow::warnAfterPaint()
{
    if (!IsLoaded() || isHidden()) return;  // accepted or left before it painted
    QPointer<AgreementWindow> self(this);
    if (const auto warning = agreement::LatePriceListWarning(termFolder_, QDate::currentDate()))
        platform::Show(*warning);
    if (self) warningChecked_ = true;
}

void AgreementWindow::onActivate()
{
    const QStringList text = agreement::AgreementText();
    ComboCopy->Clear();  // filled with no entry chosen
    for (int i = 1; i < text.size(); ++i) ComboCopy->AddItem(text.at(i));

    LabNote->setText(agreement::AgreementNote());

    if (store::St().NoDateWarning)
        ChkPastDate->setValue(1);  // runs the box's rule: the defaults file is written again
    Label2->setText(agreement::EditionName);
    CmdExit->setFocus(Qt::OtherFocusReason);
}

void AgreementWindow::keyPressEvent(QKeyEvent* e)
{
    // Enter accepts the agreement, wherever the focus is (the accept button
    // is the window's default button).
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        CmdAccept->click();
        return;
    }
    platform::Form::keyPressEvent(e);
}

} // namespace frame
