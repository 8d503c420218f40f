#pragma once
// The service entry boxes of the rules' tests: every box of the window and
// a one-zone edit buffer with the window's working state.
#include <QList>

#include "costing/service_entry.h"

namespace service_entry_test {

using costing::BoxFamily;
using costing::BoxRef;
using costing::ServiceState;
using store::ProjectRecord;

inline const QString kDollar = QStringLiteral("$");

inline BoxRef LCost(int i) { return {BoxFamily::LaborCost, i}; }
inline BoxRef LMark(int i) { return {BoxFamily::LaborMark, i}; }
inline BoxRef Overall(int i) { return {BoxFamily::Overall, i}; }
inline BoxRef SCost(int i) { return {BoxFamily::OtherCost, i}; }
inline BoxRef SMark(int i) { return {BoxFamily::OtherMark, i}; }
inline BoxRef Wire(int i) { return {BoxFamily::WireCost, i}; }
inline BoxRef Leng() { return {BoxFamily::WireLeng, 1}; }

// Every box of the window.
inline QList<BoxRef> AllBoxes()
{
    QList<BoxRef> all;
    for (int i = 1; i <= 8; ++i) all << LCost(i);
    for (int i = 1; i <= 7; ++i) all << LMark(i);
    for (int i = 1; i <= 2; ++i) all << Overall(i);
    for (int i = 1; i <= 9; ++i) all << SCost(i) << SMark(i);
    all << Wire(1) << Wire(2) << Leng();
    return all;
}

struct Fixture {
    ProjectRecord wk;
    ServiceState st;
    Fixture(int16_t method = store::LaborPerSpkr)
    {
        wk.LaborMethod = method;
        wk.LaborSource = store::LaborInternalOnly;
        wk.SystemType = store::SysOneZone;
        wk.ZoneWireCost = 80;
        wk.HomeRunWireCost = 60;
        wk.HomeRunLeng = 100;
        wk.TotalSpkrs = 10;
        wk.OverallMarkup[0] = 1.3f;
        wk.OverallMarkup[1] = 1.4f;
        for (int i = 1; i <= 9; ++i) {
            wk.LaborMarkup[i] = 1.3f;
            wk.OtherMarkup[i] = 1.4f;
        }
        st.LaborCostBoxCount = method == store::LaborPerSpkr ? 7 : 8;
        st.LaborMarkBoxCount = 7;
        st.EntryRatePerSpkr = 25;
        st.EntryRatePerHr = 40;
        wk.InstRatePerSpkr = 25;
        wk.InstRatePerHr = 40;
        wk.InstHrsPerSpkr = 0.5f;
    }
};

} // namespace service_entry_test
