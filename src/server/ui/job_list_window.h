#pragma once
// The Shared Jobs window (File menu): the server this copy works with
// (server, port, database, user: the "Shared Database" choice kept in the
// program's settings, no password), the office's jobs on it (number,
// client, estimator, status, last change), opening one
// as the open project (locked for this user, or read-only with the
// holder's name: the banner says so), writing one out as a project file
// and storing a project file as a new job, and the draft price list
// (edited in the Product Catalogue window, then published). The rules are in server/job_list_rules.h and server/job_session.h.
#include <functional>

#include "catalogue/catalogue_edit.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace server {

class JobListWindow : public platform::Form {
    Q_OBJECT
public:
    static constexpr int WidthTw = 9600;
    static constexpr int HeightTw = 5700;
    JobListWindow();

    platform::ControlArray<platform::Label, 1, 4> LabAddress;
    platform::ControlArray<platform::TextBox, 1, 4> TxtAddress;  // server, port, database, user
    platform::CommandButton* CmdConnect = nullptr;
    platform::Label* LabPassword = nullptr;
    platform::Label* LabServer = nullptr;
    platform::Grid* GrdJobs = nullptr;
    platform::Label* LabCount = nullptr;
    platform::Label* LabBanner = nullptr;  // the open job's read-only banner
    platform::Label* LabNumber = nullptr;
    platform::TextBox* TxtNumber = nullptr;  // the number Import gives the job ("" the file's name)
    platform::CommandButton* CmdOpen = nullptr;
    platform::CommandButton* CmdImport = nullptr;
    platform::CommandButton* CmdExport = nullptr;
    platform::CommandButton* CmdPriceList = nullptr;
    platform::CommandButton* CmdRefresh = nullptr;
    platform::CommandButton* CmdClose = nullptr;

    // Asked before a job replaces the open project (the save question);
    // false keeps the project.
    std::function<bool()> MayChangeProject;
    // Told after a job became the open project.
    std::function<void(const QString& number)> Opened;
    // Told when the open job's state changed later (saved when the server
    // came back, re-priced, turned read-only).
    std::function<void()> JobChanged;
    // The open job's heartbeat in milliseconds (0: the program's, 15 s).
    int HeartbeatMs = 0;

    // The list read again; false (and the reason shown) when the server
    // cannot be reached.
    bool Refresh();
    // The number of the selected job ("" none).
    QString SelectedJob() const;

protected:
    void onActivate() override;

private:
    void connectClick();  // the address checked, kept in the settings, the list read
    void openClick();
    void exportClick();
    void importClick();     // a project file stored as a new job, opened as the open project
    void priceListClick();  // the draft price list in the Product Catalogue window, then publish
    void showBanner();
    void showNoServer();
};

// Save in the draft price list's window: the edited catalogue becomes the
// draft on the server (refused there for a user who may not change it: the
// message says so and false keeps the window open), then the user is asked
// whether to publish it now.
bool SaveAndPublishDraft(const catalogue::CatalogueData& data);

// Opens the window (a fresh one after each close).
void OpenJobListWindow(std::function<bool()> mayChangeProject, std::function<void(const QString&)> opened,
                       std::function<void()> jobChanged = {});

} // namespace server
