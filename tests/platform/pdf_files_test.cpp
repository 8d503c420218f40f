// The PDF printer's files: made in memory and written whole under a new
// name, or not at all with the system's reason; the documents folder made
// when missing, and a folder that cannot be used said once, with nothing
// printed elsewhere; the note telling where the files went.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_size_limit.h"
#include "platform/print_job.h"
#include "platform/ui/printer_list.h"
#include "platform/ui/qt_printer.h"
#include "platform/recording_printer.h"
#include "support/pdf_check.h"

// A namespace of the file's own: its folder is compiled as one unit, where its helpers and
// using-directives would meet the other files'.
namespace pdf_files_test {

namespace {

using namespace platform;

QStringList AllEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A page with a picture, so that the document is well over a few kilobytes.
void DrawPage(Printer& p)
{
    p.SetFontName("Times New Roman");
    p.SetFontSize(12);
    p.PrintAt(1000, 1000, "Full disk page");
    QImage noise(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x ^ y) % 256, y % 256));
    p.PaintPicture(noise, 1000, 2000, 5000, 5000);
}

Message Failure(const QString& d) { return Message{d + " error occurred.", "Printer Error"}; }

class PdfFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetPdfFolder(dir.path());
    }
    void TearDown() override { SetPdfFolder(QString()); }
    QTemporaryDir dir;
};

TEST_F(PdfFiles, AFullDiskIsAPrinterErrorWithTheReasonAndLeavesNoFile)
{
    auto pdf = QtPrinter::Pdf();
    const int before = PdfFilesWritten();
    const QString last = LastPdfFile();
    std::vector<Message> msgs;
    {
        testfile::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        msgs = RunPrintJob(*pdf, DrawPage, Failure);
    }
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_TRUE(msgs[0].text.startsWith("Printer error (cannot write " + dir.path() + "/Printout ")) << msgs[0].text.toStdString();
    EXPECT_TRUE(msgs[0].text.endsWith(".pdf: File too large) error occurred.")) << msgs[0].text.toStdString();
    EXPECT_TRUE(AllEntries(dir.path()).isEmpty()) << AllEntries(dir.path()).join(' ').toStdString();
    EXPECT_EQ(PdfFilesWritten(), before);
    EXPECT_EQ(LastPdfFile(), last);
    EXPECT_EQ(PdfWrittenNote(before), "");
    EXPECT_FALSE(pdf->JobOpen());

    // The printer goes on: the next job, with room, is a whole PDF.
    EXPECT_TRUE(RunPrintJob(*pdf, DrawPage, Failure).empty());
    ASSERT_EQ(PdfFilesWritten(), before + 1);
    const QString file = LastPdfFile();
    EXPECT_EQ(AllEntries(dir.path()), QStringList{QFileInfo(file).fileName()});
    EXPECT_EQ(PdfWrittenNote(before), "PDF file written: " + file);
    const QString info = testsupport::PopplerOutput("pdfinfo", file);
    if (!info.isNull()) {
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    }
}

TEST_F(PdfFiles, SeveralFilesAreNamedByFolderFirstAndLast)
{
    auto pdf = QtPrinter::Pdf();
    const int before = PdfFilesWritten();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(RunPrintJob(*pdf, DrawPage, Failure).empty());
    const QString note = PdfWrittenNote(before);
    EXPECT_TRUE(note.startsWith("3 PDF files written in " + QFileInfo(dir.path()).absoluteFilePath() + ": \"Printout "))
        << note.toStdString();
    EXPECT_TRUE(note.endsWith(QFileInfo(LastPdfFile()).fileName() + "\"")) << note.toStdString();
    EXPECT_EQ(AllEntries(dir.path()).size(), 3);
    EXPECT_EQ(PdfWrittenNote(PdfFilesWritten()), "");
}

TEST_F(PdfFiles, AFolderThatCannotBeUsedIsSaidOnceAndNothingIsPrinted)
{
    // A file standing where the folder should be (as any user, root too).
    const QString notAFolder = dir.filePath("Documents");
    QFile f(notAFolder);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    SetPdfFolder(notAFolder);
    auto pdf = QtPrinter::Pdf();
    const int before = PdfFilesWritten();
    const std::vector<Message> msgs = RunPrintJob(*pdf, DrawPage, Failure);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].text, "Printer error (cannot write in " + notAFolder + ": Not a directory) error occurred.");
    EXPECT_EQ(PdfFilesWritten(), before);
    EXPECT_EQ(AllEntries(dir.path()), QStringList{"Documents"});
    EXPECT_FALSE(pdf->JobOpen());
}

// A pipe or a device where the PDF folder should be is refused with the
// reason, and stays as it was; nothing is printed.
TEST_F(PdfFiles, APipeOrADeviceForTheFolderIsSaidAndLeftAlone)
{
    const QString fifo = dir.filePath("Documents");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    for (const QString& folder : {fifo, QStringLiteral("/dev/null")}) {
        SetPdfFolder(folder);
        auto pdf = QtPrinter::Pdf();
        const int before = PdfFilesWritten();
        const std::vector<Message> msgs = RunPrintJob(*pdf, DrawPage, Failure);
        ASSERT_EQ(msgs.size(), 1u) << folder.toStdString();
        EXPECT_EQ(msgs[0].text, "Printer error (cannot write in " + folder + ": Not a directory) error occurred.");
        EXPECT_EQ(PdfFilesWritten(), before);
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(AllEntries(dir.path()), QStringList{"Documents"});
}

TEST_F(PdfFiles, AFolderWithoutWritePermissionIsTheReason)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root writes in any folder; covered by a file standing in its place";
    const QString ro = dir.filePath("ro");
    ASSERT_TRUE(QDir().mkdir(ro));
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::ExeOwner);
    SetPdfFolder(ro);
    auto pdf = QtPrinter::Pdf();
    const std::vector<Message> msgs = RunPrintJob(*pdf, DrawPage, Failure);
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].text, "Printer error (cannot write in " + ro + ": Permission denied) error occurred.");
    EXPECT_TRUE(AllEntries(ro).isEmpty());
}

// The default folder is the user's documents folder: made when missing, and
// when it cannot be, nothing goes to the temporary folder instead.
class PdfDocumentsFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        oldHome = qgetenv("HOME");
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
        QDir().mkpath(home.filePath(".config"));
        QFile dirs(home.filePath(".config/user-dirs.dirs"));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
        SetPdfFolder(QString());
    }
    void TearDown() override
    {
        qputenv("HOME", oldHome);
        if (oldConfig.isEmpty()) qunsetenv("XDG_CONFIG_HOME");
        else qputenv("XDG_CONFIG_HOME", oldConfig);
    }
    QString papers() const { return home.filePath("Papers"); }
    QTemporaryDir home;
    QByteArray oldHome, oldConfig;
};

TEST_F(PdfDocumentsFolder, AMissingDocumentsFolderIsMadeAndTakesTheFile)
{
    auto pdf = QtPrinter::Pdf();
    EXPECT_EQ(pdf->Port(), papers());
    ASSERT_TRUE(RunPrintJob(*pdf, DrawPage, Failure).empty());
    EXPECT_EQ(QFileInfo(LastPdfFile()).absolutePath(), QFileInfo(papers()).absoluteFilePath());
    EXPECT_TRUE(testsupport::HasPdfHeader(LastPdfFile()));
}

TEST_F(PdfDocumentsFolder, AnUnusableDocumentsFolderPrintsNowhereElse)
{
    QFile f(papers());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QStringList tempBefore = AllEntries(QDir::tempPath());
    auto pdf = QtPrinter::Pdf();
    const int before = PdfFilesWritten();
    const std::vector<Message> msgs = RunPrintJob(*pdf, DrawPage, Failure);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].text, "Printer error (cannot write in " + papers() + ": Not a directory) error occurred.");
    EXPECT_EQ(PdfFilesWritten(), before);
    const QStringList tempAfter = AllEntries(QDir::tempPath());
    for (const QString& name : tempAfter)
        EXPECT_TRUE(tempBefore.contains(name) || !name.startsWith("Printout ")) << name.toStdString();
}

// Any printer that cannot start a job: said once, nothing drawn, the
// document not ended.
TEST(PrintJobStart, AJobThatCannotStartIsSaidOnceAndNotDrawn)
{
    RecordingPrinter rec;
    rec.FailAtStart("Printer error (cannot write in /nowhere: No such file or directory)");
    int drawn = 0;
    const std::vector<Message> msgs = RunPrintJob(
        rec, [&](Printer& p) { ++drawn; DrawPage(p); }, Failure);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].text, "Printer error (cannot write in /nowhere: No such file or directory) error occurred.");
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(rec.OperationCount(), 0);
    EXPECT_EQ(rec.EndDocCount(), 0);
    rec.ClearFaults();
    EXPECT_TRUE(RunPrintJob(rec, DrawPage, Failure).empty());
    EXPECT_EQ(rec.Pages().size(), 1u);
}

} // namespace

}  // namespace pdf_files_test
