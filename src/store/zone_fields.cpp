/*
 * Takes per-zone snapshots from the field table: the rows holding one entry or row per zone are
 * picked once, and each entry of those rows is visited at a zone's index. Reading and writing walk
 * the same order, so values read from one zone number can be written into another, and two zones
 * can be compared field by field.
 */
#include "store/zone_fields.h"

#include <cstring>

namespace store {

using layout::Ctx;
using layout::Field;

namespace {

const char* const ChannelArrays[] = {"ChanSpkrCount", "AmpChanGenChan", "AmpChanSpkrCount"};
const char* const PlaceFields[] = {"ZoneChan", "ZoneAmpChan", "ZoneFunctionName", "ZoneDescriptor"};

// The zone fields in the table's order, worked out once.
const std::vector<const Field*>& ZoneFields()
{
    static const std::vector<const Field*> fields = [] {
        std::vector<const Field*> v;
        for (const Field& f : layout::Fields())
            if (IsZoneField(f)) v.push_back(&f);
        return v;
    }();
    return fields;
}

// Calls fn(field, ctx) for every entry of zone z.
template <class Fn>
void ForZone(ProjectRecord& p, int z, Fn&& fn)
{
    // A field's klo to khi span is its second index, so a two-index member such as DelSpkrX yields
    // every entry of the zone's row.
    for (const Field* f : ZoneFields())
        for (int k = f->klo; k <= f->khi; ++k) fn(*f, Ctx{St(), p, z, k});
}

} // namespace

bool IsZoneField(const Field& f)
{
    // Only members bounded 0 to MaxZones with an edit-buffer twin count; the channel arrays share
    // those bounds and are excluded by name.
    if (f.lo != 0 || f.hi != MaxZones || f.inBuffer == layout::InBuffer::NoTwin) return false;
    for (const char* n : ChannelArrays)
        if (std::strcmp(f.name, n) == 0) return false;
    return true;
}

bool IsZonePlaceField(const Field& f)
{
    for (const char* n : PlaceFields)
        if (std::strcmp(f.name, n) == 0) return true;
    return false;
}

ZoneValues ReadZone(const ProjectRecord& p, int z)
{
    ZoneValues v;
    // A zone outside 0 to MaxZones gives an empty snapshot.
    if (z < 0 || z > MaxZones) return v;
    // The field table reaches members through a writable context; nothing is written here.
    ForZone(const_cast<ProjectRecord&>(p), z,
            [&](const Field& f, const Ctx& c) { v.values.push_back(layout::GetEntry(f.ref, c)); });
    return v;
}

void WriteZone(ProjectRecord& p, int z, const ZoneValues& v, bool withPlace)
{
    if (z < 0 || z > MaxZones) return;
    std::size_t i = 0;
    ForZone(p, z, [&](const Field& f, const Ctx& c) {
        // A snapshot shorter than the table leaves the remaining fields untouched.
        if (i >= v.values.size()) return;
        const layout::Value& x = v.values[i++];
        // The index has already moved on, so the values after a skipped place field stay matched
        // to their fields.
        if (!withPlace && IsZonePlaceField(f)) return;
        // A value whose variant alternative differs from the field's empty value is not written.
        if (x.index() == layout::EmptyOf(f.type()).index()) layout::SetEntry(f.ref, c, x);
    });
}

std::vector<const char*> ZoneDifferences(const ProjectRecord& p, int a, const ProjectRecord& q, int b, bool withPlace)
{
    std::vector<const char*> names;
    for (const Field* f : ZoneFields()) {
        if (!withPlace && IsZonePlaceField(*f)) continue;
        for (int k = f->klo; k <= f->khi; ++k) {
            const Ctx ca{St(), const_cast<ProjectRecord&>(p), a, k};
            const Ctx cb{St(), const_cast<ProjectRecord&>(q), b, k};
            if (layout::GetEntry(f->ref, ca) != layout::GetEntry(f->ref, cb)) {
                names.push_back(f->name);
                // One differing entry is enough, so each name appears once.
                break;
            }
        }
    }
    return names;
}

} // namespace store
