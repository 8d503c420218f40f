#include "frame/ui/client_window.h"
#include "platform/key_codes.h"
#include "store/done_path.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QTimer>

#include "frame/client_rules.h"
#include "frame/ui/file_menu.h"
#include "platform/ui/dialogs.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "store/project_file.h"
#include "store/store.h"

namespace frame {

// ---------------------------------------------------------------- DatePicker

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(platform::DateEditPattern());  // the locale's order: 15/12/2026 under en_GB
    if (QCalendarWidget* cal = calendarWidget()) {
        if (QWidget* popup = cal->window(); popup && popup != window()) {
            popup_ = popup;
            popup->installEventFilter(this);
        }
    }
}

bool DatePicker::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == popup_.data() && e->type() == QEvent::Hide && CloseUp) CloseUp();
    return QDateEdit::eventFilter(watched, e);
}

// ---------------------------------------------------------------- ClientWindow

namespace {
const char* const LabelTexts[8] = {"Company", "Address", "City", "State", "Zip", "Phone", "Contact", "Project Description"};
const char* const ToolTips[8] = {"Client company",  "Client street address",       "Client city",    "Client state, county or province",
                           "Client Zip code", "Client contact phone number", "Client contact", "Description to aid in recovery"};
constexpr int RowTop = 300;
constexpr int RowStep = 360;

// Entry boxes stay white on the grey window.
void whiteBox(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, Qt::white);
    w->setPalette(p);
}
} // namespace

ClientWindow::ClientWindow()
{
    setWindowTitle(QStringLiteral("Client and Project Information"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    platform::SetBackColour(this, QColor(192, 192, 192));

    FramClient = platform::NewFrame(this, QStringLiteral("Client Data"), {120, 60, 6760, 3660}, QColor(),
                                    QStringLiteral("Information about cllient for report and file"));
    FramClient->setObjectName(QStringLiteral("FramClient"));

    const QFont boxFont = platform::WindowFont(9.75);

    for (int i = 1; i <= 8; ++i) {
        LabClient.set(i - 1, platform::NewLabel(FramClient, QString::fromLatin1(LabelTexts[i - 1]),
                                                {120, RowTop + RowStep * (i - 1) + 30, 1700, 300}));

        const QByteArray name = QStringLiteral("DatClient%1").arg(i).toLatin1();
        auto* box = DatClient.set(i, platform::NewControl<platform::TextBox>(
                                         FramClient, {1900, RowTop + RowStep * (i - 1), 4700, 330}, name.constData()));
        box->setToolTip(QString::fromLatin1(ToolTips[i - 1]));
        box->setFont(boxFont);
        whiteBox(box);

        box->GotFocus = [this, i] { LabNote->setText(client::Prompt(i)); };
        box->LostFocus = [this, i] { leaveBox(i); };
        box->KeyPress = [this, i](int& key) {
            if (key != platform::KeyEnter) return;
            key = platform::KeyNone;
            if (i < 8) focusBox(i + 1);
            else DTPicker1->setFocus(Qt::OtherFocusReason);
        };
        box->KeyDown = [this, i](int& key, int) {
            if (key == platform::KeyDown) {
                key = platform::KeyNone;
                focusBox(i < 8 ? i + 1 : 1);
            } else if (key == platform::KeyUp) {
                key = platform::KeyNone;
                focusBox(i > 1 ? i - 1 : 8);
            }
        };
        if (i == 4) box->setMaxLength(client::MaxStateChars);
        if (i == 5 || i == 6) {
            box->Change = [this, i] {
                if (!FormReady) return;
                DatClient[i].FilterKeys(i == 5 ? client::ZipKeys : client::PhoneKeys);
            };
        }
    }

    LabData = platform::NewLabel(FramClient, QStringLiteral("Analysis Date"),
                                 {120, RowTop + RowStep * 8 + 30, 1700, 300});
    DTPicker1 = platform::NewControl<DatePicker>(FramClient, {1900, RowTop + RowStep * 8, 2000, 330}, "DTPicker1");
    whiteBox(DTPicker1);
    DTPicker1->GotFocus = [this] { LabNote->setText(client::PickerPrompt); };
    DTPicker1->LostFocus = [this] { client::KeepDesignDate(DTPicker1->date()); };
    // once the calendar has gone and the focus is back in the window
    DTPicker1->CloseUp = [this] {
        QTimer::singleShot(0, CmdDone, [this] { CmdDone->setFocus(Qt::OtherFocusReason); });
    };

    CmdCancel = platform::NewButton(this, QStringLiteral("Cancel"), {1200, 3840, 1500, 420},
                                    QStringLiteral("Exit without saving changes"), "CmdCancel");
    CmdCancel->Click = [this] {
        cancelPressed_ = true;
        Unload();
    };

    CmdDone = platform::NewButton(this, QStringLiteral("Done"), {4300, 3840, 1500, 420},
                                  QStringLiteral("Record changes and exit"), "CmdDone");
    CmdDone->GotFocus = [this] { LabNote->setText(QString()); };
    CmdDone->Click = [this] {
        cancelPressed_ = false;
        Unload();
    };

    LabNote = platform::NewControl<platform::NoteLabel>(this, {120, 4340, 6760, 540}, "LabNote");
    // a control without a prompt of its own does not leave the last box's there
    platform::SetHelpLine(this, LabNote);
}

void ClientWindow::focusBox(int i) { DatClient[i].setFocus(Qt::OtherFocusReason); }

void ClientWindow::leaveBox(int i)
{
    DatClient[i].setText(client::LeaveBox(i, DatClient[i].text()));
}

void ClientWindow::onActivate()
{
    DisableMainWindow();
    store::CopyToEditBuffer();
    setWindowTitle(client::Title(ShownFileName(store::Run().ProjectPath, store::Run().ProjectFileName)));
    // the title holds the file's name: the window is as wide as it needs
    platform::WidenForTitle(*this);

    FormReady = false;
    for (int i = 1; i <= 8; ++i) DatClient[i].setText(store::Wk().ClientData[i]);
    client::SeedDesignDate(QDate::currentDate());
    const QDate date = platform::ParseDateText(store::Wk().ClientData[9]);
    DTPicker1->setDisplayFormat(platform::DateEditPattern());
    DTPicker1->setDate(date.isValid() ? date : QDate::currentDate());
    FormReady = true;

    cancelPressed_ = true;
    LabNote->setText(client::StartNote);
    opened_ = shown();
}

QStringList ClientWindow::shown() const
{
    // each box and item as leaving its box makes it (what the window does
    // to a damaged item by itself is no change of the user's)
    QStringList s;
    for (int i = 1; i <= 8; ++i) s << client::ItemOnLeave(i, DatClient[i].text());
    s << DTPicker1->date().toString(Qt::ISODate);
    for (int i = 1; i <= 8; ++i) s << client::ItemOnLeave(i, store::Wk().ClientData[i]);
    s << store::Wk().ClientData[9];
    return s;
}

void ClientWindow::onUnload(bool& cancel)
{
    if (cancelPressed_) {
        if (shown() != opened_ &&
            platform::Show(QStringLiteral("Ok to exit without saving changes?"), QStringLiteral("Exit Client Form"),
                           platform::Buttons::OkCancel) == platform::Answer::Cancel) {
            cancel = true;
            return;
        }
        ReleaseMainWindow();
        return;
    }

    switch (client::CheckForDone()) {
    case client::DoneCheck::MissingName:
        platform::Show(client::MissingNameText, QStringLiteral("Incomplete Data"), platform::Buttons::Ok,
                       platform::Icon::Critical);
        cancel = true;
        focusBox(1);
        return;
    case client::DoneCheck::MissingDate:
        platform::Show(client::MissingDateText, QStringLiteral("Incomplete Data"), platform::Buttons::Ok,
                       platform::Icon::Critical);
        cancel = true;
        DTPicker1->setFocus(Qt::OtherFocusReason);
        return;
    case client::DoneCheck::Ok:
        break;
    }

    const bool changed = client::ClientDataChanged();
    store::CommitDone(store::StageClient, store::StageRule::RaiseOnly, changed);

    // The save question only follows changed client data.
    if (changed)
        store::AskAndSave([](const platform::Message& m) { return platform::Show(m); },
                          store::SaveTexts{QStringLiteral("You should create a data file with File/Save As."),
                                           QStringLiteral("Save changes to ")});
    ReleaseMainWindow();
}

} // namespace frame
