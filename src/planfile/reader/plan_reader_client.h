#pragma once
// The plan reader's processes for one open PDF plan: every page size and
// every picture of a PDF comes from a helper program (soundmask-plan-reader,
// src/planfile/reader/plan_reader_main.cpp) that holds the document, so a page that would take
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
// A spare does nothing before its plan comes (a drawing of practice would
// leave its memory counted against the reader's bound, and a small one made
// its first drawing no faster), and waits held stopped while a click is
// answered: its start would take a processor from the click.
//
// Up to `processes` readers serve one plan at once, so worker threads draw
// tiles side by side, each with its own document; a call first waits for a
// free reader (every call ends by its deadline), and its deadline runs from
// then. Calls may come from any thread. The readers end with this object:
// they are killed at once, and reaped and the next plan's spares started on
// a worker thread when it ends in the window's thread.
//
// A click waits for no tile: calls in the Click lane have one more reader of
// their own (started when the first is made, or by Prepare(Lane::Click)),
// take an idle tile reader when theirs is busy, and come before the tiles'
// calls for the next reader freed. The tiles' calls never take the clicks'
// reader. And while a call draws, the readers of calls of less weight wait
// held stopped (a click's drawing before the tiles', the tiles' before what
// is made ahead), their deadlines moved on by that time: the processors
// are the heavier call's. (Each reader is a process group of its own: one
// left held by a program that ended is hung up and let go by the system.)
#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "planfile/reader/plan_reader_protocol.h"

namespace floorplan {

// The address space of one plan reader, and how many read one plan at once:
// three, or one a core where the program may use fewer (more would only take
// turns on the cores, each paying its start: a reader's libraries cost about
// 50 ms of CPU to load).
constexpr int ReaderMemoryMB = 512;
int ReaderProcesses();
// Readers started ahead of a plan's need, holding no plan (reader_pool.h):
// one plan's at once, the clicks' included.
int SpareReaders();
// How long a plan's opening and one drawing may take.
constexpr int OpenDeadlineMs = 10000;
constexpr int RenderDeadlineMs = 4000;
// How long a page's drawing in vectors may take (a whole page at once).
constexpr int ShapesDeadlineMs = 15000;

// Where the plan reader is: set by whoever starts the program (the
// executable's folder for the program, the build's program folder for tests
// and benchmarks). Process-wide, like the program's own path.
void SetPlanReaderProgram(const QString& path);
QString PlanReaderProgram();

// Whose call it is: the drawings made in the background (tiles, a page's
// words), or what the user waits for (a click inside a room), or what is
// made ahead of a need (a page made ready for clicks), or a picture for
// paper. A picture for paper is drawn as a background one, by a reader
// already running: it starts one only when none runs. One reader draws a
// print's pictures faster than the print takes them, and each more would
// cost its start and its own reading of the plan (some hundred
// milliseconds of CPU for a large sheet) for no sooner end.
enum class Lane { Background, Click, Ahead, Paper };

struct ReaderReply {
    enum class Outcome {
        Answered,    // kind and payload hold the reader's answer (Failed included)
        Deadline,    // no answer in time: the reader was killed
        Died,        // the reader ended without an answer (out of memory, a crash: `crashed`)
        NotStarted,  // the reader program cannot be started
        Stopped,     // the caller's stop said so first: the reader was ended
    };
    Outcome outcome = Outcome::NotStarted;
    // Died: the reader stopped on a fault of its own (a bad address, an
    // illegal instruction, ...), not for want of memory.
    bool crashed = false;
    std::uint32_t kind = 0;
    QByteArray payload;
    // The descriptor that came with the answer (a SharedImage's memory
    // file), closed with the reply's last copy; null when none came.
    std::shared_ptr<const int> descriptor;
};

// Whether a reader that ended with this wait status (waitpid) stopped on a
// fault (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGSYS, an exit status other than
// 0 or ExitOutOfMemory) rather than for want of memory (ExitOutOfMemory; a
// SIGKILL the program did not send: the system's out-of-memory killer; a
// SIGABRT: an allocation that failed in a library that aborts then).
bool ReaderCrashed(int waitStatus);

// The readers started ahead and waiting for a plan, once those that plans
// closed meanwhile start are started (for tests).
std::vector<pid_t> SpareReaderProcesses();

// Whether the user may click on a plan (the program's windows; not a batch
// command, which never does): only then are the clicks' own reader and the
// tile readers started ahead (SpareReaders); else one, for paper, and the
// others ended.
// The pool's (reader_pool.h); on unless set off.
void SetClicksExpected(bool expected);

class PlanReaders {
public:
    // A PDF plan; `openKind` reader::DxfOpen for a DXF drawing, whose
    // loading is answered with `loadedKind` reader::DxfEntities.
    explicit PlanReaders(QByteArray document, int processes = ReaderProcesses(), int memoryMB = ReaderMemoryMB,
                         std::uint32_t openKind = reader::Open, std::uint32_t loadedKind = reader::Pages);
    ~PlanReaders();
    PlanReaders(const PlanReaders&) = delete;
    PlanReaders& operator=(const PlanReaders&) = delete;

    // One request answered by a reader that holds the document; Open (the
    // open kind) asks only for the answer to loading it (a PDF's pages).
    // `stop` (looked at once a reader is free for the call, and while the
    // answer is awaited) ends the call early: before the request is sent,
    // the reader goes back unused.
    ReaderReply Call(std::uint32_t kind, const QByteArray& payload, int deadlineMs, Lane lane = Lane::Background,
                     const std::function<bool()>& stop = {});

    // One more reader started and the document loaded in it, when fewer
    // than `processes` run (the clicks' own reader for Lane::Click, when it
    // does not run); returns when it is loaded (by the open deadline).
    void Prepare(Lane lane = Lane::Background);

    // While the answer lives, the readers of calls of less weight than a
    // call in `lane` are held as by such a call (what the user waits for is
    // done in this thread between its calls); it must not outlive this.
    std::shared_ptr<void> Hold(Lane lane);

    // Readers running now, the clicks' own included (for tests).
    int Running() const;

private:
    struct Reader {
        pid_t pid = -1;
        int fd = -1;
        bool loaded = false;
        bool clicks = false;  // the clicks' own reader
        bool spare = false;   // started ahead, waiting for a plan when taken
        // while it serves a call: the call's weight (-1: none), and the
        // time it was held stopped by calls of more weight
        int weight = -1;
        std::int64_t heldSince = 0;  // 0: not held now
        std::int64_t heldMs = 0;
    };
    static constexpr int Weights = 3;  // Ahead, Background, Click
    std::unique_ptr<Reader> acquire(Lane lane);  // waits for a free reader
    void release(std::unique_ptr<Reader> r);
    void end(std::unique_ptr<Reader> r);  // killed and reaped
    // A reader process: one started ahead, or (`fresh`, or none waiting) a new one.
    std::unique_ptr<Reader> start(bool clicks, bool fresh = false);
    // The plan loaded in a reader that does not hold it yet; false (the
    // reader ended, the reply saying why) when that fails.
    bool load(std::unique_ptr<Reader>& r, ReaderReply& reply, Lane lane, const std::function<bool()>& stop);
    // Under the lock: a reader for `lane` free now, or one to start (its
    // place counted); nullptr when the call must wait.
    std::unique_ptr<Reader> takeIdle(Lane lane);
    // One request and its answer; false (the reader ended, the reply's
    // outcome saying why) when the exchange fails.
    bool exchange(std::unique_ptr<Reader>& r, std::uint32_t kind, const QByteArray& payload, std::int64_t deadline,
                  ReaderReply& reply, Lane lane, const std::function<bool()>& stop);
    // A call's exchange begun and finished: the readers of lighter calls
    // held (stopped) while it lasts, its own while a heavier one does.
    void begin(Reader* r, int weight);
    void finish(Reader* r);
    void hold(Reader* r);   // under the lock
    void letGo(Reader* r);  // under the lock
    void letGoUnheld();     // under the lock: those no heavier call holds
    std::int64_t heldMs(const Reader* r) const;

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
    std::vector<Reader*> busy_;     // readers in an exchange
    int calls_[Weights] = {0, 0, 0};  // exchanges under way by weight
};

}  // namespace floorplan
