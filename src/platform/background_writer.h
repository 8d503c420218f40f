#pragma once
// Writes files on a worker thread, so the window that asked goes on at once.
//
//   platform::BackgroundWriter w;
//   w.Write(path, bytes);   // replaces path whole (WriteFileAtomically)
//   w.Remove(path);         // after the writes asked before it
//   w.Wait();               // until every job asked so far is done
//
// Jobs run one at a time in the order asked; a write still waiting is
// dropped when a newer job for the same path comes (only the latest bytes
// matter). A check (`guard`) given with a write runs on the worker just
// before it: a non-empty reason refuses the write. The destructor finishes
// the jobs asked before it returns, so nothing is left half done at exit.
#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class BackgroundWriter {
public:
    BackgroundWriter();
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void Write(const QString& path, QByteArray data, std::function<QString()> guard = {});
    void Remove(const QString& path);
    void Wait();

    // The reason the last job failed ("" after a success), and the number
    // of files written so far.
    QString LastError() const;
    int Written() const;
    // Whether a job asked for is still waiting or under way.
    bool Busy() const;

private:
    struct Job {
        bool remove = false;
        QString path;
        QByteArray data;
        std::function<QString()> guard;
    };
    void run();
    void post(Job job);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    QString lastError_;
    int written_ = 0;
    std::thread thread_;
};

} // namespace platform
