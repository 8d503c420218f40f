#include "frame/ui/recovery_keeper.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>

#include <memory>

#include "frame/ui/default_data_window.h"
#include "frame/ui/main_window.h"
#include "platform/records.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/dialogs.h"
#include "store/clear_project.h"
#include "store/done_path.h"
#include "store/project_file.h"
#include "store/project_extension.h"
#include "store/project_file_guard.h"
#include "store/recovery.h"
#include "store/store.h"

#include <unistd.h>

namespace frame {

namespace {

// An editing window holds the edit buffer (Default Data's edits are the
// program's defaults, not the project's work).
bool editingOpen()
{
    return platform::MainWindowHolds() > 0 && !platform::IsFormLoaded<DefaultDataWindow>();
}

QByteArray bufferBytes()
{
    const store::ext::ProjectFileScope scope(store::Run().ProjectFileSeenPath);
    return store::RecordBytes(store::St().Wk);
}

} // namespace

RecoveryKeeper::RecoveryKeeper(const QString& folder, int intervalMs)
    : path_(store::RecoveryFilePath(folder, ::getpid()))
{
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::Check);
    timer_.start();
    look_.setSingleShot(true);
    look_.setInterval(store::RecoveryLookMs);
    connect(&look_, &QTimer::timeout, this, [this] { platform::Fire([this] { look(); }); });
    write_.setSingleShot(true);
    write_.setInterval(store::RecoveryWriteDelayMs);
    connect(&write_, &QTimer::timeout, this, &RecoveryKeeper::Check);
    confirm_.setSingleShot(true);
    confirm_.setInterval(50);
    connect(&confirm_, &QTimer::timeout, this, &RecoveryKeeper::confirm);
    if (qApp) qApp->installEventFilter(this);
}

RecoveryKeeper::~RecoveryKeeper()
{
    if (qApp) qApp->removeEventFilter(this);
    writer_.Wait();
}

bool RecoveryKeeper::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::InputMethod: Touched(); break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void RecoveryKeeper::Touched()
{
    if (!look_.isActive()) look_.start();
}

void RecoveryKeeper::BufferTaken()
{
    // after the window's activation has set the buffer up
    QTimer::singleShot(0, this, [this] {
        try {
            bufferStart_ = bufferBytes();
        } catch (const std::exception&) {
            bufferStart_.clear();
        }
    });
}

bool RecoveryKeeper::work(store::RecoveryWork& what, QByteArray& bytes) const
{
    try {
        const bool editing = editingOpen();
        const QByteArray buffer = editing ? bufferBytes() : QByteArray();
        what = store::WorkToKeep(store::St().ProjectChanged, editing, bufferStart_, buffer);
        if (what == store::RecoveryWork::EditBuffer) bytes = buffer;
        else if (what == store::RecoveryWork::Project) bytes = store::ProjectFileBytes(store::Run().ProjectFileSeenPath);
        else bytes.clear();
        return true;
    } catch (const std::exception&) {
        return false;  // a value no file can hold: the save will say so
    }
}

void RecoveryKeeper::look()
{
    store::RecoveryWork what = store::RecoveryWork::None;
    QByteArray bytes;
    if (!work(what, bytes)) return;
    if (what == store::RecoveryWork::None) {
        if (written_) Check();  // saved, or let go: the copy goes now
        else setState(store::RecoveryState::NothingUnsaved);
        return;
    }
    if (written_ && bytes == lastBytes_) return;  // kept already (or on its way)
    setState(store::RecoveryState::NotYetKept);
    // written a few seconds after the first change seen, however the
    // typing goes on
    if (!write_.isActive()) write_.start();
}

void RecoveryKeeper::Check()
{
    QElapsedTimer clock;
    clock.start();
    write_.stop();
    store::RecoveryWork what = store::RecoveryWork::None;
    QByteArray bytes;
    if (!work(what, bytes)) return;
    const bool unsaved = what != store::RecoveryWork::None;
    switch (store::NextRecoveryStep(unsaved, written_, lastBytes_, bytes)) {
    case store::RecoveryStep::Nothing:
        if (!unsaved) setState(store::RecoveryState::NothingUnsaved);
        else confirm();  // the work is the copy's again (a change taken back)
        break;
    case store::RecoveryStep::Remove:
        writer_.Remove(path_);
        written_ = false;
        lastBytes_.clear();
        setState(store::RecoveryState::NothingUnsaved);
        break;
    case store::RecoveryStep::Write: {
        const QString projectPath = store::Run().ProjectPath;
        QByteArray text = store::RecoveryFileText(store::CurrentRecoveryHeader(QDateTime::currentDateTimeUtc()), bytes);
        writer_.Write(path_, std::move(text),
                      [path = path_, projectPath] { return store::RecoveryTargetProblem(path, projectPath); });
        written_ = true;
        lastBytes_ = bytes;
        setState(store::RecoveryState::NotYetKept);
        confirm_.start();
        break;
    }
    }
    lastCheckNs_ = clock.nsecsElapsed();
}

void RecoveryKeeper::confirm()
{
    if (writer_.Busy()) {
        confirm_.start();
        return;
    }
    if (!written_) return;
    setState(writer_.LastError().isEmpty() ? store::RecoveryState::Kept : store::RecoveryState::NotKept);
}

void RecoveryKeeper::setState(store::RecoveryState s)
{
    if (s == state_) return;
    state_ = s;
    emit stateChanged(s);
}

void RecoveryKeeper::Discard()
{
    write_.stop();
    writer_.Remove(path_);
    written_ = false;
    lastBytes_.clear();
    setState(store::RecoveryState::NothingUnsaved);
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
    store::SetEditBufferListener([] {
        if (RecoveryKeeper* k = Recovery()) k->BufferTaken();
    });
    QObject::connect(keeper().get(), &RecoveryKeeper::stateChanged, [](store::RecoveryState s) {
        if (MainWindow* m = TheMainWindow()) m->ShowRecoveryState(store::RecoveryStateText(s));
    });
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
    store::SetEditBufferListener({});
    if (discard) k->Discard();
    if (MainWindow* m = TheMainWindow()) m->ShowRecoveryState(QString());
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
