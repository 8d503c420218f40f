// The proposal's texts edited as a user edits them: the project's own in
// Project Costing/Proposal Texts (typed, chosen by the keyboard, Done, Use
// Defaults, Cancel and Esc leaving the project untouched, Enter on Done, a
// bad date), and the company's with the logo in Default Data's "Proposal"
// tab (a good and a bad logo file, Done, Cancel, Remove, a bad number of
// days).
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include "documents/ui/proposal_texts_editor.h"
#include "documents/ui/proposal_texts_window.h"
#include "paper/company_logo.h"
#include "store/program_settings.h"
#include "store/project_file.h"
#include "store/proposal_texts.h"
#include "support/e2e_fixture.h"
#include "support/sample_projects.h"

namespace {

using namespace e2e;
using documents::ProposalTextsWindow;
using frame::DefaultDataWindow;

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ProposalTextsTest : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        if (HasFatalFailure()) return;
        writeProgramFiles();
        sample = QDir(app).filePath("SAMPLE.RCK");
        // Each test gets its own copy of the large sample, so saving never touches the shared
        // sample.
        ASSERT_TRUE(QFile::copy(testsupport::SamplePath(testsupport::Sample::LargeDesign), sample));
    }
    // The program started, the company's texts set, the sample open.
    void startWithSample()
    {
        ASSERT_TRUE(start());
        store::ProgramSettings& s = store::Settings();
        // The company's letter and terms are set before the project opens. They are the texts the
        // window starts from and the texts Use Defaults returns to.
        s.Set("proposal.letter", "Dear client,\nWe are pleased to offer.");
        s.Set("proposal.terms", "Net 30 days.");
        ASSERT_TRUE(frame::OpenProjectPath(sample, true, false));
        user::ProcessEvents();
        dlg.clear();
    }
    // Returns the trimmed PROPOSAL line, or empty when the project stores nothing of its own.
    static QString proposalLine(const QByteArray& file)
    {
        for (const QByteArray& line : file.split('\n'))
            if (line.startsWith("PROPOSAL")) return QString::fromUtf8(line).trimmed();
        return {};
    }
    static void replaceText(QPlainTextEdit* box, const QString& text)
    {
        user::Key(box, Qt::Key_A, Qt::ControlModifier);
        user::Key(box, Qt::Key_Delete);
        // Each newline becomes a Return key press. A text with no newline is typed as a single
        // line, and an empty text leaves the box empty after clearing.
        const QStringList lines = text.split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0) user::Key(box, Qt::Key_Return);  // Enter starts a line, it presses nothing
            user::Type(box, lines[i]);
        }
    }
    QString sample;
};

TEST_F(ProposalTextsTest, TypedTextsDateAndRevisionAreKeptAndUseDefaultsGoesBack)
{
    startWithSample();
    auto* w = open<ProposalTextsWindow>("GoProposalTexts");
    ASSERT_TRUE(w);
    documents::ProposalTextsEditor* e = w->Editor;
    // it starts from the company's texts
    EXPECT_EQ(e->TxtText->toPlainText(), "Dear client,\nWe are pleased to offer.");
    EXPECT_EQ(e->TxtValid->text(), "");
    EXPECT_EQ(w->CboRev->currentText(), "(none)");

    replaceText(e->TxtText, "Dear Ms. Whitfield,\nThank you for the walk-through.");
    EXPECT_TRUE(w->isVisible()) << "Enter in the text does not close the window";
    user::Key(e->CboText, Qt::Key_Down);  // the scope of work, by the keyboard
    EXPECT_EQ(e->Shown(), 1);
    // The company set no scope, so the scope starts empty.
    EXPECT_EQ(e->TxtText->toPlainText(), "");
    replaceText(e->TxtText, "Supply and install 120 speakers.");
    // 31 cannot be a month, so this date reads only one way and Done passes without a question.
    user::Type(e->TxtValid, "1/31/2027");
    // The revision is typed into an editable combo that starts at "(none)".
    user::Type(w->CboRev, "B");
    EXPECT_EQ(w->CboRev->currentText(), "B");
    clickDone(w, {}, "Proposal Texts");

    const store::ProposalTexts kept = store::ProjectProposalTexts(store::Prj());
    EXPECT_EQ(kept.letter, "Dear Ms. Whitfield,\nThank you for the walk-through.");
    EXPECT_EQ(kept.scope, "Supply and install 120 speakers.");
    // The terms were left equal to the company's, so the project stores none. Later changes to the
    // company's terms will therefore reach this project.
    EXPECT_EQ(kept.terms, "") << "the company's terms, left as they are, follow the company's";
    EXPECT_EQ(kept.validUntil, QDate(2027, 1, 31));
    EXPECT_EQ(kept.revision, "B");
    EXPECT_TRUE(store::St().ProjectChanged);
    const QString line = proposalLine(projectBytes());
    // The line holds the revision, the date in year-month-day form and the letter. The untouched
    // terms are absent.
    EXPECT_TRUE(line.startsWith("PROPOSAL rev=\"B\" valid=\"2027-01-31\" letter=")) << line.toStdString();
    EXPECT_FALSE(line.contains("terms")) << line.toStdString();

    // opened again: what was kept, the rest the company's; Use Defaults
    w = open<ProposalTextsWindow>("GoProposalTexts");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Editor->TxtText->toPlainText(), kept.letter);
    // The date reads back with the month's name, so it cannot be mistaken for 1/31 in another
    // order.
    EXPECT_EQ(w->Editor->TxtValid->text(), "Jan 31 2027") << "shown with the month's name, in the locale's order";
    EXPECT_EQ(w->CboRev->currentText(), "B");
    // Shows the terms directly, without the keyboard.
    w->Editor->ShowText(3);
    EXPECT_EQ(w->Editor->TxtText->toPlainText(), "Net 30 days.");
    user::Click(w->CmdDefaults);
    // Use Defaults resets the texts and the date but keeps the current choice of which text is
    // shown.
    EXPECT_EQ(w->Editor->Shown(), 3) << "the text shown stays shown";
    w->Editor->ShowText(0);
    EXPECT_EQ(w->Editor->TxtText->toPlainText(), "Dear client,\nWe are pleased to offer.");
    EXPECT_EQ(w->Editor->TxtValid->text(), "");
    clickDone(w, {}, "Proposal Texts after Use Defaults");
    // Use Defaults leaves the revision, so it is the only value the project still keeps.
    EXPECT_EQ(proposalLine(projectBytes()), "PROPOSAL rev=\"B\"") << "only the revision is the project's own";
}

// The installer's appendix: on for a project that never chose, cleared by
// the keyboard and kept as appendix="no" at Done, shown cleared again and
// the proposal printed without it; set again, the line goes.
TEST_F(ProposalTextsTest, TheInstallersAppendixCanBeLeftOut)
{
    startWithSample();
    auto* w = open<ProposalTextsWindow>("GoProposalTexts");
    ASSERT_TRUE(w);
    // A project that never chose has the appendix checked.
    EXPECT_TRUE(w->ChkAppendix->isChecked()) << "the appendix is printed unless the contractor leaves it out";
    w->ChkAppendix->setFocus(Qt::OtherFocusReason);
    // Space on the focused box clears it, as a keyboard user would.
    user::Key(w->ChkAppendix, Qt::Key_Space);
    EXPECT_FALSE(w->ChkAppendix->isChecked());
    clickDone(w, {}, "Proposal Texts, appendix cleared");
    EXPECT_TRUE(store::ProjectProposalTexts(store::Prj()).withoutAppendix);
    // Clearing the box is the only difference from the company's texts, so the line holds just
    // appendix="no".
    EXPECT_EQ(proposalLine(projectBytes()), "PROPOSAL appendix=\"no\"");

    w = open<ProposalTextsWindow>("GoProposalTexts");
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->ChkAppendix->isChecked());
    user::Click(w->ChkAppendix);
    EXPECT_TRUE(w->ChkAppendix->isChecked());
    clickDone(w, {}, "Proposal Texts, appendix set again");
    EXPECT_FALSE(store::ProjectProposalTexts(store::Prj()).withoutAppendix);
    // Checked again, nothing differs from the company's texts, so the whole line goes.
    EXPECT_EQ(proposalLine(projectBytes()), "") << "a project with the appendix has no PROPOSAL line";
}

TEST_F(ProposalTextsTest, CancelAndEscLeaveTheProjectUntouched)
{
    enum class Way { Cancel, Esc };
    startWithSample();
    const QByteArray before = projectBytes();
    for (const Way way : {Way::Cancel, Way::Esc})
        for (const Answer answer : {Answer::Cancel, Answer::Ok}) {
            SCOPED_TRACE(testing::Message() << (way == Way::Esc ? "Esc " : "Cancel ") << int(answer));
            auto* w = open<ProposalTextsWindow>("GoProposalTexts");
            ASSERT_TRUE(w);
            replaceText(w->Editor->TxtText, "Something else entirely.");
            // Two edits, the letter and the revision, make leaving ask.
            user::Type(w->CboRev, "C");
            dlg.answer(answer, "Ok to exit without keeping the changes?");
            if (way == Way::Esc) user::Key(w->Editor->TxtText, Qt::Key_Escape);
            else user::Click(w->CmdCancel);
            user::ProcessEvents();
            // Cancel on the question keeps the window and the typed text.
            if (answer == Answer::Cancel) {
                EXPECT_TRUE(w->isVisible()) << "the window stays with the edits";
                EXPECT_EQ(w->Editor->TxtText->toPlainText(), "Something else entirely.");
                dlg.answer(Answer::Ok, "Ok to exit without keeping the changes?");
                // Ok through the Cancel button then closes it, so every run ends closed.
                user::Click(w->CmdCancel);
            }
            expectClosed<ProposalTextsWindow>("Proposal Texts");
            EXPECT_EQ(projectBytes(), before);
            EXPECT_FALSE(store::St().ProjectChanged);
        }
    // nothing changed: Esc closes without a question
    dlg.clear();
    auto* w = open<ProposalTextsWindow>("GoProposalTexts");
    ASSERT_TRUE(w);
    user::Key(w->Editor->TxtText, Qt::Key_Escape);
    expectClosed<ProposalTextsWindow>("Proposal Texts, unchanged");
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    // The bytes are unchanged, so still no PROPOSAL line was written.
    EXPECT_EQ(projectBytes(), before) << "a project using the company's texts has no PROPOSAL line";
}

TEST_F(ProposalTextsTest, ABadDateKeepsTheWindowAndEnterOnDoneKeepsTheTexts)
{
    startWithSample();
    const QByteArray before = projectBytes();
    auto* w = open<ProposalTextsWindow>("GoProposalTexts");
    ASSERT_TRUE(w);
    // 31 is not a month in either order, so the date is refused.
    user::Type(w->Editor->TxtValid, "31/31/2027");
    dlg.answer(Answer::Ok, "\"31/31/2027\" is not a date");
    user::Focus(w->CmdDone);
    user::Key(w->CmdDone, Qt::Key_Return);
    user::ProcessEvents();
    EXPECT_TRUE(w->isVisible());
    // The window stays, focus returns to the date box, and nothing is written.
    EXPECT_TRUE(w->Editor->TxtValid->hasFocus());
    EXPECT_EQ(projectBytes(), before);
    // Ctrl+A selects the bad date, so the typing that follows replaces it.
    user::Key(w->Editor->TxtValid, Qt::Key_A, Qt::ControlModifier);
    user::Type(w->Editor->TxtValid, "12/15/2026");
    user::Focus(w->CmdDone);
    user::Key(w->CmdDone, Qt::Key_Return);
    expectClosed<ProposalTextsWindow>("Proposal Texts");
    // The unambiguous 12/15/2026 is kept, and Return on Done closes the window.
    EXPECT_EQ(store::ProjectProposalTexts(store::Prj()).validUntil, QDate(2026, 12, 15));
}

// "05/01/2027" typed as the valid-until date: 5 January under en_GB, 1 May under
// en_US, and asked about either way, as it reads two ways; Cancel keeps the window.
TEST_F(ProposalTextsTest, AnAmbiguousValidDateIsReadInTheLocalesOrderAndAskedAbout)
{
    // Each case holds a locale, the answer given to the "Which Date?" question, the date expected
    // to be kept and how it reads when the window opens again.
    struct Case {
        QLocale locale;
        Answer answer;
        QDate kept;
        const char* shown;
    };
    // Yes takes the reading in the locale's order, No takes the other reading. In en_GB, Yes gives
    // 5 January and No gives 1 May. In en_US, Yes gives 1 May.
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), Answer::Yes, QDate(2027, 1, 5), "5 Jan 2027"},
        {QLocale(QLocale::English, QLocale::UnitedStates), Answer::Yes, QDate(2027, 5, 1), "May 1 2027"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), Answer::No, QDate(2027, 5, 1), "1 May 2027"},
    };
    // LocaleBack holds the default locale in force when it was built. It puts that locale back
    // when the test leaves, even after a failed ASSERT, so later tests do not run under en_US.
    struct LocaleBack {
        QLocale saved;
        ~LocaleBack() { QLocale::setDefault(saved); }
    } back;
    startWithSample();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        auto* w = open<ProposalTextsWindow>("GoProposalTexts");
        ASSERT_TRUE(w);
        user::Key(w->Editor->TxtValid, Qt::Key_A, Qt::ControlModifier);
        user::Type(w->Editor->TxtValid, "05/01/2027");
        // Cancel on the question: back in the box, nothing kept
        dlg.answer(Answer::Cancel, "\"05/01/2027\" can be read as");
        user::Focus(w->CmdDone);
        user::Key(w->CmdDone, Qt::Key_Return);
        user::ProcessEvents();
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->Editor->TxtValid->hasFocus());
        // Done is pressed again; this time the case's answer decides which date is kept.
        dlg.answer(c.answer, "Which date do you mean?");
        user::Focus(w->CmdDone);
        user::Key(w->CmdDone, Qt::Key_Return);
        expectClosed<ProposalTextsWindow>("Proposal Texts");
        // At least the cancelled question and this one were shown, so the last message is the
        // answered question.
        ASSERT_GE(dlg.shown.size(), 2u);
        const platform::Message& q = dlg.shown.back();
        EXPECT_EQ(q.title, "Which Date?");
        // The Yes button names the locale's reading: day first under en_GB gives 5 January 2027,
        // month first under en_US gives 1 May 2027.
        EXPECT_EQ(q.yesCaption, c.locale.country() == QLocale::UnitedKingdom ? "5 January 2027" : "1 May 2027");
        EXPECT_EQ(store::ProjectProposalTexts(store::Prj()).validUntil, c.kept);
        // opened again: shown so that it cannot be misread, and not asked about again
        w = open<ProposalTextsWindow>("GoProposalTexts");
        ASSERT_TRUE(w);
        // Opened again, the date shows the month's name, for example "5 Jan 2027" under en_GB and
        // "May 1 2027" under en_US.
        EXPECT_EQ(w->Editor->TxtValid->text(), c.shown);
        // The unit label beside the box names the locale's order.
        EXPECT_EQ(w->Editor->LabValidUnit->text(),
                  c.locale.country() == QLocale::UnitedKingdom ? "(day/month/year)" : "(month/day/year)");
        const std::size_t before = dlg.shown.size();
        clickDone(w, {}, "Proposal Texts, the date as shown");
        // The date shown with the month's name reads only one way, so Done asks nothing more.
        EXPECT_EQ(dlg.shown.size(), before) << dlg.texts().join("|").toStdString();
        EXPECT_EQ(store::ProjectProposalTexts(store::Prj()).validUntil, c.kept);
        dlg.clear();
    }
}

// ---- Default Data: the company's logo and texts ----------------------------------

QImage Logo()
{
    // A 300 by 100 picture, the size the label is expected to report below.
    QImage img(300, 100, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    // The temporary painter is destroyed at the end of this statement, which ends the painting
    // before the image is returned.
    QPainter(&img).fillRect(0, 0, 150, 100, Qt::yellow);
    return img;
}

TEST_F(ProposalTextsTest, DefaultDataKeepsTheLogoAndTextsOnDoneOnly)
{
    // No project is opened: Default Data edits only the program's settings and its data folder.
    ASSERT_TRUE(start());
    const QString data = store::Run().DataPath;
    const QString settingsFile = store::SettingsFilePath(data);
    const QString png = tmp.filePath("our-logo.png");
    ASSERT_TRUE(Logo().save(png, "PNG"));
    // A text file given a .png name, to be refused as a logo.
    const QString bad = tmp.filePath("not-a-logo.png");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("plain words\n");
    }
    // A snapshot of the settings file to compare with after Cancel.
    const QByteArray settingsBefore = ReadAll(settingsFile);

    // chosen and typed, then Cancel: nothing kept
    auto* d = open<DefaultDataWindow>("GoDefault");
    ASSERT_TRUE(d);
    // Index 5 is the tab with the logo and the proposal texts, the same tab checked after the bad
    // entry below.
    d->SSTab1->setCurrentIndex(5);
    user::ProcessEvents();
    EXPECT_TRUE(d->CmdLogo->hasFocus());
    // With no logo yet, the button to remove it is disabled.
    EXPECT_FALSE(d->CmdNoLogo->isEnabled());
    // The next file chooser will return this path.
    dlg.file(png);
    user::Key(d->CmdLogo, Qt::Key_Return);
    // The label describes the chosen file by its type and its size in pixels.
    EXPECT_TRUE(d->LabLogo->text().contains("PNG picture, 300 x 100 pixels")) << d->LabLogo->text().toStdString();
    ASSERT_FALSE(d->PicLogo->pixmap().isNull());
    replaceText(d->EdtTexts->TxtText, "Dear client,");
    dlg.answer(Answer::Ok, "Ok to exit without saving changes?");
    user::Key(d->EdtTexts->TxtText, Qt::Key_Escape);
    // Leaving with changes asks, and Ok drops them. The settings file is unchanged and no logo
    // copy was made, because the copy is written only at Done.
    expectClosed<DefaultDataWindow>("Default Data, cancelled");
    EXPECT_EQ(ReadAll(settingsFile), settingsBefore);
    EXPECT_FALSE(QFile::exists(QDir(data).filePath("company-logo.png")));

    // a bad file: said, and the logo stays as it was (none)
    d = open<DefaultDataWindow>("GoDefault");
    ASSERT_TRUE(d);
    d->SSTab1->setCurrentIndex(5);
    dlg.file(bad);
    dlg.answer(Answer::Ok, "\"not-a-logo.png\" is not a PNG, JPEG or SVG picture. The logo stays as it was.");
    user::Click(d->CmdLogo);
    // The refused file leaves no picture, and removal stays disabled.
    EXPECT_TRUE(d->PicLogo->pixmap().isNull());
    EXPECT_FALSE(d->CmdNoLogo->isEnabled());
    // then a good one, the texts and the days; a bad number of days first
    dlg.file(png);
    user::Click(d->CmdLogo);
    replaceText(d->EdtTexts->TxtText, "Dear client,\nThank you.");
    // End moves the text chooser to its last entry, the terms.
    user::Key(d->EdtTexts->CboText, Qt::Key_End);  // the terms
    replaceText(d->EdtTexts->TxtText, "Net 15 days.");
    // In Default Data this box holds a number of days, not a date, so a word is refused.
    user::Type(d->EdtTexts->TxtValid, "thirty");
    // Moving to tab 0 first checks that the refusal brings back the tab that holds the bad entry.
    d->SSTab1->setCurrentIndex(0);
    dlg.answer(Answer::Ok, "must be a whole number of days");
    user::Click(d->CmdDone);
    user::ProcessEvents();
    ASSERT_TRUE(d->isVisible());
    EXPECT_EQ(d->SSTab1->currentIndex(), 5) << "the tab of the bad entry";
    EXPECT_TRUE(d->EdtTexts->TxtValid->hasFocus());
    user::Key(d->EdtTexts->TxtValid, Qt::Key_A, Qt::ControlModifier);
    user::Type(d->EdtTexts->TxtValid, "30");
    user::Click(d->CmdDone);
    expectClosed<DefaultDataWindow>("Default Data, done");

    // The logo is copied into the data folder under a fixed name. The setting records only that
    // name.
    EXPECT_EQ(ReadAll(QDir(data).filePath("company-logo.png")), ReadAll(png)) << "the copy, byte for byte";
    const store::ProgramSettings saved(data);
    EXPECT_EQ(saved.Text(paper::LogoSettingKey), "company-logo.png");
    EXPECT_EQ(saved.Text("proposal.letter"), "Dear client,\nThank you.");
    EXPECT_EQ(saved.Text("proposal.terms"), "Net 15 days.");
    EXPECT_EQ(store::DefaultValidDays(saved), 30);
    // the original moved away: the proposal still has it
    ASSERT_TRUE(QFile::remove(png));
    // With the chosen file deleted, the logo is still read from the stored copy.
    EXPECT_TRUE(paper::ReadStoredLogo().ok() && paper::ReadStoredLogo()->has_value());

    // shown again when opened; removed on Done
    d = open<DefaultDataWindow>("GoDefault");
    ASSERT_TRUE(d);
    d->SSTab1->setCurrentIndex(5);
    user::ProcessEvents();
    EXPECT_FALSE(d->PicLogo->pixmap().isNull());
    // The stored number of days shows again in the same box.
    EXPECT_EQ(d->EdtTexts->TxtValid->text(), "30");
    user::Click(d->CmdNoLogo);
    EXPECT_TRUE(d->PicLogo->pixmap().isNull());
    user::Click(d->CmdDone);
    expectClosed<DefaultDataWindow>("Default Data, logo removed");
    EXPECT_FALSE(QFile::exists(QDir(data).filePath("company-logo.png")));
    // Remove, followed by Done, deletes both the copy and its setting but leaves the texts as they
    // were.
    EXPECT_FALSE(store::ProgramSettings(data).Has(paper::LogoSettingKey));
    EXPECT_EQ(store::ProgramSettings(data).Text("proposal.letter"), "Dear client,\nThank you.");
}

} // namespace
