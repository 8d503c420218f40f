// The agreement window: its texts, the past-date check box and the defaults
// file, the price-list warning, accept (button, Enter, close box), EXIT and
// the user manual.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "frame/ui/agreement_window.h"
#include "platform/documents.h"
#include "platform/numbers.h"
#include "platform/ui/user_input.h"
#include "store/catalogue_loader.h"
#include "store/defaults_files.h"
#include "store/shared.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/window_test.h"

using frame::AgreementWindow;
using platform::Answer;
namespace user = platform::user;

namespace {

// A program folder whose product catalogue's price list runs until `term`.
void CatalogueWithTerm(const QString& folder, const QString& term)
{
    testui::MakeProgramFolder(folder, true);
    {
        // The inner block ends before removeDatabase, so no QSqlDatabase handle is left on the
        // "agreement_test_term" connection when it is removed. The named connection keeps this
        // edit apart from any default connection.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "agreement_test_term");
        db.setDatabaseName(QDir(folder).filePath(store::ProductDatabaseName()));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // Sets the term on every row of tblDate. The term is ISO text such as "2001-01-01", pasted
        // into the SQL as it stands.
        ASSERT_TRUE(q.exec("UPDATE tblDate SET TermDate = '" + term + "'"));
        db.close();
    }
    // Called after the block so the handle opened above has already been destroyed.
    QSqlDatabase::removeDatabase("agreement_test_term");
}

// Counts the paints of a window and the boxes shown by its first one.
class FirstPaintSeen : public QObject {
public:
    // Watches the window through an event filter and keeps a reference to the scripted dialogs, so
    // it must not outlive them. It reads dlg_.shown at the first paint only.
    FirstPaintSeen(QWidget* w, const platform::ScriptedDialogs& dlg) : dlg_(dlg) { w->installEventFilter(this); }
    int paints = 0;
    // Stays 99 until a paint arrives, so a test expecting 0 cannot pass without a paint having
    // been seen.
    std::size_t boxesAtFirstPaint = 99;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The post-increment counts every paint, but the comparison is true only for the first
        // one. So the number of boxes is recorded once: the count at the moment the window first
        // paints.
        if (e->type() == QEvent::Paint && paints++ == 0) boxesAtFirstPaint = dlg_.shown.size();
        // Returning false lets the paint reach the window as usual; the filter only observes.
        return false;
    }

private:
    const platform::ScriptedDialogs& dlg_;
};

// Each test uses a fresh temporary folder as the program folder (app) and resets the store before
// and after. dlg holds the scripted dialog answers and the boxes actually shown.
class AgreementTest : public testui::WindowTest {
protected:
    void SetUp() override
    {
        testui::WindowTest::SetUp();
        ASSERT_TRUE(tmp.isValid());
        // The store is reset before the name tables are loaded from the new folder, so no state
        // from an earlier test survives into this one.
        store::ResetStore();
        app = tmp.path();
        store::InitNameTables(app);
        // Records each path the window asks to open and reports success, so opening the manual
        // never starts a real viewer.
        platform::SetDocumentOpener([this](const QString& p) {
            opened << p;
            return true;
        });
    }
    void TearDown() override
    {
        // Cleared before the base teardown so no later test inherits an opener that captures this
        // fixture.
        platform::SetDocumentOpener(nullptr);
        testui::WindowTest::TearDown();
        store::ResetStore();
    }
    // Shows the window and waits for its first paint and the price-list
    // warning after it.
    AgreementWindow* show()
    {
        // FormInstance returns the existing form if there is one, so calling show() again after
        // the window unloads reloads it. TheWarningAndTheTermDateComeAfterTheFirstPaint relies on
        // this to reuse its window.
        auto* a = platform::FormInstance<AgreementWindow>();
        platform::SizeFormCentred(*a, AgreementWindow::WidthTw, AgreementWindow::HeightTw);
        a->Show();
        QElapsedTimer t;
        // Polls for up to 5000 ms, processing events in 10 ms slices, until the window reports
        // that its after-paint check has run.
        t.start();
        while (!a->WarningChecked() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_TRUE(a->WarningChecked()) << "the window never painted";
        // One more round of events lets a warning box raised by that check be shown before the
        // test looks at dlg.
        user::ProcessEvents();
        return a;
    }
    QByteArray defaultsFile() const { return testfile::ReadBytes(store::DefaultsFilePath(app)); }
    bool gone() const
    {
        // Counts the window as gone both when no instance exists and when an instance is left but
        // unloaded.
        auto* a = platform::ExistingFormInstance<AgreementWindow>();
        return !a || !a->IsLoaded();
    }

    QTemporaryDir tmp;
    QString app;
    QStringList opened;
};

} // namespace

TEST_F(AgreementTest, TextsAndLayout)
{
    // A term 30 days ahead keeps the price-list warning away, so no box is expected.
    store::Run().PriceTermDate = QDate::currentDate().addDays(30);
    AgreementWindow* a = show();
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(a->windowTitle(), "Agreement and Copyright Notice");
    EXPECT_EQ(a->size(), QSize(platform::TwipsToPixels(8200), platform::TwipsToPixels(5100)));
    EXPECT_EQ(a->LabAgree->text(), "END USER  LICENSE AGREEMENT");
    EXPECT_EQ(a->Label5->text(), "Vududuv Evaviz Oziver with Corvane Products");
    EXPECT_EQ(a->Label2->text(), "Tornelda");
    EXPECT_EQ(a->CmdAccept->text(), "I Accept License Agreement  ENTER");

    const QStringList text = frame::agreement::AgreementText();
    // The first line is the heading. The combo lists the other 39, so combo row i holds text[i +
    // 1]; for example, row 0 is text[1].
    ASSERT_EQ(text.size(), 40);
    EXPECT_EQ(text[0], "END USER LICENSE AGREEMENT");
    ASSERT_EQ(a->ComboCopy->ListCount(), 39);
    for (int i = 0; i < 39; ++i) EXPECT_EQ(a->ComboCopy->List(i), text[i + 1]);
    // No line is selected at first.
    EXPECT_EQ(a->ComboCopy->ListIndex(), -1);

    const QString note = a->LabNote->text();
    EXPECT_TRUE(note.startsWith("NOTE:  "));
    EXPECT_TRUE(note.contains("spreadsheet application") && note.contains("document viewer")) << note.toStdString();
    // The note describes the kinds of applications in general terms and must not name particular
    // office products.
    for (const char* product : {"Microsoft", "Access", "Excel", "Word", "Office"})
        EXPECT_FALSE(note.contains(product)) << product;

    // The focus starts on EXIT. AcceptEnterAndTheCloseBoxGoOn shows that Enter still accepts from
    // there.
    EXPECT_EQ(QApplication::focusWidget(), a->CmdExit);
    EXPECT_FALSE(QFile::exists(store::DefaultsFilePath(app)));  // accepting records nothing
}

TEST_F(AgreementTest, PriceListWarningOnlyAfterTheRealTermDate)
{
    struct Case {
        QDate term;
        bool warned;
    };
    const QDate today = QDate::currentDate();
    // The warning comes only once the term is strictly past. Yesterday warns; today and tomorrow
    // do not; an invalid (unset) date never warns.
    const Case cases[] = {{today.addDays(-1), true}, {today, false}, {today.addDays(1), false}, {QDate(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term.toString(Qt::ISODate).toStdString());
        // Each case starts with no forms, so show() builds a new window and runs its check again.
        platform::ResetForms();
        platform::SetExitHook([this] { ++exits; });
        dlg.clear();
        store::Run().PriceTermDate = c.term;
        // An answer is scripted only for the warning case, and allUsed then proves that the
        // warning consumed it.
        if (c.warned) dlg.answer(Answer::Ok, "price list");
        show();
        EXPECT_TRUE(dlg.allUsed());
        ASSERT_EQ(dlg.shown.size(), c.warned ? 1u : 0u) << dlg.texts().join("|").toStdString();
        if (c.warned) {
            EXPECT_EQ(dlg.shown[0].title, "Program Warning");
            EXPECT_EQ(dlg.shown[0].icon, platform::Icon::Exclamation);
            EXPECT_EQ(dlg.shown[0].buttons, platform::Buttons::Ok);
        }
        // Today's text is filled in whether or not the warning appears.
        EXPECT_EQ(store::Run().TodayText, platform::DateText(today));
    }
}

TEST_F(AgreementTest, SilencedWarningTicksTheBoxAndWritesTheFileOnce)
{
    store::Run().PriceTermDate = QDate(2001, 1, 1);  // long past
    // With the warning silenced, a long-past term gives no box. Showing the window ticks the check
    // box and writes the defaults file, whose first field holds the flag.
    store::St().NoDateWarning = true;
    // A labor rate is set so that the reread below shows the other defaults survive the rewrite.
    store::Prj().DefLaborRate = 45;
    AgreementWindow* a = show();
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
    EXPECT_EQ(a->ChkPastDate->value(), 1);
    EXPECT_TRUE(defaultsFile().startsWith("#TRUE#,")) << defaultsFile().toStdString();

    // Unticking writes the flag back; the next start warns again.
    user::Click(a->ChkPastDate);
    EXPECT_FALSE(store::St().NoDateWarning);
    EXPECT_TRUE(defaultsFile().startsWith("#FALSE#,"));
    // The flag is set in memory only. The reread returns 0 here and brings back the false value
    // from the file, which proves the untick was saved.
    store::St().NoDateWarning = true;
    ASSERT_EQ(store::ReadDefaultsFile(app), 0);
    EXPECT_FALSE(store::St().NoDateWarning);
    EXPECT_EQ(store::Prj().DefLaborRate, 45);
}

TEST_F(AgreementTest, TickingWithoutADefaultsFileCreatesOne)
{
    // A term a year ahead means nothing is silenced and nothing is written, so no defaults file
    // exists before the click.
    store::Run().PriceTermDate = QDate::currentDate().addYears(1);
    AgreementWindow* a = show();
    ASSERT_FALSE(QFile::exists(store::DefaultsFilePath(app)));
    user::Click(a->ChkPastDate);
    EXPECT_TRUE(store::St().NoDateWarning);
    const QByteArray file = defaultsFile();
    // The flag is followed by the zeroed defaults of a freshly reset store.
    EXPECT_TRUE(file.startsWith("#TRUE#,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0")) << file.toStdString();
    EXPECT_TRUE(dlg.shown.empty());
}

TEST_F(AgreementTest, DefaultsFileThatCannotBeWrittenIsReported)
{
    // A folder sits at the file's path, so writing the defaults file fails.
    ASSERT_TRUE(QDir().mkpath(store::DefaultsFilePath(app)));  // a folder in its place
    store::Run().PriceTermDate = QDate::currentDate().addYears(1);
    AgreementWindow* a = show();
    dlg.answer(Answer::Ok, "Default data could not be saved in Gorvain.");
    user::Click(a->ChkPastDate);
    EXPECT_TRUE(dlg.allUsed());
    ASSERT_EQ(dlg.shown.size(), 1u);
    // An empty title here means the box falls back to the program's own title.
    EXPECT_EQ(dlg.shown[0].title, "");  // the program's title
    EXPECT_EQ(dlg.shown[0].icon, platform::Icon::Critical);
    EXPECT_TRUE(store::St().NoDateWarning);  // kept for this run
    EXPECT_FALSE(gone());
}

TEST_F(AgreementTest, AcceptEnterAndTheCloseBoxGoOn)
{
    store::Run().PriceTermDate = QDate::currentDate().addYears(1);
    // Clicking Accept closes the window. The later steps reload it through show().
    user::Click(show()->CmdAccept);
    EXPECT_TRUE(gone());

    // Enter accepts wherever the focus is, also on EXIT.
    AgreementWindow* a = show();
    ASSERT_EQ(QApplication::focusWidget(), a->CmdExit);
    // Both the main Return key and the keypad Enter key accept, even with the focus on EXIT or in
    // the combo.
    user::Key(a->CmdExit, Qt::Key_Return);
    EXPECT_TRUE(gone());

    a = show();
    user::Key(a->ComboCopy, Qt::Key_Enter);
    EXPECT_TRUE(gone());

    user::CloseWindow(show());
    EXPECT_TRUE(gone());
    // None of the four ways of accepting calls the exit hook or ends the program.
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(platform::ProgramEnded());
    EXPECT_TRUE(dlg.shown.empty());
}

TEST_F(AgreementTest, ExitEndsTheProgram)
{
    store::Run().PriceTermDate = QDate::currentDate().addYears(1);
    AgreementWindow* a = show();
    user::Click(a->CmdExit);
    // EXIT calls the exit hook exactly once, ends the program and unloads the window.
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(platform::ProgramEnded());
    EXPECT_TRUE(gone());
}

TEST_F(AgreementTest, PrintUserManualOpensTheManualAndStays)
{
    store::Run().PriceTermDate = QDate::currentDate().addYears(1);
    // The manual must exist in the program folder for the print button to pass its path to the
    // opener.
    QFile manual(QDir(app).filePath("HalvexMan.html"));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.write("<html></html>");
    manual.close();
    AgreementWindow* a = show();
    user::Click(a->CmdPrt);
    EXPECT_EQ(opened, QStringList({QDir(app).filePath("HalvexMan.html")}));
    // A busy state is set before the opener runs and cleared after it.
    EXPECT_EQ(dlg.busyLog, std::vector<bool>({true, false}));
    EXPECT_FALSE(gone());
    EXPECT_TRUE(dlg.shown.empty());  // the opener worked

    // An opener that fails makes the window report a file error. The message names the program
    // folder but no particular application.
    platform::SetDocumentOpener([](const QString&) { return false; });
    dlg.answer(Answer::Ok, "User Manual");
    user::Click(a->CmdPrt);
    EXPECT_TRUE(dlg.allUsed());
    EXPECT_EQ(dlg.shown[0].title, "File Error");
    EXPECT_TRUE(dlg.shown[0].text.contains(app));
    EXPECT_FALSE(dlg.shown[0].text.contains("Word"));
    EXPECT_FALSE(gone());
}

// The warning waits for the window: it comes once the window has painted,
// over it, with the term date read from the catalogue only then.
TEST_F(AgreementTest, TheWarningAndTheTermDateComeAfterTheFirstPaint)
{
    const QString program = tmp.filePath("Program");
    // The catalogue holds a past term, while the in-memory term is cleared. If the term turns up
    // after the paint, it can only have come from the catalogue read late.
    CatalogueWithTerm(program, "2001-01-01");
    store::Run().PriceTermDate = QDate();
    auto* a = platform::FormInstance<AgreementWindow>();
    // The filter is installed before Show so that the very first paint is counted.
    const FirstPaintSeen seen(a, dlg);
    // Names the folder whose catalogue the window reads after its first paint.
    a->TermDateLater(program);
    dlg.answer(Answer::Ok, "price list");
    platform::SizeFormCentred(*a, AgreementWindow::WidthTw, AgreementWindow::HeightTw);
    a->Show();
    // These checks run straight after Show, with no events processed, so no paint has happened
    // yet.
    EXPECT_TRUE(dlg.shown.empty()) << "warned before the window was seen";
    EXPECT_FALSE(store::Run().PriceTermDate.isValid()) << "the catalogue was opened before the window was seen";
    EXPECT_FALSE(a->WarningChecked());
    // show() finds this same instance and waits until its after-paint check has run.
    show();
    EXPECT_TRUE(a->WarningChecked());
    EXPECT_GE(seen.paints, 1);
    // No box existed at the first paint, so the warning came after it.
    EXPECT_EQ(seen.boxesAtFirstPaint, 0u);
    EXPECT_TRUE(dlg.allUsed());
    ASSERT_EQ(dlg.shown.size(), 1u);
    EXPECT_EQ(dlg.shown[0].title, "Program Warning");
    EXPECT_EQ(store::Run().PriceTermDate, QDate(2001, 1, 1));
    // once only: another activation or paint asks nothing
    a->update();
    user::ProcessEvents();
    EXPECT_EQ(dlg.shown.size(), 1u);
}

// A window accepted before it painted gives no warning afterwards.
TEST_F(AgreementTest, AcceptedBeforeItsPaintNoWarningFollows)
{
    store::Run().PriceTermDate = QDate(2001, 1, 1);
    auto* a = platform::FormInstance<AgreementWindow>();
    platform::SizeFormCentred(*a, AgreementWindow::WidthTw, AgreementWindow::HeightTw);
    a->Show();
    // Accept is clicked before any event is processed, so the window unloads before it can paint.
    a->CmdAccept->click();
    // Several rounds give any queued late warning the chance to appear; none must.
    for (int n = 0; n < 5; ++n) user::ProcessEvents();
    EXPECT_TRUE(gone());
    EXPECT_TRUE(dlg.shown.empty()) << dlg.texts().join("|").toStdString();
}

// The rule the window applies after its paint.
TEST_F(AgreementTest, LateWarningReadsTheTermDateThenWarnsUnlessSilenced)
{
    const QString past = tmp.filePath("Past"), future = tmp.filePath("Future"), none = tmp.filePath("None");
    // Three folders: a past term, a future term, and a folder made without a catalogue.
    CatalogueWithTerm(past, "2001-01-01");
    CatalogueWithTerm(future, "2999-12-31");
    testui::MakeProgramFolder(none, false);
    const QDate today = QDate::currentDate();
    struct Case {
        std::optional<QString> folder;
        QDate known;  // the term date known before
        bool silenced;
        QDate term;  // the term date after
        bool warned;
    };
    // With a folder, the term read from it replaces the known one: a future term cancels a past
    // known date, and a folder without a catalogue leaves no date. With no folder, the known date
    // decides. Silencing stops only the box and today's text, not the read.
    const Case cases[] = {
        {past, QDate(), false, QDate(2001, 1, 1), true},
        {past, QDate(), true, QDate(2001, 1, 1), false},
        {future, QDate(2001, 1, 1), false, QDate(2999, 12, 31), false},
        {none, QDate(2001, 1, 1), false, QDate(), false},  // no catalogue there: no term date, no warning
        {std::nullopt, QDate(2001, 1, 1), false, QDate(2001, 1, 1), true},
        {std::nullopt, today, false, today, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.folder.value_or("(none)") + " " + c.known.toString(Qt::ISODate)).toStdString());
        store::Run().PriceTermDate = c.known;
        // Cleared so that the check below sees whether the call itself set today's text.
        store::Run().TodayText.clear();
        store::St().NoDateWarning = c.silenced;
        const auto warning = frame::agreement::LatePriceListWarning(c.folder, today);
        EXPECT_EQ(warning.has_value(), c.warned);
        if (warning) EXPECT_EQ(warning->title, "Program Warning");
        EXPECT_EQ(store::Run().PriceTermDate, c.term);
        EXPECT_EQ(store::Run().TodayText, c.silenced ? QString() : platform::DateText(today));
    }
}
