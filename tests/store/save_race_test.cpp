// Two copies of the program saving one project at the same moment: two real
// processes (this test program run twice as children) read the same file,
// each changes the client's name its own way, and both are told to save at
// once, a hundred times. Every round exactly one is told "saved"; the other
// is told that another copy saved the file (the check and the replacement
// are one step under the folder's lock, platform/folder_lock.h), still holds
// its own change unsaved, and the file is whole what the winner wrote.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <iostream>
#include <string>

#include "store/project_file.h"
#include "store/project_file_guard.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"

namespace {

const char* const FileVar = "SOUNDMASK_SAVE_RACE_FILE";
const char* const NameVar = "SOUNDMASK_SAVE_RACE_NAME";

QByteArray Md5(const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex(); }

// The child's part: "load" reads the file and changes the client's name,
// "go" saves, "quit" ends. Each answer is one line starting with "RACE ".
TEST(SaveRaceChild, SavesWhenToldAndSaysHowItWent)
{
    const QString path = qEnvironmentVariable(FileVar);
    if (path.isEmpty()) GTEST_SKIP() << "run by SaveRace as a child process";
    const QString me = qEnvironmentVariable(NameVar);
    int round = 0;
    std::string command;
    while (std::getline(std::cin, command)) {
        if (command == "load") {
            store::ResetStore();
            QString fileName;
            const store::ProjectFileResult r = store::LoadProjectFile(path, fileName);
            store::St().Prj.ClientData[1] = me + QStringLiteral(" round %1").arg(++round);
            store::St().ProjectChanged = true;
            std::cout << "RACE ready " << (r.ok() ? 0 : -1) << std::endl;
        } else if (command == "go") {
            QString fileName;
            const store::ProjectFileResult r = store::SaveProjectFile(path, fileName);
            if (r.ok())
                std::cout << "RACE saved " << Md5(store::ProjectFileBytes(path)).constData() << std::endl;
            else
                std::cout << (r.fault().changedOnDisk ? "RACE refused " : "RACE failed ")
                          << r.Why().toStdString() << std::endl;
            std::cout << "RACE holds " << store::St().Prj.ClientData[1].toStdString() << '|'
                      << store::St().ProjectChanged << std::endl;
        } else if (command == "quit") {
            break;
        }
    }
}

class Copy {
public:
    Copy(const QString& file, const QString& name)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(FileVar), file);
        env.insert(QString::fromLatin1(NameVar), name);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SaveRaceChild.SavesWhenToldAndSaysHowItWent")});
        started = p.waitForStarted(10000);
    }
    ~Copy()
    {
        p.write("quit\n");
        p.closeWriteChannel();
        if (!p.waitForFinished(10000)) p.kill();
    }
    void send(const char* line) { p.write(line), p.write("\n"); }
    // The next line the child answered ("" after 30 s without one).
    QString answer()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000) {
            while (p.canReadLine()) {
                const QString line = QString::fromLocal8Bit(p.readLine()).trimmed();
                if (line.startsWith(QStringLiteral("RACE "))) return line.mid(5);
            }
            if (p.state() != QProcess::Running) return {};
            p.waitForReadyRead(100);
        }
        return {};
    }

    QProcess p;
    bool started = false;
};

TEST(SaveRace, TwoCopiesSavingAtOnceOneIsSavedTheOtherToldAndNothingLost)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("RACE.RCK"));
    const QByteArray base = testfile::ReadBytes(testsupport::SamplePath(testsupport::Sample::LargeDesign));
    ASSERT_FALSE(base.isEmpty());
    Copy a(file, QStringLiteral("Copy A")), b(file, QStringLiteral("Copy B"));
    ASSERT_TRUE(a.started && b.started);
    const QString told = store::ProjectChangedRefusal(file).text;
    int wonByA = 0;
    for (int round = 1; round <= 100; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(testfile::WriteBytes(file, base));
        a.send("load");
        b.send("load");
        ASSERT_EQ(a.answer(), "ready 0");
        ASSERT_EQ(b.answer(), "ready 0");
        a.send("go");
        b.send("go");
        const QString resultA = a.answer(), holdsA = a.answer();
        const QString resultB = b.answer(), holdsB = b.answer();
        const bool savedA = resultA.startsWith("saved "), savedB = resultB.startsWith("saved ");
        ASSERT_NE(savedA, savedB) << "exactly one is told saved: " << resultA.toStdString() << " / "
                                  << resultB.toStdString();
        const QString& winner = savedA ? resultA : resultB;
        const QString& loser = savedA ? resultB : resultA;
        const QString& loserHolds = savedA ? holdsB : holdsA;
        wonByA += savedA;
        EXPECT_EQ(loser, "refused " + told) << "the other is told why";
        EXPECT_EQ(loserHolds, QStringLiteral("holds %1 round %2|1").arg(savedA ? "Copy B" : "Copy A").arg(round))
            << "and still holds its change, unsaved";
        // The file is the winner's whole work, not a mixture nor the old file.
        EXPECT_EQ(QString::fromLatin1(Md5(testfile::ReadBytes(file))), winner.mid(6));
        if (HasFailure()) break;
    }
    RecordProperty("rounds won by copy A", wonByA);
}

} // namespace
