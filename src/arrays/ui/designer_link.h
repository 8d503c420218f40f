#pragma once
// How the configuration windows reach the speaker array designer.
//
// A caller sets CurZone, ArrayCaller and ArrayReturn (-1), commits the edit
// buffer, hides itself and shows the designer window returned here at
// 11000 x 9000 twips. The designer's Done/Cancel shows the caller again by
// ArrayCaller; the caller's next activation resumes the zone.
//
// Until the designer window is installed, DesignerWindow() is nullptr and the
// callers do not hand the zone over.
//
// -------- The array designer hand-off --------
// Every caller hands a zone over with one call, `arrays::HandZoneOver(window, zone,
// callerCode, caption)`: it sets `CurZone`, `ArrayCaller`, `ArrayReturn`
// (`store::ReturnPending`), commits, registers the caller, hides it and shows the
// designer; it does nothing while no designer is installed. The designer shows the
// caller again through `arrays::CallerWindow(code)`; the caller's activation asks
// `arrays::ResumePending()`, resumes its zone and ends with `arrays::ResumeDone()`.
// What a caller code stands for (System Size or not, which small-system zone, the
// masker count) is decoded once, by `store::DecodeCaller`; `store::CallerCodeForZone`
// gives the code of a small-system count box. Until the
// designer is installed the hand-off does nothing; tests install a stand-in. The
// "Print Array(s)" buttons call the button loops of `plans/array_plans`.
#include <QString>
#include <cstdint>

namespace platform { class Form; }

namespace arrays {

constexpr int DesignerWidthTwips = 11000;
constexpr int DesignerHeightTwips = 9000;

platform::Form* DesignerWindow();
// Installs the designer (or a stand-in in tests); nullptr removes it.
void SetDesignerWindow(platform::Form* designer);

// The windows the designer goes back to, by caller code (System Size for
// codes 1 and 3 to 11, the zoning window for 2). The configuration windows
// register themselves when they load.
platform::Form* CallerWindow(int callerCode);
void SetCallerWindow(int callerCode, platform::Form* window);

// The callers' side of the hand-off, one for every window. Hands zone `zone`
// over: CurZone := zone, ArrayCaller := callerCode (store::CallerNone keeps
// the present caller), ArrayReturn := pending, commits the edit buffer (a
// later Cancel no longer undoes what was edited so far), registers `caller`
// as the window the designer goes back to, hides it and shows the designer
// centred, with `caption` when one is given. Returns false, changing
// nothing, while no designer is installed.
bool HandZoneOver(platform::Form& caller, int zone, int16_t callerCode, const QString& caption = QString());

// On a caller's activation: a hand-off waits to be resumed (ArrayReturn
// pending). ResumeDone() ends it (ArrayReturn := idle); every window calls
// it when its resumption is finished, or when it drops a hand-off that is
// not its own.
bool ResumePending();
void ResumeDone();

} // namespace arrays
