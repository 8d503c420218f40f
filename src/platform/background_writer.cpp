#include "platform/background_writer.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "platform/records.h"

namespace platform {

BackgroundWriter::BackgroundWriter() : thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void BackgroundWriter::post(Job job)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only the latest job of a path that has not started yet counts.
        jobs_.erase(std::remove_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.path == job.path; }),
                    jobs_.end());
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void BackgroundWriter::Write(const QString& path, QByteArray data, std::function<QString()> guard)
{
    post(Job{false, path, std::move(data), std::move(guard)});
}

void BackgroundWriter::Remove(const QString& path) { post(Job{true, path, {}, {}}); }

void BackgroundWriter::Wait()
{
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

QString BackgroundWriter::LastError() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return lastError_;
}

bool BackgroundWriter::Busy() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return busy_ || !jobs_.empty();
}

int BackgroundWriter::Written() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return written_;
}

void BackgroundWriter::run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) {  // stopping, and every job done
            idle_.notify_all();
            return;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();

        QString error;
        bool wrote = false;
        if (job.remove) {
            const QFileInfo f(job.path);
            if ((f.exists() || f.isSymLink()) && !QFile::remove(job.path)) error = QStringLiteral("cannot be removed");
        } else {
            if (job.guard) error = job.guard();
            if (error.isEmpty()) wrote = WriteFileAtomically(job.path, job.data, &error);
        }

        lock.lock();
        busy_ = false;
        lastError_ = error;
        if (wrote) ++written_;
        if (jobs_.empty()) idle_.notify_all();
    }
}

} // namespace platform
