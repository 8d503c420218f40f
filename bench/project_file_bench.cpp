// Saving and loading a full 30-zone project file, and beside them the raw
// I/O of the same bytes (write, fsync and rename a temporary file, then read
// the file back) with no conversion at all: the anchor.
//
// What the save does beyond the anchor, on purpose: it looks at the target
// once (lstat, and access for a write-protected file), writes an unnamed
// temporary file (a look at it before the write, so that a kernel with
// fine-grained time stamps stamps the write finely) and links it in under a
// name before the rename, gives it the old file's mode and owner where they
// differ, takes its identity (fstat, and fstatfs for a fine stamp), takes
// the folder's lock (open, flock, close), and under it looks whether another
// copy replaced the file since this copy read or wrote it
// (project_file_guard.h: a stat; the file is read back and compared only
// when its identity cannot prove it unchanged: written in the clock tick it
// was seen in, on a kernel or file system without fine-grained stamps); the
// load reads once more to see the file end and asks the file system
// (fstatfs) when the stamp is a fine one. Both sides write, sync, rename
// and read the same bytes.
//
// A save keeps the text of each single it wrote and the next save copies
// it while the value is unchanged, and a load takes the value of a kept text
// without converting it (project_file.cpp); a zone's run of deleted
// positions, and each line of other items, is kept whole the same way,
// copied and read as one piece of text while none of its values changed
// (project_file_lines.h):
// BM_SaveAndLoadAgainstRawIO
// saves the same project again and again, as a user saving or the recovery
// writer does; BM_SaveAndLoadColdAgainstRawIO drops those texts before each
// save, as in the first save after the program starts.
//
// BM_SaveAndLoadAgainstRawIO/0 (a folder of the build, ext4 here) and /1
// (/dev/shm, tmpfs): the save and the load of the full project against the
// raw I/O of its bytes in the same folder, alternating in the same
// iterations (paired_cases.h: median CPU times of the process, anchor_ms the
// raw I/O's, case_ms the save's and load's; "ratio" the one over the other;
// goals 1.5 on ext4, 4 on tmpfs). Both start from the same store.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "platform/records.h"

#include "full_project.h"
#include "paired_cases.h"
#include "support/test_paths.h"
#include "store/project_file.h"
#include "store/session.h"
#include "store/store.h"

namespace {

void BM_SaveFullProject(benchmark::State& state)
{
    QTemporaryDir dir;
    fillFullProject();
    const QString path = dir.path() + "/full.rck";
    QString name;
    for (auto _ : state) {
        if (!store::SaveProjectFile(path, name)) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveFullProject)->Unit(benchmark::kMillisecond);

void BM_LoadFullProject(benchmark::State& state)
{
    QTemporaryDir dir;
    fillFullProject();
    const QString path = dir.path() + "/full.rck";
    QString name;
    if (!store::SaveProjectFile(path, name)) state.SkipWithError("save failed");
    for (auto _ : state) {
        if (!store::LoadProjectFile(path, name)) state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadFullProject)->Unit(benchmark::kMillisecond);

void BM_SaveAndLoadFullProject(benchmark::State& state)
{
    QTemporaryDir dir;
    fillFullProject();
    const QString path = dir.path() + "/full.rck";
    QString name;
    for (auto _ : state) {
        if (!store::SaveProjectFile(path, name)) state.SkipWithError("save failed");
        if (!store::LoadProjectFile(path, name)) state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_SaveAndLoadFullProject)->Unit(benchmark::kMillisecond);

// The system calls a save and a load cannot do without, on the bytes of the
// same project file.
bool RawWriteAndRead(const QByteArray& tmp, const QByteArray& path, const QByteArray& bytes, QByteArray& back)
{
    const int w = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (w < 0) return false;
    bool ok = ::write(w, bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size());
    ok = ::fsync(w) == 0 && ok;
    ok = ::close(w) == 0 && ok;
    ok = ok && ::rename(tmp.constData(), path.constData()) == 0;
    const int r = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (r < 0) return false;
    struct stat st {};
    ok = ::fstat(r, &st) == 0 && ok;
    back.resize(qsizetype(st.st_size));
    ok = ::read(r, back.data(), size_t(back.size())) == ssize_t(back.size()) && ok;
    ::close(r);
    return ok;
}

void BM_RawIOFullProject(benchmark::State& state)
{
    QTemporaryDir dir;
    fillFullProject();
    const QString path = dir.path() + "/full.rck";
    QString name;
    QByteArray bytes;
    if (!store::SaveProjectFile(path, name) || !platform::ReadWholeFile(path, &bytes)) {
        state.SkipWithError("save failed");
        return;
    }
    const QByteArray target = QFile::encodeName(path);
    const QByteArray tmp = QFile::encodeName(dir.path() + "/.tmp-raw");
    QByteArray back;
    for (auto _ : state) {
        if (!RawWriteAndRead(tmp, target, bytes, back)) {
            state.SkipWithError("raw write or read failed");
            break;
        }
        benchmark::DoNotOptimize(back.constData());
    }
    if (back != bytes) state.SkipWithError("the bytes read back differ");
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_RawIOFullProject)->Unit(benchmark::kMillisecond);

// Both: arg 0 (ext4) or 1 (tmpfs) in range(0); `cold` drops the texts the
// last save kept of the singles (project_file.cpp) before each save, so
// every value is converted as in the first save after a program starts.
void SaveAndLoadAgainstRawIO(benchmark::State& state, bool cold)
{
    const bool tmpfs = state.range(0) == 1;
    constexpr long TmpfsMagic = 0x01021994;
    struct statfs fs {};
    if (tmpfs && (::statfs("/dev/shm", &fs) != 0 || long(fs.f_type) != TmpfsMagic)) {
        state.SkipWithError("/dev/shm is not a tmpfs here");
        return;
    }
    QTemporaryDir dir(tmpfs ? QStringLiteral("/dev/shm/soundmask-bench-XXXXXX")
                            : testpaths::BuildDir() + QStringLiteral("/bench-save-XXXXXX"));
    if (!dir.isValid()) {
        state.SkipWithError("no folder for the files");
        return;
    }
    fillFullProject();
    const QString path = dir.path() + "/full.rck";
    QString name;
    QByteArray bytes;
    if (!store::SaveProjectFile(path, name) || !platform::ReadWholeFile(path, &bytes)) {
        state.SkipWithError("save failed");
        return;
    }
    const QByteArray rawTarget = QFile::encodeName(dir.path() + "/raw.rck");
    const QByteArray rawTmp = QFile::encodeName(dir.path() + "/.tmp-raw");
    QByteArray back;
    benchpair::AlternateSides(
        state,
        [&](int side) {
            if (side == 1 && cold) store::ResetSession();
        },
        [&](int side) {
            if (side == 0) return RawWriteAndRead(rawTmp, rawTarget, bytes, back);
            return store::SaveProjectFile(path, name).ok() && store::LoadProjectFile(path, name).ok();
        });
    state.counters["bytes"] = double(bytes.size());
}
void BM_SaveAndLoadAgainstRawIO(benchmark::State& state) { SaveAndLoadAgainstRawIO(state, false); }
BENCHMARK(BM_SaveAndLoadAgainstRawIO)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same with every single converted (nothing kept from the save before).
void BM_SaveAndLoadColdAgainstRawIO(benchmark::State& state) { SaveAndLoadAgainstRawIO(state, true); }
BENCHMARK(BM_SaveAndLoadColdAgainstRawIO)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
