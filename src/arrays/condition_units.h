#pragma once
// The designer's condition lists, their captions and the hanging height in
// the project's units. The lists keep their codes and the design reads them
// as it always has (plenum depth and ceiling height in feet, the cavity in
// inches); a metric project only sees the bounds in metres (the cavity in
// centimetres), rounded for the display.
#include <QString>
#include <cstdint>

#include "arrays/spacing_rules.h"
#include "units/units.h"

namespace arrays {

// The captions of the condition lists.
DesignCaptions CaptionsIn(units::System s);

// List items (1 based; "" outside the list), as PlenumDepthName,
// CeilHeightName, CavityName and StructHeightName give them in feet.
QString PlenumDepthItem(int code, units::System s);
QString CeilHeightItem(int code, units::System s);
QString CavityItem(int code, units::System s);
QString StructHeightItem(int item, units::System s);

// The recommended hanging height (held in feet) as its label shows it.
QString HangHeightText(int16_t feet, units::System s);

} // namespace arrays
