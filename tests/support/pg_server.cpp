/*
 * Runs a throwaway PostgreSQL 15 server for tests. The constructor checks the binaries, makes a
 * temporary folder, runs initdb, then tries up to three free loopback ports with Start. Every
 * external tool goes through run, which switches to the user "nobody" via setpriv when the tests
 * run as root, and records any failure in problem_ together with the tail of the server log.
 * Stop/Start restart the same data folder and port. Freeze/Resume signal the whole process tree
 * found through /proc. Superuser opens a one-off QPSQL connection per call.
 */
#include "support/pg_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUuid>

#include <arpa/inet.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <set>
#include <vector>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Fixed location of the PostgreSQL 15 binaries. MissingBinaries and every run call use this path.
const QString BinDir = QStringLiteral("/usr/lib/postgresql/15/bin");

// A loopback port nobody listens on now.
int freePort()
{
    // Binding to port 0 lets the kernel choose a free port, which getsockname then reads back. The
    // socket is closed before returning so the server can take the port. Any failure gives 0.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    int port = 0;
    socklen_t len = sizeof a;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

} // namespace

QString PgServer::MissingBinaries()
{
    // The checks run in order (the three binaries, then the Qt driver, then setpriv when root),
    // and the first missing piece is the reason returned.
    for (const char* b : {"initdb", "pg_ctl", "postgres"})
        if (!QFileInfo(BinDir + QLatin1Char('/') + QLatin1String(b)).isExecutable())
            return QStringLiteral("PostgreSQL 15 is not installed (%1/%2 is missing; tools/setup.sh installs postgresql-15)")
                .arg(BinDir, QLatin1String(b));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return QStringLiteral("Qt's PostgreSQL driver is not installed (libqt6sql6-psql)");
    // As root every tool is launched through setpriv, so without setpriv nothing could start.
    if (::geteuid() == 0 && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) return QStringLiteral("setpriv is missing");
    return {};
}

bool PgServer::run(const QString& program, const QStringList& args, int timeoutMs)
{
    QProcess p;
    p.setWorkingDirectory(dir_->path());
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The server refuses to run as root, so the program is re-run under nobody's uid and gid with
    // supplementary groups cleared.
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody) {
            problem_ = QStringLiteral("no user 'nobody' to run the server as");
            return false;
        }
        QStringList all{QStringLiteral("--reuid=%1").arg(nobody->pw_uid), QStringLiteral("--regid=%1").arg(nobody->pw_gid),
                        QStringLiteral("--clear-groups"), program};
        all += args;
        p.start(QStringLiteral("setpriv"), all);
    } else {
        p.start(program, args);
    }
    // Timeout, crash and non-zero exit are all treated as failure. A process still running is
    // killed and reaped before its output is read.
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(2000);
        }
        QString log;
        QFile f(log_);
        // Only the last 2000 bytes of the server log are kept. For initdb the log does not exist
        // yet, so the message holds just the tool's own output.
        if (f.open(QIODevice::ReadOnly)) log = QString::fromUtf8(f.readAll().right(2000));
        problem_ = QStringLiteral("%1 failed: %2 %3").arg(QFileInfo(program).fileName(),
                                                          QString::fromUtf8(p.readAll()).trimmed(), log);
        return false;
    }
    return true;
}

PgServer::PgServer(bool durable) : durable_(durable)
{
    // A missing binary stops construction early with running_ false, and Problem() then explains
    // why.
    if (!MissingBinaries().isEmpty()) {
        problem_ = MissingBinaries();
        return;
    }
    dir_ = std::make_unique<QTemporaryDir>();
    if (!dir_->isValid()) {
        problem_ = QStringLiteral("no temporary folder");
        return;
    }
    // The folder open to the server's user; its own folder owned by it.
    QFile::setPermissions(dir_->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                            QFileDevice::ExeGroup);
    const QString home = dir_->filePath(QStringLiteral("pg"));
    QDir().mkpath(home);
    // initdb and the server run as nobody when root, so the pg folder must belong to nobody or
    // they could not write to it.
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody || ::chown(QFile::encodeName(home).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
            problem_ = QStringLiteral("cannot hand %1 to the user 'nobody'").arg(home);
            return;
        }
    }
    // The socket directory is the pg folder itself, so the server's Unix socket sits beside the
    // data folder and is removed with the temporary folder.
    data_ = home + QStringLiteral("/data");
    socket_ = home;
    log_ = home + QStringLiteral("/server.log");
    // The cluster gets the superuser postgres with trust authentication, no locale and UTF8, and
    // skips syncing to disk. If initdb fails, run has already set problem_.
    if (!run(BinDir + QStringLiteral("/initdb"),
             {QStringLiteral("-D"), data_, QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("--auth=trust"),
              QStringLiteral("--no-locale"), QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--no-sync")},
             120000))
        return;
    // The port from freePort may be taken before the server binds it, so a failed start is retried
    // with a new port up to three times. After three failures problem_ holds the last pg_ctl
    // error.
    for (int attempt = 0; attempt < 3 && !running_; ++attempt) {
        port_ = freePort();
        if (port_ == 0) {
            problem_ = QStringLiteral("no free port");
            return;
        }
        Start();
    }
}

PgServer::~PgServer()
{
    // An immediate stop keeps teardown quick. After the destructor body, dir_ is destroyed and the
    // temporary folder goes with it.
    if (running_) Stop(true);
    // Connections whose names start with pg-super- come from Superuser and are removed here in
    // case any were left registered.
    for (const QString& name : QSqlDatabase::connectionNames())
        if (name.startsWith(QStringLiteral("pg-super-"))) QSqlDatabase::removeDatabase(name);
}

QString PgServer::Url(const QString& user, const QString& database) const
{
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, Host()).arg(port_).arg(database);
}

bool PgServer::Start()
{
    // The server listens only on loopback and in the temporary folder. Small connection and buffer
    // limits keep several servers workable at once.
    QString options = QStringLiteral("-c listen_addresses=127.0.0.1 -c port=%1 -c unix_socket_directories=%2 "
                                     "-c max_connections=40 -c shared_buffers=16MB")
                          .arg(port_)
                          .arg(socket_);
    // Without fsync a commit still reaches the system before it is told done, so
    // an immediate stop (a crash of the server) keeps every committed save.
    if (!durable_) options += QStringLiteral(" -c fsync=off -c full_page_writes=off");
    // pg_ctl -w waits up to 60 s for the server to accept connections, and run's 90 s timeout
    // leaves room for that.
    running_ = run(BinDir + QStringLiteral("/pg_ctl"),
                   {QStringLiteral("start"), QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                    QStringLiteral("-D"), data_, QStringLiteral("-l"), log_, QStringLiteral("-o"), options},
                   90000);
    return running_;
}

bool PgServer::Stop(bool immediate)
{
    const bool ok = run(BinDir + QStringLiteral("/pg_ctl"),
                        {QStringLiteral("stop"), QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                         QStringLiteral("-D"), data_, QStringLiteral("-m"),
                         immediate ? QStringLiteral("immediate") : QStringLiteral("fast")},
                        90000);
    // running_ is cleared only when the stop succeeded, so after a failed Stop the destructor
    // still tries an immediate stop.
    if (ok) running_ = false;
    return ok;
}

bool PgServer::Freeze() { return signalAll(SIGSTOP); }
bool PgServer::Resume() { return signalAll(SIGCONT); }

// The postmaster (its pid the first line of postmaster.pid) and its
// descendants, each found by its parent in /proc/<pid>/stat.
bool PgServer::signalAll(int signal)
{
    QFile pidFile(data_ + QStringLiteral("/postmaster.pid"));
    if (!pidFile.open(QIODevice::ReadOnly)) return false;
    bool ok = false;
    // The first line of postmaster.pid is the postmaster's pid. Anything unparsable, or pid 0 or
    // 1, gives false before any signal is sent.
    const pid_t postmaster = pid_t(QString::fromLatin1(pidFile.readLine()).trimmed().toInt(&ok));
    if (!ok || postmaster <= 1) return false;
    std::set<pid_t> family{postmaster};
    // Scanning is repeated until a pass adds nothing, because a grandchild may be seen before its
    // parent has joined family. For example, in pass one a backend whose parent is the postmaster
    // is added, and in pass two that backend's child is added.
    for (bool grew = true; grew;) {
        grew = false;
        for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool number = false;
            const pid_t pid = pid_t(name.toInt(&number));
            if (!number || family.count(pid)) continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(name));
            if (!stat.open(QIODevice::ReadOnly)) continue;
            // "pid (name) state ppid ...": the name may hold blanks, the ")" is its end
            const QByteArray line = stat.readAll();
            // Skipping past ") " leaves the state in rest[0] and the parent pid in rest[1].
            const QList<QByteArray> rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (rest.size() > 1 && family.count(pid_t(rest[1].toInt()))) {
                family.insert(pid);
                grew = true;
            }
        }
    }
    // the postmaster first when stopping (no new backends), last when resuming
    std::vector<pid_t> order(family.begin(), family.end());
    // Processes for which the predicate holds come first. For SIGSTOP that is only the postmaster;
    // for SIGCONT it is everything except the postmaster, so the postmaster goes last. The
    // remaining pids keep their ascending order.
    std::stable_partition(order.begin(), order.end(), [&](pid_t p) { return (p == postmaster) == (signal == SIGSTOP); });
    // a backend may end meanwhile (its client gone): only the postmaster must be there
    for (const pid_t pid : order)
        if (::kill(pid, signal) != 0 && (pid == postmaster || errno != ESRCH)) ok = false;
    return ok;
}

bool PgServer::CreateDatabase(const QString& database)
{
    return Superuser(QStringLiteral("postgres"), {QStringLiteral("CREATE DATABASE \"%1\"").arg(database)});
}

bool PgServer::Superuser(const QString& database, const QStringList& statements)
{
    // A fresh UUID in the connection name keeps concurrent calls from sharing a connection. The
    // prefix lets the destructor find any leftovers.
    const QString name = QStringLiteral("pg-super-") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(Host());
        db.setPort(port_);
        db.setUserName(QStringLiteral("postgres"));
        db.setDatabaseName(database);
        if (!db.open()) {
            problem_ = db.lastError().text();
            ok = false;
        }
        for (const QString& s : statements) {
            // After a failed open or a failed statement the remaining statements are skipped, so
            // problem_ names the first failure.
            if (!ok) break;
            QSqlQuery q(db);
            if (!q.exec(s)) {
                problem_ = s + QStringLiteral(": ") + q.lastError().text();
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace testsupport
