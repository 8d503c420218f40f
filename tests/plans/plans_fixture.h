#pragma once
// A store with a catalogue, name tables, an owner and a client, the
// recording printer installed, and helpers that lay out zones in the edit
// buffer (and, for the buttons, in the project data).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "arrays/sub_arrays.h"
#include "platform/recording_printer.h"
#include "store/codes.h"
#include "store/shared.h"
#include "store/store.h"
#include "support/golden.h"
#include "support/test_designs.h"

namespace plans_test {

struct Sub {
    int32_t cols = 0, colSpacing = 0;
    float colEnd = 0;
    int32_t rows = 0, rowSpacing = 0;
    float rowEnd = 0;
};

inline void SetSub(store::ProjectRecord& r, int z, arrays::SubId id, const Sub& s)
{
    arrays::PutSub(r, z, id, arrays::SubArray{s.cols, s.colSpacing, s.colEnd, s.rows, s.rowSpacing, s.rowEnd});
}

// A zone of `shape`, L x W feet, with sub-array A, a masking model, speakers
// above a fibreglass ceiling at 1 W, no channel.
inline void PutZone(store::ProjectRecord& r, int z, int16_t shape, int32_t L, int32_t W, const Sub& a,
                    int16_t speakers = 12)
{
    r.RoomShape[z] = shape;
    r.RoomLeng[z] = L;
    r.RoomWidth[z] = W;
    r.ZoneArea[z] = L * W;
    SetSub(r, z, arrays::SubId::A, a);
    r.ZoneSpkrCount[z] = speakers;
    r.ZoneArraySpkrs[z] = speakers;
    r.ZoneSpkrModel[z] = 5;
    r.ZoneSpkrLocation[z] = store::LocAboveCeiling;
    r.ZoneCeilMaterial[z] = store::MaterialFiberglass;
    r.ZoneTap[z] = 1;
    r.ZoneChan[z] = 0;
}

// The print date changes every day: the transcripts carry a placeholder.
inline QString Stable(QString transcript)
{
    static const QRegularExpression date(QStringLiteral("PRINT DATE: [A-Z][a-z]{2} \\d{1,2} \\d{4}"));
    return transcript.replace(date, QStringLiteral("PRINT DATE: <today>"));
}

// Compares with tests/data/plans/<name>.txt; with UPDATE_GOLDEN=1 in the
// environment the file is written instead.
inline void ExpectGolden(const QString& transcript, const QString& name)
{
    testsupport::ExpectGoldenText(Stable(transcript), QStringLiteral("plans/") + name + QStringLiteral(".txt"));
}

class PlanFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::ResetStore();
        store::InitNameTables(QString());
        store::ProductCatalogue& cat = store::Cat();
        testsupport::FillSpeakerModels(cat, 10, QStringLiteral("SPK-"));
        for (int i = 1; i <= 6; ++i) cat.MaskerTable[i].model = QStringLiteral("MSK-%1").arg(i);
        cat.MaskerRows = 6;
        testsupport::PutSampleOwner(store::Prj());
        store::Prj().ClientData[1] = "ACME OFFICES";
        store::Prj().ClientData[6] = "312-555-0199";
        store::Prj().ClientData[8] = "THIRD FLOOR";
        store::Wk().SystemType = store::SysLarge;
        platform::SetPrinter(&rec);
    }
    void TearDown() override { platform::SetPrinter(nullptr); }

    // The lines of the first page (or of the open page).
    QStringList Lines() const
    {
        return Stable(rec.Transcript()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Lines holding `part`.
    QStringList With(const QString& part) const { return Lines().filter(part); }
    // The text operations, as their quoted texts.
    QStringList Texts() const
    {
        QStringList out;
        static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\"$"));
        for (const QString& l : Lines()) {
            if (!l.startsWith(QLatin1String("text "))) continue;
            const auto m = quoted.match(l);
            if (m.hasMatch()) out << m.captured(1);
        }
        return out;
    }

    platform::RecordingPrinter rec;
};

} // namespace plans_test
