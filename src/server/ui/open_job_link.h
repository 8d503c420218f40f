#pragma once
// The open server job's link put on the windows (server/job_session.h,
// StartOpenJobLink): when the server stops answering the user is told once;
// when it answers again a save kept for later is made; when another copy
// took the lock the job turns read-only; when a price list is published the
// user is asked before the job is re-priced ("Re-price now" / "Keep the
// prices this job was priced with"). File/Save of a job saves it on the
// server.
#include <QSqlDatabase>
#include <functional>

namespace server {

// Links the job just opened (nothing for a read-only one). `changed` is
// told after the job's state changed (saved, re-priced, read-only).
void LinkOpenJob(const QSqlDatabase& db, std::function<void()> changed, int intervalMs = 0);

// True when the open project is a job from the shared database.
bool ServerJobOpen();
// Saves the open job on the server, off the window thread (each call with
// its deadline); when the server cannot be reached the job is kept for
// later and the user told, once an outage. True when it was saved.
bool SaveServerJob();

// While this copy publishes a price list (Save in the draft's window), the
// question whether to re-price the open job waits until the user has seen
// the publishing confirmed; then it is asked (for the newest list held).
void HoldPriceListQuestions();
void AskHeldPriceListQuestion();

// What the link's events do (public for the tests).
void OnServerUnreachable();
void OnServerBack();
void OnLockLost();
void OnPriceListPublished(int version);

} // namespace server
