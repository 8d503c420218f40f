/*
 * Builds the Proposal Texts window around a shared ProposalTextsEditor whose validity box holds a
 * date, and adds a revision list, an appendix check box, a note and three buttons. onActivate runs
 * once: it disables the main window, copies the project into the edit buffer, reads the texts into
 * opened_ and fills every control from them. Cancel and Done only record which button was pressed
 * and call Unload. onUnload then decides: on cancel it compares what is shown with opened_ and
 * asks before leaving, and on Done it checks the date, keeps what differs from the company's texts
 * and commits only if that differs from what the project already holds.
 */
#include "documents/ui/proposal_texts_window.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/dialogs.h"
#include "store/program_settings.h"
#include "store/project_versions.h"
#include "store/store.h"

namespace documents {

namespace {
// The list item for "no revision letter". revision() turns it back into an empty string and
// onActivate turns an empty revision into it, so both sides must use this same text.
const QString NoRevision = QStringLiteral("(none)");
}

ProposalTextsWindow::ProposalTextsWindow()
{
    setWindowTitle(QStringLiteral("Proposal Texts"));
    platform::SetBackColour(this, QColor(192, 192, 192));

    // Date mode: the validity box holds a date, and Shown() reads it with ParseValidDate.
    Editor = new ProposalTextsEditor(ProposalTextsEditor::Validity::Date, this);
    using platform::ByLayout;
    LabRev = platform::NewLabel(this, QStringLiteral("&Revision"), ByLayout);
    CboRev = platform::NewControl<platform::ComboBox>(this, ByLayout, "CboRev");
    CboRev->setToolTip(QStringLiteral("Printed as \"Rev X\" on every page and in the PDF's name"));
    LabRev->setBuddy(CboRev);

    ChkAppendix = platform::NewCheckBox(this, QStringLiteral("Installer &appendix (cable schedule, labor build-up, tuning settings)"),
                                        ByLayout, "ChkAppendix");
    ChkAppendix->setToolTip(QStringLiteral("Clear it to print the proposal for the client without the installer's pages"));

    LabNote = platform::NewControl<platform::NoteLabel>(this, ByLayout, "LabNote");
    LabNote->setWordWrap(true);
    LabNote->setText(QStringLiteral("A text left as the company's (Default Data) follows the company's texts."));

    CmdDefaults = platform::NewButton(this, QStringLiteral("&Use Defaults"), ByLayout,
                                      QStringLiteral("The company's texts of Default Data, and no date of the project's own"),
                                      "CmdDefaults");
    CmdCancel = platform::NewButton(this, QStringLiteral("Cancel"), ByLayout, QString(), "CmdCancel");
    CmdDone = platform::NewButton(this, QStringLiteral("Done"), ByLayout, QString(), "CmdDone");

    auto* rev = new QHBoxLayout;
    rev->addWidget(LabRev);
    rev->addWidget(CboRev);
    rev->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdDefaults);
    buttons->addStretch(1);
    buttons->addWidget(CmdCancel);
    buttons->addWidget(CmdDone);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Editor, 1);
    all->addLayout(rev);
    all->addWidget(ChkAppendix);
    all->addWidget(LabNote);
    all->addLayout(buttons);

    CmdDefaults->Click = [this] { useDefaults(); };
    // The buttons only set cancelPressed_ and close. onUnload reads the flag to choose between
    // discarding and keeping.
    CmdCancel->Click = [this] {
        cancelPressed_ = true;
        Unload();
    };
    CmdDone->Click = [this] {
        cancelPressed_ = false;
        Unload();
    };
}

QString ProposalTextsWindow::revision() const
{
    const QString r = CboRev->currentText();
    // An empty revision means the proposal carries no revision letter.
    return r == NoRevision ? QString() : r;
}

std::optional<store::ProposalTexts> ProposalTextsWindow::Shown(bool report)
{
    store::ProposalTexts t = Editor->Texts();
    platform::Message why;
    // The question of a date that reads two ways is asked at Done only; the
    // check of Cancel takes the locale's reading.
    const auto ask = [](const platform::Message& m) { return platform::Show(m); };
    const std::optional<QDate> date =
        ParseValidDate(Editor->TxtValid->text(), &why, report ? ask : std::function<platform::Answer(const platform::Message&)>());
    // On a failed date with report set, the reason is shown (if there is one) and the box gets
    // focus with its text selected so it can be typed again. Without report nothing is shown and
    // the caller only sees nullopt.
    if (!date) {
        if (report) {
            if (!why.text.isEmpty()) platform::Show(why);
            Editor->TxtValid->setFocus(Qt::OtherFocusReason);
            Editor->TxtValid->selectAll();
        }
        return std::nullopt;
    }
    t.validUntil = *date;
    t.revision = revision();
    // The box shows the appendix as on, but the record stores withoutAppendix, so the value is
    // inverted here and again in onActivate.
    t.withoutAppendix = !ChkAppendix->isChecked();
    return t;
}

void ProposalTextsWindow::onActivate()
{
    // Only the first activation loads the window. A later one would copy the edit buffer again and
    // overwrite what has been typed.
    if (activated_) return;
    activated_ = true;
    DisableMainWindow();
    // The copy must come before store::Wk() is read here and before onUnload writes to it and
    // commits.
    store::CopyToEditBuffer();
    opened_ = ProjectWindowTexts(store::Wk(), store::Settings());
    Editor->SetTexts(opened_);
    Editor->TxtValid->setText(ValidDateText(opened_.validUntil));
    CboRev->Clear();
    for (const QString& r : RevisionChoices(opened_.revision)) CboRev->AddItem(r.isEmpty() ? NoRevision : r);
    const int at = CboRev->findText(opened_.revision.isEmpty() ? NoRevision : opened_.revision);
    // If the stored revision is not in the list, findText gives -1 and the first item is chosen.
    CboRev->SetListIndex(std::max(0, at));
    ChkAppendix->setChecked(!opened_.withoutAppendix);
    // Reset so that any close other than Done, such as Esc or the window's close box, takes the
    // cancel path.
    cancelPressed_ = true;
    Editor->TxtText->setFocus(Qt::OtherFocusReason);
}

void ProposalTextsWindow::useDefaults()
{
    // SetTexts shows the first text, so the index shown now is saved and restored to keep the user
    // on the same text.
    const int shown = Editor->Shown();
    Editor->SetTexts(CompanyTexts(store::Settings()));
    Editor->ShowText(shown);
    Editor->TxtValid->clear();
    LabNote->setText(QStringLiteral("The company's texts are back; the proposal follows them."));
}

void ProposalTextsWindow::onUnload(bool& cancel)
{
    if (cancelPressed_) {
        // No report here: a date that cannot be read counts as a change (nullopt) and leads to the
        // question rather than to an error message.
        const std::optional<store::ProposalTexts> now = Shown(false);
        if ((!now || !(*now == opened_)) &&
            platform::Show(QStringLiteral("Ok to exit without keeping the changes?"), QStringLiteral("Proposal Texts"),
                           platform::Buttons::OkCancel) == platform::Answer::Cancel) {
            // Setting cancel keeps the window open with its contents.
            cancel = true;
            return;
        }
        ReleaseMainWindow();
        return;
    }
    // With report set, a bad date shows its message and keeps the window open, as does setting
    // cancel below.
    const std::optional<store::ProposalTexts> now = Shown(true);
    if (!now) {
        cancel = true;
        return;
    }
    // Only what differs from the company's texts is kept. If the result equals the project's
    // stored texts, nothing is written or committed.
    const store::ProposalTexts keep = ProjectTextsToKeep(*now, CompanyTexts(store::Settings()));
    if (!(keep == store::ProjectProposalTexts(store::Wk()))) {
        store::SetProjectProposalTexts(store::Wk(), keep);
        store::CommitEditBuffer();
        // After the commit the guard may hold a message about a sold version. An empty text means
        // there is nothing to tell.
        if (const platform::Message m = store::TakeSoldGuardMessage(); !m.text.isEmpty()) platform::Show(m);
    }
    ReleaseMainWindow();
}

void OpenProposalTextsWindow()
{
    // Shows the window's single instance centred, sized by WidthTw and HeightTw.
    platform::ShowFormCentred(*platform::FormInstance<ProposalTextsWindow>(), ProposalTextsWindow::WidthTw,
                              ProposalTextsWindow::HeightTw);
}

} // namespace documents
