#pragma once
// The open job's save made off the window thread.
//
// The save runs on a thread of its own, on a connection of its own to the
// server at `address`, while the calling (window) thread keeps turning its
// events (paints, timers, the link's signals; the user's input waits until
// the save has ended, so nothing changes the job meanwhile). Every call of
// the save has its deadline (server_call.h): a server that stopped
// answering ends the save as not answered within the deadline, and the job
// is kept for later in the recovery file as SaveOpenJob keeps it.
#include <QString>
#include <functional>

#include "server/job_session.h"
#include "server/server_address.h"

namespace server {

// `beforeCommit` (tests) runs on the save's thread after the write, before
// the commit.
JobStep SaveOpenJobOffThread(const ServerAddress& address, const QString& folder,
                             const std::function<void()>& beforeCommit = {});

} // namespace server
