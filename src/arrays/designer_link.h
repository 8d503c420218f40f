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

} // namespace arrays
