// The folder of the writable files: the program folder while it can be
// written, otherwise the user's data folder, made when it is first used.
//
// The tests run as root, where a folder's mode bits stop nothing, so a
// program folder that cannot be written is made another way: a plain file
// stands where the folder (or one of its parents) should be. The choice
// itself is tested on the answers given to it.
#include <gtest/gtest.h>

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

TEST(ChooseDataFolder, ProgramFolderWhileWritableElseTheUsersFolder)
{
    struct Case {
        bool writable;
        const char* user;
        const char* expected;
    };
    const Case cases[] = {
        {true, "/home/ann/.local/share/soundmask", "/opt/app"},
        {false, "/home/ann/.local/share/soundmask", "/home/ann/.local/share/soundmask"},
        {false, "", "/opt/app"},  // no user folder known: nothing better to offer
        {true, "", "/opt/app"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::ChooseDataFolder("/opt/app", c.writable, QString::fromLatin1(c.user)),
                  QString::fromLatin1(c.expected))
            << c.writable << " " << c.user;
}

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        savedXdg = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(tmp.filePath("xdg")));
        // A plain file where a folder should be: nothing can be made under it.
        QFile blocker(tmp.filePath("blocker"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        store::ResetStore();
    }
    void TearDown() override
    {
        if (savedXdg.isNull()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", savedXdg);
    }
    QString blockedFolder() const { return tmp.filePath("blocker/app"); }

    QTemporaryDir tmp;
    QByteArray savedXdg;
};

TEST_F(DataFolderTest, WritableOnlyWhenAFileCanBeMadeThere)
{
    EXPECT_TRUE(store::FolderWritable(tmp.path()));
    EXPECT_FALSE(store::FolderWritable(tmp.filePath("blocker")));  // a file, not a folder
    EXPECT_FALSE(store::FolderWritable(blockedFolder()));
    EXPECT_FALSE(store::FolderWritable(tmp.filePath("missing")));
    EXPECT_FALSE(store::FolderWritable(QString()));
    // The probe leaves nothing behind.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"blocker"});
}

TEST_F(DataFolderTest, AWritableProgramFolderKeepsItsFiles)
{
    EXPECT_EQ(store::ResolveDataFolder(tmp.path(), true), tmp.path());
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath("xdg"))) << "the user's folder is not made for nothing";
}

TEST_F(DataFolderTest, AReadOnlyProgramFolderUsesTheUsersDataFolderMadeOnFirstUse)
{
    const QString user = store::UserDataFolder();
    ASSERT_TRUE(user.startsWith(tmp.filePath("xdg") + "/")) << user.toStdString();

    // A batch run chooses the folder but makes nothing.
    EXPECT_EQ(store::ResolveDataFolder(blockedFolder(), false), user);
    EXPECT_FALSE(QFileInfo::exists(user));

    EXPECT_EQ(store::ResolveDataFolder(blockedFolder(), true), user);
    EXPECT_TRUE(QFileInfo(user).isDir());
    EXPECT_EQ(store::ResolveDataFolder(blockedFolder(), true), user) << "an existing folder is kept";
}

// A setting saved by a program whose folder is read-only is read back at the
// next start: nothing is lost to the read-only folder.
TEST_F(DataFolderTest, SettingsOfAReadOnlyProgramSurviveARestart)
{
    store::InitNameTables(blockedFolder());
    store::Run().DataPath = store::ResolveDataFolder(store::Run().AppPath, true);
    store::Prj().OwnerData[0] = QStringLiteral("Quiet Offices Ltd");
    store::Prj().DefLaborRate = 61.5f;
    ASSERT_EQ(store::WriteOwnerFile(store::Run().DataPath), 0);
    ASSERT_EQ(store::WriteDefaultsFile(store::Run().DataPath), 0);

    store::ResetStore();
    store::InitNameTables(blockedFolder());
    store::Run().DataPath = store::ResolveDataFolder(store::Run().AppPath, true);
    EXPECT_TRUE(store::LoadStartupFiles(store::Run().DataPath).isEmpty());
    EXPECT_EQ(store::Prj().OwnerData[0], "Quiet Offices Ltd");
    EXPECT_EQ(store::Prj().DefLaborRate, 61.5f);
}

} // namespace
