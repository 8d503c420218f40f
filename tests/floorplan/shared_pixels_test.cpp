// Pictures whose pixels a plan reader passes in a memory file: only a file
// sealed against shrinking and writing, of exactly the head's bytes, is
// mapped; the program keeps no descriptor and no mapping it was given once
// the picture is gone, whatever a reader sends with its answers.
#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "planfile/plan_file.h"
#include "planfile/reader/plan_reader_client.h"
#include "planfile/reader/shared_pixels.h"
#include "plan_fixture.h"

namespace shared_pixels_test {
namespace {

using floorplan::reader::ImageHead;

constexpr int W = 8, H = 4;
constexpr int Stride = W * 4;
const ImageHead Head{W, H, int(QImage::Format_RGB32), Stride};

struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd()
    {
        if (fd >= 0) ::close(fd);
    }
};

// A memory file of `bytes` bytes, every 32-bit pixel 0xff336699, with `seals`.
int MemoryFile(std::size_t bytes, int seals)
{
    const int fd = ::memfd_create("shared-pixels-test", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) return -1;
    std::vector<quint32> pixels(bytes / 4 + 1, 0xff336699u);
    if (::write(fd, pixels.data(), bytes) != ssize_t(bytes) || (seals && ::fcntl(fd, F_ADD_SEALS, seals) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

constexpr int AllSeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL;

TEST(MappedPicture, ASealedMemoryFileOfTheHeadsBytesIsMappedNotCopied)
{
    Fd f(MemoryFile(Stride * H, AllSeals));
    ASSERT_GE(f.fd, 0);
    const QImage img = floorplan::MappedPicture(f.fd, Head);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(W, H));
    EXPECT_EQ(img.pixel(W - 1, H - 1), 0xff336699u);
    // its pixels are the mapping's, and a change copies them first
    QImage changed = img;
    changed.setPixel(0, 0, 0xff000000u);
    EXPECT_EQ(img.pixel(0, 0), 0xff336699u);
}

struct Refused {
    const char* what;
    std::function<int()> make;
    ImageHead head = Head;
};

TEST(MappedPicture, EveryOtherDescriptorIsRefused)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain");
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(QByteArray(Stride * H, '\x7f')), Stride * H);
    }
    const std::vector<Refused> cases = {
        {"not sealed at all (could shrink under the mapping)", [] { return MemoryFile(Stride * H, 0); }},
        {"sealed against writing only", [] { return MemoryFile(Stride * H, F_SEAL_WRITE); }},
        {"sealed against shrinking only", [] { return MemoryFile(Stride * H, F_SEAL_SHRINK); }},
        {"a row short of the head", [] { return MemoryFile(Stride * (H - 1), AllSeals); }},
        {"a row more than the head", [] { return MemoryFile(Stride * (H + 1), AllSeals); }},
        {"a file on disk", [&] { return ::open(QFile::encodeName(plain).constData(), O_RDONLY | O_CLOEXEC); }},
        {"a pipe",
         [] {
             int p[2];
             if (::pipe2(p, O_CLOEXEC) != 0) return -1;
             ::close(p[1]);
             return p[0];
         }},
        {"a head of no width", [] { return MemoryFile(Stride * H, AllSeals); }, ImageHead{0, H, int(QImage::Format_RGB32), Stride}},
        {"a head of negative bytes a line", [] { return MemoryFile(Stride * H, AllSeals); },
         ImageHead{W, H, int(QImage::Format_RGB32), -Stride}},
        {"a head past the largest picture", [] { return MemoryFile(Stride * H, AllSeals); },
         ImageHead{W, 1 << 30, int(QImage::Format_RGB32), 1 << 30}},
    };
    for (const Refused& c : cases) {
        Fd f(c.make());
        ASSERT_GE(f.fd, 0) << c.what;
        EXPECT_TRUE(floorplan::MappedPicture(f.fd, c.head).isNull()) << c.what;
    }
    EXPECT_TRUE(floorplan::MappedPicture(-1, Head).isNull());
}

// ---- a reader that answers with descriptors of its own choosing ----------

// The program's own memory files and mappings that are still open, by the
// name the fake reader gives them.
int OpenDescriptorsNamed(const QString& name)
{
    int n = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& e : fds.entryList(QDir::Files | QDir::System))
        n += QFile::symLinkTarget(fds.filePath(e)).contains(name);
    return n;
}
bool MappedNamed(const QString& name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name.toUtf8());
}

// A plan reader in Python that answers an Open with one Letter page and a
// Render with a SharedImage of the size asked for, every pixel 0xff336699,
// in a memory file made as `mode` says: "good" (sealed), "unsealed",
// "short" (a row short), "extra" (sealed, and two more memory files passed
// with it).
const char* FakeReader = R"(#!/usr/bin/env python3
import array, fcntl, os, socket, struct, sys
mode = "@MODE@"
sock = socket.socket(fileno=1)
def readn(n):
    b = b""
    while len(b) < n:
        c = os.read(0, n - len(b))
        if not c:
            sys.exit(0)
        b += c
    return b
def memfile(name, size, sealed):
    fd = os.memfd_create(name, os.MFD_ALLOW_SEALING)
    os.write(fd, struct.pack("=I", 0xff336699) * (size // 4))
    if sealed:
        fcntl.fcntl(fd, fcntl.F_ADD_SEALS, fcntl.F_SEAL_SHRINK | fcntl.F_SEAL_GROW | fcntl.F_SEAL_WRITE | fcntl.F_SEAL_SEAL)
    return fd
def reply(kind, payload, fds=()):
    data = struct.pack("=IIQ", kind, 0, len(payload)) + payload
    if fds:
        sent = sock.sendmsg([data], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", fds))])
        data = data[sent:]
    while data:
        data = data[os.write(1, data):]
while True:
    kind, spare, length = struct.unpack("=IIQ", readn(16))
    body = readn(length)
    if kind == 1:
        reply(2, struct.pack("=idd", 1, 612.0, 792.0))
    elif kind == 3:
        page, dpi, x, y, w, h = struct.unpack_from("=i4xd4i", body)
        stride = w * 4
        rows = h - 1 if mode == "short" else h
        fds = [memfile("shared-pixels-picture", stride * rows, mode != "unsealed")]
        if mode == "extra":
            fds += [memfile("shared-pixels-extra", 64, True), memfile("shared-pixels-extra", 64, True)]
        reply(13, struct.pack("=4i", w, h, 4, stride), fds)
        for fd in fds:
            os.close(fd)
    else:
        reply(5, struct.pack("=ii", 5, -1))
)";

class FakeReaderTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString was = floorplan::PlanReaderProgram();
    void TearDown() override { floorplan::SetPlanReaderProgram(was); }

    // The fake reader in `mode` as the plan reader; false without python3.
    bool useFake(const QString& mode)
    {
        if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty()) return false;
        const QString path = dir.filePath(QStringLiteral("reader-") + mode);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.write(QByteArray(FakeReader).replace("@MODE@", mode.toUtf8()));
        f.close();
        ::chmod(QFile::encodeName(path).constData(), 0700);
        floorplan::SetPlanReaderProgram(path);
        return true;
    }
};

TEST_F(FakeReaderTest, AGoodMemoryFileIsThePictureAndGoesWithIt)
{
    if (!useFake(QStringLiteral("good"))) GTEST_SKIP() << "python3 is not installed";
    const QString pdf = dir.filePath("plan.pdf");
    ASSERT_TRUE(plan_test::WritePdf(pdf, 1));
    QString why;
    const std::unique_ptr<floorplan::PlanFile> plan = floorplan::PlanFile::Open(pdf, &why);
    ASSERT_TRUE(plan) << why.toStdString();
    {
        const QImage img = plan->Render(0, 1.0, QRect(0, 0, 40, 30), &why);
        ASSERT_FALSE(img.isNull()) << why.toStdString();
        EXPECT_EQ(img.size(), QSize(40, 30));
        EXPECT_EQ(img.pixel(39, 29), 0xff336699u);
        EXPECT_EQ(OpenDescriptorsNamed(QStringLiteral("shared-pixels")), 0);  // mapped, not kept open
        EXPECT_TRUE(MappedNamed(QStringLiteral("shared-pixels-picture")));
    }
    EXPECT_FALSE(MappedNamed(QStringLiteral("shared-pixels-picture")));  // gone with the picture
}

TEST_F(FakeReaderTest, ExtraDescriptorsAreClosedAndBadFilesRefused)
{
    struct Case {
        const char* mode;
        bool drawn;
    };
    for (const Case c : {Case{"extra", true}, Case{"unsealed", false}, Case{"short", false}}) {
        if (!useFake(QString::fromLatin1(c.mode))) GTEST_SKIP() << "python3 is not installed";
        const QString pdf = dir.filePath(QStringLiteral("plan-%1.pdf").arg(QLatin1String(c.mode)));
        ASSERT_TRUE(plan_test::WritePdf(pdf, 1));
        QString why;
        const std::unique_ptr<floorplan::PlanFile> plan = floorplan::PlanFile::Open(pdf, &why);
        ASSERT_TRUE(plan) << c.mode << ": " << why.toStdString();
        const QImage img = plan->Render(0, 1.0, QRect(0, 0, 40, 30), &why);
        EXPECT_EQ(!img.isNull(), c.drawn) << c.mode << ": " << why.toStdString();
        if (!c.drawn) EXPECT_TRUE(why.contains("cannot be drawn")) << c.mode << ": " << why.toStdString();
        EXPECT_EQ(OpenDescriptorsNamed(QStringLiteral("shared-pixels")), 0) << c.mode;
        EXPECT_FALSE(MappedNamed(QStringLiteral("shared-pixels-extra"))) << c.mode;
    }
}

}  // namespace
}  // namespace shared_pixels_test
