#include "server/ui/open_job_link.h"

#include <utility>

#include "platform/ui/dialogs.h"
#include "server/job_list_rules.h"
#include "server/job_save_thread.h"
#include "server/job_session.h"
#include "store/session.h"
#include "store/store.h"

namespace server {

namespace {

// Tells the windows once the job's state changed; held with the link (a
// part of the session, ended with the project).
struct LinkHooks {
    std::function<void()> changed;
    // While this copy publishes a price list, the question it raises waits
    // for the confirmation of the publishing (the newest version held).
    bool holdQuestions = false;
    int heldVersion = 0;
    bool operator==(const LinkHooks& o) const
    {
        return bool(changed) == bool(o.changed) && holdQuestions == o.holdQuestions && heldVersion == o.heldVersion;
    }
};
LinkHooks& hooks() { return store::Ses().Part<LinkHooks>(); }

void changed()
{
    if (hooks().changed) hooks().changed();
}

void showIfAny(const platform::Message& m)
{
    if (!m.text.isEmpty()) platform::Show(m);
}

} // namespace

void LinkOpenJob(const QSqlDatabase& db, std::function<void()> changedHook, int intervalMs)
{
    LockKeeper* keeper = StartOpenJobLink(db, intervalMs > 0 ? intervalMs : LockKeeper::DefaultIntervalMs());
    hooks().changed = std::move(changedHook);
    if (!keeper) return;
    QObject::connect(keeper, &LockKeeper::unreachable, keeper, [] { OnServerUnreachable(); });
    QObject::connect(keeper, &LockKeeper::back, keeper, [] { OnServerBack(); });
    QObject::connect(keeper, &LockKeeper::lost, keeper, [] { OnLockLost(); });
    QObject::connect(keeper, &LockKeeper::published, keeper, [](int v) { OnPriceListPublished(v); });
}

bool ServerJobOpen() { return !OpenJob().number.isEmpty(); }

bool SaveServerJob()
{
    const QString folder = store::Run().DataPath;
    const platform::Outcome<ServerAddress> address = SharedAddress();
    // Off the window thread, each call with its deadline: a server that
    // stopped answering holds nothing here.
    platform::Dlg().setBusy(true);
    const JobStep step = address ? SaveOpenJobOffThread(*address, folder) : KeepOpenJobForLater(folder, address.Why());
    platform::Dlg().setBusy(false);
    OpenJobState& state = OpenJob();
    const bool kept = !step.ok && state.pendingSave;
    // One box an outage: a save kept for later once the user was told says
    // nothing more (the box said saves are made when the server is back).
    if (!kept || !state.outageTold) showIfAny(step.message);
    if (kept) state.outageTold = true;
    changed();
    return step.ok;
}

void OnServerUnreachable()
{
    showIfAny(ServerUnreachable(store::Run().DataPath));
    changed();
}

void OnServerBack()
{
    if (!OpenJob().pendingSave) return;
    platform::Outcome<QSqlDatabase> db = SharedConnection();
    if (!db) return;  // the next beat tries again
    const JobStep step = ServerBack(*db, store::Run().DataPath);
    showIfAny(step.message);
    changed();
}

void OnLockLost()
{
    const JobStep step = LockLost();
    showIfAny(step.message);
    changed();
}

void OnPriceListPublished(int version)
{
    LinkHooks& h = hooks();
    if (h.holdQuestions) {
        h.heldVersion = qMax(h.heldVersion, version);
        return;
    }
    const platform::Message ask = PublishedPriceListQuestion(version);
    if (ask.text.isEmpty()) return;
    if (platform::Show(ask) != platform::Answer::Yes) return;
    platform::Outcome<QSqlDatabase> db = SharedConnection();
    const JobStep step = db ? RepriceOpenJob(*db, version) : JobStep{false, db.FailureMessage(QStringLiteral("Shared Database"))};
    showIfAny(step.message);
    changed();
}

void HoldPriceListQuestions() { hooks().holdQuestions = true; }

void AskHeldPriceListQuestion()
{
    LinkHooks& h = hooks();
    h.holdQuestions = false;
    if (const int version = std::exchange(h.heldVersion, 0); version > 0) OnPriceListPublished(version);
}

} // namespace server
