#include "server/ui/open_job_link.h"


#include "platform/ui/dialogs.h"
#include "server/job_list_rules.h"
#include "server/job_session.h"
#include "store/session.h"
#include "store/store.h"

namespace server {

namespace {

// Tells the windows once the job's state changed; held with the link (a
// part of the session, ended with the project).
struct LinkHooks {
    std::function<void()> changed;
    bool operator==(const LinkHooks& o) const { return bool(changed) == bool(o.changed); }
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
    platform::Outcome<QSqlDatabase> db = SharedConnection();
    const JobStep step = db ? SaveOpenJob(*db, folder) : KeepOpenJobForLater(folder, db.Why());
    showIfAny(step.message);
    changed();
    return step.ok;
}

void OnServerUnreachable() { platform::Show(ServerUnreachableMessage()); }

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
    const platform::Message ask = PublishedPriceListQuestion(version);
    if (ask.text.isEmpty()) return;
    if (platform::Show(ask) != platform::Answer::Yes) return;
    platform::Outcome<QSqlDatabase> db = SharedConnection();
    const JobStep step = db ? RepriceOpenJob(*db, version) : JobStep{false, db.FailureMessage(QStringLiteral("Shared Database"))};
    showIfAny(step.message);
    changed();
}

} // namespace server
