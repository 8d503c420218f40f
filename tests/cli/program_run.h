#pragma once
// Runs the built program as a process of its own, the way a script or the
// desktop does: in a temporary program folder (the executable copied beside
// the built catalogue), with no display and a home folder of its own.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/window_test.h"

namespace clitest {

struct ProgramResult {
    int status = -1;
    bool finished = false;
    QString out;
    QString err;
};

class ProgramFolder {
public:
    ProgramFolder()
    {
        testui::MakeProgramFolder(app, true);
        QFile::copy(QStringLiteral(APP_DIR "/soundmask"), exe());
        QDir().mkpath(home());
    }
    QString exe() const { return QDir(app).filePath(QStringLiteral("soundmask")); }
    QString home() const { return tmp.filePath(QStringLiteral("home")); }
    // A file in the scratch folder the tests put their files in.
    QString file(const QString& name) const { return tmp.filePath(name); }

    // The program with these arguments, no display, HOME in the scratch
    // folder; at most a minute.
    ProgramResult run(const QStringList& args) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        env.insert(QStringLiteral("HOME"), home());
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(exe(), args);
        ProgramResult r;
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished(2000);
        } else {
            r.finished = true;
            r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        }
        r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
        r.err = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }

    QTemporaryDir tmp;
    QString app = tmp.filePath(QStringLiteral("Program"));
};

// Every name in a folder, hidden ones too.
inline QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace clitest
