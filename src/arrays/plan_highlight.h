#pragma once
// The keyboard's highlight over the speakers of a plan: the arrow keys move
// it from symbol to symbol, Delete deletes the highlighted speaker as a click
// on it does.
#include "arrays/plan_geometry.h"

namespace arrays {

enum class PlanStep { First, Left, Right, Up, Down };

// The symbol item the highlight moves to from item `current` (-1: none yet,
// or an item that is no symbol: the first symbol). First is the top left
// symbol (smallest y, then smallest x). Left and Right go to the nearest
// symbol on that side in the nearest row (rows: centres within a foot of
// the nearest one's y); Up and Down to the nearest row on that side, there
// to the symbol nearest in x.
// The highlight stays where it is when there is nothing that way; -1 when
// the plan has no symbol.
int NextSymbol(const PlanGeometry& g, int current, PlanStep step);

// The symbol whose centre lies nearest (x, y) (-1 when the plan has none):
// the highlight keeps its place when the plan is drawn again.
int NearestSymbol(const PlanGeometry& g, float x, float y);

} // namespace arrays
