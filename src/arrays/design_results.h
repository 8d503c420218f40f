#pragma once
// The design results of a laid-out zone: the frame captions and the seven
// result lines, and the speaker maximum check that decides whether Done may
// be pressed.
#include <QString>
#include <cstdint>
#include <optional>

#include "arrays/design_state.h"
#include "arrays/spacing_rules.h"
#include "platform/message.h"
#include "platform/vbarray.h"
#include "store/catalogue.h"
#include "store/store.h"

namespace arrays {

struct DesignResults {
    DensityButtons density;
    QString panelCaption;   // FramResults
    QString fram1Caption;
    bool fram2Visible = false;
    QString fram2Caption;
    platform::VArr<QString, 1, 7> lines;
    QString note;           // LabNote after the check ("" when it stays empty)
    // The maximum check's box ("Speaker Maximum Exceeded", Yes and No): Yes
    // enables Done, No disables it. Without a box Done is enabled.
    std::optional<platform::Message> maximum;
};

// Spaced words by the array's count (1 singular, anything else plural).
struct CountWords {
    QString verb, pronoun, row, speaker, column;
};
CountWords WordsFor(int count);

// Kind word by the audio function of the zone's channel.
QString KindWord(int16_t function);

// A number in plain decimal form without the leading blank.
QString PlainNum(double v);

// The model sentence (line 5 starts with it).
QString ModelSentence(const store::ProjectRecord& wk, const store::ProductCatalogue& cat, int z);

// ShowDesignResults: with the sub-arrays, ZoneArraySpkrs and the state's
// WireEstimate set, writes ArraySpkrCount and ZoneArea and returns what the
// panel shows. The maximum check runs only for a zone below location 4 that a
// window handed over (ArrayReturn not ReturnIdle); for a large system with a
// project tap of 0 the default tap is written into the edit buffer.
DesignResults ShowDesignResults(store::ProjectRecord& wk, const store::ProductCatalogue& cat, int z,
                                const store::ArrayHandoff& handoff, DesignState& s);

// The maximum check alone: the maximum of the zone (nullopt when the system
// has none) and the box when the count exceeds it.
std::optional<int16_t> ZoneMaximum(store::ProjectRecord& wk, int z);
platform::Message MaximumMessage(const store::ProjectRecord& wk, int16_t count, int16_t maximum, int16_t caller);

} // namespace arrays
