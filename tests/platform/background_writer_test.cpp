// The background writer: jobs in order, only the latest bytes of a path,
// a refused write leaves the file as it was, and nothing is left undone
// when it goes.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/background_writer.h"
#include "support/qstring_print.h"

namespace {

QByteArray ReadWritten(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(BackgroundWriter, JobsRunInOrderAndTheLatestBytesWin)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("copy");
    platform::BackgroundWriter w;
    for (int i = 0; i < 50; ++i) w.Write(path, QByteArray(100000, char('a' + i % 26)));
    w.Wait();
    EXPECT_EQ(ReadWritten(path), QByteArray(100000, char('a' + 49 % 26)));
    EXPECT_GE(w.Written(), 1);
    EXPECT_LE(w.Written(), 50);

    // A removal after a write: the write never comes back after it.
    w.Write(path, "late");
    w.Remove(path);
    w.Wait();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(w.LastError(), "");
}

TEST(BackgroundWriter, ARefusedWriteLeavesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("copy");
    platform::BackgroundWriter w;
    w.Write(path, "first");
    w.Write(dir.filePath("other"), "x", [] { return QStringLiteral("no"); });
    w.Wait();
    w.Write(path, "second", [] { return QStringLiteral("it is a link"); });
    w.Wait();
    EXPECT_EQ(ReadWritten(path), "first");
    EXPECT_EQ(w.LastError(), "it is a link");
    EXPECT_FALSE(QFile::exists(dir.filePath("other")));
}

TEST(BackgroundWriter, FinishesItsJobsWhenItGoes)
{
    QTemporaryDir dir;
    {
        platform::BackgroundWriter w;
        for (int i = 0; i < 5; ++i) w.Write(dir.filePath(QString::number(i)), QByteArray(200000, 'z'));
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ReadWritten(dir.filePath(QString::number(i))).size(), 200000) << i;
}

} // namespace
