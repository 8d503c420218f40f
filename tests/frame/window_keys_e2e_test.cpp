// Enter and Esc in every window the menus open, on a whole designed project:
// Esc does what the window's Cancel does (the same questions, the same
// project after), or what its close box does where it has no Cancel; Enter
// on the focused Done button does what a click on it does.
#include <QDir>
#include <QFile>

#include "platform/ui/form_keys.h"
#include "platform/ui/user_keys.h"
#include "store/project_file.h"
#include "support/e2e_fixture.h"
#include "support/sample_projects.h"

namespace {

using namespace e2e;

// Answers every box with its most agreeing answer (Ok, else Yes) and every
// file dialog as cancelled, and records the boxes' texts.
class AgreeingDialogs : public platform::Dialogs {
public:
    QStringList texts;
    platform::Answer show(const platform::Message& m) override
    {
        texts << m.text;
        for (platform::Answer a : {platform::Answer::Ok, platform::Answer::Yes})
            if (platform::CanAnswer(m.buttons, a)) return a;
        return platform::Answer::Cancel;
    }
    QString openFile(const platform::FileDialogRequest& r) override
    {
        texts << "open dialog " + r.title;
        return {};
    }
    QString saveFile(const platform::FileDialogRequest& r) override
    {
        texts << "save dialog " + r.title;
        return {};
    }
    void setBusy(bool) override {}
};

enum class Way { ClickCancel, Esc, ClickDone, EnterOnDone };

struct Outcome {
    QStringList boxes;
    bool closed = false;
    QByteArray project;
};

struct Case {
    const char* item;
    const char* done;  // the caption of the window's Done ("" when it has none)
};

class WindowKeysTest : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        if (HasFatalFailure()) return;
        writeProgramFiles();
        sample = QDir(app).filePath("SAMPLE.RCK");
        ASSERT_TRUE(QFile::copy(testsupport::SamplePath(testsupport::Sample::LargeDesign), sample));
    }

    QByteArray projectBytes()
    {
        const QString path = tmp.filePath("probe.RCK");
        QString name;
        QFile::remove(path);
        EXPECT_TRUE(store::SaveProjectFile(path, name, true).ok());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    Outcome run(const Case& c, Way way)
    {
        Outcome out;
        // each run in a program started afresh
        platform::ResetForms();
        platform::SetExitHook([this] { ++exits; });
        if (!start()) {
            ADD_FAILURE() << "the program did not start";
            return out;
        }
        AgreeingDialogs agree;
        platform::ScopedDialogs use(agree);
        EXPECT_TRUE(frame::OpenProjectPath(sample, true, false));
        user::ProcessEvents();
        agree.texts.clear();
        main()->Item(QString::fromLatin1(c.item))->trigger();
        user::ProcessEvents();
        QPointer<platform::Form> w = platform::FrontForm();
        if (!w || w == main()) {
            ADD_FAILURE() << c.item << " opened no window";
            return out;
        }
        user::ActivateWindow(w);
        user::ProcessEvents();
        const QString opening = agree.texts.join("|");
        agree.texts.clear();
        switch (way) {
        case Way::ClickCancel:
            if (QAbstractButton* cancel = w->CancelButton()) user::Click(cancel);
            else user::CloseWindow(w);
            break;
        case Way::Esc: user::PressKey(w, Qt::Key_Escape); break;
        case Way::ClickDone: user::Click(platform::FindShownButton(*w, QString::fromLatin1(c.done))); break;
        case Way::EnterOnDone: {
            QAbstractButton* done = platform::FindShownButton(*w, QString::fromLatin1(c.done));
            user::Focus(done);
            user::PressKey(w, Qt::Key_Return);
            break;
        }
        }
        user::ProcessEvents();
        out.boxes = agree.texts;
        out.closed = !w || !w->IsLoaded();
        out.project = projectBytes();
        EXPECT_FALSE(opening.contains("dialog")) << opening.toStdString();
        return out;
    }

    QString sample;
};

const Case cases[] = {
    {"GoClient", "Done"},      {"GoSysSize", "Done"},  {"GoFunctions", "Done"}, {"GoSchematic", "Done"},
    {"GoLayout", "Done"},      {"GoService", "Done"},  {"GoEstimates", "Done"}, {"GoDefault", "Done"},
    {"GoCatalogue", ""},       {"GoOpen", "Done"},     {"GoConversion", "Done"}, {"GoLow", "Done"},
    {"GoSpkrLayout", "Done"},  {"GoProposalTexts", "Done"},
};

// Each window twice, the key and the button (or close box) it stands for.
TEST_F(WindowKeysTest, EscIsCancelAndEnterOnDoneIsItsClickInEveryWindow)
{
    const struct {
        Way key, button;
    } pairs[] = {{Way::Esc, Way::ClickCancel}, {Way::EnterOnDone, Way::ClickDone}};
    for (const auto& p : pairs)
        for (const Case& c : cases) {
            const bool needsDone = p.key == Way::EnterOnDone;
            if (needsDone && !*c.done) continue;
            SCOPED_TRACE(testing::Message() << c.item << (needsDone ? " Enter on Done" : " Esc"));
            const Outcome byButton = run(c, p.button);
            const Outcome byKey = run(c, p.key);
            EXPECT_TRUE(byKey.closed);
            EXPECT_EQ(byKey.closed, byButton.closed);
            EXPECT_EQ(byKey.boxes, byButton.boxes);
            EXPECT_TRUE(byKey.project == byButton.project);
        }
}

} // namespace
