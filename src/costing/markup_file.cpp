// The markup file: writer, checked reader and "Get Markups".
#include "costing/markup_file.h"

#include <QFileInfo>
#include <cmath>

#include "costing/service_entry.h"
#include "platform/numbers.h"
#include "platform/records.h"

namespace costing {

namespace {

// The most digits each value is written with.
constexpr int SignificantDigits = 7;
// Both the read box and the write box carry this title.
const QString kTitle = QStringLiteral("File Error");

// Every failed read, whatever its cause (the result's description keeps it),
// says this.
platform::Message NotFound()
{
    return {QStringLiteral("The file MARKUP.DAT was not found or could not be opened."), kTitle,
            platform::Buttons::Ok, platform::Icon::Information};
}

// Unlike the read failure, the write failure shows its cause in the text and uses the Critical
// icon.
platform::Message NotWritten(const QString& why)
{
    return {QStringLiteral("The file MARKUP.DAT could not be saved (") + why +
                QStringLiteral("). The markups were not saved."),
            kTitle, platform::Buttons::Ok, platform::Icon::Critical};
}

MarkupReadResult Fail(const platform::Message& m, const QString& why)
{
    MarkupReadResult r;
    // The values stay at their defaults, so callers must check Failed before using them.
    r.Failed = -1;
    r.message = m;
    r.description = why;
    return r;
}

} // namespace

QString MarkupFilePath(const QString& folder) { return folder + QStringLiteral("/MARKUP.DAT"); }

MarkupSet MarkupsOf(const store::ProjectRecord& wk)
{
    MarkupSet m;
    // The overall markups are copied through the store's own indexes for labour and other costs.
    m.Overall[GroupLabor] = wk.OverallMarkup[store::OverallLabor];
    m.Overall[GroupOther] = wk.OverallMarkup[store::OverallOther];
    for (int i = 1; i <= store::LaborMarkupLines; ++i) m.Labor[i] = wk.LaborMarkup[i];
    for (int i = 1; i <= store::OtherLines; ++i) m.Other[i] = wk.OtherMarkup[i];
    return m;
}

void PutMarkups(const MarkupSet& m, store::ProjectRecord& wk)
{
    wk.OverallMarkup[store::OverallLabor] = m.Overall[GroupLabor];
    wk.OverallMarkup[store::OverallOther] = m.Overall[GroupOther];
    for (int i = 1; i <= store::LaborMarkupLines; ++i) wk.LaborMarkup[i] = m.Labor[i];
    for (int i = 1; i <= store::OtherLines; ++i) wk.OtherMarkup[i] = m.Other[i];
}

QByteArray MarkupFileBytes(const MarkupSet& m)
{
    platform::RecordWriter w;
    // Order on disk: the two overall markups, then the labour lines, then the other-cost lines,
    // one line each. The reader takes them back in the same order.
    for (int i = 1; i <= 2; ++i) w.singleDigits(m.Overall[i], SignificantDigits);
    w.endLine();
    for (int i = 1; i <= store::LaborMarkupLines; ++i) w.singleDigits(m.Labor[i], SignificantDigits);
    w.endLine();
    for (int i = 1; i <= store::OtherLines; ++i) w.singleDigits(m.Other[i], SignificantDigits);
    w.endLine();
    return w.data();
}

std::optional<platform::Message> WriteMarkupFile(const QString& folder, const store::ProjectRecord& wk)
{
    const QString path = MarkupFilePath(folder);
    const QFileInfo info(path);
    // An existing folder or other non-file at the path is refused before anything is written.
    if (info.exists() && !info.isFile()) return NotWritten(QStringLiteral("not a file"));
    // Only markups the reader takes back: a file that cannot be read is no save.
    const MarkupSet m = MarkupsOf(wk);
    // This is the same 0 to MaxMarkup range the reader demands, so any file saved here reads back.
    // A NaN fails both comparisons.
    auto readable = [](float v) { return v >= 0 && v <= MaxMarkup; };
    bool ok = readable(m.Overall[1]) && readable(m.Overall[2]);
    for (int i = 1; i <= store::LaborMarkupLines; ++i) ok = ok && readable(m.Labor[i]);
    for (int i = 1; i <= store::OtherLines; ++i) ok = ok && readable(m.Other[i]);
    if (!ok) return NotWritten(QStringLiteral("a markup is outside 0 to ") + platform::Format(MaxMarkup, QStringLiteral("0")));
    QByteArray bytes;
    // A RecordError from the writer becomes the save message instead of escaping.
    try {
        bytes = MarkupFileBytes(m);
    } catch (const platform::RecordError& e) {
        return NotWritten(e.description());
    }
    QString error;
    // On failure the old file stays whole, and the error text goes into the message.
    if (!platform::WriteFileAtomically(path, bytes, &error)) return NotWritten(error);
    return std::nullopt;
}

MarkupReadResult ReadMarkupFile(const QString& folder)
{
    const QString path = MarkupFilePath(folder);
    const QFileInfo info(path);
    // A missing path or a path that is not a regular file fails at once.
    if (!info.exists() || !info.isFile()) return Fail(NotFound(), QStringLiteral("File not found"));
    // The size is checked before reading, so an oversized file is never loaded.
    if (info.size() > MaxMarkupFileBytes) return Fail(NotFound(), QStringLiteral("File too large"));
    QByteArray data;
    QString error;
    if (!platform::ReadWholeFile(path, &data, &error)) return Fail(NotFound(), error);
    // The size is checked again on the bytes read, since the file can change between the check and
    // the read.
    if (data.size() > MaxMarkupFileBytes) return Fail(NotFound(), QStringLiteral("File too large"));

    // Eighteen items by position, over as many lines as they take.
    float values[MarkupFileValues] = {};
    // The number of values taken so far, at most MarkupFileValues.
    int n = 0;
    try {
        platform::RecordReader reader(std::move(data));
        while (n < MarkupFileValues) {
            // Throws when the file runs out before all eighteen values are read.
            const platform::Record rec = reader.next();  // "Input past end of file" when short
            // Stops partway through a record once eighteen values are taken; the rest of the file
            // is never looked at.
            for (int k = 0; k < rec.count() && n < MarkupFileValues; ++k) {
                const float v = rec.single(k);
                // The negated test also refuses NaN.
                if (!(v >= 0 && v <= MaxMarkup)) throw platform::RecordError(QStringLiteral("Invalid value"));
                values[n++] = v;
            }
        }
    } catch (const platform::RecordError& e) {
        // Any parse or range error gives the same box; the values read so far are dropped.
        return Fail(NotFound(), e.description());
    }

    MarkupReadResult r;
    // k walks the values in the file's order, matching the sections written by MarkupFileBytes.
    int k = 0;
    for (int i = 1; i <= 2; ++i) r.values.Overall[i] = values[k++];
    for (int i = 1; i <= store::LaborMarkupLines; ++i) r.values.Labor[i] = values[k++];
    for (int i = 1; i <= store::OtherLines; ++i) r.values.Other[i] = values[k++];
    return r;
}

GetMarkupsResult GetMarkups(ServiceState& st, store::ProjectRecord& wk, const QString& folder,
                            const QString& currency)
{
    GetMarkupsResult g;
    // The markups held become the Revert copies before the file is read, and
    // stay so when the read fails: a Revert then puts back what is shown.
    const MarkupSet held = MarkupsOf(wk);
    // The Revert copies are set before reading, so a failed read still leaves them equal to what
    // is shown.
    for (int i = 1; i <= 2; ++i) st.PrevOverallMarkup[i] = held.Overall[i];
    for (int i = 1; i <= store::LaborMarkupLines; ++i) st.PrevLaborMarkup[i] = held.Labor[i];
    for (int i = 1; i <= store::OtherLines; ++i) st.PrevOtherMarkup[i] = held.Other[i];

    const MarkupReadResult read = ReadMarkupFile(folder);
    // On failure only the message is set; wk and the box texts stay untouched.
    if (read.Failed) {
        g.message = read.message;
        return g;
    }

    // The file's markups take the place of those held.
    PutMarkups(read.values, wk);

    // Each box text is formatted from the value read, not from wk.
    for (int i = 1; i <= 2; ++i) g.OverallText[i] = MarkupBoxText(read.values.Overall[i]);
    for (int i = 1; i <= store::LaborMarkupLines; ++i) g.LaborMarkText[i] = MarkupBoxText(read.values.Labor[i]);
    for (int i = 1; i <= store::OtherLines; ++i) g.OtherMarkText[i] = MarkupBoxText(read.values.Other[i]);
    // Repricing comes before the missing-item check, and FindMissingItems must run before
    // ShowMissingItems builds its view.
    g.Prices = ComputeServicePrices(st, wk, wk.LaborSource, currency);
    FindMissingItems(st, wk);
    g.Missing = ShowMissingItems(st, currency);
    return g;
}

} // namespace costing
