#include "store/catalogue_snapshot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>

#include <unistd.h>

#include "platform/build_identity.h"
#include "platform/records.h"

namespace store {

namespace {

// The file: Magic, the SHA-1 of everything after it, then the body.
constexpr char Magic[8] = {'S', 'M', 'C', 'A', 'T', 'S', 'N', 'P'};
constexpr int HashBytes = 20;
// The body's form; a new form is a new number, and an older one is read
// as no snapshot.
constexpr quint32 Form = 1;
constexpr qint64 MaxSnapshotBytes = 1024 * 1024;

class Writer {
public:
    QByteArray bytes;
    void operator()(const qint64& v) { put(qToLittleEndian(v)); }
    void operator()(const quint32& v) { put(qToLittleEndian(v)); }
    void operator()(const int16_t& v) { put(qToLittleEndian(v)); }
    void operator()(const float& v)
    {
        quint32 u;
        std::memcpy(&u, &v, sizeof u);
        (*this)(u);
    }
    void operator()(const bool& v) { bytes.append(v ? '\1' : '\0'); }
    void operator()(const QByteArray& v)
    {
        (*this)(quint32(v.size()));
        bytes.append(v);
    }
    void operator()(const QString& v)
    {
        (*this)(quint32(v.size()));
        for (const QChar c : v) put(qToLittleEndian(c.unicode()));
    }
    void operator()(const QDate& v) { (*this)(qint64(v.isValid() ? v.toJulianDay() : std::numeric_limits<qint64>::min())); }
    void operator()(const SpeakerMounting& v) { (*this)(int16_t(v)); }
    void operator()(const CoveragePattern& v) { (*this)(int16_t(v)); }

private:
    template <class T>
    void put(T v)
    {
        bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
};

// Reads what Writer wrote; the first value that is not there or not in its
// range marks the whole read failed, and every later one reads as nothing.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : bytes_(bytes) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == bytes_.size(); }
    void fail() { ok_ = false; }

    void operator()(qint64& v) { v = qFromLittleEndian(take<qint64>()); }
    void operator()(quint32& v) { v = qFromLittleEndian(take<quint32>()); }
    void operator()(int16_t& v) { v = qFromLittleEndian(take<int16_t>()); }
    void operator()(float& v)
    {
        const quint32 u = qFromLittleEndian(take<quint32>());
        std::memcpy(&v, &u, sizeof v);
        if (!std::isfinite(v)) fail();  // the database's values are all finite
    }
    void operator()(bool& v)
    {
        const auto c = take<char>();
        if (c != 0 && c != 1) fail();
        v = c == 1;
    }
    void operator()(QByteArray& v)
    {
        const quint32 n = count(1);
        v = QByteArray(bytes_.data() + at_, n);
        at_ += n;
    }
    void operator()(QString& v)
    {
        const quint32 n = count(2);
        v.resize(qsizetype(n));
        for (quint32 i = 0; i < n; ++i) v[i] = QChar(qFromLittleEndian(take<char16_t>()));
    }
    void operator()(QDate& v)
    {
        qint64 day = 0;
        (*this)(day);
        v = day == std::numeric_limits<qint64>::min() ? QDate() : QDate::fromJulianDay(day);
        if (day != std::numeric_limits<qint64>::min() && !v.isValid()) fail();
    }
    void operator()(SpeakerMounting& v) { v = SpeakerMounting(choice(int16_t(SpeakerMounting::UnderFloor))); }
    void operator()(CoveragePattern& v) { v = CoveragePattern(choice(int16_t(CoveragePattern::Narrow))); }

    // A row count of a table whose rows go up to `upper`.
    void rows(int16_t& v, int upper)
    {
        (*this)(v);
        if (v < 0 || v > upper) {
            v = 0;
            fail();
        }
    }

private:
    template <class T>
    T take()
    {
        T v{};
        if (!ok_ || bytes_.size() - at_ < qsizetype(sizeof v)) {
            fail();
            return v;
        }
        std::memcpy(&v, bytes_.data() + at_, sizeof v);
        at_ += qsizetype(sizeof v);
        return v;
    }
    // A count of items of `size` bytes each that the bytes left can hold.
    quint32 count(int size)
    {
        const quint32 n = qFromLittleEndian(take<quint32>());
        if (!ok_ || qint64(n) * size > bytes_.size() - at_) {
            fail();
            return 0;
        }
        return n;
    }
    int16_t choice(int16_t last)
    {
        int16_t v = 0;
        (*this)(v);
        if (v < 0 || v > last) {
            fail();
            return 0;
        }
        return v;
    }

    QByteArrayView bytes_;
    qsizetype at_ = 0;
    bool ok_ = true;
};

// Row counts: written as they are, read within their table's bounds.
void Rows(Writer& w, const int16_t& v, int) { w(v); }
void Rows(Reader& r, int16_t& v, int upper) { r.rows(v, upper); }

// Every value of the catalogue, in one order for the writer and the reader
// (Cat is ProductCatalogue, const for the writer).
template <class Io, class Item>
void ItemFields(Io& io, Item& item)
{
    io(item.model);
    io(item.Name);
    if constexpr (requires { item.Power; }) {
        io(item.Power);
        io(item.Channels);
    }
    io(item.Height);
    for (int p = item.Price.lower; p <= item.Price.upper; ++p) io(item.Price[p]);
    io(item.Weight);
}

template <class Io, class Table>
void TableFields(Io& io, Table& t)
{
    for (int r = t.lower; r <= t.upper; ++r) ItemFields(io, t[r]);
}

// A table and the count of its rows.
template <class Io, class Table, class Count>
void CountedTable(Io& io, Table& t, Count& rows)
{
    TableFields(io, t);
    Rows(io, rows, t.upper);
}

template <class Io, class Cat>
void CatalogueFields(Io& io, Cat& c)
{
    CountedTable(io, c.GenTable, c.GenRows);
    CountedTable(io, c.AmpTable, c.AmpRows);
    CountedTable(io, c.RackTable, c.RackRows);
    CountedTable(io, c.DoorTable, c.DoorRows);
    CountedTable(io, c.PanelTable, c.PanelRows);
    CountedTable(io, c.Panel1Table, c.Panel1Rows);
    CountedTable(io, c.ZoneCtrlTable, c.ZoneCtrlRows);
    TableFields(io, c.MiscTable);  // eleven roles, no count
    CountedTable(io, c.SpkrTable, c.SpkrRows);
    CountedTable(io, c.MaskerTable, c.MaskerRows);
    CountedTable(io, c.MonitorTable, c.MonitorRows);
    for (int r = c.AcousticTable.lower; r <= c.AcousticTable.upper; ++r) {
        auto& a = c.AcousticTable[r];
        io(a.typical);
        io(a.mounting);
        io(a.pattern);
        for (auto& v : a.sensitivityDb) io(v);
        for (auto& v : a.coverageDeg) io(v);
    }
    Rows(io, c.AcousticRows, c.AcousticTable.upper);
    for (auto& row : c.Labour.hours)
        for (auto& v : row) io(v);
    io(c.Labour.crewRate);
    io(c.Labour.managementPct);
    io(c.Labour.engineeringPct);
}

// What the snapshot stands for: the build, the file's path and identity.
template <class Io, class Id>
void KeyFields(Io& io, QByteArray& build, QString& path, Id& id)
{
    io(build);
    io(path);
    for (auto* v : {&id.device, &id.inode}) {
        qint64 s = qint64(*v);
        io(s);
        *v = quint64(s);
    }
    io(id.size);
    io(id.writtenSec);
    io(id.writtenNsec);
    io(id.changedSec);
    io(id.changedNsec);
}

bool SameFile(const platform::FileIdentity& a, const platform::FileIdentity& b)
{
    return a.Proves(b) && a.changedSec == b.changedSec && a.changedNsec == b.changedNsec;
}

// A write in progress or an interrupted one leaves these beside the
// database; its bytes alone are not then the catalogue.
bool Unsettled(const QString& databasePath)
{
    for (const char* side : {"-journal", "-wal"})
        if (QFileInfo::exists(databasePath + QLatin1String(side))) return true;
    return false;
}

QString AbsolutePath(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

} // namespace

QString CatalogueSnapshotPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("catalogue.snapshot"));
}

bool ReadCatalogueSnapshot(const QString& databasePath, ProductCatalogue& out, QDate& termDate)
{
    const QByteArray build = platform::BuildIdentity();
    const QString snapshot = CatalogueSnapshotPath();
    if (build.isEmpty() || snapshot.isEmpty() || Unsettled(databasePath)) return false;
    // the database read would refuse a file it may not read
    if (::access(QFile::encodeName(databasePath).constData(), R_OK) != 0) return false;
    const platform::FileIdentity now = platform::IdentityOfFile(databasePath);
    if (!now.valid() || now.recent) return false;

    QByteArray bytes;
    if (!platform::ReadWholeFile(snapshot, &bytes, nullptr, nullptr, MaxSnapshotBytes)) return false;
    constexpr qsizetype head = sizeof Magic + HashBytes;
    if (bytes.size() < head || std::memcmp(bytes.constData(), Magic, sizeof Magic) != 0) return false;
    const QByteArrayView body = QByteArrayView(bytes).sliced(head);
    if (QCryptographicHash::hash(body, QCryptographicHash::Sha1) != bytes.mid(sizeof Magic, HashBytes))
        return false;

    Reader r(body);
    quint32 form = 0;
    r(form);
    if (!r.ok() || form != Form) return false;
    QByteArray keptBuild;
    QString keptPath;
    platform::FileIdentity kept;
    KeyFields(r, keptBuild, keptPath, kept);
    if (!r.ok() || keptBuild != build || keptPath != AbsolutePath(databasePath) || !SameFile(kept, now)) return false;
    auto cat = std::make_unique<ProductCatalogue>();
    QDate term;
    CatalogueFields(r, *cat);
    r(term);
    if (!r.ok() || !r.atEnd()) return false;
    out = std::move(*cat);
    termDate = term;
    return true;
}

void KeepCatalogueSnapshot(const QString& databasePath, const platform::FileIdentity& before,
                           const ProductCatalogue& cat, const QDate& termDate)
{
    QByteArray build = platform::BuildIdentity();
    const QString snapshot = CatalogueSnapshotPath();
    if (build.isEmpty() || snapshot.isEmpty() || !before.valid() || before.recent || Unsettled(databasePath)) return;
    if (!SameFile(before, platform::IdentityOfFile(databasePath))) return;  // changed while it was read

    Writer w;
    w(Form);
    QString path = AbsolutePath(databasePath);
    platform::FileIdentity id = before;
    KeyFields(w, build, path, id);
    CatalogueFields(w, cat);
    w(termDate);
    QByteArray file(Magic, sizeof Magic);
    file += QCryptographicHash::hash(w.bytes, QCryptographicHash::Sha1);
    file += w.bytes;
    if (!QDir().mkpath(QFileInfo(snapshot).absolutePath())) return;
    (void)platform::WriteFileAtomically(snapshot, file);
}

} // namespace store
