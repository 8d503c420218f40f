#include "acoustics/ceiling_offsets.h"

#include <cmath>

namespace acoustics {

using store::ext::Item;
using store::ext::ItemError;

namespace {

constexpr field::CeilingType AllTypes[CeilingTypeCount] = {
    field::CeilingType::MineralFibreTile, field::CeilingType::FibreglassTile, field::CeilingType::Gypsum,
    field::CeilingType::Open};

} // namespace

QByteArray CeilingOffsetKey(field::CeilingType t)
{
    switch (t) {
    case field::CeilingType::MineralFibreTile: return QByteArrayLiteral("mineral_tile");
    case field::CeilingType::FibreglassTile: return QByteArrayLiteral("fibreglass_tile");
    case field::CeilingType::Gypsum: return QByteArrayLiteral("gypsum");
    case field::CeilingType::Open: return QByteArrayLiteral("open");
    }
    return {};
}

QString CeilingTypeName(field::CeilingType t) { return field::CeilingPreset(t).name; }

void RegisterCeilingOffsetsSection()
{
    store::ext::RegisterSection<CeilingOffsets>(CeilingOffsetsTag, ReadCeilingOffsets, WriteCeilingOffsets);
}

std::vector<Item> WriteCeilingOffsets(const CeilingOffsets& o)
{
    if (o.isEmpty()) return {};
    Item line(CeilingOffsetsTag);
    for (field::CeilingType t : AllTypes) line.set(CeilingOffsetKey(t), o.of(t));
    return {line};
}

CeilingOffsets ReadCeilingOffsets(const std::vector<Item>& items)
{
    CeilingOffsets o;
    bool seen = false;
    for (const Item& it : items) {
        if (it.tag() != CeilingOffsetsTag)
            throw ItemError(QStringLiteral("unknown line %1").arg(QString::fromLatin1(it.tag())), it.line());
        if (seen) throw ItemError(QStringLiteral("a second CALIB line"), it.line());
        seen = true;
        for (const auto& [key, value] : it.values()) {
            const field::CeilingType* type = nullptr;
            for (const field::CeilingType& t : AllTypes)
                if (CeilingOffsetKey(t) == key) type = &t;
            if (!type)
                throw ItemError(QStringLiteral("unknown ceiling type \"%1\"").arg(QString::fromLatin1(key)), it.line());
            const double v = it.number(key);
            if (!(std::fabs(v) <= MaxCeilingOffsetDb))
                throw ItemError(QStringLiteral("the %1 offset of %2 dB is outside -%3 to +%3 dB")
                                    .arg(QString::fromLatin1(key))
                                    .arg(v)
                                    .arg(MaxCeilingOffsetDb),
                                it.line());
            o.of(*type) = v;
        }
    }
    return o;
}

CeilingOffsets ProjectCeilingOffsets(const store::ProjectRecord& project)
{
    if (const CeilingOffsets* o = project.Extensions.find<CeilingOffsets>(CeilingOffsetsTag)) return *o;
    return {};
}

void StoreCeilingOffsets(store::ProjectRecord& project, const CeilingOffsets& o)
{
    if (o.isEmpty()) {
        project.Extensions.erase(CeilingOffsetsTag);
        return;
    }
    project.Extensions.put(CeilingOffsetsTag, o);
}

} // namespace acoustics
