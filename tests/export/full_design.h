#pragma once
// The full design of the export tests and the export benchmark (no test
// framework here, so bench/ includes it too).
#include "costing/costing_fixture.h"

namespace exporttest {

// A full design: the small rack-mounted multi-zone design of the pricing
// tests with every kind of equipment row the sheets treat apart (scheduler,
// generator amplifier, rear support, shelf), zone wiring and home runs,
// installation by the speaker and services in both groups.
inline void FullDesign(store::ProjectRecord& w)
{
    w = costing_test::EmptyDesign();
    costing_test::FullSmallDesign(w);
    w.ClientData[1] = QStringLiteral("=HYPERLINK(\"http://example.invalid\",\"Client\")");
    w.GenAmpQty = 1;
    w.RearSupportQty = 2;
    w.SmallAmpMountQty = 1;
    w.EqualizerQty = 1;
    w.ShelfQty = 1;
    w.ShelfKind = 2;
    w.OtherCost[store::OtherConsultant] = 320;
    w.OtherPrice[store::OtherConsultant] = 400;
    w.OtherCost[store::OtherTaxes] = 61.25f;
    w.OtherPrice[store::OtherTaxes] = 61.25f;
}

} // namespace exporttest
