// The program as installed (`cmake --install` of this build into a temporary
// prefix): its folder is never written, whoever runs it, root included; the
// user's settings and own catalogue go to the user's data folder; the first
// start reports nothing missing and leads to Default Data; and the batch
// commands price with the catalogue the windows use.
//
// The unprivileged run is this test program itself started again as the
// user "nobody" (setpriv) on one test that does nothing in a normal run.
#include <gtest/gtest.h>
#include "support/test_paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

#include "catalogue/catalogue_edit.h"
#include "catalogue/catalogue_save.h"
#include "catalogue/ui/catalogue_window.h"
#include "cli/program_run.h"
#include "export/xlsx_reader.h"
#include "store/catalogue_folder.h"
#include "store/data_folder.h"
#include "store/defaults_files.h"
#include "support/e2e_fixture.h"
#include "support/pdf_check.h"
#include "support/sample_projects.h"

namespace {

using platform::Answer;
using store::ProductColumn;
using store::ProductTable;
namespace user = platform::user;

// Every file under folder (hidden ones too) with its checksum, and every
// folder; links as links.
QMap<QString, QByteArray> Tree(const QString& folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString rel = QDir(folder).relativeFilePath(path);
        if (info.isSymLink()) out[rel] = "-> " + QFile::encodeName(info.symLinkTarget());
        else if (info.isDir()) out[rel] = "folder";
        else {
            QFile f(path);
            out[rel] = f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                                   : QByteArray("unreadable");
        }
    }
    return out;
}

// This build installed once into a temporary prefix, for every test here.
class Installed {
public:
    static Installed& Get()
    {
        static Installed one;
        return one;
    }
    bool ok() const { return ok_; }
    QString prefix() const { return tmp_.filePath(QStringLiteral("prefix")); }
    QString programFolder() const { return prefix() + QStringLiteral("/lib/soundmask"); }
    QString exe() const { return programFolder() + QStringLiteral("/soundmask"); }
    QString log;

private:
    Installed()
    {
        // Readable and searchable by every user, as /usr is.
        QFile::setPermissions(tmp_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("cmake"), {"--install", testpaths::BuildDir(), "--prefix", prefix()});
        ok_ = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        log = QString::fromLocal8Bit(p.readAll());
        ok_ = ok_ && QFileInfo(exe()).isExecutable();
    }
    QTemporaryDir tmp_;
    bool ok_ = false;
};

// The first start of the installed program, driven in this process: no box,
// Default Data filled in and saved, the catalogue saved twice from the
// Product Catalogue window (the note about where it went once). Run as root
// by the test below, and as "nobody" by the unprivileged run.
class InstalledFirstStart : public e2e::EndToEnd {
protected:
    void run(const QString& programFolder, const QString& userData, const QString& documents)
    {
        testui::ScopedUserFolders own(documents, userData);
        const QString data = store::UserDataFolder();
        ASSERT_TRUE(data.startsWith(userData + "/")) << data.toStdString();

        frame::MainWindow* m = startFreshIn(programFolder);
        ASSERT_TRUE(m);
        EXPECT_EQ(store::Run().DataPath, data);
        EXPECT_TRUE(QFileInfo(data).isDir()) << "the first start makes the data folder";
        auto* dd = platform::ExistingFormInstance<frame::DefaultDataWindow>();
        ASSERT_TRUE(dd);
        user::ActivateWindow(dd);
        fillDefaults(dd);
        user::Click(dd->CmdDone);
        expectClosed<frame::DefaultDataWindow>("Default Data");
        EXPECT_TRUE(QFileInfo::exists(store::DefaultsFilePath(data)));
        EXPECT_TRUE(QFileInfo::exists(store::OwnerFilePath(data)));

        // The catalogue: the first save makes it the user's own and says where.
        const float price[] = {1500.5f, 1525.0f};
        for (int save = 0; save < 2; ++save) {
            SCOPED_TRACE(save);
            auto* w = open<frame::CatalogueWindow>("GoCatalogue");
            ASSERT_TRUE(w);
            platform::Grid* g = w->GridOf(ProductTable::Amplifier);
            w->Tabs->setCurrentWidget(g);
            QTableWidgetItem* item =
                g->item(6 - 1, frame::CatalogueWindow::GridColumn(ProductTable::Amplifier, ProductColumn::List));
            ASSERT_NE(item, nullptr);
            item->setText(QString::number(price[save]));
            user::ProcessEvents();
            if (save == 0) dlg.answer(Answer::Ok, "is read from there from now on");
            user::Click(w->CmdSave);
            expectClosed<frame::CatalogueWindow>("Product Catalogue");
            EXPECT_EQ(store::Cat().AmpTable[6].Price[store::PriceList], price[save]);
        }
        EXPECT_TRUE(QFileInfo::exists(QDir(data).filePath(store::ProductDatabaseName())));
        EXPECT_TRUE(QFileInfo::exists(QDir(data).filePath(catalogue::BackupName())));
        EXPECT_EQ(store::CatalogueReadFolder(), data);

        // Project files are offered in the documents folder, made when missing.
        main()->Item("GoOpen")->trigger();
        user::ProcessEvents();
        auto* fw = platform::ExistingFormInstance<frame::FileWindow>();
        ASSERT_TRUE(fw && fw->isVisible());
        EXPECT_TRUE(fw->windowTitle().endsWith(documents)) << fw->windowTitle().toStdString();
        EXPECT_TRUE(QFileInfo(documents).isDir());
        user::Click(fw->CmdCancel);
        expectClosed<frame::FileWindow>("file window");
    }
};

// Run as root (as CI and an administrator run it): nothing under the prefix
// changes, not one byte, while the settings and the catalogue are saved.
TEST_F(InstalledFirstStart, AsRootTheProgramFolderIsUntouched)
{
    Installed& inst = Installed::Get();
    ASSERT_TRUE(inst.ok()) << inst.log.toStdString();
    const QMap<QString, QByteArray> before = Tree(inst.prefix());
    ASSERT_TRUE(before.contains("lib/soundmask/HalvexdB.db"));
    EXPECT_FALSE(before.contains("lib/soundmask/" + store::BuildFolderMarkerName())) << "the build's marker is installed";
    run(inst.programFolder(), tmp.filePath("xdg-data"), tmp.filePath("home/Documents"));
    EXPECT_EQ(Tree(inst.prefix()), before) << "the installed program folder was written";
}

// The same first start as "nobody": started by the test below.
TEST_F(InstalledFirstStart, UnprivilegedRun)
{
    const QByteArray folder = qgetenv("SOUNDMASK_TEST_INSTALLED");
    if (folder.isEmpty()) GTEST_SKIP() << "only as part of AsAnUnprivilegedUser";
    const QString base = QString::fromLocal8Bit(qgetenv("SOUNDMASK_TEST_HOME"));
    run(QString::fromLocal8Bit(folder), base + "/xdg-data", base + "/Documents");
}

TEST(InstalledProgram, AsAnUnprivilegedUserNothingIsWrittenUnderItsFolder)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to start a run as another user";
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    ASSERT_FALSE(setpriv.isEmpty()) << "setpriv (util-linux) is needed";
    Installed& inst = Installed::Get();
    ASSERT_TRUE(inst.ok()) << inst.log.toStdString();
    const QMap<QString, QByteArray> before = Tree(inst.prefix());

    // A home folder nobody owns, reachable by that user.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    const QString home = tmp.filePath("home");
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_EQ(QProcess::execute("chown", {"nobody", home}), 0);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("SOUNDMASK_TEST_INSTALLED", inst.programFolder());
    env.insert("SOUNDMASK_TEST_HOME", home);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("XDG_RUNTIME_DIR");
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(home);
    p.start(setpriv, {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--", QCoreApplication::applicationFilePath(),
                      "--gtest_filter=InstalledFirstStart.UnprivilegedRun"});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(p.readAll());
    EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    EXPECT_FALSE(out.contains("SKIPPED")) << out.toStdString();
    EXPECT_EQ(Tree(inst.prefix()), before) << "the installed program folder was written";
    EXPECT_TRUE(QFileInfo::exists(home + "/xdg-data/soundmask/GORVAIN.DAT") ||
                QFileInfo::exists(home + "/xdg-data/" + QCoreApplication::applicationName() + "/GORVAIN.DAT"));
}

// --export-workbook and --print-pdf of the installed program price with the
// catalogue the user saved (the windows' catalogue), not the program's own.
TEST(InstalledProgram, TheBatchCommandsPriceWithTheUsersCatalogue)
{
    Installed& inst = Installed::Get();
    ASSERT_TRUE(inst.ok()) << inst.log.toStdString();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString home = tmp.filePath("home");
    const QString project = tmp.filePath("Harbor Law.RCK");
    ASSERT_TRUE(QFile::copy(testsupport::SamplePath(testsupport::Sample::LargeDesign), project));

    auto runBatch = [&](const QStringList& args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            env.remove(QString::fromLatin1(v));
        env.insert("HOME", home);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(inst.exe(), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    };
    // The closing total of the customer detail list, as it reads.
    auto total = [](const QString& book) {
        const xlsxread::ReadBook got = xlsxread::ReadXlsx(book);
        if (!got.ok() || got.sheets.empty()) return -1.0;
        const auto cell = got.sheets[0].cells.find({got.sheets[0].lastRow(), 5});
        return cell == got.sheets[0].cells.end() ? -1.0 : cell->second.value;
    };
    auto money = [](double v) { return QLocale::c().toString(v, 'f', 2).replace(QLatin1Char(','), QString()); };

    runBatch({"--export-workbook", tmp.filePath("before.xlsx"), project});
    runBatch({"--print-pdf", tmp.filePath("before.pdf"), project});
    const double before = total(tmp.filePath("before.xlsx"));
    ASSERT_GT(before, 0);

    // The user's catalogue, as the Product Catalogue window saves it: every
    // amplifier dearer by 100 at every price level.
    store::ResetStore();
    store::Run().AppPath = inst.programFolder();
    ASSERT_TRUE(store::LoadProductData(inst.programFolder()).ok);
    catalogue::CatalogueData data = catalogue::CurrentCatalogue();
    const std::pair<ProductColumn, int> prices[] = {{ProductColumn::List, store::PriceList},
                                                    {ProductColumn::Dealer, store::PriceDealer},
                                                    {ProductColumn::Direct, store::PriceDirect},
                                                    {ProductColumn::Var, store::PriceVar}};
    for (int r = 1; r <= data.cat.AmpRows; ++r)
        for (const auto& [column, index] : prices)
            ASSERT_TRUE(catalogue::SetCellNumber(data.cat, ProductTable::Amplifier, r, column,
                                                 data.cat.AmpTable[r].Price[index] + 100)
                            .ok);
    const QString userData = home + "/.local/share/soundmask";
    ASSERT_TRUE(catalogue::SaveCatalogue(data, userData).ok);
    store::ResetStore();

    runBatch({"--export-workbook", tmp.filePath("after.xlsx"), project});
    runBatch({"--print-pdf", tmp.filePath("after.pdf"), project});
    const double after = total(tmp.filePath("after.xlsx"));
    EXPECT_GT(after, before) << "the workbook was priced with the program's catalogue";

    const QString pdfBefore = testsupport::PopplerOutput("pdftotext", tmp.filePath("before.pdf")).remove(',');
    const QString pdfAfter = testsupport::PopplerOutput("pdftotext", tmp.filePath("after.pdf")).remove(',');
    EXPECT_TRUE(pdfBefore.contains(money(before))) << money(before).toStdString();
    EXPECT_TRUE(pdfAfter.contains(money(after))) << "the PDF was priced with the program's catalogue";
    EXPECT_FALSE(pdfAfter.contains(money(before)));
}

} // namespace
