#include "store/name_tables.h"

#include "store/store.h"

namespace store {

void InitNameTables(const QString& appFolder)
{
    NameTables& n = St().Names;
    const char* functions[] = {"Masking Only", "Masking + Page", "Plenum Page", "Ceiling Page", "Horn Page", "Spare"};
    for (int i = 1; i <= 10; ++i) n.AudioFunctionNames[i] = i <= 6 ? QString::fromLatin1(functions[i - 1]) : QString();
    const char* locations[] = {"Above suspended ceiling", "In open ceiling space", "Under raised access floor",
                               "In suspended ceiling"};
    for (int i = 1; i <= 5; ++i) n.SpkrLocationNames[i] = i <= 4 ? QString::fromLatin1(locations[i - 1]) : QString();
    n.ExclFillColor = QColor(220, 220, 220);
    n.ArrayLineColor = QColor(80, 80, 255);
    Run().AppPath = appFolder;
    Run().DataPath = appFolder;
}

} // namespace store
