#pragma once
// The automatic recovery of the running program (the rules are
// store/recovery.h): the user's input, the Done of every editing window and
// a timer make a copy of unsaved work in the data folder within seconds of a
// change, the work of an editing window still open included; a save,
// File/New, an open and the end of the program remove it; the next start
// after a crash offers it. The main window says whether the work is kept.
//
// The project is turned into bytes on the window thread (a few milliseconds
// for the largest project: the data may not change under a writer) and the
// file is written on a worker thread (platform/background_writer.h), so no
// action waits for the disk.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include "platform/background_writer.h"
#include "store/recovery.h"

namespace frame {

class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    // Keeps this process's copy in folder, checking every intervalMs.
    RecoveryKeeper(const QString& folder, int intervalMs);
    ~RecoveryKeeper() override;

    // Applies the rule now: writes the copy (in the background), removes it,
    // or leaves it.
    void Check();
    // The user did something: the work is looked at RecoveryLookMs later
    // (at most that often), and a change not yet kept is written
    // RecoveryWriteDelayMs after it was first seen.
    void Touched();
    // An editing window took the edit buffer: what it starts from is taken
    // once the window has set it up (its work is what differs from it).
    void BufferTaken();
    // Whether the unsaved work is kept (store::RecoveryStateText).
    store::RecoveryState State() const { return state_; }
    // Removes the copy (the program ends normally).
    void Discard();
    // Until the worker has done every job asked so far.
    void Wait() { writer_.Wait(); }

    QString Path() const { return path_; }
    // How long the last Check kept the window thread, in nanoseconds.
    qint64 LastCheckNs() const { return lastCheckNs_; }
    int Written() const { return writer_.Written(); }
    QString LastError() const { return writer_.LastError(); }

signals:
    void stateChanged(store::RecoveryState state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The work to keep now and its bytes (none: empty); false for a value
    // no file can hold.
    bool work(store::RecoveryWork& what, QByteArray& bytes) const;
    void look();
    void confirm();
    void setState(store::RecoveryState s);

    QString path_;
    QTimer timer_;
    QTimer look_;     // after the user's input
    QTimer write_;    // after a change not yet kept was seen
    QTimer confirm_;  // until the worker has written the copy
    QByteArray bufferStart_;  // the edit buffer as its window set it up
    store::RecoveryState state_ = store::RecoveryState::NothingUnsaved;
    bool written_ = false;
    QByteArray lastBytes_;  // the project as last written (shares the bytes)
    qint64 lastCheckNs_ = 0;
    platform::BackgroundWriter writer_;
};

// The keeper of the running program, nullptr before InstallRecoveryKeeper.
RecoveryKeeper* Recovery();
// Starts keeping copies in folder (within seconds of the user's changes,
// after each Done, every store::RecoveryIntervalSeconds), the main window
// showing whether the work is kept. `adopt`: a recovered file of an earlier run, removed
// once this run's own copy is written.
void InstallRecoveryKeeper(const QString& folder, const QString& adopt = QString());
// Stops the keeper after its jobs are done; with discard its copy is
// removed first (a normal end of the program).
void EndRecoveryKeeper(bool discard);
// Applies the rule now when a keeper runs (after a save, a new project, ...).
void CheckRecovery();

// At start-up: offers the recovery files left by copies that ended without
// removing theirs (RecoveryOffer). Recover loads the newest one as the open
// project (unsaved, named after its own file); Discard deletes it. The path
// of the file recovered, "" when none was.
QString OfferRecovery(const QString& folder);

} // namespace frame
