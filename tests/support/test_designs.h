#pragma once
// Pieces of the designs and catalogues the tests and the benchmarks build:
// the owner of the sample printouts, a rack cabinet with its door, and
// speaker rows with model codes a test can recognise. No test framework
// here, so the benchmarks include it too.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "store/catalogue.h"
#include "store/catalogue_loader.h"
#include "store/store.h"

namespace testsupport {

// A fresh store with the sample catalogue of the program folder the build
// made (APP_DIR); false when it cannot be read.
inline bool LoadProgramCatalogue()
{
    store::ResetStore();
    return store::LoadProductData(QStringLiteral(APP_DIR)).ok;
}

// The owner every sample printout carries in its page frame (OwnerData 0 to 6).
inline const QStringList& SampleOwner()
{
    static const QStringList owner{"Quiet Office Systems", "12 Harbor Road", "Springfield", "IL", "62701",
                                   "217-555-0100", "217-555-0101"};
    return owner;
}
inline void PutSampleOwner(store::ProjectRecord& r)
{
    for (int i = 0; i <= 6; ++i) r.OwnerData[i] = SampleOwner()[i];
}

// A wall rack cabinet of `units` rack units ("WRC-<units>") and its locking
// door ("WRD-<units>"), qty of each, with the four prices of each.
inline void PutRackAndDoor(store::ProjectRecord& w, int units, const std::array<float, 4>& rackPrices,
                           const std::array<float, 4>& doorPrices, int16_t qty = 1)
{
    w.RackQty = qty;
    w.RackModel = QStringLiteral("WRC-%1").arg(units);
    w.RackName = QStringLiteral("Wall rack cabinet, %1 rack units, 19 in., steel").arg(units);
    w.DoorAdded = true;
    w.DoorQty = qty;
    w.DoorModel = QStringLiteral("WRD-%1").arg(units);
    w.DoorName = QStringLiteral("Locking front door for WRC-%1, smoked acrylic").arg(units);
    for (int k = 1; k <= 4; ++k) {
        w.RackPrice[k] = rackPrices[k - 1];
        w.DoorPrice[k] = doorPrices[k - 1];
    }
}

// Speaker rows 1 to rows with model codes prefix + row ("SP1", "SPK-1"),
// and, when asked, names "Speaker <row>"; SpkrRows follows.
inline void FillSpeakerModels(store::ProductCatalogue& cat, int rows, const QString& prefix = QStringLiteral("SP"),
                              bool names = false)
{
    for (int r = 1; r <= rows; ++r) {
        cat.SpkrTable[r].model = prefix + QString::number(r);
        if (names) cat.SpkrTable[r].Name = QStringLiteral("Speaker %1").arg(r);
    }
    cat.SpkrRows = static_cast<int16_t>(rows);
}

} // namespace testsupport
