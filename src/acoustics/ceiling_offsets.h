// The prediction's calibration: one offset in dB per ceiling type, added to
// every predicted level of a zone with that ceiling (commissioning fits them
// from measured levels). Kept in the project file's extension block:
//
//   CALIB mineral_tile=3.7 fibreglass_tile=-2.2 gypsum=0 open=0
//
// one line with the four types (a type missing from the line is 0). A
// project whose offsets are all 0 writes no line, so it is saved as before.
#pragma once

#include "acoustics/sound_field.h"
#include "store/project_extension.h"
#include "store/store.h"

#include <array>

namespace acoustics {

inline const QByteArray CeilingOffsetsTag = QByteArrayLiteral("CALIB");

// The most an offset may move the prediction either way; a fit beyond it
// says the model does not describe the site, not that it is this far off.
constexpr double MaxCeilingOffsetDb = 40.0;

constexpr int CeilingTypeCount = 4;  // field::CeilingType's values

struct CeilingOffsets {
    std::array<double, CeilingTypeCount> db{};  // by field::CeilingType

    double of(field::CeilingType t) const { return db[std::size_t(t)]; }
    double& of(field::CeilingType t) { return db[std::size_t(t)]; }
    bool isEmpty() const
    {
        for (double d : db)
            if (d != 0.0) return false;
        return true;
    }
    bool operator==(const CeilingOffsets&) const = default;
};

// The key of a type on the CALIB line, and the name it is shown by.
QByteArray CeilingOffsetKey(field::CeilingType t);
QString CeilingTypeName(field::CeilingType t);

// Registers the section; before any project file is read. Twice does no harm.
void RegisterCeilingOffsetsSection();

std::vector<store::ext::Item> WriteCeilingOffsets(const CeilingOffsets& o);
// Throws store::ext::ItemError for a second line, an unknown key, or an
// offset that is not a number within +-MaxCeilingOffsetDb.
CeilingOffsets ReadCeilingOffsets(const std::vector<store::ext::Item>& items);

// A project's offsets (all 0 when it has none), and storing them (all 0
// removes the line).
CeilingOffsets ProjectCeilingOffsets(const store::ProjectRecord& project);
void StoreCeilingOffsets(store::ProjectRecord& project, const CeilingOffsets& o);

} // namespace acoustics
