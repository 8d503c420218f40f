#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// Whether the user changed a window since it opened: what its controls
// show and the data it edits, as they were once the window had set itself
// up, against now. Cancel, Esc and the close box on a window left as it
// opened close it without asking "Ok to exit without saving changes?".
//
//   void onActivate() override { ...set up...; opened_.TakeOnce(*this, EditBufferBytes()); }
//   void onUnload(bool& cancel) override {
//       if (cancelPressed_ && opened_.Changed(*this, EditBufferBytes()) && Show(question) == Cancel) ...
//
// The controls counted are those a user changes: every editable box's
// text, option and check box, list box choice and date. The data are the
// window's to give (the edit buffer's bytes); data it cannot give
// (std::nullopt) count as changed, so a question too many is asked rather
// than work lost.
#include <QByteArray>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace platform {

// What the window's controls show, one entry a control, in a fixed order.
QStringList ShownValues(const QWidget& window);

class OpenedState {
public:
    // Kept at the first call after the window loaded (a later activation,
    // when a window in front of it closes, keeps what it was at opening).
    void TakeOnce(const QWidget& window, const std::optional<QByteArray>& data);
    // Kept now (a window whose every activation sets it up anew).
    void Take(const QWidget& window, const std::optional<QByteArray>& data);
    // Forgets what was kept: the window counts as changed until it is kept
    // again (a window that opens with work handed to it).
    void Forget();
    bool Taken() const { return taken_; }
    // True when not kept, or the controls or the data differ from then.
    bool Changed(const QWidget& window, const std::optional<QByteArray>& data) const;

private:
    bool taken_ = false;
    bool done_ = false;  // TakeOnce ran (kept or forgotten)
    QStringList shown_;
    std::optional<QByteArray> data_;
};

} // namespace platform
