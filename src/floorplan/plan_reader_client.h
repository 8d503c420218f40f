#pragma once
// The plan reader's processes for one open PDF plan: every page size and
// every picture of a PDF comes from a helper program (soundmask-plan-reader,
// src/plan_reader.cpp) that holds the document, so a page that would take
// the program's memory or never finish drawing takes only the helper's.
//
//   PlanReaders readers(pdfBytes);
//   ReaderReply pages = readers.Call(reader::Open, {}, OpenDeadlineMs);   // the page sizes
//   ReaderReply img = readers.Call(reader::Render, request, RenderDeadlineMs);
//
// The bounds are the program's: each reader may use ReaderMemoryMB of
// address space (it sets the limit on itself before it reads anything; an
// allocation past it fails), and a call that has no answer by its deadline
// is ended by killing the reader. A reader that died or was killed is
// replaced by a fresh one at the next call (it loads the document again).
// A new reader is one started ahead when one waits (SpareReaders, started
// when a plan opens and when it closes, holding no plan): it answers at once.
//
// Up to `processes` readers serve one plan at once, so worker threads draw
// tiles side by side, each with its own document; a call first waits for a
// free reader (every call ends by its deadline), and its deadline runs from
// then. Calls may come from any thread. The readers end with this object.
//
// A click waits for no tile: calls in the Click lane have one more reader of
// their own (started when the first is made, or by Prepare(Lane::Click)),
// take an idle tile reader when theirs is busy, and come before the tiles'
// calls for the next reader freed. The tiles' calls never take the clicks'
// reader.
#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "floorplan/plan_reader_protocol.h"

namespace floorplan {

// The address space of one plan reader, and how many read one plan at once.
constexpr int ReaderMemoryMB = 512;
constexpr int ReaderProcesses = 3;
// Readers started ahead of a plan's need, holding no plan (plan_reader_client.cpp):
// one plan's at once, the clicks' included.
constexpr int SpareReaders = ReaderProcesses + 1;
// How long a plan's opening and one drawing may take.
constexpr int OpenDeadlineMs = 10000;
constexpr int RenderDeadlineMs = 4000;

// Where the plan reader is: set by whoever starts the program (the
// executable's folder for the program, the build's program folder for tests
// and benchmarks). Process-wide, like the program's own path.
void SetPlanReaderProgram(const QString& path);
QString PlanReaderProgram();

// Whose call it is: the drawings made in the background (tiles, pages
// made ready), or what the user waits for (a click inside a room).
enum class Lane { Background, Click };

struct ReaderReply {
    enum class Outcome {
        Answered,    // kind and payload hold the reader's answer (Failed included)
        Deadline,    // no answer in time: the reader was killed
        Died,        // the reader ended without an answer (out of memory, a crash)
        NotStarted,  // the reader program cannot be started
    };
    Outcome outcome = Outcome::NotStarted;
    std::uint32_t kind = 0;
    QByteArray payload;
};

// The readers started ahead and waiting for a plan (for tests).
std::vector<pid_t> SpareReaderProcesses();

class PlanReaders {
public:
    // A PDF plan; `openKind` reader::DxfOpen for a DXF drawing, whose
    // loading is answered with `loadedKind` reader::DxfEntities.
    explicit PlanReaders(QByteArray document, int processes = ReaderProcesses, int memoryMB = ReaderMemoryMB,
                         std::uint32_t openKind = reader::Open, std::uint32_t loadedKind = reader::Pages);
    ~PlanReaders();
    PlanReaders(const PlanReaders&) = delete;
    PlanReaders& operator=(const PlanReaders&) = delete;

    // One request answered by a reader that holds the document; Open (the
    // open kind) asks only for the answer to loading it (a PDF's pages).
    ReaderReply Call(std::uint32_t kind, const QByteArray& payload, int deadlineMs, Lane lane = Lane::Background);

    // One more reader started and the document loaded in it, when fewer
    // than `processes` run (the clicks' own reader for Lane::Click, when it
    // does not run); returns when it is loaded (by the open deadline).
    void Prepare(Lane lane = Lane::Background);

    // Readers running now, the clicks' own included (for tests).
    int Running() const;

private:
    struct Reader {
        pid_t pid = -1;
        int fd = -1;
        bool loaded = false;
        bool clicks = false;  // the clicks' own reader
    };
    std::unique_ptr<Reader> acquire(Lane lane);  // waits for a free reader
    void release(std::unique_ptr<Reader> r);
    void end(std::unique_ptr<Reader> r);  // killed and reaped
    std::unique_ptr<Reader> start(bool clicks);
    // Under the lock: a reader for `lane` free now, or one to start (its
    // place counted); nullptr when the call must wait.
    std::unique_ptr<Reader> takeIdle(Lane lane);
    // One request and its answer; false (the reader ended, the reply's
    // outcome saying why) when the exchange fails.
    bool exchange(std::unique_ptr<Reader>& r, std::uint32_t kind, const QByteArray& payload, std::int64_t deadline,
                  ReaderReply& reply);

    const QByteArray document_;
    const int processes_;
    const int memoryMB_;
    const std::uint32_t openKind_;
    const std::uint32_t loadedKind_;
    mutable std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<Reader>> idle_;
    std::unique_ptr<Reader> clickIdle_;  // the clicks' own reader while it is free
    int running_ = 0;        // tile readers
    bool clickRunning_ = false;
    int clicksWaiting_ = 0;  // Click calls waiting for a reader
};

}  // namespace floorplan
