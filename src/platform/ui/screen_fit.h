#pragma once
// Windows on a screen smaller than their layout: a dense display (200 % on a
// 1920 x 1200 screen leaves 960 x 600 for the windows) or a small one.
//
// - `ScreenRoom(w)` is the part of the window's screen a window's client area
//   may take: the available geometry less the frame the window manager adds.
// - `ScrollWhenLarger(w, least)`: a window whose controls are placed in twips
//   and cannot come closer keeps them on a body of `least` pixels inside a
//   scroll area when `least` does not fit the room; the window then takes what
//   fits. Its controls move onto the body (findChildren still finds them); a
//   window that places controls itself on a resize lays them out in
//   `LaidOutSize(w)` and reads its resize from `w`'s resize event, which the
//   body's own resizes send again. `SizeFormCentred` and `SizeFormResizable`
//   call it for every fixed and resizable window.
// - `ScrollBody(w)`: a window laid out by Qt builds its layout on this body
//   instead of itself; it scrolls when the window is smaller than the layout's
//   least size.
// - `CentreInRoom(w)` centres a window with its frame within the room.
#include <QRect>
#include <QSize>

class QScrollArea;
class QTableView;
class QWidget;

namespace platform {

// The frame the window manager puts around a window (title bar and borders),
// as measured on a shown window of the program, at least a usual one.
QSize FrameAllowance(const QWidget& w);
// The available geometry of `w`'s screen less its frame: the most a client
// area can take, placed where a window's client area starts.
QRect ScreenRoom(const QWidget& w);

// Returns the client size the window takes: `least`, or what fits.
QSize ScrollWhenLarger(QWidget& w, QSize least);
QWidget* ScrollBody(QWidget& w);
// The scroll area a window's controls sit in, or null.
QScrollArea* FormScroll(const QWidget& w);
// The size a window's own placement of controls uses: its body's when it
// scrolls, else its own.
QSize LaidOutSize(const QWidget& w);

// A table whose columns are as wide as their contents: the last one takes
// the rest of the table's width when they all fit, and keeps its own width
// (the table scrolls) when they do not, rather than being cut to what is left.
void StretchLastColumnWhenRoom(QTableView* table);

// The window placed in the room: centred, its frame on the screen (the top
// of its title bar never above the screen's top).
void CentreInRoom(QWidget& w);

} // namespace platform
