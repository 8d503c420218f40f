#pragma once
// The single-array window: one masking or paging array for a named customer
// outside any project. It clears the open project, hands zone 0 to the
// designer and prints the plan when the designer comes back with speakers.
// It writes no file.
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace arrays {

class SingleArrayWindow : public platform::Form {
    Q_OBJECT
public:
    explicit SingleArrayWindow(QWidget* parent = nullptr);

    static constexpr int WidthTw = 6700;
    static constexpr int HeightTw = 3600;

    platform::Frame* FramCustomer;
    platform::ControlArray<platform::Label, 1, 3> LabOne;
    platform::ControlArray<platform::TextBox, 1, 3> TxtOne;
    platform::CommandButton* CmdArray;
    platform::CommandButton* CmdArrayPage;
    platform::CommandButton* CmdPrt;
    platform::CommandButton* CmdDone;
    platform::CommandButton* CmdPlan;
    platform::NoteLabel* LabNote;

protected:
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    void create(bool paging);
    void print();
    void done();
    void storeBox(int k);
    void planClick();
    QString planPath_;  // the plan chosen for the array ("" none)
    int planPage_ = 0;
};

// The menu item "Create a Single Array".
void OpenSingleArrayWindow();

} // namespace arrays
