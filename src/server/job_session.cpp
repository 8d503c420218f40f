/*
 * Opens, saves, imports, exports and re-prices jobs kept on the shared server, holding the open
 * job's state (number, status, read-only flag, banner, price list, pending save, recovery file)
 * and a price-list cache as parts of the store session. Opening reads the job, takes its lock
 * unless it is sold, reads its price list, then changes project and loads the job's bytes. A save
 * is split into PrepareOpenJobSave (bytes and summary from the open project), SaveJob and
 * FinishOpenJobSave, which routes by the result's kind to success, refusal, a lost lock or keeping
 * the work for later in the recovery file. The outage handlers and StartOpenJobLink tie the lock
 * keeper's signals to this state; around each ChangeProject the price-list cache is copied and put
 * back.
 */
#include "server/job_session.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include "platform/numbers.h"
#include "units/quantities.h"
#include "platform/records.h"
#include "server/job_locks.h"
#include "server/server_address.h"
#include "server/price_lists.h"
#include "store/catalogue_origin.h"
#include "store/clear_project.h"
#include "store/project_file.h"
#include "store/recovery.h"
#include "store/session.h"
#include "store/project_versions.h"
#include "store/store.h"

#include <unistd.h>

namespace server {

namespace {

// The title of every box this file makes.
const QString SessionTitle = QStringLiteral("Shared Database");

// Ok only; an exclamation unless the caller picks another icon.
platform::Message box(const QString& text, platform::Icon icon = platform::Icon::Exclamation)
{
    return platform::Message{text, SessionTitle, platform::Buttons::Ok, icon};
}

JobStep failed(const QString& text) { return JobStep{false, box(text)}; }

QString shownJobName(const QString& number) { return QStringLiteral("job %1").arg(number); }

QString sourceOf(const QSqlDatabase& db)
{
    // "host:port/database", e.g. "db:5432/soundmask": the cache's key and part of the catalogue's
    // origin text.
    return QStringLiteral("%1:%2/%3").arg(db.hostName()).arg(db.port()).arg(db.databaseName());
}

// Price list `version` read into the session's cache (0, the draft, is
// never kept: it changes); the reason when it cannot be read.
QString readPriceList(QSqlDatabase& db, int version)
{
    PriceListCache& cache = PriceLists();
    // Read again for the draft (version 0 or less), another server, another version or an empty
    // cache; with list 4 of db:5432/x cached, asking 4 there reads nothing, asking 5 reads.
    if (version <= 0 || cache.source != sourceOf(db) || cache.version != version || !cache.list) {
        platform::Outcome<PriceList> list = ReadPriceList(db, version);
        if (!list) return list.Why();
        cache.list = std::make_shared<const PriceList>(std::move(*list));
        // The draft is stored without a source, so it is never found as a cached published list.
        cache.source = version > 0 ? sourceOf(db) : QString();
        cache.version = version;
    }
    return {};
}

// The cached price list becomes the catalogue and the term date, until the
// next project change gives the program's own back.
void useCachedPriceList(const QSqlDatabase& db)
{
    const PriceListCache& cache = PriceLists();
    // Callers reach this only after readPriceList succeeded, so cache.list is set.
    store::Cat() = cache.list->catalogue;
    store::Run().PriceTermDate = cache.list->termDate;
    // The origin reads "host:port/database price list N".
    store::MarkCatalogueTaken(QStringLiteral("%1 price list %2").arg(sourceOf(db)).arg(cache.version));
}

// The catalogue and term date become price list `version`.
QString takePriceList(QSqlDatabase& db, int version)
{
    if (const QString why = readPriceList(db, version); !why.isEmpty()) return why;
    useCachedPriceList(db);
    return {};
}

// The client is the second field of the project's client data.
QString clientOf(const store::ProjectRecord& p) { return p.ClientData[1]; }

} // namespace

// Both are parts of the session: one open job and one cache per session.
OpenJobState& OpenJob() { return store::Ses().Part<OpenJobState>(); }
PriceListCache& PriceLists() { return store::Ses().Part<PriceListCache>(); }

JobStep OpenServerJob(QSqlDatabase& db, const QString& number, const QString& folder)
{
    // Read first: a job that cannot be read fails before any lock is taken or the project is
    // touched.
    platform::Outcome<Job> job = ReadJob(db, number);
    if (!job) return failed(job.Why());
    OpenJobState state;
    state.number = number;
    state.status = job->summary.status;
    // A sold job takes no lock at all.
    if (state.status == QLatin1String("sold")) {
        state.readOnly = true;
        state.banner = SoldBanner(number);
    } else {
        const platform::Outcome<LockAnswer> lock = TakeLock(db, number, InstanceName());
        if (!lock) return failed(lock.Why());
        // Held by another copy: the job opens read-only with a banner naming the holder, not as a
        // failure.
        if (!lock->taken) {
            state.readOnly = true;
            state.banner = ReadOnlyBanner(number, *lock);
        }
    }
    int version = job->summary.priceListVersion;
    // A job without a price list gets the newest published one; none published, or no answer,
    // leaves 0 and the program's own catalogue.
    if (version <= 0) {
        const platform::Outcome<int> latest = LatestPriceList(db);
        version = latest ? *latest : 0;
    }
    // Gives back only a lock this open took (read-only opens hold none); the release's outcome is
    // ignored.
    auto giveBack = [&] {
        if (!state.readOnly) (void)ReleaseLock(db, number, InstanceName());
    };
    if (version > 0) {
        if (const QString why = readPriceList(db, version); !why.isEmpty()) {
            giveBack();
            return failed(why);
        }
    }
    state.priceListVersion = version;
    // The published time is kept only when a list was read.
    if (version > 0 && PriceLists().list) state.priceListPublished = PriceLists().list->publishedAt;

    store::RunState& run = store::Run();
    // Copied before the project change and put back after it, so the list read above is still the
    // cache once the change is made.
    const PriceListCache cache = PriceLists();
    (void)store::ChangeProject(folder);
    PriceLists() = cache;
    // Set after the change, which would otherwise replace it, and before the job's bytes are
    // loaded.
    if (version > 0) useCachedPriceList(db);
    QString fileName;
    // Loaded under the name "job N" as if from a file.
    const store::ProjectFileResult r = store::LoadProjectData(job->content, shownJobName(number), fileName);
    if (!r) {
        // A job that does not load: the lock is given back and the project is changed once more.
        giveBack();
        (void)store::ChangeProject(folder);
        return JobStep{false, r.fault().message};
    }
    // The job came from the server, not a file: the path, file name and seen-file path and hash
    // are cleared.
    run.ProjectPath.clear();
    run.ProjectFileName.clear();
    run.ProjectFileSeenPath.clear();
    run.ProjectFileSeenHash.clear();
    store::St().ProjectChanged = false;
    store::St().ExportAllowed = true;
    // OpenJob is replaced only once the job loaded; every failure above returns first.
    OpenJob() = state;
    JobStep step{true, {}};
    // A load warning is shown instead of the read-only banner, not as well.
    if (!r->warning.text.isEmpty()) step.message = r->warning;
    else if (state.readOnly) step.message = box(state.banner, platform::Icon::Information);
    return step;
}

JobStep PrepareOpenJobSave(OpenJobSave& save)
{
    const OpenJobState& state = OpenJob();
    // No open server job, or a read-only one: nothing is prepared; the read-only text is the
    // banner plus " It cannot be saved."
    if (state.number.isEmpty()) return failed(QStringLiteral("No job from the shared database is open."));
    if (state.readOnly) return failed(state.banner + QStringLiteral(" It cannot be saved."));
    try {
        // The project's bytes can throw; that becomes the save's failure text.
        save.content = store::ProjectFileBytes();
    } catch (const std::exception& e) {
        return failed(QStringLiteral("Job %1 cannot be saved: %2").arg(state.number, QString::fromUtf8(e.what())));
    }
    save.summary = JobSummary{};
    save.summary.number = state.number;
    save.summary.client = clientOf(store::Prj());
    // A job with no status is saved as "open".
    save.summary.status = state.status.isEmpty() ? QStringLiteral("open") : state.status;
    save.summary.priceListVersion = state.priceListVersion;
    save.instance = InstanceName();
    return JobStep{true, {}};
}

JobStep FinishOpenJobSave(const SaveResult& r, const QString& folder)
{
    OpenJobState& state = OpenJob();
    switch (r.kind) {
    // Saved: the work counts as saved, the recovery file goes, and the pending and outage-told
    // flags are reset so a later outage is told again.
    case SaveResult::Kind::Saved:
        store::St().ProjectChanged = false;
        if (!state.recoveryPath.isEmpty()) QFile::remove(state.recoveryPath);
        state.recoveryPath.clear();
        state.pendingSave = false;
        state.outageTold = false;
        return JobStep{true, {}};
    case SaveResult::Kind::Refused: return failed(r.why);
    case SaveResult::Kind::LockLost: return LockLostOnSave(r, folder);
    // Not answering falls through to the code after the switch.
    case SaveResult::Kind::Unreachable: break;
    }
    // The link tells when the server is back, even when its own beats
    // never saw it go.
    if (const std::shared_ptr<LockKeeper>& keeper = OpenJobLink().keeper) keeper->ServerLost();
    // The work stays open and pending, kept in the recovery file.
    return KeepOpenJobForLater(folder, r.why);
}

JobStep SaveOpenJob(QSqlDatabase& db, const QString& folder, const std::function<void()>& beforeCommit)
{
    OpenJobSave save;
    if (JobStep ready = PrepareOpenJobSave(save); !ready.ok) return ready;
    // The same steps as the off-thread save, but on the caller's connection and thread.
    return FinishOpenJobSave(SaveJob(db, save.summary, save.content, beforeCommit, save.instance), folder);
}

namespace {

// The work of the open job in this copy's recovery file; "" when written,
// else why not.
QString keepInRecoveryFile(const QString& folder, const QByteArray& bytes)
{
    OpenJobState& state = OpenJob();
    // One recovery file per process id in `folder`; its target is checked before anything is
    // written.
    const QString path = store::RecoveryFilePath(folder, ::getpid());
    QString why = store::RecoveryTargetProblem(path, QString());
    if (!why.isEmpty()) return why;
    store::RecoveryHeader header = store::CurrentRecoveryHeader(QDateTime::currentDateTimeUtc());
    // A header without a project name takes "job N".
    if (header.projectName.isEmpty()) header.projectName = shownJobName(state.number);
    // Written atomically; a failure without a reason is told as "it could not be written".
    if (!platform::WriteFileAtomically(path, store::RecoveryFileText(header, bytes), &why))
        return why.isEmpty() ? QStringLiteral("it could not be written") : why;
    // The path is kept only when the file was written.
    state.recoveryPath = path;
    return {};
}

} // namespace

JobStep KeepOpenJobForLater(const QString& folder, const QString& reason)
{
    OpenJobState& state = OpenJob();
    // No open job, or a read-only one: nothing to keep, only the reason.
    if (state.number.isEmpty() || state.readOnly) return failed(reason);
    // Kept in memory and in the recovery file, saved when the server is back.
    QByteArray bytes;
    try {
        bytes = store::ProjectFileBytes();
    } catch (const std::exception& e) {
        return failed(QStringLiteral("Job %1 cannot be saved: %2").arg(state.number, QString::fromUtf8(e.what())));
    }
    // Pending, so ServerBack retries the save; changed, so the work counts as unsaved meanwhile.
    state.pendingSave = true;
    store::St().ProjectChanged = true;
    // A failed write does not stop this: the message then says why.
    const QString why = keepInRecoveryFile(folder, bytes);
    QString text = QStringLiteral("The shared database cannot be reached: job %1 is not saved there yet. "
                                  "It stays open here")
                       .arg(state.number);
    text += !why.isEmpty() ? QStringLiteral(", but the recovery file could not be written (%1).").arg(why)
                           : QStringLiteral(" and is kept in the recovery file %1.").arg(state.recoveryPath);
    text += QStringLiteral(" It is saved when the server is back.\n\n") + reason;
    // Not ok even when kept: the server has not got the job.
    return JobStep{false, box(text, platform::Icon::Critical)};
}

JobStep LockLostOnSave(const SaveResult& r, const QString& folder)
{
    OpenJobState& state = OpenJob();
    QByteArray bytes;
    QString why;
    try {
        // Bytes that cannot be made become the reason, and no recovery file is tried then.
        bytes = store::ProjectFileBytes();
    } catch (const std::exception& e) {
        why = QString::fromUtf8(e.what());
    }
    // Not pending: this work is never retried on the server; the copy is read-only from now on.
    state.pendingSave = false;
    state.readOnly = true;
    // A read-only copy holds no lock: its link would beat a lapsed lock of
    // its own alive again. Ended, the lock given back.
    OpenJobLink() = OpenJobLinkState{};
    // No holder given: the lock lapsed and nobody took it.
    state.banner = r.holder.isEmpty()
                       ? QStringLiteral("This copy's lock on job %1 lapsed: it is shown read-only.").arg(state.number)
                       : ReadOnlyBanner(state.number, LockAnswer{false, r.holder, r.since});
    // The work stays marked unsaved so it can be saved with File/Save As.
    store::St().ProjectChanged = true;
    if (why.isEmpty()) why = keepInRecoveryFile(folder, bytes);
    QString text = QStringLiteral("Job %1 is NOT saved: %2 The job may have been changed on the server since, so "
                                  "your work was not written over it. Job %1 is now read-only here.\n\n")
                       .arg(state.number, r.why);
    text += why.isEmpty() ? QStringLiteral("Your work stays open here and is kept in the recovery file %1. ")
                                .arg(state.recoveryPath)
                          : QStringLiteral("Your work stays open here (the recovery file could not be written: %1). ")
                                .arg(why);
    text += QStringLiteral("Save it as a project file with File/Save As; File/Shared Jobs/Import stores that file "
                           "as a new job.");
    return JobStep{false, box(text, platform::Icon::Critical)};
}

JobStep RetrySavingOpenJob(QSqlDatabase& db, const QString& folder)
{
    OpenJobState& state = OpenJob();
    // Nothing pending: ok, and nothing is asked of the server.
    if (!state.pendingSave) return JobStep{true, {}};
    // One reopen of the same connection; still no answer fails and the save stays pending.
    if (!ServerAnswers(db)) {
        db.close();
        if (!db.open() || !ServerAnswers(db))
            return failed(QStringLiteral("The shared database still cannot be reached: job %1 waits to be saved.")
                              .arg(state.number));
    }
    // The lock again (it may have lapsed while the server was gone).
    const platform::Outcome<LockAnswer> lock = TakeLock(db, state.number, InstanceName());
    // Only a lock held by another stops the retry; a TakeLock that failed goes on to the save,
    // whose result then decides.
    if (lock && !lock->taken) {
        state.pendingSave = true;
        return failed(QStringLiteral("Job %1 was opened by %2 while the server could not be reached; "
                                     "your work is kept in the recovery file %3.")
                          .arg(state.number, lock->holder, state.recoveryPath));
    }
    // The save clears pendingSave, or keeps it when the server is gone again.
    return SaveOpenJob(db, folder);
}

JobStep SaveAsServerJob(QSqlDatabase& db, const QString& number, const QString& folder)
{
    // The number is checked before the server is asked.
    if (const QString p = JobNumberProblem(number); !p.isEmpty()) return failed(p);
    {
        platform::Outcome<Job> there = ReadJob(db, number);
        // Any successful read means the job exists; a failed read, for any reason, counts as no
        // job.
        if (there) return failed(QStringLiteral("There is a job %1 on the server already.").arg(number));
    }
    // The open server job's list, else the newest published one, else 0.
    int version = OpenJob().number.isEmpty() ? 0 : OpenJob().priceListVersion;
    if (version <= 0) {
        const platform::Outcome<int> latest = LatestPriceList(db);
        version = latest ? *latest : 0;
    }
    // From now on the job is priced with that price list.
    if (version > 0) {
        // The catalogue changes before the save; a list that cannot be read fails with the project
        // untouched.
        if (const QString why = takePriceList(db, version); !why.isEmpty()) return failed(why);
    }
    OpenJobState state;
    state.number = number;
    state.status = QStringLiteral("open");
    state.priceListVersion = version;
    if (version > 0) state.priceListPublished = PriceLists().list->publishedAt;
    // OpenJob is replaced before the save, since PrepareOpenJobSave reads its number and read-only
    // flag.
    OpenJob() = state;
    // A new job: no lock on it yet (taken below, once it is there).
    OpenJobSave save;
    if (JobStep ready = PrepareOpenJobSave(save); !ready.ok) return ready;
    // No beforeCommit and no instance for a new job.
    JobStep saved = FinishOpenJobSave(SaveJob(db, save.summary, save.content), folder);
    if (!saved.ok) return saved;
    // The lock is taken only once the job exists on the server.
    const platform::Outcome<LockAnswer> lock = TakeLock(db, number, InstanceName());
    if (!lock) return failed(lock.Why());
    return saved;
}

OpenJobLinkState& OpenJobLink() { return store::Ses().Part<OpenJobLinkState>(); }

void EndOpenJobLink()
{
    // The link is dropped, then EndLockKeepers waits for the threads of ended links.
    OpenJobLink() = OpenJobLinkState{};
    EndLockKeepers();
}

LockKeeper* StartOpenJobLink(const QSqlDatabase& db, int intervalMs)
{
    // The previous link always ends first, even when no new one starts.
    OpenJobLink() = OpenJobLinkState{};
    const OpenJobState& state = OpenJob();
    if (state.number.isEmpty() || state.readOnly) return nullptr;
    // The link ends with the application, while the threads and connections
    // it uses are still there (not with the session, after them).
    static const bool endedAtExit = [] {
        // Registered once per process by the static initializer; it runs when the application
        // object goes.
        qAddPostRoutine(EndOpenJobLink);
        return true;
    }();
    (void)endedAtExit;
    // Released on the link's own thread when the link ends (a project change).
    std::shared_ptr<LockKeeper> keeper(
        new LockKeeper(db.connectionName(), state.number, InstanceName(), intervalMs), [](LockKeeper* k) {
            // The last owner's release asks for the lock to be released on the link's thread, then
            // deletes it.
            k->Release();
            delete k;
        });
    // The link subscribes on its own connection a moment later: a list
    // published meanwhile is told by it too.
    QSqlDatabase known = db;
    const platform::Outcome<int> latest = LatestPriceList(known);
    // -1 when the newest list is not known.
    keeper->ListenForPriceLists(latest ? *latest : -1);
    OpenJobLink().keeper = keeper;
    // The returned pointer lives as long as OpenJobLink().keeper holds the link.
    return keeper.get();
}

platform::Message ServerUnreachable(const QString& folder)
{
    OpenJobState& state = OpenJob();
    // Told once per outage; an empty message otherwise. ServerBack and a successful save reset
    // this.
    if (state.outageTold) return {};
    state.outageTold = true;
    QString text = QStringLiteral("The shared database does not answer.");
    if (!state.number.isEmpty() && !state.readOnly) {
        // The work so far is kept at once: the program may not live to see the server back.
        QString why;
        // Only changed work is written to the recovery file now.
        if (store::St().ProjectChanged) {
            try {
                why = keepInRecoveryFile(folder, store::ProjectFileBytes());
            } catch (const std::exception& e) {
                why = QString::fromUtf8(e.what());
            }
        }
        text += QStringLiteral(" Job %1 stays open here and its lock is kept for a while.").arg(state.number);
        // Three cases: nothing changed yet, the work kept, or the file could not be written.
        if (!store::St().ProjectChanged)
            text += QStringLiteral(" Changes made meanwhile are kept in the recovery file.");
        else if (why.isEmpty())
            text += QStringLiteral(" Its unsaved work is kept in the recovery file %1.").arg(state.recoveryPath);
        else
            text += QStringLiteral(" Its unsaved work could not be written to the recovery file (%1).").arg(why);
        text += QStringLiteral(" A save made meanwhile is made on the server when it is back.");
    }
    return box(text, platform::Icon::Exclamation);
}

JobStep ServerBack(QSqlDatabase& db, const QString& folder)
{
    OpenJobState& state = OpenJob();
    // Reset even when nothing waits to be saved.
    state.outageTold = false;  // the next outage is told again
    if (!state.pendingSave) return JobStep{true, {}};
    const QString number = state.number;
    // The message only replaces the text of a retry that succeeded.
    JobStep step = RetrySavingOpenJob(db, folder);
    if (step.ok)
        step.message = box(QStringLiteral("The shared database answers again: job %1 is saved there.").arg(number),
                           platform::Icon::Information);
    return step;
}

JobStep LockLost()
{
    OpenJobState& state = OpenJob();
    // No editable job: nothing to do.
    if (state.number.isEmpty() || state.readOnly) return JobStep{true, {}};
    state.readOnly = true;
    state.banner = QStringLiteral("Job %1 was opened by another copy while this one could not reach the server: "
                                  "it is shown read-only.")
                       .arg(state.number);
    QString text = state.banner;
    // The hint about File/Save As is added only when the work is unsaved.
    if (store::St().ProjectChanged)
        text += QStringLiteral(" Your changes are not saved there; save them as a project file (File/Save As).");
    return JobStep{false, box(text)};
}

void CloseServerJob(QSqlDatabase& db)
{
    OpenJobState& state = OpenJob();
    // Released only when this copy holds it, outcome ignored; the state is cleared either way.
    if (!state.number.isEmpty() && !state.readOnly) (void)ReleaseLock(db, state.number, InstanceName());
    state = OpenJobState{};
}

void LeaveReadOnlyJob()
{
    // Only a read-only server job is left; its link ends too.
    if (OpenJob().number.isEmpty() || !OpenJob().readOnly) return;
    OpenJobLink() = OpenJobLinkState{};
    OpenJob() = OpenJobState{};
}

JobStep ExportJobFile(QSqlDatabase& db, const QString& number, const QString& path)
{
    platform::Outcome<Job> job = ReadJob(db, number);
    if (!job) return failed(job.Why());
    QString why;
    // The job's bytes are written as stored, atomically; the open project is not touched.
    if (!platform::WriteFileAtomically(path, job->content, &why))
        return failed(QStringLiteral("Job %1 was not written to %2: %3").arg(number, path, why));
    return JobStep{true, {}};
}

JobStep ImportJobFile(QSqlDatabase& db, const QString& path, const QString& number, const QString& folder)
{
    // The number, the file and the server are checked in that order, all before the open project
    // changes.
    if (const QString p = JobNumberProblem(number); !p.isEmpty()) return failed(p);
    QByteArray bytes;
    QString why;
    if (!platform::ReadWholeFile(path, &bytes, &why))
        return failed(QStringLiteral("Cannot read %1: %2").arg(path, why));
    // Refused before the open project is touched.
    if (platform::Outcome<Job> there = ReadJob(db, number); there)
        return failed(QStringLiteral("There is a job %1 on the server already.").arg(number));
    // The job is priced with the newest published price list.
    const platform::Outcome<int> latest = LatestPriceList(db);
    // The newest published list, or 0 when none is published or the server cannot tell.
    const int version = latest ? *latest : 0;
    if (version > 0) {
        if (const QString problem = readPriceList(db, version); !problem.isEmpty()) return failed(problem);
    }
    // Copied before the change; put back only once the file loaded.
    const PriceListCache cache = PriceLists();
    (void)store::ChangeProject(folder);
    QString fileName;
    const store::ProjectFileResult r = store::LoadProjectData(bytes, path, fileName);
    if (!r) {
        (void)store::ClearProject(folder);
        return JobStep{false, r.fault().message};
    }
    PriceLists() = cache;
    if (version > 0) useCachedPriceList(db);
    JobSummary s;
    s.number = number;
    s.client = clientOf(store::Prj());
    s.status = QStringLiteral("open");
    s.priceListVersion = version;
    // The file's bytes are saved as read, not bytes made again from the loaded project.
    const SaveResult saved = SaveJob(db, s, bytes);
    // A failed save leaves the file loaded, but no server job open.
    if (!saved.ok()) return failed(saved.why);
    OpenJobState state;
    state.number = number;
    state.status = s.status;
    state.priceListVersion = s.priceListVersion;
    if (version > 0) state.priceListPublished = PriceLists().list->publishedAt;
    // No lock is taken here.
    OpenJob() = state;
    store::St().ProjectChanged = false;
    return JobStep{true, {}};
}

platform::Message PublishedPriceListQuestion(int version)
{
    const OpenJobState& state = OpenJob();
    // No question without an editable job or when the job already uses that list: an empty
    // message.
    if (state.number.isEmpty() || state.readOnly || state.priceListVersion == version) return {};
    platform::Message m;
    m.title = SessionTitle;
    m.buttons = platform::Buttons::YesNo;
    m.icon = platform::Icon::Question;
    m.yesCaption = QStringLiteral("Re-price now");
    m.noCaption = QStringLiteral("Keep the prices this job was priced with");
    m.noIsDefault = true;  // re-pricing changes every price of the job: never on a stray Enter
    m.text = QStringLiteral("Price list %1 is published. Re-price job %2 with it?").arg(version).arg(state.number);
    // Only a job priced with a published list is told which.
    if (state.priceListVersion > 0) m.text += QStringLiteral(" It is priced with price list %1.").arg(state.priceListVersion);
    return m;
}

JobStep RepriceOpenJob(QSqlDatabase& db, int version)
{
    OpenJobState& state = OpenJob();
    if (state.number.isEmpty() || state.readOnly) return failed(QStringLiteral("No job open for editing."));
    // a sold version keeps the prices it was sold with
    if (const QString sold = store::SoldVersionLabel(store::Prj()); !sold.isEmpty())
        return failed(QStringLiteral("Version %1 of job %2 is sold: it keeps the prices it was sold with. "
                                     "Start a new revision (Project Costing/Versions) to re-price the job.")
                          .arg(sold, state.number));
    // The catalogue and term date become the list; nothing in OpenJob changes on failure.
    if (const QString why = takePriceList(db, version); !why.isEmpty()) return failed(why);
    state.priceListVersion = version;
    state.priceListPublished = PriceLists().list ? PriceLists().list->publishedAt : QDateTime();
    // Re-pricing changes the job, so it must be saved.
    store::St().ProjectChanged = true;
    return JobStep{true, {}};
}

} // namespace server

namespace server {

QString PriceListNote()
{
    const OpenJobState& s = OpenJob();
    // No note without an open server job or a published list.
    if (s.number.isEmpty() || s.priceListVersion <= 0) return {};
    QString note = QStringLiteral("Prices: price list %1").arg(s.priceListVersion);
    if (s.priceListPublished.isValid())
        note += QStringLiteral(", published ") + units::Formatter(units::System::Imperial).date(s.priceListPublished.toLocalTime().date());
    return note;
}

} // namespace server
