#pragma once
// A real PostgreSQL 15 server for the tests of the shared database, started
// in a temporary folder and removed with it.
//
//   testsupport::PgServer pg;
//   if (!pg.MissingBinaries().isEmpty()) GTEST_SKIP() << pg.MissingBinaries();
//   ASSERT_TRUE(pg.Running()) << pg.Problem().toStdString();
//
// initdb and pg_ctl (/usr/lib/postgresql/15/bin, Debian's postgresql-15)
// run as the user running the tests; as root (CI, containers), which the
// server refuses, they run as the user "nobody" through setpriv, with the
// data folder owned by it, as tests/run_unprivileged.sh does. The server
// listens on a free loopback port and on a socket in the temporary folder,
// trusts every local connection (the tests' users have no passwords), and
// is stopped and its folder removed when the object goes.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

class PgServer {
public:
    // durable: the server writes to disk as a real one does (fsync,
    // synchronous commits), for the benchmarks; the tests' server skips it.
    explicit PgServer(bool durable = false);
    ~PgServer();
    PgServer(const PgServer&) = delete;
    PgServer& operator=(const PgServer&) = delete;

    // Why the server cannot be run here ("" when the binaries are there):
    // the tests skip with this text.
    static QString MissingBinaries();
    bool Running() const { return running_; }
    QString Problem() const { return problem_; }
    int Port() const { return port_; }
    static QString Host() { return QStringLiteral("127.0.0.1"); }
    // "postgresql://user@127.0.0.1:port/database".
    QString Url(const QString& user, const QString& database) const;

    // Stops the server (immediate: as a crash would, no goodbye to the
    // clients); Start brings it back on the same port and folder.
    bool Stop(bool immediate = false);
    bool Start();
    // Stops the server's processes where they are (SIGSTOP: the postmaster
    // and every backend), as a machine that hangs stops answering while its
    // connections stay open; Resume lets them go on (SIGCONT). Safe to call
    // from any thread.
    bool Freeze();
    bool Resume();

    // Statements as the superuser "postgres" in `database` (made by
    // CreateDatabase); false and Problem() on the first failure.
    bool CreateDatabase(const QString& database);
    bool Superuser(const QString& database, const QStringList& statements);

private:
    bool signalAll(int signal);
    bool run(const QString& program, const QStringList& args, int timeoutMs);
    std::unique_ptr<QTemporaryDir> dir_;
    QString data_, socket_, log_;
    int port_ = 0;
    bool running_ = false;
    bool durable_ = false;
    QString problem_;
};

} // namespace testsupport
