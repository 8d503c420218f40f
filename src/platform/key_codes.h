#pragma once
// The key codes a TextBox's KeyDown and KeyPress handlers receive (VbKeyCode
// maps a Qt key to them); setting the code to KeyNone swallows the key.
namespace platform {

enum KeyCode : int {
    KeyNone = 0,
    KeyBackspace = 8,
    KeyEnter = 13,
    KeyEscape = 27,
    KeyLeft = 37,
    KeyUp = 38,
    KeyRight = 39,
    KeyDown = 40,
};

} // namespace platform
