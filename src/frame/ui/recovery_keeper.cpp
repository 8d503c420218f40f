#include "frame/ui/recovery_keeper.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include "frame/ui/main_window.h"
#include "platform/records.h"
#include "platform/ui/dialogs.h"
#include "store/clear_project.h"
#include "store/done_path.h"
#include "store/project_file.h"
#include "store/project_file_guard.h"
#include "store/recovery.h"
#include "store/store.h"

#include <unistd.h>

namespace frame {

RecoveryKeeper::RecoveryKeeper(const QString& folder, int intervalMs)
    : path_(store::RecoveryFilePath(folder, ::getpid()))
{
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::Check);
    timer_.start();
}

RecoveryKeeper::~RecoveryKeeper() { writer_.Wait(); }

void RecoveryKeeper::scheduleCheck()
{
    // After the Done has finished what it does (its save question included).
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        Check();
    });
}

void RecoveryKeeper::Check()
{
    QElapsedTimer clock;
    clock.start();
    const bool changed = store::St().ProjectChanged;
    QByteArray bytes;
    if (changed) {
        try {
            bytes = store::ProjectFileBytes(store::Run().ProjectFileSeenPath);
        } catch (const std::exception&) {
            return;  // a value no file can hold: the save will say so
        }
    }
    switch (store::NextRecoveryStep(changed, written_, lastBytes_, bytes)) {
    case store::RecoveryStep::Nothing: break;
    case store::RecoveryStep::Remove:
        writer_.Remove(path_);
        written_ = false;
        lastBytes_.clear();
        break;
    case store::RecoveryStep::Write: {
        const QString projectPath = store::Run().ProjectPath;
        QByteArray text = store::RecoveryFileText(store::CurrentRecoveryHeader(QDateTime::currentDateTimeUtc()), bytes);
        writer_.Write(path_, std::move(text),
                      [path = path_, projectPath] { return store::RecoveryTargetProblem(path, projectPath); });
        written_ = true;
        lastBytes_ = bytes;
        break;
    }
    }
    lastCheckNs_ = clock.nsecsElapsed();
}

void RecoveryKeeper::Discard()
{
    writer_.Remove(path_);
    written_ = false;
    lastBytes_.clear();
}

namespace {
std::unique_ptr<RecoveryKeeper>& keeper()
{
    static std::unique_ptr<RecoveryKeeper> k;
    return k;
}
} // namespace

RecoveryKeeper* Recovery() { return keeper().get(); }

void InstallRecoveryKeeper(const QString& folder, const QString& adopt)
{
    keeper() = std::make_unique<RecoveryKeeper>(folder, store::RecoveryIntervalSeconds * 1000);
    store::SetDoneListener([] { CheckRecovery(); });
    // Ending without File/Exit (the session ends): the copy stays, whole.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { EndRecoveryKeeper(false); });
    if (!adopt.isEmpty()) {
        // The recovered work lives on in this run's copy before the earlier
        // one goes.
        RecoveryKeeper* k = keeper().get();
        k->Check();
        k->Wait();
        if (QFile::exists(k->Path())) QFile::remove(adopt);
    }
}

void EndRecoveryKeeper(bool discard)
{
    std::unique_ptr<RecoveryKeeper>& k = keeper();
    if (!k) return;
    store::SetDoneListener({});
    if (discard) k->Discard();
    k.reset();  // waits for the worker
}

void CheckRecovery()
{
    if (RecoveryKeeper* k = Recovery()) k->Check();
}

QString OfferRecovery(const QString& folder)
{
    for (const QString& path : store::LeftRecoveryFiles(folder)) {
        QByteArray text;
        QString problem;
        if (!platform::ReadWholeFile(path, &text, &problem, nullptr, 2 * platform::MaxRecordFileBytes)) {
            // Gone meanwhile (another copy took it): nothing to offer.
            if (QFileInfo::exists(path)) platform::Show(store::RecoveryUnreadable(path, problem, false));
            continue;  // cannot be read: left as it is
        }
        const std::optional<store::RecoveryFile> file = store::ReadRecoveryText(text, &problem);
        if (!file) {
            platform::Show(store::RecoveryUnreadable(path, problem, true));
            QFile::remove(path);
            continue;
        }
        if (platform::Show(store::RecoveryOffer(file->header)) != platform::Answer::Yes) {
            QFile::remove(path);
            continue;
        }
        store::RunState& run = store::Run();
        (void)store::ChangeProject(run.DataPath);
        const QString shownPath =
            file->header.projectPath.isEmpty() ? QStringLiteral("(recovered project)") : file->header.projectPath;
        QString fileName;
        const store::ProjectFileResult r = store::LoadProjectData(file->project, shownPath, fileName);
        if (!r) {
            // Kept for another try; the project is new again.
            platform::Show(r.fault().message);
            (void)store::ClearProject(run.DataPath);
            return QString();
        }
        if (!r->warning.text.isEmpty()) platform::Show(r->warning);
        run.ProjectPath = file->header.projectPath;
        run.ProjectFileName = run.ProjectPath.isEmpty() ? QString() : fileName;
        store::RememberProjectFileHash(file->header.seenPath, file->header.seenHash);
        store::St().ProjectChanged = true;  // still to be saved
        store::St().ExportAllowed = true;
        if (MainWindow* m = TheMainWindow()) {
            m->ProgramStatus();
            if (QAction* a = m->Item(QStringLiteral("GoSave"))) a->setEnabled(!run.ProjectPath.isEmpty());
            if (QAction* a = m->Item(QStringLiteral("GoSaveAs"))) a->setEnabled(true);
        }
        SetMainCaptionForFile(run.ProjectFileName);
        return path;
    }
    return QString();
}

} // namespace frame
