// The Debian package as CPack builds it from this build: its control data
// (the dependencies found from the linked libraries, and the packages the
// program needs without linking them) and its files (the program folder,
// the link in bin, the desktop entry, the MIME type, the icons, the copyright
// file, the changelog and the manual page); the desktop entry as it is
// installed passes desktop-file-validate, and lintian finds no error.
#include <gtest/gtest.h>
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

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
    const Tool pack = RunTool("cpack", {"-G", "DEB", "--config", (testpaths::BuildDir() + QStringLiteral("/CPackConfig.cmake")), "-B", tmp.path()},
                              testpaths::BuildDir());
    ASSERT_EQ(pack.status, 0) << pack.out;
    const QStringList debs = QDir(tmp.path()).entryList({"*.deb"}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << pack.out;
    const QString deb = QDir(tmp.path()).filePath(debs.first());
    EXPECT_TRUE(debs.first().startsWith("soundmask_")) << debs.first();

    const Tool info =
        RunTool("dpkg-deb", {"--field", deb, "Package", "Version", "Architecture", "Depends", "Maintainer"});
    ASSERT_EQ(info.status, 0) << info.out;
    EXPECT_TRUE(info.out.contains("Package: soundmask")) << info.out;
    // A maintainer that mail can reach: a name and an address off this machine.
    const QRegularExpression maintainer(QStringLiteral("Maintainer: [^<\\n]+ <[^@>\\s]+@[^@>\\s]+\\.[a-z]+>"));
    EXPECT_TRUE(maintainer.match(info.out).hasMatch()) << info.out;
    EXPECT_FALSE(info.out.contains("localhost")) << info.out;
    // Found from the linked libraries, with their versions.
    for (const char* dep : {"libqt6widgets6 (>=", "libqt6printsupport6 (>=", "libqt6sql6 (>=", "libqt6gui6 (>=",
                            "libxlsxwriter", "libqpdf", "libsndfile1", "libc6 (>="})
        EXPECT_TRUE(info.out.contains(QString::fromLatin1(dep))) << dep << "\n" << info.out;
    // Needed without being linked.
    // (qt6-image-formats-plugins: Qt's TIFF reader for TIFF plans)
    // (libdime1: the plan reader's DXF parser)
    for (const char* dep : {"libqt6sql6-sqlite", "libqt6sql6-psql", "fonts-liberation", "qt6-image-formats-plugins",
                            "libpoppler-qt6-3", "libdime1"})
        EXPECT_TRUE(info.out.contains(QString::fromLatin1(dep))) << dep << "\n" << info.out;

    const Tool contents = RunTool("dpkg-deb", {"--contents", deb});
    ASSERT_EQ(contents.status, 0) << contents.out;
    for (const char* file :
         {"./usr/lib/soundmask/soundmask", "./usr/lib/soundmask/soundmask-plan-reader",
          "./usr/lib/soundmask/libsoundmask-pdf-outline.so",
          "./usr/lib/soundmask/libsoundmask-workbook.so", "./usr/lib/soundmask/libsoundmask-workbook-reader.so",
          "./usr/lib/soundmask/libsoundmask-svg.so", "./usr/lib/soundmask/HalvexdB.db", "./usr/lib/soundmask/HalvexMan.html",
          "./usr/lib/soundmask/Triangle.jpg", "./usr/bin/soundmask -> ../lib/soundmask/soundmask",
          "./usr/share/applications/soundmask.desktop", "./usr/share/mime/packages/soundmask.xml",
          "./usr/share/icons/hicolor/scalable/apps/soundmask.svg",
          "./usr/share/icons/hicolor/48x48/apps/soundmask.png",
          "./usr/share/icons/hicolor/256x256/apps/soundmask.png", "./usr/share/doc/soundmask/copyright",
          "./usr/share/doc/soundmask/changelog.Debian.gz", "./usr/share/man/man1/soundmask.1.gz"})
        EXPECT_TRUE(contents.out.contains(QString::fromLatin1(file))) << file << "\n" << contents.out;
    // Nothing writable of the program's is shipped: those files are the
    // user's; nor the build's marker, which would make the installed folder
    // a writable one.
    for (const char* file : {"GORVAIN.DAT", "DNAME.DAT", "MARKUP.DAT", ".soundmask-build-folder"})
        EXPECT_FALSE(contents.out.contains(QString::fromLatin1(file))) << file;

    const QString root = tmp.filePath("root");
    ASSERT_EQ(RunTool("dpkg-deb", {"-x", deb, root}).status, 0);
    const Tool valid = RunTool("desktop-file-validate", {root + "/usr/share/applications/soundmask.desktop"});
    EXPECT_EQ(valid.status, 0) << valid.out;
    EXPECT_TRUE(valid.out.trimmed().isEmpty()) << valid.out;  // no warnings or hints either
    EXPECT_TRUE(QFileInfo(root + "/usr/lib/soundmask/soundmask").isExecutable());
    EXPECT_TRUE(QFileInfo(root + "/usr/lib/soundmask/soundmask-plan-reader").isExecutable());

    // The copyright file in Debian's machine-readable form.
    QFile copyright(root + "/usr/share/doc/soundmask/copyright");
    ASSERT_TRUE(copyright.open(QIODevice::ReadOnly));
    const QString copyrightText = QString::fromUtf8(copyright.readAll());
    EXPECT_TRUE(copyrightText.startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"))
        << copyrightText;
    for (const char* field : {"Files: *", "Copyright: ", "License: "})
        EXPECT_TRUE(copyrightText.contains(QString::fromLatin1(field))) << field;
    // The changelog and the manual page, gzipped without a name or time in
    // the header (gzip -n): the changelog's first entry is this version's.
    const Tool changelog = RunTool("gzip", {"-dc", root + "/usr/share/doc/soundmask/changelog.Debian.gz"});
    ASSERT_EQ(changelog.status, 0) << changelog.out;
    EXPECT_TRUE(changelog.out.startsWith("soundmask (" SOUNDMASK_PACKAGE_VERSION ") ")) << changelog.out;
    const Tool man = RunTool("gzip", {"-dc", root + "/usr/share/man/man1/soundmask.1.gz"});
    ASSERT_EQ(man.status, 0) << man.out;
    EXPECT_TRUE(man.out.startsWith(".TH SOUNDMASK 1 ")) << man.out.left(200);
    for (const char* option : {"export\\-workbook", "print\\-pdf", ".local/share/soundmask"})
        EXPECT_TRUE(man.out.contains(QString::fromLatin1(option))) << option;
    for (const char* gz : {"/usr/share/doc/soundmask/changelog.Debian.gz", "/usr/share/man/man1/soundmask.1.gz"}) {
        QFile f(root + gz);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << gz;
        const QByteArray head = f.read(10);
        ASSERT_EQ(head.size(), 10) << gz;
        EXPECT_EQ(head.mid(4, 4), QByteArray(4, '\0')) << gz << ": a time stamp in the gzip header";
        EXPECT_FALSE(quint8(head[3]) & 0x08) << gz << ": a file name in the gzip header";
    }
    // The manual page as man reads it, when man is installed.
    if (!QStandardPaths::findExecutable("man").isEmpty()) {
        const Tool manWarnings = RunTool("man", {"--warnings", "-l", "-Tutf8", root + "/usr/share/man/man1/soundmask.1.gz"});
        EXPECT_EQ(manWarnings.status, 0) << manWarnings.out.left(400);
    }

    // The MIME type as the desktop's database reads it: project files by
    // their extension in either case.
    const Tool mime = RunTool("update-mime-database", {root + "/usr/share/mime"});
    ASSERT_EQ(mime.status, 0) << mime.out;
    QFile globs(root + "/usr/share/mime/globs2");
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
    const QString globText = QString::fromUtf8(globs.readAll());
    EXPECT_TRUE(globText.contains("application/x-soundmask-project:*.rck")) << globText;
    EXPECT_FALSE(globText.contains(":cs")) << "a case-sensitive glob would miss one of *.RCK and *.rck";

    // lintian, Debian's package checker, finds no error (warnings are
    // allowed); skipped, saying so, where it is not installed.
    if (QStandardPaths::findExecutable("lintian").isEmpty()) {
        std::printf("lintian is not installed: the package's lintian check is skipped\n");
        return;
    }
    const Tool lint = RunTool("lintian", {"--tag-display-limit", "0", deb});
    QStringList errors;
    for (const QString& line : lint.out.split('\n'))
        if (line.startsWith("E: ")) errors << line;
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n');
}

} // namespace
