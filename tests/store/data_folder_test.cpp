// The folder of the writable files: a build's program folder (it holds the
// build's marker file) keeps them; an installed program's go to the user's
// data folder, made when it is first used, however writable the program
// folder is (the tests run as root, who can write anywhere).
#include <gtest/gtest.h>
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "store/data_folder.h"
#include "store/defaults_files.h"
#include "store/shared.h"
#include "store/store.h"
#include "support/qstring_print.h"

namespace {

TEST(ChooseDataFolder, ABuildsProgramFolderKeepsItsFilesAnInstalledOneNever)
{
    struct Case {
        bool build;
        const char* user;
        const char* expected;
    };
    const Case cases[] = {
        {true, "/home/ann/.local/share/soundmask", "/opt/app"},
        {false, "/home/ann/.local/share/soundmask", "/home/ann/.local/share/soundmask"},
        {false, "", ""},  // no user folder known: still never the installed folder
        {true, "", "/opt/app"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::ChooseDataFolder("/opt/app", c.build, QString::fromLatin1(c.user)),
                  QString::fromLatin1(c.expected))
            << c.build << " " << c.user;
}

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        savedXdg = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(tmp.filePath("xdg")));
        ASSERT_TRUE(QDir().mkpath(buildFolder()));
        QFile marker(QDir(buildFolder()).filePath(store::BuildFolderMarkerName()));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.close();
        ASSERT_TRUE(QDir().mkpath(installedFolder()));
        store::ResetStore();
    }
    void TearDown() override
    {
        if (savedXdg.isNull()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", savedXdg);
    }
    QString buildFolder() const { return tmp.filePath("build/app"); }
    // As writable as the build's (the tests run as root): only where the
    // program runs from tells them apart.
    QString installedFolder() const { return tmp.filePath("usr/lib/soundmask"); }

    QTemporaryDir tmp;
    QByteArray savedXdg;
};

TEST_F(DataFolderTest, TheBuildsMarkerFileTellsABuildFolder)
{
    EXPECT_TRUE(store::IsBuildProgramFolder(buildFolder()));
    EXPECT_FALSE(store::IsBuildProgramFolder(installedFolder()));
    EXPECT_FALSE(store::IsBuildProgramFolder(tmp.filePath("missing")));
    EXPECT_FALSE(store::IsBuildProgramFolder(QString()));
    // A folder of the marker's name is no marker.
    ASSERT_TRUE(QDir().mkpath(QDir(installedFolder()).filePath(store::BuildFolderMarkerName())));
    EXPECT_FALSE(store::IsBuildProgramFolder(installedFolder()));
    // The build's own program folder carries it; the installed files never do.
    EXPECT_TRUE(store::IsBuildProgramFolder(testpaths::AppDir()));
}

TEST_F(DataFolderTest, ABuildsProgramFolderKeepsItsFiles)
{
    EXPECT_EQ(store::ResolveDataFolder(buildFolder(), true), buildFolder());
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath("xdg"))) << "the user's folder is not made for nothing";
}

TEST_F(DataFolderTest, AnInstalledProgramUsesTheUsersDataFolderMadeOnFirstUse)
{
    const QString user = store::UserDataFolder();
    ASSERT_TRUE(user.startsWith(tmp.filePath("xdg") + "/")) << user.toStdString();

    // A batch run chooses the folder but makes nothing.
    EXPECT_EQ(store::ResolveDataFolder(installedFolder(), false), user);
    EXPECT_FALSE(QFileInfo::exists(user));

    EXPECT_EQ(store::ResolveDataFolder(installedFolder(), true), user);
    EXPECT_TRUE(QFileInfo(user).isDir());
    EXPECT_EQ(store::ResolveDataFolder(installedFolder(), true), user) << "an existing folder is kept";
}

// A setting saved by an installed program is read back at the next start
// from the user's folder, and the program folder is left as it was.
TEST_F(DataFolderTest, SettingsOfAnInstalledProgramSurviveARestart)
{
    store::InitNameTables(installedFolder());
    store::Run().DataPath = store::ResolveDataFolder(store::Run().AppPath, true);
    store::Prj().OwnerData[0] = QStringLiteral("Quiet Offices Ltd");
    store::Prj().DefLaborRate = 61.5f;
    ASSERT_EQ(store::WriteOwnerFile(store::Run().DataPath), 0);
    ASSERT_EQ(store::WriteDefaultsFile(store::Run().DataPath), 0);
    EXPECT_TRUE(QDir(installedFolder()).isEmpty());

    store::ResetStore();
    store::InitNameTables(installedFolder());
    store::Run().DataPath = store::ResolveDataFolder(store::Run().AppPath, true);
    EXPECT_FALSE(store::IsFirstStart(store::Run().DataPath));
    EXPECT_TRUE(store::LoadStartupFiles(store::Run().DataPath).isEmpty());
    EXPECT_EQ(store::Prj().OwnerData[0], "Quiet Offices Ltd");
    EXPECT_EQ(store::Prj().DefLaborRate, 61.5f);
}

} // namespace
