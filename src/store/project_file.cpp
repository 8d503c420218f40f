#include "store/project_file.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/folder_lock.h"
#include "platform/new_files.h"
#include "platform/records.h"
#include "platform/vbarray.h"
#include "store/project_file_guard.h"
#include "store/project_file_lines.h"
#include "store/project_layout.h"
#include "store/store.h"

namespace store {

using layout::Item;
using layout::LinePos;
using layout::Type;
using namespace file_lines;

namespace {

const char* const FileErrorTitle = "File Error";
const char* const OpenErrorTitle = " File Error";  // with the leading blank

// Report numbers of the save: opening the file, writing it.
constexpr int SaveOpenReport = 36;
constexpr int SaveWriteReport = 37;
constexpr int LoadOpenReport = 36;

platform::Message fileBox(const QString& text, const QString& title)
{
    return platform::Message{text, title, platform::Buttons::Ok, platform::Icon::Exclamation};
}

// The extension block after the fixed lines, if any. A damaged one is
// refused as a whole: the box says on which line; the fixed part stays read.
platform::Message readExtensions(const platform::RecordReader& reader, const QString& path, ext::Block& into,
                                 QString* fault)
{
    const ext::ProjectFileScope scope(path);
    const std::optional<ext::BlockFailure> failure = ext::ReadBlock(reader.rest(), reader.lineNumber() + 1, into);
    if (!failure) return {};
    *fault = "line " + QString::number(failure->line) + " holds damaged extension data (" + failure->reason + ")";
    return platform::Message{"Line " + QString::number(failure->line) + " of " + path +
                                 " holds damaged extension data (" + failure->reason +
                                 "). The project was read without them; they stay in the file as they are.",
                             QString::fromLatin1(FileErrorTitle), platform::Buttons::Ok,
                             platform::Icon::Exclamation};
}

// What a line of the file holds, as the user knows it.
QString LinePart(const LinePos& pos)
{
    const int report = pos.layout->report;
    if (report <= 50) return QStringLiteral("the project and client data");
    if (report == 51) return QStringLiteral("the panel and price tables, row %1").arg(pos.i);
    if (report == 52) return QStringLiteral("the markups and channel functions, row %1").arg(pos.i);
    if (pos.k > 0) return QStringLiteral("the deleted speakers of zone %1").arg(pos.i);
    return QStringLiteral("zone %1").arg(pos.i);
}

// What is wrong with an item, from the reader's error.
QString ItemFault(const QString& description)
{
    if (description == QLatin1String("Type mismatch")) return QStringLiteral("is not a number");
    if (description == QLatin1String("Input past end of file")) return QStringLiteral("is missing or cut off");
    if (description == QLatin1String("Overflow") || description == QLatin1String(InvalidValue) ||
        description == QLatin1String("Subscript out of range"))
        return QStringLiteral("is outside the values a project holds");
    return QStringLiteral("cannot be read (") + description + QStringLiteral(")");
}

LoadCheck& loadCheck()
{
    static LoadCheck check;  // set once at start-up, as the extension sections are
    return check;
}

// The load check's faults as a box, after the extension block's warning
// when there is one.
platform::Message withCheckFaults(platform::Message warning, const QString& path, const QStringList& faults)
{
    if (faults.isEmpty()) return warning;
    QString text = QStringLiteral("In the file ") + path + QStringLiteral(", ") + faults.join(QStringLiteral("; ")) +
                   QStringLiteral(". Such a zone is kept as the file holds it, and its levels are not predicted "
                                  "until its design is corrected.");
    if (!warning.text.isEmpty()) text = warning.text + QStringLiteral("\n\n") + text;
    return platform::Message{text, QString::fromLatin1(FileErrorTitle), platform::Buttons::Ok,
                             platform::Icon::Exclamation};
}

bool OnlyBlanks(const QByteArray& data)
{
    return std::all_of(data.begin(), data.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

} // namespace

void SetLoadCheck(LoadCheck check) { loadCheck() = std::move(check); }

QString FileNameOfPath(const QString& path)
{
    // Only '/' separates folders: a back-slash is part of a file's name.
    QString name = path.toUpper();
    const qsizetype cut = name.lastIndexOf(QLatin1Char('/'));
    if (cut >= 0) name = name.mid(cut + 1);
    return name;
}

QString ShownFileName(const QString& path, const QString& upperName)
{
    if (upperName.isEmpty()) return {};
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    const QString onDisk = cut >= 0 ? path.mid(cut + 1) : path;
    return onDisk.toUpper() == upperName ? onDisk : upperName;
}

// A file that cannot be written: a folder, a device or pipe, a file in a
// folder that does not exist or cannot be written, or a write-protected file
// (whoever runs the program: the mode bits decide, not access()).
static bool cannotCreate(const QString& path)
{
    if (path.isEmpty()) return true;
    return platform::CheckTarget(path).issue != platform::TargetIssue::None;
}

// A failed read or write: its message box's text is the reason.
static ProjectFileResult failure(ProjectFileFault fault)
{
    const QString why = fault.message.text;
    return ProjectFileResult::Failed(why, std::move(fault));
}

// A save that would replace another copy's work.
static ProjectFileResult changedOnDisk(const QString& path)
{
    ProjectFileFault res;
    res.changedOnDisk = true;
    res.message = ProjectChangedRefusal(path);
    return failure(std::move(res));
}


QByteArray ProjectFileBytes(const QString& asFile)
{
    // sections that keep paths relative to the project file write them
    // relative to the file these bytes are for
    std::optional<ext::ProjectFileScope> scope;
    if (!asFile.isEmpty()) scope.emplace(asFile);
    return RecordText(St().Prj, QByteArray(), KeptSingles().data());
}

QByteArray RecordBytes(const ProjectRecord& rec, const QByteArray& leaveOut)
{
    return RecordText(rec, leaveOut, nullptr);
}

QString ReadRecordBytes(QByteArray data, ProjectRecord& rec)
{
    Store& st = St();
    // the store's own members are the open project's: read, then put back
    const int16_t stage = st.ProjectStage;
    const bool servDone = st.ServCostsDone, exportAllowed = st.ExportAllowed, noDate = st.NoDateWarning;
    QString why;
    platform::RecordReader reader(std::move(data));
    const LinePos* at = nullptr;
    try {
        platform::Record r;
        for (const LinePos& pos : layout::Lines()) {
            at = &pos;
            const QByteArrayView line = reader.nextLine();
            const layout::Ctx c{st, rec, pos.i, pos.k};
            if (readPlainSingles(line, *pos.layout, c)) continue;
            reader.split(line, r);
            int n = 0;
            for (const Item& it : pos.layout->items) readItem(r, n++, it, c);
        }
        at = nullptr;
        rec.Extensions = ext::Block();
        const std::optional<ext::BlockFailure> failure = ext::ReadBlock(reader.rest(), reader.lineNumber() + 1,
                                                                        rec.Extensions);
        if (failure) why = QStringLiteral("line %1: %2").arg(failure->line).arg(failure->reason);
    } catch (const platform::RecordError& e) {
        why = ItemFault(e.description());
    } catch (const platform::SubscriptError&) {
        why = ItemFault(QStringLiteral("Subscript out of range"));
    } catch (const std::exception& e) {
        why = QString::fromLocal8Bit(e.what());
    }
    if (at && !why.isEmpty()) why = QStringLiteral("line %1 %2").arg(at->line).arg(why);
    st.ProjectStage = stage;
    st.ServCostsDone = servDone;
    st.ExportAllowed = exportAllowed;
    st.NoDateWarning = noDate;
    return why;
}

ProjectFileResult SaveProjectFile(const QString& path, QString& fileName, bool replaceChanged)
{
    // Whether another copy saved the file meanwhile is checked once, under the
    // folder's lock through the rename; a save that fails for another reason
    // says first that the file changed, as the check would have before it.
    ProjectFileFault res;
    res.report = SaveWriteReport;
    QString error;
    bool written = false;
    QByteArray bytes;
    platform::FileIdentity identity;
    // The atomic write checks the target before it writes anything; only a
    // failed save asks again which report it is.
    try {
        bytes = ProjectFileBytes(path);
        // Checked under the folder's lock, through the rename: of
        // two copies saving at one moment, the second sees the first's file.
        bool refused = false;
        written = platform::WriteFileAtomically(
            path, bytes, &error, [&] { return replaceChanged || !ProjectFileChangedSince(path); }, &refused,
            &identity);
        if (refused) return changedOnDisk(path);
    } catch (const platform::RecordError& e) {
        error = e.description();
    } catch (const ext::ItemError& e) {
        error = e.reason();
    }
    if (!written && !replaceChanged && ProjectFileChangedSince(path)) return changedOnDisk(path);
    if (!written && cannotCreate(path)) res.report = SaveOpenReport;
    if (written) {
        // What this copy wrote, not what the file holds by the time it is
        // read again (another copy may have replaced it knowingly meanwhile).
        RememberProjectFile(path, bytes, identity);
        St().ProjectChanged = false;
        fileName = FileNameOfPath(path);
        return ProjectFileNotes();
    }

    if (res.report == SaveOpenReport) {
        res.message = fileBox("File " + path + " could not be saved.", QString::fromLatin1(OpenErrorTitle));
    } else {
        res.description = error.isEmpty() ? QStringLiteral("Device I/O error") : error;
        const QString why = res.description == QLatin1String("Overflow")
                                ? QStringLiteral("a number of the project is outside what a project file holds")
                                : res.description;
        res.message = fileBox("The file " + path + " could not be saved (" + why +
                                  "); the file on disk is as it was before.",
                              QString::fromLatin1(FileErrorTitle));
    }
    return failure(std::move(res));
}

ProjectFileResult LoadProjectFile(const QString& path, QString& fileName)
{
    ProjectFileFault res;
    QByteArray data;
    QString readError;
    bool refused = false;
    platform::FileIdentity identity;
    // Read first: a folder is told from a refused file only when the read fails.
    const bool read = !path.isEmpty() && platform::ReadWholeFile(path, &data, &readError, &refused,
                                                                 platform::MaxRecordFileBytes, &identity);
    const bool folder = !read && !path.isEmpty() && QFileInfo(path).isDir();
    if (!read && !path.isEmpty() && !folder && refused) {
        // Not a project file at all (a pipe, a device, a huge file): refused
        // unread, and nothing of it is loaded.
        res.report = LoadOpenReport;
        res.description = readError;
        res.problem = QStringLiteral("is not a project file (") + readError + QStringLiteral(")");
        res.message = fileBox("The file " + path + " " + res.problem + ": nothing has been read from it.",
                              QString::fromLatin1(FileErrorTitle));
        return failure(std::move(res));
    }
    if (!read) {
        res.report = LoadOpenReport;
        res.message = fileBox("File " + path + " was not found.", QString::fromLatin1(OpenErrorTitle));
        return failure(std::move(res));
    }

    RememberProjectFile(path, data, identity);
    return LoadProjectData(std::move(data), path, fileName);
}

namespace {

// Where a load stands: the line being read, whether the file had it, and
// the item of it being read (from 1), for the message of a file that ends
// or fails early.
struct LoadPlace {
    int report = 0;
    int index = 0;
    const LinePos* at = nullptr;
    bool lineRead = false;
    int item = 0;
};

// Reads the record's lines into the project, taking the texts the last
// save kept where the file still has them as they were.
void ReadRecordLines(Store& st, platform::RecordReader& reader, LoadPlace& place)
{
    platform::Record r;
    // what the session's saves kept (none before its first save): the
    // kept texts of the file's singles, from the one of item `single` on
    const platform::SingleText* const keptSingles = KeptSinglesIfAny();
    std::size_t single = 0;
    auto kept = [&] { return keptSingles ? keptSingles + single : nullptr; };
    static const std::vector<KeptRun> noRuns;
    static const std::vector<KeptLine> noLines;
    const RecordSingles& singles = RecordSinglesTable();
    const std::vector<KeptRun>& runs = keptSingles ? KeptRuns() : noRuns;
    const std::vector<KeptLine>& keptLines = keptSingles ? KeptLines() : noLines;
    const std::vector<LinePos>& lines = layout::Lines();
    for (std::size_t ln = 0; ln < lines.size(); ++ln) {
        const LinePos& pos = lines[ln];
        place.report = pos.layout->report;
        place.index = pos.index;
        place.at = &pos;
        place.lineRead = false;
        place.item = 0;
        if (const int32_t run = singles.run[ln]; run >= 0 && !runs.empty()) {
            // a run of lines of the record's singles that is the very
            // text the last save kept: its values, no line read
            const KeptRun& keptRun = runs[std::size_t(run)];
            const RecordSingles::Run& r = singles.runs[std::size_t(run)];
            if (keptRun.bits.size() == std::size_t(r.members) && reader.nextKeptLines(keptRun.text, r.lines)) {
                PutRunBits(st.Prj, singles, r, keptRun.bits);
                single += std::size_t(r.singles);
                ln += std::size_t(r.lines) - 1;
                continue;
            }
        }
        const int32_t first = singles.first[ln];
        if (first < 0 && !keptLines.empty()) {
            // a line of other items that is the very text the last save
            // kept: its values, checked as read ones are
            const KeptLine& keptLine = keptLines[ln];
            if (!keptLine.text.isEmpty() && reader.nextKeptLines(keptLine.text, 1)) {
                place.lineRead = true;
                PutKeptValues(*pos.layout, layout::Ctx{st, st.Prj, pos.i, pos.k}, keptLine, place.item);
                single += std::size_t(singles.singlesOf[ln]);
                continue;
            }
        }
        if (first >= 0) {
            // a line of the record's singles that holds the kept texts
            constexpr std::size_t MaxItems = 16;
            const std::size_t count = pos.layout->items.size();
            float values[MaxItems];
            if (count <= MaxItems && keptSingles && reader.nextKeptSingles(values, int(count), kept())) {
                place.lineRead = true;
                const int32_t* offset = singles.offsets.data() + first;
                for (std::size_t k = 0; k < count; ++k) singleAt(st.Prj, offset[k]) = values[k];
                single += count;
                continue;
            }
        }
        const layout::Ctx c{st, st.Prj, pos.i, pos.k};
        if (first < 0 && keptSingles && readKeptSingles(reader, *pos.layout, c, kept())) {
            place.lineRead = true;
            single += pos.layout->items.size();
            continue;
        }
        const QByteArrayView line = reader.nextLine();
        place.lineRead = true;
        if (readPlainSingles(line, *pos.layout, c, kept())) {
            single += pos.layout->items.size();
            continue;
        }
        reader.split(line, r);
        int n = 0;
        for (const Item& it : pos.layout->items) {
            place.item = n + 1;
            file_lines::readItem(r, n++, it, c, it.type == Type::Single ? kept() : nullptr);
            single += it.type == Type::Single ? 1 : 0;
        }
    }
}

// What is wrong with a file whose load failed at `place`.
QString LoadProblem(const LoadPlace& place, const QString& description)
{
    if (place.at && !place.lineRead)
        return QStringLiteral("the file ends after line %1, where a project file has %2 lines")
            .arg(place.at->line - 1)
            .arg(layout::ProjectFileLines);
    if (place.at)
        return QStringLiteral("item %1 of line %2, in %3, %4")
            .arg(place.item)
            .arg(place.at->line)
            .arg(LinePart(*place.at), ItemFault(description));
    return description;
}

} // namespace

ProjectFileResult LoadProjectData(QByteArray data, const QString& path, QString& fileName)
{
    ProjectFileFault res;
    ProjectFileNotes notes;
    if (OnlyBlanks(data)) {
        // Nothing of a project in it: refused before anything is read.
        res.report = LoadOpenReport;
        res.empty = true;
        res.description = QStringLiteral("The file is empty");
        res.problem = QStringLiteral("is empty, not a project file");
        res.message = fileBox("The file " + path + " is empty: it is not a project file, and nothing has been read "
                              "from it.",
                              QString::fromLatin1(FileErrorTitle));
        return failure(std::move(res));
    }

    Store& st = St();
    st.ProjectGeneration = NewProjectGeneration();  // read items replace the old project's
    st.Prj.Extensions = ext::Block();
    platform::RecordReader reader(std::move(data));
    LoadPlace place;
    bool failed = true;
    try {
        ReadRecordLines(st, reader, place);
        failed = false;
        notes.warning = readExtensions(reader, path, st.Prj.Extensions, &notes.extensionFault);
    } catch (const platform::RecordError& e) {
        res.description = e.description();
    } catch (const platform::SubscriptError&) {
        res.description = QStringLiteral("Subscript out of range");
    } catch (const std::exception& e) {
        res.description = QString::fromLocal8Bit(e.what());
    }
    if (failed) {
        // What was read stays; windows that draw the whole design say it is
        // incomplete rather than fail on it.
        st.RefusedGeneration = st.ProjectGeneration;
        res.report = place.report;
        res.index = place.index;
        res.problem = LoadProblem(place, res.description);
        res.message = fileBox("The file " + path + " is not a complete project file: " + res.problem + ".",
                              QString::fromLatin1(FileErrorTitle));
        return failure(std::move(res));
    }

    if (loadCheck()) {
        try {
            notes.checkFaults = loadCheck()(st.Prj);
        } catch (const std::exception&) {
            // a design the check cannot follow is left to the windows, as read
        }
        notes.warning = withCheckFaults(notes.warning, path, notes.checkFaults);
    }
    fileName = FileNameOfPath(path);
    st.ProjectChanged = false;
    st.ExportAllowed = true;
    st.Run.CurrencySymbol = QStringLiteral("$");
    return notes;
}

} // namespace store
