#pragma once
// A message box to show, as a value. Rules and file routines return these;
// only the window layer shows them (dialogs.h).
#include <QString>

namespace platform {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok, Cancel, Yes, No };

// A box to show: text, title ("" means the program's title), buttons, icon.
struct Message {
    QString text;
    QString title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    // Captions for the Yes and No buttons when they do more than answer
    // yes or no ("Save as a New File", "Replace"); "" keeps Yes and No.
    QString yesCaption = {};
    QString noCaption = {};
    // Enter answers No rather than Yes: for a question whose Yes changes
    // much and is not easily taken back.
    bool noIsDefault = false;
    bool operator==(const Message&) const = default;
};

} // namespace platform
