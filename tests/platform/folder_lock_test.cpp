// The lock of a folder that makes a check and a replacement one step: held
// by one thread, another waits (and gives up after its wait), the same
// thread takes it again without waiting; a replacement refused under it
// leaves the old file and nothing else.
#include "platform/folder_lock.h"
#include "platform/records.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <cerrno>
#include <thread>

using platform::FolderLock;

TEST(FolderLock, AnotherThreadWaitsTheSameThreadDoesNot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        const FolderLock outer(dir.path());
        ASSERT_EQ(outer.Error(), 0);
        {
            const FolderLock again(dir.path(), 0);
            EXPECT_EQ(again.Error(), 0) << "taken again by its holder";
        }
        int other = -1;
        std::thread([&] { other = FolderLock(dir.path(), 100).Error(); }).join();
        EXPECT_EQ(other, EWOULDBLOCK) << "still held after the inner one went";
    }
    int free = -1;
    std::thread([&] { free = FolderLock(dir.path(), 100).Error(); }).join();
    EXPECT_EQ(free, 0);

    // A waiting thread gets it as soon as the holder lets go.
    std::atomic<bool> got{false};
    auto holder = std::make_unique<FolderLock>(dir.path());
    std::thread waiter([&] { got = FolderLock(dir.path(), 5000).Error() == 0; });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(got);
    holder.reset();
    waiter.join();
    EXPECT_TRUE(got);
}

TEST(FolderLock, AReplacementRefusedUnderItLeavesTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("P.RCK");
    ASSERT_TRUE(platform::WriteFileAtomically(path, "old"));
    QString error = "x";
    bool refused = false;
    bool asked = false;
    EXPECT_FALSE(platform::WriteFileAtomically(path, "new", &error, [&] {
        asked = true;
        // asked under the lock: another thread cannot take it now
        int other = -1;
        std::thread([&] { other = FolderLock(dir.path(), 50).Error(); }).join();
        EXPECT_EQ(other, EWOULDBLOCK);
        return false;
    }, &refused));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(error.isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"P.RCK"}) << "no file left behind";

    EXPECT_TRUE(platform::WriteFileAtomically(path, "new", &error, [] { return true; }, &refused));
    EXPECT_FALSE(refused);
}
