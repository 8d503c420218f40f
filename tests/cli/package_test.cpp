// The Debian package as CPack builds it from this build: its control data
// (the dependencies found from the linked libraries, and the packages the
// program needs without linking them) and its files (the program folder,
// the link in bin, the desktop entry, the MIME type, the icons); the desktop
// entry as it is installed passes desktop-file-validate.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "cli/qt_stream.h"
#include "support/qstring_print.h"

namespace {

struct Tool {
    int status = -1;
    QString out;
};

Tool RunTool(const QString& tool, const QStringList& args, const QString& workDir = QString())
{
    QProcess p;
    if (!workDir.isEmpty()) p.setWorkingDirectory(workDir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool, args);
    Tool t;
    if (!p.waitForFinished(240000)) {
        p.kill();
        p.waitForFinished(2000);
        return t;
    }
    t.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    t.out = QString::fromLocal8Bit(p.readAll());
    return t;
}

TEST(DebianPackage, ControlDataFilesAndDesktopEntry)
{
    for (const char* tool : {"cpack", "dpkg-deb", "dpkg-shlibdeps", "desktop-file-validate", "update-mime-database"})
        ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            << tool << " is needed (tools/setup.sh installs it)";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const Tool pack = RunTool("cpack", {"-G", "DEB", "--config", BUILD_DIR "/CPackConfig.cmake", "-B", tmp.path()},
                              QStringLiteral(BUILD_DIR));
    ASSERT_EQ(pack.status, 0) << pack.out;
    const QStringList debs = QDir(tmp.path()).entryList({"*.deb"}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << pack.out;
    const QString deb = QDir(tmp.path()).filePath(debs.first());
    EXPECT_TRUE(debs.first().startsWith("soundmask_")) << debs.first();

    const Tool info = RunTool("dpkg-deb", {"--field", deb, "Package", "Version", "Architecture", "Depends"});
    ASSERT_EQ(info.status, 0) << info.out;
    EXPECT_TRUE(info.out.contains("Package: soundmask")) << info.out;
    // Found from the linked libraries, with their versions.
    for (const char* dep : {"libqt6widgets6 (>=", "libqt6printsupport6 (>=", "libqt6sql6 (>=", "libqt6gui6 (>=",
                            "libxlsxwriter", "libc6 (>="})
        EXPECT_TRUE(info.out.contains(QString::fromLatin1(dep))) << dep << "\n" << info.out;
    // Needed without being linked.
    for (const char* dep : {"libqt6sql6-sqlite", "fonts-liberation"})
        EXPECT_TRUE(info.out.contains(QString::fromLatin1(dep))) << dep << "\n" << info.out;

    const Tool contents = RunTool("dpkg-deb", {"--contents", deb});
    ASSERT_EQ(contents.status, 0) << contents.out;
    for (const char* file :
         {"./usr/lib/soundmask/soundmask", "./usr/lib/soundmask/HalvexdB.db", "./usr/lib/soundmask/HalvexMan.html",
          "./usr/lib/soundmask/Triangle.jpg", "./usr/bin/soundmask -> ../lib/soundmask/soundmask",
          "./usr/share/applications/soundmask.desktop", "./usr/share/mime/packages/soundmask.xml",
          "./usr/share/icons/hicolor/scalable/apps/soundmask.svg",
          "./usr/share/icons/hicolor/48x48/apps/soundmask.png",
          "./usr/share/icons/hicolor/256x256/apps/soundmask.png"})
        EXPECT_TRUE(contents.out.contains(QString::fromLatin1(file))) << file << "\n" << contents.out;
    // Nothing writable of the program's is shipped: those files are the user's.
    for (const char* file : {"GORVAIN.DAT", "DNAME.DAT", "MARKUP.DAT"})
        EXPECT_FALSE(contents.out.contains(QString::fromLatin1(file))) << file;

    const QString root = tmp.filePath("root");
    ASSERT_EQ(RunTool("dpkg-deb", {"-x", deb, root}).status, 0);
    const Tool valid = RunTool("desktop-file-validate", {root + "/usr/share/applications/soundmask.desktop"});
    EXPECT_EQ(valid.status, 0) << valid.out;
    EXPECT_TRUE(valid.out.trimmed().isEmpty()) << valid.out;  // no warnings or hints either
    EXPECT_TRUE(QFileInfo(root + "/usr/lib/soundmask/soundmask").isExecutable());

    // The MIME type as the desktop's database reads it: project files by
    // their extension in either case.
    const Tool mime = RunTool("update-mime-database", {root + "/usr/share/mime"});
    ASSERT_EQ(mime.status, 0) << mime.out;
    QFile globs(root + "/usr/share/mime/globs2");
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
    const QString globText = QString::fromUtf8(globs.readAll());
    EXPECT_TRUE(globText.contains("application/x-soundmask-project:*.rck")) << globText;
    EXPECT_FALSE(globText.contains(":cs")) << "a case-sensitive glob would miss one of *.RCK and *.rck";
}

} // namespace
