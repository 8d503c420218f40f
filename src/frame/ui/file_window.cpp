#include "frame/ui/file_window.h"
#include "frame/recent_files.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResizeEvent>

#include "frame/project_delete.h"
#include "frame/ui/file_menu.h"
#include "frame/ui/main_window.h"
#include "platform/numbers.h"
#include "platform/records.h"
#include "store/clear_project.h"
#include "store/data_folder.h"
#include "store/project_file.h"
#include "store/store.h"

namespace frame {

namespace {

const QString FileErrorTitle = QStringLiteral("File Error");

void showAll(const QList<platform::Message>& messages)
{
    for (const auto& m : messages) platform::Show(m);
}

void setMainItem(const char* name, bool on)
{
    if (MainWindow* m = TheMainWindow())
        if (QAction* a = m->Item(QString::fromLatin1(name))) a->setEnabled(on);
}

QFont buttonFont() { return platform::WindowFont(8.25, true); }

// After a load: the main window's menus and caption.
void afterLoad(bool failed, bool runStatus)
{
    store::RunState& run = store::Run();
    if (!failed) {
        if (runStatus)
            if (MainWindow* m = TheMainWindow()) m->ProgramStatus();
        setMainItem("GoSave", true);
        setMainItem("GoSaveAs", true);
        SetMainCaptionForFile(run.ProjectFileName);
        return;
    }
    // The project is not named after a file that did not load, so a later
    // save cannot write the half-loaded project over it.
    run.ProjectPath.clear();
    run.ProjectFileName.clear();
    SetMainCaptionForFile(QString());
    setMainItem("GoSave", false);
    setMainItem("GoSaveAs", store::St().ProjectStage >= 2);
}

} // namespace

bool OpenProjectPath(const QString& path, bool runStatus, bool emptyOnFailure, bool quietDefaults)
{
    store::RunState& run = store::Run();
    run.ProjectPath = path;
    const QList<platform::Message> cleared = store::ChangeProject(run.DataPath);
    if (!quietDefaults) showAll(cleared);
    const store::ProjectFileResult r = store::LoadProjectFile(run.ProjectPath, run.ProjectFileName);
    if (!r) platform::Show(r.fault().message);
    if (r && !r->warning.text.isEmpty()) platform::Show(r->warning);
    // The box was shown once; a second clearing says nothing again.
    if (!r && emptyOnFailure) (void)store::ClearProject(run.DataPath);
    afterLoad(!r, runStatus);
    if (r) RememberRecentFile(path);
    return r.ok();
}

QStringList ListProjectFiles(const QString& folder)
{
    QStringList out;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& fi : entries)
        if (fi.suffix().compare(QStringLiteral("RCK"), Qt::CaseInsensitive) == 0) out << fi.fileName();
    return out;
}

std::optional<Preview> ReadPreview(const QString& path, platform::Message* failure)
{
    QString description;
    try {
        QByteArray data;
        QString error;
        if (!QFileInfo(path).isFile()) {
            description = QStringLiteral("File not found");
        } else if (!platform::ReadWholeFile(path, &data, &error)) {
            description = error.isEmpty() ? QStringLiteral("Path/File access error") : error;
        } else {
            Preview p;
            platform::RecordReader reader(data);
            int n = 0;
            while (n < 9) {
                const platform::Record rec = reader.next();
                for (int j = 0; j < rec.count() && n < 9; ++j) p.items[++n] = rec.str(j);
            }
            p.note = QStringLiteral("Client: ") + p.items[1] + QLatin1Char('\n') + QStringLiteral("Project Date: ") +
                     p.items[9] + QLatin1Char('\n') + QStringLiteral("Project Description: ") + p.items[8];
            return p;
        }
    } catch (const platform::RecordError& e) {
        description = e.description();
    } catch (const std::exception& e) {
        description = QString::fromUtf8(e.what());
    }
    if (failure)
        *failure = platform::Message{description + QStringLiteral(" occurred when finding ") + path +
                                         QStringLiteral(". Press DONE."),
                                     FileErrorTitle, platform::Buttons::Ok, platform::Icon::Critical};
    return std::nullopt;
}

FileWindow::FileWindow()
{
    setWindowTitle(QStringLiteral("Open Files"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    platform::SetBackColour(this, QColor(192, 192, 192));

    LabOffice = platform::NewLabel(this, QStringLiteral("Local Files"), {120, 120, 2500, 300}, "LabOffice");
    platform::SetBackColour(LabOffice, QColor(224, 224, 224));
    LabOffice->setFrameStyle(QFrame::Box | QFrame::Plain);
    LabOffice->setAlignment(Qt::AlignCenter);
    LabOffice->setToolTip(QStringLiteral("Test files for commercial offices .MSK"));

    FileBoxOffice = platform::NewControl<platform::ListBox>(this, {120, 420, 2500, 2400}, "FileBoxOffice");
    platform::SetBackColour(FileBoxOffice, Qt::white);
    // A file is previewed when the user selects it (a click or the arrow
    // keys). The list's own Click also runs when the list merely receives
    // the focus and makes its first entry current without selecting it;
    // that must not choose a file for "Delete a local file".
    connect(FileBoxOffice, &QListWidget::itemSelectionChanged, this, [this] {
        platform::Fire([this] {
            const QListWidgetItem* item = FileBoxOffice->currentItem();
            if (item && item->isSelected()) preview();
        });
    });

    // Enter on an entry and a double-click open it (in open mode), as its
    // selection and "Open a local file" do.
    FileBoxOffice->DblClick = [this] {
        if (store::Run().FileGetMode != 0 || FileBoxOffice->ListIndex() < 0) return;
        preview();
        doneClick();
    };

    CmdDone = platform::NewButton(this, QStringLiteral("Open Local File"), {2800, 420, 2400, 450}, QString(),
                                  "CmdDone");
    CmdDone->Click = [this] { doneClick(); };

    CmdFile = platform::NewButton(this, QStringLiteral("Find Other Files"), {2800, 990, 2400, 450}, QString(),
                                  "CmdFile");
    CmdFile->Click = [this] { fileClick(); };

    CmdCancel = platform::NewButton(this, QStringLiteral("Done"), {2800, 1560, 2400, 450},
                                    QStringLiteral("Exit the form"), "CmdCancel");
    CmdCancel->Click = [this] { cancelClick(); };

    for (QWidget* b : {static_cast<QWidget*>(CmdDone), static_cast<QWidget*>(CmdFile),
                       static_cast<QWidget*>(CmdCancel)})
        b->setFont(buttonFont());

    LabNote = platform::NewControl<platform::NoteLabel>(this, {120, 2940, 5100, 1300}, "LabNote");
    LabNote->setFont(buttonFont());
}

void FileWindow::resizeEvent(QResizeEvent* e)
{
    platform::Form::resizeEvent(e);
    // The window keeps its own size, whatever size it was opened at.
    const QSize own(platform::TwipsToPixels(WidthTw), platform::TwipsToPixels(HeightTw));
    if (size() != own || minimumSize() != own || maximumSize() != own) setFixedSize(own);
}

void FileWindow::onLoad()
{
    startFolder_ = QDir::currentPath();
    selectedFile_.clear();
}

void FileWindow::refreshList()
{
    FileBoxOffice->Clear();
    for (const QString& f : ListProjectFiles(folder_)) FileBoxOffice->AddItem(f);
    FileBoxOffice->setToolTip(QStringLiteral("Click to select and review ID."));
}

void FileWindow::onActivate()
{
    DisableMainWindow();
    // Project files are the user's documents.
    folder_ = store::ProjectsFolder();
    refreshList();
    const bool deleting = store::Run().FileGetMode != 0;
    setWindowTitle((deleting ? QStringLiteral("Delete a file in ") : QStringLiteral("Open a file in ")) +
                   QDir::toNativeSeparators(folder_));
    CmdFile->setEnabled(true);
    CmdFile->setToolTip(deleting ? QStringLiteral("Delete a file in another folder")
                                 : QStringLiteral("Open a file in another folder"));
    CmdDone->setText(deleting ? QStringLiteral("Delete a local file") : QStringLiteral("Open a local file"));
    CmdDone->setToolTip(deleting ? QStringLiteral("Delete a file in the list at left")
                                 : QStringLiteral("Open a file in the list at left"));
    CmdCancel->setToolTip(QStringLiteral("Exit this form"));
}

void FileWindow::onUnload(bool& cancel)
{
    (void)cancel;
    ReleaseMainWindow();
}

void FileWindow::preview()
{
    const int i = FileBoxOffice->ListIndex();
    if (i < 0) return;
    selectedFile_ = QDir(folder_).filePath(FileBoxOffice->List(i));
    platform::Message failure;
    if (auto p = ReadPreview(selectedFile_, &failure)) {
        previewData_ = p->items;
        LabNote->setText(p->note);
    } else {
        platform::Show(failure);
    }
}

void FileWindow::doneClick()
{
    try {
        if (store::Run().FileGetMode != 0) deleteLocal();
        else openLocal();
    } catch (const std::exception& e) {
        platform::Show(QString::fromUtf8(e.what()) + QStringLiteral(" occurred in retrieving the file."), FileErrorTitle,
                       platform::Buttons::Ok, platform::Icon::Critical);
    }
}

void FileWindow::deleteLocal()
{
    if (selectedFile_.trimmed().isEmpty()) {
        platform::Show(QStringLiteral("Choose a file to delete, or Press DONE."), FileErrorTitle,
                       platform::Buttons::Ok, platform::Icon::Information);
        return;
    }
    store::RunState& run = store::Run();
    const bool ownFile = SamePath(run.ProjectPath, selectedFile_);
    if (platform::Show(DeleteFileQuestion(selectedFile_, ownFile)) != platform::Answer::Yes) return;
    const DeleteOutcome done = DeleteProjectFile(selectedFile_);
    if (!done.gone) {
        platform::Show(done.message);
        return;
    }
    if (ownFile) {
        showAll(store::ChangeProject(run.DataPath));
        run.ProjectPath.clear();
        run.ProjectFileName.clear();
        SetMainCaptionForFile(QString());
    }
    // The preview showed the deleted file: the note says where it went.
    selectedFile_.clear();
    previewData_.fill(QString());
    LabNote->setText(done.message.text);
    refreshList();
}

void FileWindow::openLocal()
{
    if (selectedFile_.trimmed().isEmpty()) {
        platform::Show(QStringLiteral("Click on file to open first."), FileErrorTitle, platform::Buttons::Ok,
                       platform::Icon::Exclamation);
        return;
    }
    // Opening clears the project: unsaved work is offered a save first;
    // Cancel keeps the window open and the project as it was.
    if (!saveBeforeOpening()) return;
    OpenProjectPath(selectedFile_, true, false);
    restoreFolder();
    Unload();
}

bool FileWindow::saveBeforeOpening()
{
    MainWindow* m = TheMainWindow();
    return !m || m->SaveBeforeClearing();
}

void FileWindow::fileClick()
{
    store::RunState& run = store::Run();
    platform::FileDialogRequest req;
    req.startFolder = folder_;
    req.fileName = QStringLiteral("*.RCK");
    req.defaultExt = QStringLiteral("RCK");
    req.filter = QStringLiteral("Design Files |*.RCK");

    if (run.FileGetMode != 0) {
        req.title = QStringLiteral("File to Delete");
        const QString chosen = platform::Dlg().openFile(req);
        if (!chosen.isEmpty() && !chosen.startsWith(QLatin1Char('*')) &&
            platform::Show(DeleteFileQuestion(chosen, false)) == platform::Answer::Yes)
            platform::Show(DeleteProjectFile(chosen).message);
        Unload();
        return;
    }

    req.title = QStringLiteral("File to Retrieve");
    const QString chosen = platform::Dlg().openFile(req);
    if (!chosen.isEmpty() && !chosen.startsWith(QLatin1Char('*'))) {
        if (!saveBeforeOpening()) return;  // the window stays, the project as it was
        OpenProjectPath(chosen, false, false);
    }
    Unload();
}

void FileWindow::cancelClick()
{
    store::Run().FileGetMode = 0;
    restoreFolder();
    Unload();
}

void FileWindow::restoreFolder()
{
    if (!startFolder_.isEmpty()) QDir::setCurrent(startFolder_);
}

} // namespace frame
