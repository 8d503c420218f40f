#pragma once
// A deadline for every call to the shared database.
//
// A server that stops answering (a machine that hangs, a stopped process)
// keeps the connection open: the kernel still takes what is sent, and the
// driver waits for an answer that never comes, on whatever thread made the
// call. The server's own statement_timeout (set on each connection,
// OpenServer) ends a statement it is slow to finish; it cannot end one
// while the server is not running at all. So each call is also watched from
// here: a call still waiting at its deadline has its connection's socket
// shut down by a watching thread of this process, the driver's wait ends
// with a failure at once, and the caller sees the server as not answering.
//
//   {
//       server::CallDeadline deadline(db);   // from now, CallDeadlineMs()
//       ... q.exec() ...
//   }                                         // the watch ends here
//
// A connection whose call was cut is broken; the next call finds it so
// (ServerAnswers) and the connection is made again.
#include <QSqlDatabase>

namespace server {

// How long one call may wait for the server (10 s; the tests make it shorter).
int CallDeadlineMs();
void SetCallDeadlineMs(int ms);
// The server ends a statement of ours it has not finished after this long
// (just under the call's deadline, so a slow server says so itself).
int StatementTimeoutMs();

class CallDeadline {
public:
    explicit CallDeadline(const QSqlDatabase& db, int ms = CallDeadlineMs());
    ~CallDeadline();
    CallDeadline(const CallDeadline&) = delete;
    CallDeadline& operator=(const CallDeadline&) = delete;
    // The deadline passed and the connection was cut.
    bool Passed() const;

private:
    quint64 id_ = 0;
};

// Cuts every call still waiting now (the program's end: nothing waits for
// a server that does not answer).
void CutServerCalls();

} // namespace server
