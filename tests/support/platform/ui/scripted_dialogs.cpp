#include "platform/ui/scripted_dialogs.h"

namespace platform {

namespace {

QString buttonsName(Buttons b)
{
    switch (b) {
    case Buttons::Ok: return "OK";
    case Buttons::OkCancel: return "OK/Cancel";
    case Buttons::YesNo: return "Yes/No";
    case Buttons::YesNoCancel: return "Yes/No/Cancel";
    }
    return "?";
}

QString answerName(Answer a)
{
    switch (a) {
    case Answer::Ok: return "Ok";
    case Answer::Cancel: return "Cancel";
    case Answer::Yes: return "Yes";
    case Answer::No: return "No";
    }
    return "?";
}

Answer harmlessAnswer(Buttons b)
{
    switch (b) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel: return Answer::Cancel;
    }
    return Answer::Ok;
}

QString describe(const Message& m)
{
    return QStringLiteral("\"%1\" titled \"%2\" (%3)").arg(m.text, m.title, buttonsName(m.buttons));
}

} // namespace

bool CanAnswer(Buttons b, Answer a)
{
    switch (b) {
    case Buttons::Ok: return a == Answer::Ok;
    case Buttons::OkCancel: return a == Answer::Ok || a == Answer::Cancel;
    case Buttons::YesNo: return a == Answer::Yes || a == Answer::No;
    case Buttons::YesNoCancel: return a == Answer::Yes || a == Answer::No || a == Answer::Cancel;
    }
    return false;
}

void ScriptedDialogs::answer(Answer a, const QString& expectText)
{
    pending_.push_back({a, expectText});
}

void ScriptedDialogs::file(const QString& path)
{
    files_.push_back(path);
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const auto& m : shown) out << m.text;
    return out;
}

void ScriptedDialogs::clear()
{
    shown.clear();
    openUnder.clear();
    answers.clear();
    openRequests.clear();
    saveRequests.clear();
    busyLog.clear();
    unexpectedLog.clear();
    pending_.clear();
    files_.clear();
    busy_ = false;
}

void ScriptedDialogs::fail(const QString& what)
{
    unexpectedLog << what;
    if (onUnexpected) onUnexpected(what);
}

Answer ScriptedDialogs::show(const Message& m)
{
    shown.push_back(m);
    openUnder.push_back(open_);
    Answer a;
    if (autoOk_ && m.buttons == Buttons::Ok) {
        a = Answer::Ok;
    } else if (pending_.empty()) {
        fail("Unexpected message box " + describe(m));
        a = harmlessAnswer(m.buttons);
    } else {
        const Queued q = pending_.front();
        pending_.pop_front();
        if (!CanAnswer(m.buttons, q.answer)) {
            fail("Message box " + describe(m) + " cannot be answered " + answerName(q.answer));
            a = harmlessAnswer(m.buttons);
        } else if (!q.expectText.isEmpty() && !m.text.contains(q.expectText)) {
            fail("Message box " + describe(m) + " shown where a box with \"" + q.expectText + "\" was expected");
            a = q.answer;
        } else {
            a = q.answer;
        }
    }
    answers.push_back(a);
    if (whileOpen) {
        ++open_;
        whileOpen(m);
        --open_;
    }
    return a;
}

QString ScriptedDialogs::nextFile(const char* kind, const FileDialogRequest& r)
{
    if (files_.empty()) {
        fail(QStringLiteral("Unexpected %1 dialog \"%2\"").arg(QString::fromLatin1(kind), r.title));
        return QString();
    }
    QString f = files_.front();
    files_.pop_front();
    return f;
}

QString ScriptedDialogs::openFile(const FileDialogRequest& r)
{
    openRequests.push_back(r);
    return nextFile("open", r);
}

QString ScriptedDialogs::saveFile(const FileDialogRequest& r)
{
    saveRequests.push_back(r);
    return nextFile("save", r);
}

void ScriptedDialogs::setBusy(bool busy)
{
    busyLog.push_back(busy);
    busy_ = busy;
}

ScopedDialogs::ScopedDialogs(Dialogs& d) : previous_(InstalledDialogs())
{
    SetDialogs(&d);
}

ScopedDialogs::~ScopedDialogs()
{
    SetDialogs(previous_);
}

} // namespace platform
