#pragma once
// The markup file "MARKUP.DAT" in the program folder: one set of service
// markups outside any project. Three lines of comma-separated numbers: the two
// overall markups (labour, other costs), the seven labour line markups and
// the nine other-cost line markups, each written with seven significant
// digits at most, trailing zeros dropped, CRLF after each line.
//
// The file is read into a set of its own and handed over only when all
// eighteen values were read and each is a markup the window can price with;
// a missing, damaged or short file changes nothing. It is saved atomically: a
// failed write leaves the old file whole.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

#include "costing/service_pricing.h"
#include "platform/message.h"
#include "platform/vbarray.h"
#include "store/store.h"

namespace costing {

constexpr int MarkupFileValues = 18;
constexpr qint64 MaxMarkupFileBytes = 64 * 1024;  // the file is some 100 bytes

QString MarkupFilePath(const QString& folder);

struct MarkupSet {
    VArr<float, 1, 2> Overall;  // 1 labour, 2 other costs
    VArr<float, 1, 7> Labor;    // labour lines 1 to 7 (7 the installation)
    VArr<float, 1, 9> Other;    // other-cost lines 1 to 9
    bool operator==(const MarkupSet&) const = default;
};

// The markups an edit buffer holds, whatever the labour source.
MarkupSet MarkupsOf(const store::ProjectRecord& wk);
// Puts a set into an edit buffer.
void PutMarkups(const MarkupSet& m, store::ProjectRecord& wk);

// The bytes of the file for a set. Throws platform::RecordError for a value
// that is not finite.
QByteArray MarkupFileBytes(const MarkupSet& m);

// Writes the file from wk; the message to show when it could not be written.
std::optional<platform::Message> WriteMarkupFile(const QString& folder, const store::ProjectRecord& wk);

struct MarkupReadResult {
    int16_t Failed = 0;          // 0 read, -1 not read
    MarkupSet values;            // the values read (only when Failed is 0)
    platform::Message message;   // the box to show when Failed: the one "not found or could not be opened" box
    QString description;         // why it failed
};
// Reads the file. Items are taken by position (a line end separates items as
// a comma does); anything after the eighteenth item is ignored. Each value
// must be a number from 0 to MaxMarkup.
MarkupReadResult ReadMarkupFile(const QString& folder);

// "Get Markups": the markups held become the Revert copies, then the file is
// read; on success the values read go into wk, the lines are repriced and
// the required-data check runs. On failure wk is unchanged and the Revert
// copies hold the markups from just before the read.
struct GetMarkupsResult {
    std::optional<platform::Message> message;  // the failure box
    VArr<QString, 1, 2> OverallText;           // TxtMarkup; both Revert buttons enabled
    VArr<QString, 1, 7> LaborMarkText;         // every TxtLMark, hidden ones included
    VArr<QString, 1, 9> OtherMarkText;
    ServicePriceTexts Prices;
    MissingView Missing;
};
GetMarkupsResult GetMarkups(ServiceState& st, store::ProjectRecord& wk, const QString& folder,
                            const QString& currency);

} // namespace costing
