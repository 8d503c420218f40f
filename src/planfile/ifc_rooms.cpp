/*
 * Reads the rooms of a parsed STEP building model. ModelReader::Read checks the schema and
 * resolves the project's length and area units. It then maps relation entities to child-to-parent
 * links and property sets, and reads the storeys and every IfcSpace's placement, footprint and
 * stated quantities through ifcgeo::Geometry. Rooms and storeys come back sorted by elevation,
 * with a capped list of notes for what was left out. The order inside Read matters: units before
 * SetLengthScale and the storeys, and relations before any storey or quantity lookup. ReadIfcRooms
 * checks the path and size, reads the bytes and hands them to the same parse-and-read path as
 * ReadIfcRoomsFromBytes.
 */
#include "planfile/ifc_rooms.h"
#include "platform/records.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "planfile/ifc_geometry.h"
#include "planfile/step_file.h"

namespace floorplan {

namespace {

using step::Value;
using step::Values;

// Notes past this count are only counted; Read closes the list with one note giving that count.
constexpr int MaxNotes = 200;
constexpr int MaxChain = 64;  // placements, aggregations, units followed

// Holds a reference to the parsed file, so the step::File must outlive the reader; each reader
// serves one Read.
class ModelReader {
public:
    // geo_ is given notes_'s address; notes_ is declared before geo_, so it is already constructed
    // when geo_ is.
    explicit ModelReader(const step::File& f) : f_(f), geo_(f, &notes_) {}

    // The model's storeys, each with its elevation; storeyIndex: a storey's
    // place in out->storeys by its instance number.
    void readStoreys(RoomsRead* out, std::unordered_map<std::int64_t, std::size_t>* storeyIndex)
    {
        for (const step::Entity& e : f_.Entities()) {
            if (!f_.Is(e, "IFCBUILDINGSTOREY")) continue;
            Values a;
            QString why;
            // Ten arguments are needed because the Elevation is argument 9; when the parser gives
            // no reason, the note names the line and the instance.
            if (!f_.Arguments(e, &a, &why) || a.size() < 10) {
                note(why.isEmpty() ? QStringLiteral("line %1: a storey #%2 cannot be read").arg(f_.LineOf(e)).arg(e.id) : why);
                continue;
            }
            FoundStorey s;
            s.name = text(a[2]);
            // The Name (argument 2) wins; LongName (argument 7) is used when Name is empty or not
            // text.
            if (s.name.isEmpty()) s.name = text(a[7]);
            double elevation = 0;
            // A stated elevation wins, scaled to metres: 3000 with a millimetre unit (lengthScale_
            // 0.001) gives 3.0. Without one, the z translation of the storey's placement is used;
            // with neither, elevationM keeps FoundStorey's default.
            if (a[9].asNumber(&elevation)) s.elevationM = elevation * lengthScale_;
            else if (a[5].kind == Value::Kind::Ref) {
                ifcgeo::Affine w;
                if (geo_.Placement(a[5].ref, &w)) s.elevationM = w.m[2][3] * lengthScale_;
            }
            (*storeyIndex)[e.id] = out->storeys.size();
            out->storeys.push_back(s);
        }
    }

    // The storeys from the lowest up, the rooms' storey indexes following them.
    static void sortStoreys(RoomsRead* out)
    {
        // A permutation is sorted rather than the storeys themselves, so each room's storeyIndex
        // can be remapped afterwards.
        std::vector<std::size_t> order(out->storeys.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Stable, so storeys at one elevation keep file order.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
            return out->storeys[x].elevationM < out->storeys[y].elevationM;
        });
        std::vector<FoundStorey> sorted;
        std::vector<int> newIndex(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            // newIndex maps an old position to its new one: elevations [3, 0, 6] give order [1, 0,
            // 2], so newIndex is [1, 0, 2] and a room on old storey 0 moves to 1.
            newIndex[order[i]] = int(i);
            sorted.push_back(out->storeys[order[i]]);
        }
        out->storeys = std::move(sorted);
        // Rooms with no storey (a negative index) keep it.
        for (FoundRoom& r : out->rooms)
            if (r.storeyIndex >= 0) r.storeyIndex = newIndex[std::size_t(r.storeyIndex)];
    }

    platform::Outcome<RoomsRead> Read()
    {
        const QString schema = f_.Schema();
        // Any schema name beginning with IFC2X3 or IFC4 passes.
        if (!schema.startsWith(QLatin1String("IFC2X3")) && !schema.startsWith(QLatin1String("IFC4")))
            return platform::Outcome<RoomsRead>::Failed(
                schema.isEmpty() ? QStringLiteral("not a building model: the file names no schema")
                                 : QStringLiteral("the schema %1 is not read (IFC 2x3 and IFC 4 are)").arg(schema));
        // An unresolvable length unit fails the whole read, since no size could be trusted;
        // otherwise lengthScale_ is final from here on.
        if (const QString unit = readUnits(); !unit.isEmpty()) return platform::Outcome<RoomsRead>::Failed(unit);
        geo_.SetLengthScale(lengthScale_);
        // Must run before any space is read: storeyOf and readQuantities only look in the maps it
        // fills.
        collectRelations();

        RoomsRead out;
        std::unordered_map<std::int64_t, std::size_t> storeyIndex;
        readStoreys(&out, &storeyIndex);

        // Each kept room with its storey's elevation (0 when it has none), for the stable sort
        // below.
        struct Ordered {
            double elevation;
            std::size_t order;
            FoundRoom room;
        };
        std::vector<Ordered> rooms;
        for (const step::Entity& e : f_.Entities()) {
            if (!f_.Is(e, "IFCSPACE")) continue;
            Values a;
            QString why;
            // Eight arguments are needed because LongName is argument 7.
            if (!f_.Arguments(e, &a, &why) || a.size() < 8) {
                note(why.isEmpty() ? QStringLiteral("line %1: a space #%2 cannot be read").arg(f_.LineOf(e)).arg(e.id) : why);
                continue;
            }
            FoundRoom room;
            const QString number = text(a[2]).trimmed(), longName = text(a[7]).trimmed();
            // "A101" and "Office" give "A101 Office"; "A101" twice gives "A101"; an empty number
            // gives "Office".
            room.name = number.isEmpty() ? longName
                        : longName.isEmpty() || longName == number ? number
                                                                   : number + QLatin1Char(' ') + longName;
            // How a space is named in notes: its quoted name, else its instance number.
            const QString label = room.name.isEmpty() ? QStringLiteral("#%1").arg(e.id)
                                                      : QStringLiteral("\"%1\"").arg(room.name);
            double elevation = 0;
            // 0 means no storey was found. A storey that could not be read is not in storeyIndex
            // either; in both cases the room keeps its default storey fields and sorts at
            // elevation 0.
            const std::int64_t storey = storeyOf(e.id);
            if (storey) {
                const auto it = storeyIndex.find(storey);
                if (it != storeyIndex.end()) {
                    room.storey = out.storeys[it->second].name;
                    room.storeyIndex = int(it->second);
                    elevation = out.storeys[it->second].elevationM;
                }
            }
            // Arguments 5 and 6 are the space's ObjectPlacement and Representation; both must be
            // references.
            if (a[5].kind != Value::Kind::Ref || a[6].kind != Value::Kind::Ref) {
                note(QStringLiteral("line %1: space %2 has no placement or shape; left out").arg(f_.LineOf(e)).arg(label));
                continue;
            }
            ifcgeo::Affine place;
            if (!geo_.Placement(a[5].ref, &place)) {
                note(QStringLiteral("line %1: space %2: its placement cannot be followed (%3); left out")
                         .arg(f_.LineOf(e))
                         .arg(label, geo_.LastWhy()));
                continue;
            }
            ifcgeo::Outline outline;
            if (!geo_.Footprint(a[6].ref, place, &outline)) {
                note(QStringLiteral("line %1: space %2: its footprint cannot be read (%3); left out")
                         .arg(f_.LineOf(e))
                         .arg(label, geo_.LastWhy()));
                continue;
            }
            room.corners = std::move(outline.outer);
            room.holes = std::move(outline.holes);
            room.solidHeightM = outline.height;
            room.areaM2 = OutlineArea(room.corners, room.holes);
            // The area is computed before this check because the check rejects floors over a
            // square kilometre.
            if (!withinABuilding(room)) {
                note(QStringLiteral("line %1: space %2 is larger than any building (over a square kilometre, or "
                                    "corners beyond %3 km); left out")
                         .arg(f_.LineOf(e))
                         .arg(label)
                         .arg(MaxCornerM / 1000, 0, 'f', 0));
                continue;
            }
            // Only kept rooms get their stated quantities.
            readQuantities(e.id, &room);
            // rooms.size() before the push records the read order.
            rooms.push_back({elevation, rooms.size(), std::move(room)});
        }
        // Stable, so rooms at one elevation keep file order.
        std::stable_sort(rooms.begin(), rooms.end(),
                         [](const Ordered& x, const Ordered& y) { return x.elevation < y.elevation; });
        for (Ordered& r : rooms) out.rooms.push_back(std::move(r.room));
        // Must follow the room loop: it remaps the storeyIndex values set from storeyIndex above.
        sortStoreys(&out);
        out.notes = notes_;
        if (notesLeftOut_ > 0) out.notes << QStringLiteral("%1 more notes left out").arg(notesLeftOut_);
        return out;
    }

private:
    // Any value that is not text reads as an empty string.
    static QString text(const Value& v) { return v.kind == Value::Kind::Text ? v.text : QString(); }

    void note(const QString& n)
    {
        if (notes_.size() < MaxNotes) notes_ << n;
        else ++notesLeftOut_;
    }

    // found is set even when the arguments fail to parse. It is null only when the id is unknown,
    // and callers dereference it only after a true return.
    bool argsOf(std::int64_t id, Values* a, const step::Entity** found = nullptr)
    {
        const step::Entity* e = f_.Find(id);
        if (found) *found = e;
        QString why;
        return e && f_.Arguments(*e, a, &why);
    }

    // Metres (or square metres when power is 2) per unit of `id`; 0 unknown.
    double unitScale(std::int64_t id, int power, int depth = 0)
    {
        // Bounds a chain of conversion-based units, including a cycle, to a handful of steps; past
        // it the unit is unknown.
        if (depth > 8) return 0;
        const step::Entity* e = nullptr;
        Values a;
        if (!argsOf(id, &a, &e)) return 0;
        if (f_.Is(*e, "IFCSIUNIT") && a.size() >= 4) {
            double prefix = 1;
            // A unit with no prefix enum keeps 1, as does a prefix name not in the table.
            if (a[2].kind == Value::Kind::Enum) {
                static const std::pair<const char*, double> prefixes[] = {
                    {"EXA", 1e18}, {"PETA", 1e15}, {"TERA", 1e12}, {"GIGA", 1e9},  {"MEGA", 1e6},   {"KILO", 1e3},
                    {"HECTO", 1e2}, {"DECA", 1e1}, {"DECI", 1e-1}, {"CENTI", 1e-2}, {"MILLI", 1e-3}, {"MICRO", 1e-6},
                    {"NANO", 1e-9}, {"PICO", 1e-12}, {"FEMTO", 1e-15}, {"ATTO", 1e-18}};
                for (const auto& [name, factor] : prefixes)
                    if (a[2].text == QLatin1String(name)) prefix = factor;
            }
            // The prefix is raised to the power: MILLI for a length gives 1e-3, for an area 1e-6.
            return std::pow(prefix, power);
        }
        // A conversion unit's measure is a factor in an inner unit: a foot as 0.3048 of a metre
        // gives 0.3048 × 1. Only the inner unit is raised to the power; the factor is taken as
        // stated.
        if ((f_.Is(*e, "IFCCONVERSIONBASEDUNIT") || f_.Is(*e, "IFCCONVERSIONBASEDUNITWITHOFFSET")) && a.size() >= 4 &&
            a[3].kind == Value::Kind::Ref) {
            Values m;
            const step::Entity* me = nullptr;
            if (!argsOf(a[3].ref, &m, &me) || !f_.Is(*me, "IFCMEASUREWITHUNIT") || m.size() < 2) return 0;
            double factor = 0;
            // NaN, zero and negative factors all fail !(factor > 0), making the unit unknown.
            if (!m[0].asNumber(&factor) || !(factor > 0)) return 0;
            // An inner unit that is not a reference counts as 1.
            const double inner = m[1].kind == Value::Kind::Ref ? unitScale(m[1].ref, power, depth + 1) : 1;
            return factor * inner;
        }
        return 0;
    }

    // A room no building has: a floor over a square kilometre, or a corner
    // further out than a hundred thousand kilometres (a model placed on the
    // globe's own coordinates stays well within that).
    static constexpr double MaxRoomAreaM2 = 1e6;
    static constexpr double MaxCornerM = 1e8;
    static bool withinABuilding(const FoundRoom& room)
    {
        // Written as !(x <= max) so a NaN area or coordinate is rejected too.
        if (!(room.areaM2 <= MaxRoomAreaM2)) return false;
        for (const QPointF& p : room.corners)
            if (!(std::abs(p.x()) <= MaxCornerM && std::abs(p.y()) <= MaxCornerM)) return false;
        return std::isfinite(room.solidHeightM) && room.solidHeightM <= MaxCornerM;
    }

    // The project's length and area units; why not, when its length unit is
    // there but cannot be followed (its sizes would be guessed).
    QString readUnits()
    {
        for (const step::Entity& e : f_.Entities()) {
            if (!f_.Is(e, "IFCPROJECT")) continue;
            Values a;
            QString why;
            // Argument 8 is the project's UnitsInContext.
            if (!f_.Arguments(e, &a, &why) || a.size() < 9 || a[8].kind != Value::Kind::Ref) break;
            Values units;
            if (!argsOf(a[8].ref, &units) || units.empty() || units[0].kind != Value::Kind::List) break;
            for (const Value& u : units[0].items) {
                if (u.kind != Value::Kind::Ref) continue;
                Values ua;
                // Argument 1 is the UnitType of both IfcSIUnit and conversion-based units; other
                // kinds of unit are skipped.
                if (!argsOf(u.ref, &ua) || ua.size() < 2 || ua[1].kind != Value::Kind::Enum) continue;
                if (ua[1].text == QLatin1String("LENGTHUNIT")) {
                    const double s = unitScale(u.ref, 1);
                    if (!(s > 0) || !std::isfinite(s))
                        return QStringLiteral("line %1: the model's length unit (#%2) cannot be followed, so its "
                                              "sizes are not known; save the model again from the design program "
                                              "with its unit (metres, millimetres or feet)")
                            .arg(f_.LineOf(*f_.Find(u.ref)))
                            .arg(u.ref);
                    lengthScale_ = s;
                } else if (ua[1].text == QLatin1String("AREAUNIT")) {
                    // An area unit that cannot be followed silently keeps areaScale_ at 1.
                    if (const double s = unitScale(u.ref, 2); s > 0) areaScale_ = s;
                }
            }
            break;
        }
        return {};
    }

    void collectRelations()
    {
        for (const step::Entity& e : f_.Entities()) {
            const bool aggregates = f_.Is(e, "IFCRELAGGREGATES");
            const bool contained = !aggregates && f_.Is(e, "IFCRELCONTAINEDINSPATIALSTRUCTURE");
            const bool defines = !aggregates && !contained && f_.Is(e, "IFCRELDEFINESBYPROPERTIES");
            if (!aggregates && !contained && !defines) continue;
            Values a;
            QString why;
            if (!f_.Arguments(e, &a, &why) || a.size() < 6) continue;
            // IfcRelAggregates lists the whole at argument 4 and its parts at 5. The other two
            // relations list their objects at 4 and the structure or property definition at 5.
            const Value& one = aggregates ? a[4] : a[5];
            const Value& many = aggregates ? a[5] : a[4];
            if (one.kind != Value::Kind::Ref || many.kind != Value::Kind::List) continue;
            for (const Value& v : many.items) {
                if (v.kind != Value::Kind::Ref) continue;
                // emplace keeps the first aggregation or containment seen for a child; property
                // definitions accumulate.
                if (aggregates) parent_.emplace(v.ref, one.ref);
                else if (contained) container_.emplace(v.ref, one.ref);
                else properties_[v.ref].push_back(one.ref);
            }
        }
    }

    std::int64_t storeyOf(std::int64_t space)
    {
        // The aggregation chain is tried first, then containment; each walk stays inside one map.
        for (const auto* map : {&parent_, &container_}) {
            std::int64_t at = space;
            std::unordered_set<std::int64_t> seen;
            for (int step = 0; step < MaxChain; ++step) {
                const auto it = map->find(at);
                // seen ends a cycle, and MaxChain ends an over-long chain; both return no storey
                // for that map.
                if (it == map->end() || !seen.insert(it->second).second) break;
                at = it->second;
                const step::Entity* e = f_.Find(at);
                // The first storey met wins: space, parent space, storey takes two steps.
                if (e && f_.Is(*e, "IFCBUILDINGSTOREY")) return at;
            }
        }
        return 0;
    }

    void readQuantities(std::int64_t space, FoundRoom* room)
    {
        const auto it = properties_.find(space);
        // A space with no property relations keeps its FoundRoom defaults.
        if (it == properties_.end()) return;
        double net = 0, gross = 0, ceiling = 0;
        for (const std::int64_t def : it->second) {
            Values q;
            const step::Entity* qe = nullptr;
            if (!argsOf(def, &q, &qe) || !f_.Is(*qe, "IFCELEMENTQUANTITY") || q.size() < 6) continue;
            const QString set = text(q[2]);
            // Only the base quantity sets are read; argument 2 is the set's name and argument 5
            // its quantities.
            if (set != QLatin1String("Qto_SpaceBaseQuantities") && set != QLatin1String("BaseQuantities")) continue;
            if (q[5].kind != Value::Kind::List) continue;
            for (const Value& item : q[5].items) {
                if (item.kind != Value::Kind::Ref) continue;
                Values v;
                const step::Entity* ve = nullptr;
                if (!argsOf(item.ref, &v, &ve) || v.size() < 4) continue;
                const QString name = text(v[0]);
                double value = 0;
                // A quantity's value is argument 3 and its unit argument 2; non-finite, zero or
                // negative values are skipped.
                if (!v[3].asNumber(&value) || !std::isfinite(value) || value <= 0) continue;
                if (f_.Is(*ve, "IFCQUANTITYAREA")) {
                    double scale = areaScale_;
                    // A unit on the quantity itself overrides the project's, when it can be
                    // followed.
                    if (v[2].kind == Value::Kind::Ref)
                        if (const double s = unitScale(v[2].ref, 2); s > 0) scale = s;
                    // A later set's value overwrites an earlier one of the same name.
                    if (name == QLatin1String("NetFloorArea")) net = value * scale;
                    else if (name == QLatin1String("GrossFloorArea")) gross = value * scale;
                } else if (f_.Is(*ve, "IFCQUANTITYLENGTH") && name == QLatin1String("FinishCeilingHeight")) {
                    double scale = lengthScale_;
                    if (v[2].kind == Value::Kind::Ref)
                        if (const double s = unitScale(v[2].ref, 1); s > 0) scale = s;
                    ceiling = value * scale;
                }
            }
        }
        // Net floor area wins: Net 12.5 and Gross 14 give 12.5; with neither, 0.
        room->statedAreaM2 = net > 0 ? net : gross;
        room->ceilingHeightM = ceiling;
    }

    const step::File& f_;
    QStringList notes_;
    int notesLeftOut_ = 0;
    ifcgeo::Geometry geo_;
    // 1 (metres) when the project names no units.
    double lengthScale_ = 1, areaScale_ = 1;
    // Child instance number to its whole (parent_) or its spatial structure (container_).
    std::unordered_map<std::int64_t, std::int64_t> parent_, container_;
    // Object instance number to every property definition related to it.
    std::unordered_map<std::int64_t, std::vector<std::int64_t>> properties_;
};

} // namespace

bool LooksLikeIfc(const QByteArray& head)
{
    // Leading whitespace is skipped; any STEP exchange file matches, whatever its schema.
    return head.trimmed().startsWith("ISO-10303-21;");
}

platform::Outcome<RoomsRead> ReadIfcRoomsFromBytes(QByteArray bytes)
{
    const platform::Outcome<step::File> f = step::File::Parse(std::move(bytes));
    if (!f) return platform::Outcome<RoomsRead>::Failed(f.Why());
    // The reader borrows *f, which lives until this function returns.
    ModelReader reader(*f);
    return reader.Read();
}

platform::Outcome<RoomsRead> ReadIfcRooms(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir()) return platform::Outcome<RoomsRead>::Failed(QStringLiteral("is a folder, not a building model"));
    if (!info.exists()) return platform::Outcome<RoomsRead>::Failed(QStringLiteral("no such file"));
    // Checked before reading; the limit passed to ReadWholeFile also catches a file that grew
    // since.
    if (info.size() > MaxIfcBytes)
        return platform::Outcome<RoomsRead>::Failed(
            QStringLiteral("the model is larger than %1 MB, the most read").arg(MaxIfcBytes / (1024 * 1024)));
    QByteArray bytes;
    QString error;
    bool refused = false;
    if (!platform::ReadWholeFile(path, &bytes, &error, &refused, MaxIfcBytes))
        return platform::Outcome<RoomsRead>::Failed(
            refused && info.isFile()
                ? QStringLiteral("the model is larger than %1 MB, the most read").arg(MaxIfcBytes / (1024 * 1024))
                : QStringLiteral("cannot be read (%1)").arg(error));
    return ReadIfcRoomsFromBytes(std::move(bytes));
}

} // namespace floorplan
