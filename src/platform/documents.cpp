#include "platform/documents.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace platform {

namespace {

DocumentOpener& Opener()
{
    static DocumentOpener opener;
    return opener;
}

struct OpenerProgram {
    QString program;  // "" = xdg-open
    int timeoutMs = DesktopOpenerTimeoutMs;
};

OpenerProgram& Program()
{
    static OpenerProgram p;
    return p;
}

bool OpenWithDesktop(const QString& path, std::function<void()> failedLater)
{
    const OpenerProgram& p = Program();
    if (!p.program.isEmpty()) return RunDesktopOpener(p.program, path, p.timeoutMs, std::move(failedLater));
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty()) return RunDesktopOpener(xdgOpen, path, p.timeoutMs, std::move(failedLater));
    // No opener program: whatever Qt knows of this desktop (a portal, say).
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace

bool RunDesktopOpener(const QString& program, const QString& path, int timeoutMs, std::function<void()> failedLater)
{
    // On the heap and without a parent: an opener still running when we stop
    // waiting is left to run (destroying a QProcess kills it) and deletes
    // itself when it ends.
    auto* proc = new QProcess;
    proc->setProgram(program);
    proc->setArguments({path});
    proc->setStandardInputFile(QProcess::nullDevice());
    proc->setStandardOutputFile(QProcess::nullDevice());
    proc->setProcessChannelMode(QProcess::ForwardedErrorChannel);

    enum class Outcome { Waiting, Opened, Failed };
    auto outcome = std::make_shared<Outcome>(Outcome::Waiting);
    QEventLoop loop;
    QObject::connect(proc, &QProcess::errorOccurred, &loop, [outcome, &loop](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart || *outcome != Outcome::Waiting) return;
        *outcome = Outcome::Failed;
        loop.quit();
    });
    QObject::connect(proc, &QProcess::finished, &loop, [outcome, &loop](int code, QProcess::ExitStatus status) {
        if (*outcome != Outcome::Waiting) return;
        *outcome = status == QProcess::NormalExit && code == 0 ? Outcome::Opened : Outcome::Failed;
        loop.quit();
    });
    QObject::connect(proc, &QProcess::finished, proc, &QObject::deleteLater);
    QTimer::singleShot(std::max(timeoutMs, 0), &loop, &QEventLoop::quit);

    proc->start();
    if (*outcome == Outcome::Waiting) {
        const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
        if (gui) QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (gui) QGuiApplication::restoreOverrideCursor();
    }

    if (proc->state() == QProcess::NotRunning) {
        // Ended (or never started): nothing more will come of it.
        proc->disconnect();
        proc->deleteLater();
    } else if (failedLater) {
        // Still running: its end is watched, so a late failure is told.
        auto told = std::make_shared<bool>(false);
        auto tell = [told, failedLater] {
            if (*told) return;
            *told = true;
            failedLater();
        };
        QObject::connect(proc, &QProcess::finished, proc, [tell](int code, QProcess::ExitStatus status) {
            if (status != QProcess::NormalExit || code != 0) tell();
        });
    }
    // Still running at the timeout: the application is in front of the user.
    return *outcome != Outcome::Failed;
}

bool OpenDocument(const QString& path) { return OpenDocument(path, {}); }

bool OpenDocument(const QString& path, std::function<void()> failedLater)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) return false;
    if (Opener()) return Opener()(info.absoluteFilePath());
    return OpenWithDesktop(info.absoluteFilePath(), std::move(failedLater));
}

bool OpenDocumentAt(const QString& path, const QString& anchor)
{
    if (anchor.isEmpty()) return OpenDocument(path);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) return false;
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    url.setFragment(anchor);
    const QString target = url.toString(QUrl::FullyEncoded);
    if (Opener()) return Opener()(target);
    return OpenWithDesktop(target, {});
}

void SetDocumentOpener(DocumentOpener opener) { Opener() = std::move(opener); }

void SetDesktopOpenerProgram(const QString& program, int timeoutMs)
{
    Program() = {program, timeoutMs};
}

} // namespace platform
