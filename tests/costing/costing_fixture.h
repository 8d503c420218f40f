#pragma once
// Catalogues and designs for the pricing tests.
//
// The synthetic catalogue gives every product a price that names it: row i
// of a table with number T costs 100 x T + 10 x i + k in price column k, so a
// wrong row or column shows in the figure (Generator row 2, "Dealer": 122).
#include <QString>

#include "store/catalogue.h"
#include "store/catalogue_loader.h"
#include "store/store.h"
#include "support/test_designs.h"

namespace costing_test {

// Table numbers of the synthetic prices.
enum Table { TGen = 1, TAmp = 2, TPanel = 3, TPanel1 = 4, TZone = 5, TMisc = 6, TSpkr = 7, TMasker = 8, TMonitor = 9 };

inline float SynthPrice(Table t, int row, int column) { return float(100 * t + 10 * row + column); }

template <class Item, int Lo, int Hi>
void FillTable(platform::VArr<Item, Lo, Hi>& table, int16_t& rows, int count, Table t, const char* prefix)
{
    for (int i = 1; i <= count; ++i) {
        table[i].model = QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i);
        table[i].Name = QStringLiteral("%1 product %2").arg(QLatin1String(prefix)).arg(i);
        using P = decltype(Item::Price);
        for (int k = P::lower; k <= P::upper; ++k) table[i].Price[k] = SynthPrice(t, i, k);
    }
    rows = int16_t(count);
}

inline void FillSynthCatalogue(store::ProductCatalogue& c)
{
    FillTable(c.GenTable, c.GenRows, 3, TGen, "GEN");
    FillTable(c.AmpTable, c.AmpRows, 7, TAmp, "AMP");
    FillTable(c.PanelTable, c.PanelRows, 4, TPanel, "BP");
    FillTable(c.Panel1Table, c.Panel1Rows, 4, TPanel1, "BPV");
    FillTable(c.ZoneCtrlTable, c.ZoneCtrlRows, 3, TZone, "ZC");
    int16_t misc = 0;
    FillTable(c.MiscTable, misc, 11, TMisc, "MISC");
    FillTable(c.SpkrTable, c.SpkrRows, 10, TSpkr, "SPK");
    FillTable(c.MaskerTable, c.MaskerRows, 3, TMasker, "RZ");
    FillTable(c.MonitorTable, c.MonitorRows, 4, TMonitor, "MP");
}

// A record that prices nothing: price factor 1, markup 2, no wire lengths,
// the per-speaker labour method.
inline store::ProjectRecord EmptyDesign()
{
    store::ProjectRecord w;
    w.PriceFactor = 1;
    w.EquipmentMarkup = 2;
    w.LaborMethod = store::LaborPerSpkr;
    w.LaborSource = store::LaborInternalOnly;
    w.SystemType = store::SysMultiZone;
    return w;
}

// The sample catalogue of the program folder, loaded into the store.
inline bool LoadSampleCatalogue() { return testsupport::LoadProgramCatalogue(); }

using testsupport::FullSmallDesign;

// The costs windows' start: the sample catalogue, dollars, the program and
// data folders in `folder`, and the small full design as the project.
inline bool SmallDesignForTheCostsWindows(const QString& folder)
{
    if (!LoadSampleCatalogue()) return false;
    store::Run().CurrencySymbol = QStringLiteral("$");
    store::Run().AppPath = folder;
    store::Run().DataPath = folder;
    FullSmallDesign(store::Prj());
    return true;
}

} // namespace costing_test
