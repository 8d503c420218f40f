#pragma once
// Runs the built program as a process of its own, the way a script or the
// desktop does: in a temporary program folder (the executable copied beside
// the built catalogue), with no display and a home folder of its own.
#include <QDir>
#include "support/test_paths.h"
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qt_stream.h"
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
        QFile::copy((testpaths::AppDir() + QStringLiteral("/soundmask")), exe());
        // the plan reader goes beside it, as the package installs it
        QFile::copy(testpaths::AppDir() + QStringLiteral("/soundmask-plan-reader"),
                    QDir(app).filePath(QStringLiteral("soundmask-plan-reader")));
        // and the modules (the PDF outline, the workbook, SVG, recordings and the
        // measurement microphone), which the program loads from there
        for (const char* module : {"libsoundmask-pdf-outline.so", "libsoundmask-workbook.so",
                                   "libsoundmask-workbook-reader.so", "libsoundmask-svg.so",
                                   "libsoundmask-sound-file.so", "libsoundmask-audio-input.so"})
            QFile::copy(testpaths::AppDir() + u'/' + QLatin1String(module), QDir(app).filePath(QLatin1String(module)));
        QDir().mkpath(home());
    }
    QString exe() const { return QDir(app).filePath(QStringLiteral("soundmask")); }
    QString home() const { return tmp.filePath(QStringLiteral("home")); }
    // A file in the scratch folder the tests put their files in.
    QString file(const QString& name) const { return tmp.filePath(name); }

    // The program with these arguments, no display, HOME in the scratch
    // folder; at most a minute.
    ProgramResult run(const QStringList& args) const { return runAs(exe(), args); }
    // Another program (a shell that hands the program raw bytes) in the
    // same environment.
    ProgramResult runAs(const QString& program, const QStringList& args) const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(program, args);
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

    // No display, HOME in the scratch folder.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        env.insert(QStringLiteral("HOME"), home());
        return env;
    }

    QTemporaryDir tmp;
    QString app = tmp.filePath(QStringLiteral("Program"));
};

// Every name in a folder, hidden ones too.
inline QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The one line of a batch failure: a non-zero status, nothing on standard
// output, one line on standard error that names `file` and says `why`, and
// neither the hidden work file nor a library's own lines.
inline void ExpectOneLineFailure(const ProgramResult& r, const QString& file, const QString& why)
{
    EXPECT_TRUE(r.finished);
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.out.isEmpty()) << r.out;
    EXPECT_TRUE(r.err.endsWith(QLatin1Char('\n'))) << r.err;
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err;
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("soundmask: ") + file + QStringLiteral(": "))) << r.err;
    EXPECT_TRUE(r.err.contains(why)) << r.err;
    EXPECT_FALSE(r.err.contains(QStringLiteral(".soundmask-"))) << "names the hidden work file: " << r.err;
    EXPECT_FALSE(r.err.contains(QStringLiteral("[ERROR]"))) << r.err;
}

// Standard error of a run whose data folder has neither the owner nor the
// defaults file: exactly the two warning lines that say what the output
// lacks, and nothing else.
inline bool OnlyStartupWarnings(const QString& err)
{
    const QStringList lines = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.size() == 2 && err.endsWith(QLatin1Char('\n')) &&
           lines[0].startsWith(QStringLiteral("soundmask: warning: ")) &&
           lines[0].contains(QStringLiteral("/DNAME.DAT: missing: the output has no company name")) &&
           lines[1].startsWith(QStringLiteral("soundmask: warning: ")) &&
           lines[1].contains(QStringLiteral("/GORVAIN.DAT: missing: the output prices wire at $0.00"));
}

// The lines of a written CSV file (LF ends), without the empty one after the
// last line break; a file that does not end in a line break fails the test.
inline QList<QByteArray> CsvLines(const QByteArray& text)
{
    QList<QByteArray> lines = text.split('\n');
    EXPECT_TRUE(!lines.isEmpty() && lines.last().isEmpty()) << "the file does not end in a line break";
    if (!lines.isEmpty()) lines.removeLast();
    return lines;
}

// A field of such a file as a number; one that is none fails the test.
inline double CsvNumber(const QByteArray& field)
{
    bool ok = false;
    const double v = field.toDouble(&ok);
    EXPECT_TRUE(ok) << field.constData();
    return v;
}

// A test of a batch command: the program folder, with a folder "out" for
// the outputs, and the program built.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prog.tmp.isValid());
        ASSERT_TRUE(QFileInfo(prog.exe()).isExecutable()) << "the program is not built";
        ASSERT_TRUE(QDir().mkpath(prog.file("out")));
    }
    ProgramFolder prog;
};

} // namespace clitest
