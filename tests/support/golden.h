#pragma once
// Golden files: an output compared with a reference file under tests/data/.
// With UPDATE_GOLDEN set in the environment the reference file is written
// from the output instead (and the comparison then holds trivially), so a
// deliberate change of an output is one run away from a new reference.
#include <QDir>
#include "support/test_paths.h"
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include "support/file_util.h"

namespace testsupport {

// The path of a file under tests/data/ ("print_frame/frame_empty_owner.txt").
inline QString DataPath(const QString& relative)
{
    return (testpaths::DataDir() + QStringLiteral("/")) + relative;
}

inline bool UpdatingGolden() { return qEnvironmentVariableIsSet("UPDATE_GOLDEN"); }

// The bytes of a file (an empty array when it cannot be read), and a file
// written with its folder made.
inline QByteArray ReadFileBytes(const QString& path) { return testfile::ReadBytes(path); }
inline bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return testfile::WriteBytes(path, bytes);
}

// Compares bytes with tests/data/<relative>, byte for byte.
inline void ExpectGoldenBytes(const QByteArray& bytes, const QString& relative)
{
    const QString path = DataPath(relative);
    if (UpdatingGolden()) {
        ASSERT_TRUE(WriteFileBytes(path, bytes)) << path.toStdString();
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(bytes, in.readAll()) << relative.toStdString();
}

// Compares a text (a transcript) with tests/data/<relative>, stored as UTF-8.
// The failure shows both texts.
inline void ExpectGoldenText(const QString& text, const QString& relative)
{
    const QString path = DataPath(relative);
    if (UpdatingGolden()) {
        ASSERT_TRUE(WriteFileBytes(path, text.toUtf8())) << path.toStdString();
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(text.toStdString(), QString::fromUtf8(in.readAll()).toStdString()) << relative.toStdString();
}

} // namespace testsupport
