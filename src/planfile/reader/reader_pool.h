#pragma once
// The plan readers started ahead and held for the next plan (spares), where
// the reader program is, and the one place a reader process is held stopped
// or let go. One ReaderPool owns them all; plans take their readers from it
// (plan_reader_client.h).
//
//   StartReaderPool();                       // at start-up (frame::RegisterCapabilities)
//   Readers().SetProgram(path);              // where soundmask-plan-reader is
//   std::optional<SpawnedReader> r = Readers().Take(program, memoryMB, clicks);
//
// A spare reader does nothing before its plan comes; while the user waits
// for a click (ClickBegins/ClickEnds, counted) the spares wait held stopped:
// one starting beside the click, or started by a plan that closed meanwhile,
// would take a processor from it. One taken is let go at once; the others
// when the last click ends. Without clicks expected (a batch command) one
// spare is kept, for paper.
#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace floorplan {

// A reader process and the program's end of its socket (not blocking).
struct SpawnedReader {
    pid_t pid = -1;
    int fd = -1;
};

// A reader process started (`clicks`: at the program's own priority).
std::optional<SpawnedReader> SpawnReader(const QByteArray& program, int memoryMB, bool clicks);
// A reader killed and reaped, its socket closed.
void KillReader(pid_t pid, int fd);

class ReaderPool {
public:
    ReaderPool() = default;
    ~ReaderPool();  // the spares ended
    ReaderPool(const ReaderPool&) = delete;
    ReaderPool& operator=(const ReaderPool&) = delete;

    // Where the plan reader is (empty: beside the program).
    void SetProgram(const QString& path);
    QString Program() const;

    // Whether the user may click on a plan (plan_reader_client.h SetClicksExpected).
    void SetClicksExpected(bool expected);

    // A click under way: the spares held stopped until the last one ends.
    void ClickBegins();
    void ClickEnds();

    // A spare for `program` within memoryMB, let go if held: the clicks take
    // one at the program's priority, the oldest first; the tiles one lowered
    // already, else the oldest. None when none waits.
    std::optional<SpawnedReader> Take(const QByteArray& program, int memoryMB, bool clicks);
    // Spares kept for plans read by `program` within memoryMB (those for
    // another program or bound ended).
    void Keep(const QByteArray& program, int memoryMB);
    // The readers of a plan closed (`ended`, killed already) reaped and the
    // next plan's spares started: off the window's thread when called on it.
    void AfterClose(std::vector<pid_t> ended, QByteArray program, int memoryMB);
    // The spares waiting, once those that plans closed meanwhile start are started.
    std::vector<pid_t> SpareProcesses();

    // The one place a reader is held stopped or let go on.
    static void Hold(pid_t pid);
    static void LetGo(pid_t pid);

private:
    struct Spare {
        SpawnedReader process;
        QByteArray program;
        int memoryMB = 0;
        bool lowered = false;  // below the program's priority (it drew tiles): never the clicks'
    };
    mutable std::mutex mutex_;
    QString program_;
    std::vector<Spare> spares_;
    bool clicksExpected_ = true;
    int clicksUnderWay_ = 0;
    int closing_ = 0;  // plans closed whose readers are still being reaped and replaced
    std::condition_variable closed_;
};

// The pool the plans' readers come from. Made by StartReaderPool (the
// program's start-up, frame::RegisterCapabilities; again changes nothing),
// or by the first plan read without it; it lives as long as the program.
void StartReaderPool();
ReaderPool& Readers();

} // namespace floorplan
