#include "server/job_save_thread.h"

#include <QEventLoop>
#include <QThread>
#include <QUuid>

#include <memory>

namespace server {

namespace {

// A refused connection is told at once; one that is taken and never
// answered waits this long (libpq's least).
constexpr int SaveConnectSeconds = 2;

} // namespace

JobStep SaveOpenJobOffThread(const ServerAddress& address, const QString& folder,
                             const std::function<void()>& beforeCommit)
{
    OpenJobSave save;
    if (JobStep ready = PrepareOpenJobSave(save); !ready.ok) return ready;
    SaveResult result;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        const QString name = QStringLiteral("soundmask-save-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        {
            platform::Outcome<QSqlDatabase> db = OpenServer(address, name, SaveConnectSeconds);
            result = db ? SaveJob(*db, save.summary, save.content, beforeCommit, save.instance)
                        : SaveResult{SaveResult::Kind::Unreachable, db.Why(), {}, {}};
        }
        if (QSqlDatabase::contains(name)) CloseServer(name);
    }));
    thread->setObjectName(QStringLiteral("soundmask-job-save"));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    // The thread ends within the connection's wait and the calls' deadlines.
    if (!thread->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    return FinishOpenJobSave(result, folder);
}

} // namespace server
