#include "acoustics/masking_zones.h"

#include "arrays/spacing_rules.h"
#include "store/codes.h"

namespace acoustics {

namespace {

QString PagingName(int16_t function)
{
    switch (function) {
    case store::FuncPlenumPage: return QStringLiteral("Plenum Page");
    case store::FuncCeilingPage: return QStringLiteral("Ceiling Page");
    case store::FuncHornPage: return QStringLiteral("Horn Page");
    default: return QString();
    }
}

int16_t FunctionOf(const store::ProjectRecord& wk, int z)
{
    if (z < 0 || z > store::MaxZones || wk.SystemType != store::SysLarge) return store::FuncNone;
    return arrays::ZoneFunction(wk, z);
}

} // namespace

bool CarriesMasking(const store::ProjectRecord& wk, int z) { return PagingName(FunctionOf(wk, z)).isEmpty(); }

QString NoMaskingNote(const store::ProjectRecord& wk, int z)
{
    const QString paging = PagingName(FunctionOf(wk, z));
    if (paging.isEmpty()) return QString();
    return QStringLiteral("a paging zone (%1) carries no masking sound").arg(paging);
}

} // namespace acoustics
