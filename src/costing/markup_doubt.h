#pragma once
// A markup is a multiplier of the cost: 1.20 adds 20 %, 2.00 doubles it.
// Typed as a percentage ("20" for 20 %), it would price everything at 20
// times its cost, and no contractor marks up like that. Default Data's
// Equipment and Services Markups and System Costs' Equipment Markup say so
// beside their boxes, and in those and in Service Costs' line and overall
// markups a new markup above UsualMarkupLimit is asked about when its box
// is left: Yes reads it as a percentage (20 -> 1.20), No keeps it as typed.
#include <QString>

#include <optional>

#include "platform/message.h"

namespace costing {

constexpr double UsualMarkupLimit = 3.0;

// The unit shown beside a markup box, and its tool tip.
QString MarkupUnitText();      // "× cost"
QString MarkupUnitToolTip();   // "A multiplier of the cost: 1.20 adds 20 %"

struct MarkupDoubt {
    platform::Message question;  // Yes: the percentage's reading
    double asPercent = 0;        // 1 + typed / 100, to the cent
};

// The question about a markup `typed` (as its box reads it, to 2 decimals)
// in the box named `boxName` ("Equipment Markup"); nullopt for a markup a
// contractor uses (up to UsualMarkupLimit), or a value that is no markup at
// all (not above 1, or not a number: the box refuses those itself).
std::optional<MarkupDoubt> DoubtfulMarkup(double typed, const QString& boxName);

// What a window asks when a markup box is left: the question, and the box's
// text that reads the typed number as a percentage ("1.20" for 20), which
// the window gives the box's own rule when the answer is Yes.
struct MarkupQuestion {
    platform::Message question;
    QString percentText;
};

} // namespace costing
