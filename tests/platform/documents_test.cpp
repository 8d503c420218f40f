// The desktop's opener run as a process: its exit status says whether the
// file was handed to an application.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/documents.h"
#include "support/qstring_print.h"

using namespace platform;

namespace {

// A stand-in opener: a shell script with this body; "$1" is the path.
QString Script(const QTemporaryDir& dir, const QString& name, const QByteArray& body)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + body + "\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QString Document(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK");
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

TEST(DesktopOpener, TheExitStatusSaysWhetherTheFileWasHandedOver)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString doc = Document(dir, "Lists 12-14-2026 $x; y.xlsx");
    struct Case {
        const char* what;
        QString program;
        bool opened;
    } cases[] = {
        {"an application took it", Script(dir, "ok", "exit 0"), true},
        {"no application for the type", Script(dir, "none", "echo \"no method available for opening '$1'\" >&2; exit 3"), false},
        {"the application failed", Script(dir, "failed", "exit 4"), false},
        {"the opener crashed", Script(dir, "crash", "kill -SEGV $$"), false},
        {"no such program", dir.filePath("missing-opener"), false},
        {"a program that cannot be run", dir.filePath("."), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunDesktopOpener(c.program, doc, 10000), c.opened) << c.what;
    }
}

// The path reaches the opener as one argument, untouched by any shell.
TEST(DesktopOpener, ThePathIsTheOneArgument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString doc = Document(dir, "a b $(touch pwned) ;`x`.xlsx");
    const QString got = dir.filePath("got");
    const QString program =
        Script(dir, "record", "printf '%s|%s' \"$#\" \"$1\" > '" + QFile::encodeName(got) + "'");
    EXPECT_TRUE(RunDesktopOpener(program, doc, 10000));
    QFile f(got);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "1|" + doc);
    EXPECT_FALSE(QFile::exists(dir.filePath("pwned")));
}

// An opener still running at the timeout runs the application in front of
// the user: the file was handed over, and the opener is left running.
TEST(DesktopOpener, AnOpenerStillRunningAtTheTimeoutHandedTheFileOver)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString doc = Document(dir, "Lists.xlsx");
    const QString done = dir.filePath("done");
    const QString program = Script(dir, "slow", "sleep 1; touch '" + QFile::encodeName(done) + "'");
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(RunDesktopOpener(program, doc, 200));
    EXPECT_LT(t.elapsed(), 900);
    EXPECT_FALSE(QFile::exists(done));
    // Not killed: it ends on its own.
    QElapsedTimer wait;
    wait.start();
    while (!QFile::exists(done) && wait.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(QFile::exists(done));
}

// OpenDocument runs the opener program set for it with the full path.
TEST(DesktopOpener, OpenDocumentRunsTheOpenerProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString doc = Document(dir, "manual.html");
    SetDesktopOpenerProgram(Script(dir, "none", "exit 3"));
    EXPECT_FALSE(OpenDocument(doc));
    SetDesktopOpenerProgram(Script(dir, "ok", "[ \"$1\" = '" + QFile::encodeName(doc) + "' ]"));
    EXPECT_TRUE(OpenDocument(doc));
    EXPECT_FALSE(OpenDocument(dir.filePath("missing.html")));
    SetDesktopOpenerProgram(QString());
}
