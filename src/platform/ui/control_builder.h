#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// The one control builder: a control in one statement, made on its parent,
// placed in twips, with its tip and (where the tests find it by name) its
// name. A window's own look (a bold font, a colour) is set on what comes
// back, or in a small wrapper of the window's over these.
//
//   CmdDone = platform::NewButton(this, "Done", {7200, 5400, 1200, 400}, "Keep the changes and close");
//   LabCount = platform::NewLabel(FramSize, "Speakers", {120, 300, 1500, 255});
//   TxtFeet = platform::NewControl<platform::TextBox>(FramSize, {1200, 300, 630, 315}, "TxtFeet");
//
// A window whose Qt layout places its controls gives them ByLayout:
//   CmdDone = platform::NewButton(this, "Done", platform::ByLayout, {}, "CmdDone");
//   boxes->addWidget(CmdDone);
#include <QColor>
#include <QString>
#include <QWidget>

#include "platform/ui/control_buttons.h"
#include "platform/ui/control_frames.h"
#include "platform/ui/control_geometry.h"
#include "platform/ui/control_labels.h"

namespace platform {

// Where a control sits on its parent, in twips (15 to a pixel).
struct Tw {
    int left = 0, top = 0, width = 0, height = 0;
};
// No place: the control is put where it goes by its window's Qt layout.
inline constexpr Tw ByLayout{-1, -1, -1, -1};
// Places w at `at`, unless at is ByLayout.
void PlaceAt(QWidget* w, Tw at);

// A control of any kind made with its parent alone (text boxes, lists,
// check boxes, pictures), named when `name` is given.
template <class W>
W* NewControl(QWidget* parent, Tw at, const char* name = nullptr)
{
    auto* w = new W(parent);
    if (name) w->setObjectName(QString::fromLatin1(name));
    PlaceAt(w, at);
    return w;
}

// A control of any kind made with its caption and parent (a Qt label, an
// option button, a group box), named when `name` is given:
//   OptFeet = platform::NewCaptioned<platform::OptionButton>(FramUnits, "Feet", {120, 240, 1500, 255}, "OptFeet");
//   grid->addWidget(platform::NewCaptioned<QLabel>(this, "Zone", platform::ByLayout));
template <class W>
W* NewCaptioned(QWidget* parent, const QString& caption, Tw at, const char* name = nullptr)
{
    auto* w = new W(caption, parent);
    if (name) w->setObjectName(QString::fromLatin1(name));
    PlaceAt(w, at);
    return w;
}

// A control already made (a help frame, a window's own label kind) given
// its name and placed in twips:
//   TxtFeet = platform::NamedTw(new platform::TextBox(Frame1), "TxtFeet", 1200, 1200, 630, 315);
template <class W>
W* NamedTw(W* w, const char* name, int leftTw, int topTw, int widthTw, int heightTw)
{
    w->setObjectName(QString::fromLatin1(name));
    PlaceTw(w, leftTw, topTw, widthTw, heightTw);
    return w;
}

// A command button; an empty tip leaves it without one.
CommandButton* NewButton(QWidget* parent, const QString& text, Tw at, const QString& tip = QString(),
                         const char* name = nullptr);
// A label.
Label* NewLabel(QWidget* parent, const QString& text, Tw at, const char* name = nullptr);
// A check box with its caption.
CheckBox* NewCheckBox(QWidget* parent, const QString& caption, Tw at, const char* name = nullptr);
// A frame with its title, the title in `titleColour` when one is given.
Frame* NewFrame(QWidget* parent, const QString& title, Tw at, const QColor& titleColour = QColor(),
                const QString& tip = QString());

} // namespace platform
