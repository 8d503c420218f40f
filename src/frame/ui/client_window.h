#pragma once
// The client window: who the design is for (company, address, phone,
// contact, project description) and the design date. Done raises the
// project stage to 1.
#include <QDateEdit>
#include <QPointer>
#include <QStringList>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace frame {

// The date picker: a date box with a calendar that drops down. CloseUp runs
// when the calendar closes.
class DatePicker : public QDateEdit, public platform::ControlEvents {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);
    std::function<void()> CloseUp;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QPointer<QWidget> popup_;  // the calendar that drops down
};

class ClientWindow : public platform::Form {
    Q_OBJECT

public:
    static constexpr int WidthTw = 7000;
    static constexpr int HeightTw = 4950;

    ClientWindow();

    platform::Frame* FramClient = nullptr;
    platform::ControlArray<platform::TextBox, 1, 8> DatClient;
    platform::ControlArray<platform::Label, 0, 7> LabClient;
    platform::Label* LabData = nullptr;
    DatePicker* DTPicker1 = nullptr;
    platform::CommandButton* CmdCancel = nullptr;
    platform::CommandButton* CmdDone = nullptr;
    platform::NoteLabel* LabNote = nullptr;

    bool CancelPressed() const { return cancelPressed_; }

protected:
    void onActivate() override;
    void onUnload(bool& cancel) override;

private:
    void focusBox(int i);
    void leaveBox(int i);
    // What the window shows and the client data it holds: as opened and now
    // (Cancel and Esc on a window left as it opened ask nothing).
    QStringList shown() const;

    QStringList opened_;
    bool cancelPressed_ = true;
    bool FormReady = false;  // the boxes' Change handlers work only for the user's keys
};

} // namespace frame
