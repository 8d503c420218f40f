// What a copy of the program remembers of its project file: the bytes it
// read or wrote (until a recovery asks for their hash), compared byte for
// byte before a save replaces the file. A fresh store remembers nothing; a
// forgotten seen file (a job of the shared database opened) gives no hash
// and sees no change.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include "store/project_file.h"
#include "store/project_file_guard.h"
#include "store/store.h"
#include "support/qstring_print.h"

namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class ProjectFileGuard : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::ResetStore();
        path = dir.filePath(QStringLiteral("Job.RCK"));
        store::Prj().ClientData[1] = QStringLiteral("CLIENT");
        QString name;
        ASSERT_TRUE(store::SaveProjectFile(path, name).ok());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        saved = f.readAll();
    }
    QTemporaryDir dir;
    QString path;
    QByteArray saved;
};

TEST_F(ProjectFileGuard, TheSavedBytesAreComparedAndHashedWhenAsked)
{
    EXPECT_FALSE(store::ProjectFileChangedSince(path));
    // asked for, the hash is the MD5 of the very bytes, and the check goes on by it
    EXPECT_EQ(store::SeenProjectFileHash(), QCryptographicHash::hash(saved, QCryptographicHash::Md5));
    EXPECT_FALSE(store::ProjectFileChangedSince(path));
    Write(path, saved + "x");
    EXPECT_TRUE(store::ProjectFileChangedSince(path));
}

TEST_F(ProjectFileGuard, AnotherCopysBytesAreAChangeOfTheSameSize)
{
    QByteArray other = saved;
    other.replace("\"CLIENT\"", "\"CLIENX\"");
    ASSERT_EQ(other.size(), saved.size());
    Write(path, other);
    EXPECT_TRUE(store::ProjectFileChangedSince(path));
    Write(path, saved);
    EXPECT_FALSE(store::ProjectFileChangedSince(path));
}

// A file read long after it was written is known by its identity: the
// check does not read it again, and still sees another program's rewrite in
// place of the same size; the same rewrite right after a save or a load
// (within the clock tick of the file's time stamp) is seen as well.
TEST_F(ProjectFileGuard, ARewriteInPlaceOfTheSameSizeIsSeenAfterALoadOrASave)
{
    QByteArray other = saved;
    other.replace("\"CLIENT\"", "\"CLIENX\"");
    ASSERT_EQ(other.size(), saved.size());
    QString name;
    for (const bool old : {true, false}) {
        SCOPED_TRACE(old ? "written ten seconds before it was read" : "just saved and read");
        Write(path, saved);
        if (old) {
            const timespec times[2] = {{time(nullptr) - 10, 5}, {time(nullptr) - 10, 5}};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        } else {
            ASSERT_TRUE(store::SaveProjectFile(path, name).ok());
        }
        ASSERT_TRUE(store::LoadProjectFile(path, name).ok());
        EXPECT_FALSE(store::ProjectFileChangedSince(path));
        Write(path, other);
        EXPECT_TRUE(store::ProjectFileChangedSince(path));
        // another copy's save is refused
        const store::ProjectFileResult r = store::SaveProjectFile(path, name);
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.fault().changedOnDisk);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), other);
    }
}

// However soon after a save or a load another program rewrites the file
// in place with as many bytes (within the same tick of the clock, where the
// file's time stamp may be the same), the check sees it: many times over,
// so that a stamp the rewrite shares with the save would show.
TEST_F(ProjectFileGuard, ARewriteInPlaceAtOnceIsAlwaysSeen)
{
    QByteArray other = saved;
    other.replace("\"CLIENT\"", "\"CLIENX\"");
    QString name;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(store::SaveProjectFile(path, name).ok());
        if (round % 2) ASSERT_TRUE(store::LoadProjectFile(path, name).ok());
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_EQ(f.write(other), other.size());
        }
        ASSERT_TRUE(store::ProjectFileChangedSince(path));
        ASSERT_TRUE(store::SaveProjectFile(path, name, true).ok());  // replaced knowingly
        ASSERT_FALSE(store::ProjectFileChangedSince(path));
    }
}

TEST_F(ProjectFileGuard, AFreshStoreRemembersNothing)
{
    Write(path, "changed");
    store::ResetStore();
    EXPECT_TRUE(store::SeenProjectFileHash().isEmpty());
    EXPECT_FALSE(store::ProjectFileChangedSince(path));
}

TEST_F(ProjectFileGuard, AForgottenSeenFileGivesNoHashAndNoChange)
{
    // what opening a job of the shared database does to the run state
    store::Run().ProjectFileSeenPath.clear();
    store::Run().ProjectFileSeenHash.clear();
    EXPECT_TRUE(store::SeenProjectFileHash().isEmpty());
    Write(path, "changed");
    EXPECT_FALSE(store::ProjectFileChangedSince(path));
}

TEST_F(ProjectFileGuard, ARecoveredHashReplacesTheBytes)
{
    const QByteArray hash = QCryptographicHash::hash(saved, QCryptographicHash::Md5);
    store::RememberProjectFileHash(store::Run().ProjectFileSeenPath, hash);
    EXPECT_EQ(store::SeenProjectFileHash(), hash);
    EXPECT_FALSE(store::ProjectFileChangedSince(path));
    Write(path, "changed");
    EXPECT_TRUE(store::ProjectFileChangedSince(path));
}

} // namespace
