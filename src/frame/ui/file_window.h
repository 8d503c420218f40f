#pragma once
// The file window: opens a saved project or deletes a project file. It lists
// the project files of the writable-files folder (the program folder when it
// can be written), previews the one clicked (client,
// date, description from the file's first line), opens or deletes it, and
// reaches other folders through the file dialog. File/Open shows it in open
// mode, File/Delete in delete mode (FileGetMode 0 / -1).
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/vbarray.h"

namespace frame {

// The project files of `folder`: files whose extension is RCK in any case,
// sorted by name.
QStringList ListProjectFiles(const QString& folder);

// The preview of a project file: its first nine items (read as the project
// file reader reads them, so a line break also separates items), shown as
// "Client: ", "Project Date: " and "Project Description: " lines. On failure
// the message to show.
struct Preview {
    platform::VArr<QString, 1, 9> items;
    QString note;
};
std::optional<Preview> ReadPreview(const QString& path, platform::Message* failure);

// Opens the project file at path as the file window does: a new project,
// the file read into it, a failure shown as its "File Error" box, then the
// main window's Save items and caption (and with runStatus its workflow
// guide). A file that did not load leaves no file named; with
// emptyOnFailure the project is also made new again rather than keeping
// what was read before the failure. File/Open's two ways pass false; the
// file named on the command line passes true. With quietDefaults the new
// project's missing defaults file is not reported (the program's first
// start, which leads to Default Data instead). True when the file loaded.
bool OpenProjectPath(const QString& path, bool runStatus, bool emptyOnFailure, bool quietDefaults = false);

class FileWindow : public platform::Form {
    Q_OBJECT

public:
    // The size the menu items open it at, and the size it keeps.
    static constexpr int OpenWidthTw = 5430;
    static constexpr int OpenHeightTw = 4625;
    static constexpr int WidthTw = 5430;
    static constexpr int HeightTw = 4425;

    FileWindow();

    platform::Label* LabOffice = nullptr;
    platform::ListBox* FileBoxOffice = nullptr;
    platform::CommandButton* CmdDone = nullptr;
    platform::CommandButton* CmdCancel = nullptr;
    platform::CommandButton* CmdFile = nullptr;
    platform::NoteLabel* LabNote = nullptr;

    QString SelectedFile() const { return selectedFile_; }

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload(bool& cancel) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void refreshList();
    void preview();
    void doneClick();
    void deleteLocal();
    void openLocal();
    void fileClick();
    void cancelClick();
    void restoreFolder();
    bool saveBeforeOpening();  // the save question; false: Cancel (or no save)

    QString selectedFile_;
    QString startFolder_;
    QString folder_;  // the folder listed: the user's documents folder
    platform::VArr<QString, 1, 9> previewData_;
};

} // namespace frame
