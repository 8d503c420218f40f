#include "store/defaults_files.h"

#include <QFileInfo>

#include <optional>

#include "platform/records.h"
#include "store/store.h"

namespace store {

namespace {

constexpr int16_t Ok = 0;
constexpr int16_t Failed = -1;

// The same ranges the project file accepts for the two defaults that a new
// project takes over (ProjectTap from DefTap, and LaborMethod itself), so a
// project made from these defaults can always be read back.
constexpr int16_t MaxLaborMethod = 2;
constexpr int16_t MaxTap = 10;

int16_t checked(int16_t v, int16_t lo, int16_t hi)
{
    if (v < lo || v > hi) throw platform::RecordError(QStringLiteral("Invalid value"));
    return v;
}

// The one line of a file; nothing when the file cannot be read (a missing
// file is usual, and told without an exception); throws RecordError when
// the file holds no line.
std::optional<platform::Record> firstLine(const QString& path)
{
    QByteArray data;
    if (!platform::ReadWholeFile(path, &data)) return std::nullopt;
    platform::RecordReader reader(std::move(data));
    return reader.next();
}

int16_t writeLine(const QString& path, const platform::RecordWriter& w)
{
    return platform::WriteFileAtomically(path, w.data()) ? Ok : Failed;
}

} // namespace

QString DefaultsFilePath(const QString& folder) { return folder + QStringLiteral("/GORVAIN.DAT"); }
QString OwnerFilePath(const QString& folder) { return folder + QStringLiteral("/DNAME.DAT"); }

int16_t ReadOwnerFile(const QString& folder)
{
    ProjectRecord& p = Prj();
    try {
        const std::optional<platform::Record> r = firstLine(OwnerFilePath(folder));
        if (!r) return Failed;
        for (int i = 0; i <= 6; ++i) p.OwnerData[i] = r->str(i);
    } catch (const platform::RecordError&) {
        return Failed;
    }
    return Ok;
}

int16_t ReadDefaultsFile(const QString& folder)
{
    Store& st = St();
    ProjectRecord& p = st.Prj;
    int16_t failed = Ok;
    try {
        const std::optional<platform::Record> line = firstLine(DefaultsFilePath(folder));
        if (!line) {
            failed = Failed;
        } else {
            const platform::Record& r = *line;
            st.NoDateWarning = r.boolean(0);
            p.WiringStyle = r.i16(1);
            p.DefZoneWireLeng = r.single(2);
            p.DefLaborRate = r.single(3);
            p.DefHrsPerSpkr = r.single(4);
            p.DefLaborPerSpkr = r.single(5);
            p.LaborMethod = checked(r.i16(6), 0, MaxLaborMethod);
            p.PrintSize = r.single(7);
            p.ZoneWireCost = r.single(8);
            p.HomeRunWireCost = r.single(9);
            p.DefEquipMarkup = r.single(10);
            p.DefServMarkup = r.single(11);
            p.DefTap = checked(r.i16(12), 0, MaxTap);
            (void)r.i16(13);  // spare
            p.PriceFactor = r.single(14);
            (void)r.i16(15);  // spare
        }
    } catch (const platform::RecordError&) {
        failed = Failed;
    }
    // Derived members, also after a failed read.
    p.PriceLevel = 3;
    p.DoorAdded = false;
    p.ZoneWireLeng = p.DefZoneWireLeng;
    p.DefHomeRunLeng = 100;
    p.HomeRunLeng = 100;
    st.Run.CurrencySymbol = QStringLiteral("$");
    return failed;
}

int16_t WriteDefaultsFile(const QString& folder)
{
    const Store& st = St();
    const ProjectRecord& p = st.Prj;
    platform::RecordWriter w;
    try {
        w.boolean(st.NoDateWarning)
            .i16(p.WiringStyle)
            .single(p.DefZoneWireLeng)
            .single(p.DefLaborRate)
            .single(p.DefHrsPerSpkr)
            .single(p.DefLaborPerSpkr)
            .i16(p.LaborMethod)
            .single(p.PrintSize)
            .single(p.ZoneWireCost)
            .single(p.HomeRunWireCost)
            .single(p.DefEquipMarkup)
            .single(p.DefServMarkup)
            .i16(p.DefTap)
            .i16(0)
            .single(p.PriceFactor)
            .i16(0);
        w.endLine();
    } catch (const platform::RecordError&) {
        return Failed;  // a value the file cannot hold
    }
    return writeLine(DefaultsFilePath(folder), w);
}

int16_t WriteOwnerFile(const QString& folder)
{
    const ProjectRecord& p = Prj();
    platform::RecordWriter w;
    for (int i = 0; i <= 6; ++i) w.str(p.OwnerData[i]);
    w.endLine();
    return writeLine(OwnerFilePath(folder), w);
}

bool IsFirstStart(const QString& folder)
{
    return !QFileInfo::exists(OwnerFilePath(folder)) && !QFileInfo::exists(DefaultsFilePath(folder));
}

QList<platform::Message> LoadStartupFiles(const QString& folder)
{
    QList<platform::Message> shown;
    const QString title = QStringLiteral("File Error");
    if (ReadOwnerFile(folder) != Ok) {
        shown.append({"The owner database file could not be opened in " + folder +
                          ".  To print reports your company data should be available. Press Information/Default Data.",
                      title, platform::Buttons::Ok, platform::Icon::Critical});
    }
    if (ReadDefaultsFile(folder) != Ok) {
        shown.append({"The default database file could not be opened in " + folder +
                          ". You will have to enter data manually. Press Information/Default Data.",
                      title, platform::Buttons::Ok, platform::Icon::Critical});
    }
    return shown;
}

} // namespace store
