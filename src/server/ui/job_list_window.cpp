/*
 * Lists the shared server's jobs in a read-only grid and acts on them: keeps the server address in
 * the program settings, opens, exports and imports job files, and opens the draft price list for
 * editing and publishing. Each action gets a connection from SharedConnection afresh and shows its
 * failure in a message box. Opening or importing first asks the caller through MayChangeProject,
 * then opens the job and links its heartbeat and price-list notices. OpenJobListWindow sets the
 * MayChangeProject, Opened and JobChanged callbacks before the window is shown.
 */
#include "server/ui/job_list_window.h"

#include <QDir>
#include <QHeaderView>
#include <QSignalBlocker>

#include <algorithm>
#include <vector>

#include "catalogue/ui/catalogue_window.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/dialogs.h"
#include "server/job_list_rules.h"
#include "server/job_locks.h"
#include "server/draft_price_list.h"
#include "server/job_session.h"
#include "server/shared_database_choice.h"
#include "server/ui/open_job_link.h"
#include "store/program_settings.h"
#include "store/store.h"

namespace server {

namespace {
const QString Title = QStringLiteral("Shared Jobs");

// The rows as Grid::SetCell puts read-only cells, each item made whole
// before it joins the grid and the grid told once at the end: ten thousand
// jobs are otherwise fifty thousand items each announced five times.
void fillReadOnly(platform::Grid* grid, const QList<QStringList>& rows)
{
    const QBrush back(QColor(224, 224, 224));
    const QBrush fore(Qt::black);
    {
        // The blocker mutes the model only inside this block, so the view hears of no new item;
        // the viewport update after the block is what makes the cells appear.
        const QSignalBlocker quiet(grid->model());
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c) {
                auto* item = new QTableWidgetItem(rows[r][c]);
                // Leaving out ItemIsEditable lets the cells be selected but never edited.
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                item->setBackground(back);
                item->setForeground(fore);
                item->setTextAlignment(Qt::AlignVCenter | Qt::AlignLeft);
                // The table takes ownership of each item it is given.
                grid->setItem(r, c, item);
            }
    }
    grid->viewport()->update();
}

// Each column as wide as its widest cell, as Grid::FitColumns makes it, from
// the cells with the most characters (the widest is among them) rather than
// from every cell of ten thousand rows.
void fitColumns(platform::Grid* grid, const QList<QStringList>& rows)
{
    // Only the 24 longest texts of a column are measured; with 10,000 rows that is 24 size-hint
    // calls a column instead of 10,000.
    constexpr int Candidates = 24;
    for (int c = 0; c < grid->columnCount(); ++c) {
        std::vector<std::pair<int, int>> longest;  // characters, row
        longest.reserve(std::size_t(rows.size()));
        for (int r = 0; r < rows.size(); ++r)
            if (c < rows[r].size()) longest.emplace_back(int(rows[r][c].size()), r);
        // When a column has fewer than 24 cells, every one of them is a candidate; with 5 cells,
        // end is begin + 5 and all five are sorted.
        const auto end = longest.begin() + std::min<std::ptrdiff_t>(Candidates, std::ptrdiff_t(longest.size()));
        std::partial_sort(longest.begin(), end, longest.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        // Starting from the header's hint keeps a column at least as wide as its heading; the
        // extra pixel when the grid is shown leaves room for the grid line.
        int width = grid->horizontalHeader()->sectionSizeHint(c);
        for (auto it = longest.begin(); it != end; ++it)
            width = std::max(width, grid->sizeHintForIndex(grid->model()->index(it->second, c)).width() +
                                        (grid->showGrid() ? 1 : 0));
        grid->setColumnWidth(c, width);
    }
}
} // namespace

JobListWindow::JobListWindow()
{
    setWindowTitle(Title);
    // The address: server, port and database on the first row, the user and Connect below.
    const char* labels[4] = {"Server:", "Port:", "Database:", "User:"};
    // Each entry is {label left, box left, box width, top}. The label runs from its left edge to
    // 60 short of the box and sits 30 below the box's top: for Server, the label is at 120, 660
    // wide, top 150, and the box is at 840, 2760 wide, top 120.
    const int place[4][4] = {{120, 840, 2760, 120}, {3720, 4260, 900, 120}, {5280, 6240, 3240, 120}, {120, 840, 2760, 540}};
    // The index runs from 1 to 4 because LabAddress and TxtAddress are indexed from 1:
    // TxtAddress[1] is the server and TxtAddress[4] the user, as onActivate and connectClick read
    // them.
    for (int i = 1; i <= 4; ++i) {
        const int* p = place[i - 1];
        const QByteArray labelName = QStringLiteral("LabAddress%1").arg(i).toLatin1();
        LabAddress.set(i, platform::NewLabel(this, QString::fromLatin1(labels[i - 1]), {p[0], p[3] + 30, p[1] - p[0] - 60, 300},
                                             labelName.constData()));
        const QByteArray boxName = QStringLiteral("TxtAddress%1").arg(i).toLatin1();
        auto* box = TxtAddress.set(i, platform::NewControl<platform::TextBox>(this, {p[1], p[3], p[2], 330}, boxName.constData()));
        // The server box takes up to 253 characters; the port, database and user boxes take up to
        // 63.
        box->setMaxLength(i == 1 ? 253 : 63);
    }
    CmdConnect = platform::NewButton(this, QStringLiteral("Co&nnect"), {3720, 510, 1380, 390}, QString(), "CmdConnect");
    CmdConnect->Click = [this] { connectClick(); };
    LabPassword = platform::NewLabel(
        this, QStringLiteral("No password is kept: the server's, if it asks, comes from ~/.pgpass."), {5280, 510, 4200, 420},
        "LabPassword");
    LabPassword->setWordWrap(true);

    LabServer = platform::NewLabel(this, QString(), {120, 1020, 9360, 300}, "LabServer");

    GrdJobs = platform::NewControl<platform::Grid>(this, {120, 1380, 9360, 2760}, "GrdJobs");
    GrdJobs->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdJobs->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdJobs->verticalHeader()->hide();
    // A double-click on any cell opens the job of that row, the same as the Open button.
    connect(GrdJobs, &QTableWidget::cellDoubleClicked, this, [this](int, int) { platform::Fire([this] { openClick(); }); });

    LabCount = platform::NewLabel(this, QString(), {120, 4200, 4000, 300}, "LabCount");

    LabBanner = platform::NewLabel(this, QString(), {120, 4560, 9360, 480}, "LabBanner");
    LabBanner->setWordWrap(true);
    platform::SetBackColour(LabBanner, QColor(255, 255, 160));
    // Without autoFillBackground, the label would not paint the background colour set just above.
    LabBanner->setAutoFillBackground(true);

    LabNumber = platform::NewLabel(this, QStringLiteral("Number for Import:"), {4800, 4230, 2040, 300}, "LabNumber");
    TxtNumber = platform::NewControl<platform::TextBox>(this, {6900, 4200, 2580, 330}, "TxtNumber");
    TxtNumber->setMaxLength(64);

    const char* captions[6] = {"&Open", "&Import...", "&Export...", "&Price List...", "&Refresh", "&Close"};
    platform::CommandButton** buttons[6] = {&CmdOpen, &CmdImport, &CmdExport, &CmdPriceList, &CmdRefresh, &CmdClose};
    const char* names[6] = {"CmdOpen", "CmdImport", "CmdExport", "CmdPriceList", "CmdRefresh", "CmdClose"};
    // Six buttons in one row, each 1440 wide and spaced 1560 apart from 120, so the last one
    // starts at 7920.
    for (int i = 0; i < 6; ++i) {
        *buttons[i] = platform::NewButton(this, QString::fromLatin1(captions[i]), {120 + 1560 * i, 5160, 1440, 420}, QString(),
                                          names[i]);
    }
    CmdOpen->Click = [this] { openClick(); };
    CmdImport->Click = [this] { importClick(); };
    CmdExport->Click = [this] { exportClick(); };
    CmdPriceList->Click = [this] { priceListClick(); };
    CmdRefresh->Click = [this] { Refresh(); };
    CmdClose->Click = [this] { Unload(); };
    SetCancelButton(CmdClose);
}

void JobListWindow::onActivate()
{
    // The boxes are refilled from the settings each time the window is activated, so text typed
    // without Connect is replaced. The jobs are listed only when the choice is shared; otherwise
    // the window shows the no-server state and puts the focus in the server box.
    const SharedDatabaseChoice c = ReadSharedDatabaseChoice(store::Settings());
    TxtAddress[1].setText(c.host);
    TxtAddress[2].setText(c.port);
    TxtAddress[3].setText(c.database);
    TxtAddress[4].setText(c.user);
    if (c.shared) {
        Refresh();
    } else {
        showNoServer();
        TxtAddress[1].setFocus(Qt::OtherFocusReason);
    }
    showBanner();
}

void JobListWindow::showNoServer()
{
    // Open, Export, Import and Price List stay disabled until a Refresh lists jobs again.
    GrdJobs->setRowCount(0);
    LabServer->setText(QStringLiteral("No shared database: type the server's address and press Connect."));
    LabCount->setText(QString());
    CmdOpen->setEnabled(false);
    CmdExport->setEnabled(false);
    CmdImport->setEnabled(false);
    CmdPriceList->setEnabled(false);
}

void JobListWindow::connectClick()
{
    SharedDatabaseChoice chosen;
    chosen.shared = true;
    chosen.host = TxtAddress[1].text();
    chosen.port = TxtAddress[2].text();
    chosen.database = TxtAddress[3].text();
    chosen.user = TxtAddress[4].text();
    // A rejected address is reported, and nothing is saved or refreshed.
    if (const QString problem = SharedDatabaseProblem(chosen); !problem.isEmpty()) {
        platform::Show(platform::Message{problem, Title, platform::Buttons::Ok, platform::Icon::Exclamation});
        return;
    }
    store::ProgramSettings& settings = store::Settings();
    const SharedDatabaseChoice before = ReadSharedDatabaseChoice(settings);
    // The settings are written and saved only when the choice differs from the stored one. If the
    // save fails, the earlier choice is put back, so the settings in memory match the file, and
    // the list is not refreshed.
    if (!(chosen == before)) {
        PutSharedDatabaseChoice(settings, chosen);
        QString reason;
        if (!settings.Save(&reason)) {
            PutSharedDatabaseChoice(settings, before);  // held as it is on disk
            platform::Show(platform::Message{QStringLiteral("The server's address could not be kept: ") + reason,
                                             Title, platform::Buttons::Ok, platform::Icon::Exclamation});
            return;
        }
    }
    Refresh();
}

bool JobListWindow::Refresh()
{
    platform::Outcome<QSqlDatabase> db = SharedConnection();
    // The grid is emptied before the connection is checked, so a failed refresh never leaves an
    // earlier list in view.
    GrdJobs->setRowCount(0);
    if (!db) {
        showNoServer();
        platform::Show(db.FailureMessage(Title));
        return false;
    }
    const platform::Outcome<QList<JobSummary>> jobs = ListJobs(*db);
    if (!jobs) {
        platform::Show(jobs.FailureMessage(Title));
        return false;
    }
    // The caption names the connection, for example "db.office.lan (database soundmask)".
    const JobListView v = JobListViewOf(*jobs, QStringLiteral("%1 (database %2)").arg(db->hostName(), db->databaseName()));
    LabServer->setText(v.caption);
    LabCount->setText(v.note);
    GrdJobs->setColumnCount(int(v.headers.size()));
    GrdJobs->setHorizontalHeaderLabels(v.headers);
    // The rows must exist before fillReadOnly puts the items in by row index.
    GrdJobs->setRowCount(int(v.rows.size()));
    fillReadOnly(GrdJobs, v.rows);
    fitColumns(GrdJobs, v.rows);
    platform::StretchLastColumnWhenRoom(GrdJobs);
    // Selecting the first row gives Open and Export a job without a click. Those two buttons need
    // rows, while Import and Price List need only a connection.
    if (!v.rows.isEmpty()) GrdJobs->selectRow(0);
    CmdOpen->setEnabled(!v.rows.isEmpty());
    CmdExport->setEnabled(!v.rows.isEmpty());
    CmdImport->setEnabled(true);
    CmdPriceList->setEnabled(true);
    return true;
}

QString JobListWindow::SelectedJob() const
{
    // currentRow is -1 when there is no current cell, which gives "". Column 0 is what gets passed
    // on as the job number.
    const int row = GrdJobs->currentRow();
    return row >= 0 && row < GrdJobs->rowCount() ? GrdJobs->Cell(row, 0) : QString();
}

void JobListWindow::showBanner()
{
    const QString banner = OpenJobBanner();
    LabBanner->setText(banner);
    LabBanner->setVisible(!banner.isEmpty());
}

void JobListWindow::openClick()
{
    const QString number = SelectedJob();
    // With no row selected, nothing happens. MayChangeProject, when set, can cancel the open
    // before any connection is made.
    if (number.isEmpty()) return;
    if (MayChangeProject && !MayChangeProject()) return;
    platform::Outcome<QSqlDatabase> db = SharedConnection();
    if (!db) {
        platform::Show(db.FailureMessage(Title));
        return;
    }
    // A job that is already open is closed on the same connection before the chosen one is opened.
    if (!OpenJob().number.isEmpty()) CloseServerJob(*db);
    const JobStep step = OpenServerJob(*db, number, store::Run().DataPath);
    // The lock's heartbeat and the price-list notices, off the window's thread.
    if (step.ok) LinkOpenJob(*db, JobChanged, HeartbeatMs);
    // The step's message is shown whether the open worked or not; Opened is called only on
    // success.
    if (!step.message.text.isEmpty()) platform::Show(step.message);
    showBanner();
    if (step.ok && Opened) Opened(number);
}

void JobListWindow::exportClick()
{
    const QString number = SelectedJob();
    if (number.isEmpty()) return;
    platform::Outcome<QSqlDatabase> db = SharedConnection();
    if (!db) {
        platform::Show(db.FailureMessage(Title));
        return;
    }
    // Every character other than a letter, digit, '-' or '_' becomes '_' in the suggested file
    // name: "A/12 b" gives "A_12_b.RCK".
    QString name = number;
    for (QChar& c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_')) c = QLatin1Char('_');
    const QString path = platform::Dlg().saveFile(platform::FileDialogRequest{
        QStringLiteral("Export Job"), QDir::homePath(), name + QStringLiteral(".RCK"),
        QStringLiteral("Design Files |*.RCK"), QStringLiteral("RCK")});
    if (path.isEmpty()) return;
    const JobStep step = ExportJobFile(*db, number, path);
    // Only a failed export shows a message.
    if (!step.ok) platform::Show(step.message);
}

void JobListWindow::importClick()
{
    const QString path = platform::Dlg().openFile(platform::FileDialogRequest{
        QStringLiteral("Import Job"), QDir::homePath(), QString(), QStringLiteral("Design Files |*.RCK"),
        QStringLiteral("RCK")});
    if (path.isEmpty()) return;
    // The number comes from the Number for Import box and the file, through ImportedJobNumber. It
    // is checked before MayChangeProject or any connection, so a bad number leaves the project
    // untouched and puts the focus back in the box.
    const QString number = ImportedJobNumber(TxtNumber->text(), path);
    if (const QString problem = JobNumberProblem(number); !problem.isEmpty()) {
        platform::Show(platform::Message{problem, Title, platform::Buttons::Ok, platform::Icon::Exclamation});
        TxtNumber->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (MayChangeProject && !MayChangeProject()) return;
    platform::Outcome<QSqlDatabase> db = SharedConnection();
    if (!db) {
        platform::Show(db.FailureMessage(Title));
        return;
    }
    // The job open now is let go by the project change of a successful import.
    platform::Dlg().setBusy(true);
    const JobStep step = ImportJobFile(*db, path, number, store::Run().DataPath);
    platform::Dlg().setBusy(false);
    if (!step.message.text.isEmpty()) platform::Show(step.message);
    // The list is refreshed whether the import worked or not.
    if (!step.ok) {
        Refresh();
        return;
    }
    // The box is cleared only after a successful import, so a failed one keeps the typed number
    // for another try.
    TxtNumber->clear();
    Refresh();
    // If the imported number is not in the refreshed list, the first row selected by Refresh stays
    // selected.
    for (int r = 0; r < GrdJobs->rowCount(); ++r)
        if (GrdJobs->Cell(r, 0) == number) GrdJobs->selectRow(r);
    // Imported, it is this user's open job: locked and linked as an opened one.
    const JobStep open = OpenServerJob(*db, number, store::Run().DataPath);
    if (!open.message.text.isEmpty()) platform::Show(open.message);
    if (open.ok) LinkOpenJob(*db, JobChanged, HeartbeatMs);
    showBanner();
    if (open.ok && Opened) Opened(number);
}

void JobListWindow::priceListClick()
{
    platform::Outcome<QSqlDatabase> db = SharedConnection();
    if (!db) {
        platform::Show(db.FailureMessage(Title));
        return;
    }
    platform::Dlg().setBusy(true);
    // The draft is read with the busy indicator on; a failed read is reported through
    // DraftFailure.
    platform::Outcome<catalogue::CatalogueData> draft = ReadDraftCatalogue(*db);
    platform::Dlg().setBusy(false);
    if (!draft) {
        platform::Show(DraftFailure(draft.Why()));
        return;
    }
    frame::CatalogueTarget target;
    target.title = QStringLiteral("Draft Price List (%1)").arg(db->databaseName());
    target.data = std::move(*draft);
    // The catalogue window saves through SaveAndPublishDraft, which gets its own connection rather
    // than reusing this one.
    target.save = [](const catalogue::CatalogueData& data) { return SaveAndPublishDraft(data); };
    frame::OpenCatalogueWindowFor(std::move(target));
}

bool SaveAndPublishDraft(const catalogue::CatalogueData& data)
{
    platform::Outcome<QSqlDatabase> db = SharedConnection();
    if (!db) {
        platform::Show(DraftFailure(db.Why()));
        return false;
    }
    platform::Dlg().setBusy(true);
    const platform::Outcome<int> saved = SaveDraftCatalogue(*db, data);
    // The latest version is asked for only after a successful save. Its failure is not reported
    // and counts as 0, so the question then offers version 1; with latest 3 it offers version 4.
    const platform::Outcome<int> latest = saved ? LatestPriceList(*db) : platform::Outcome<int>(0);
    platform::Dlg().setBusy(false);
    if (!saved) {
        platform::Show(DraftFailure(saved.Why()));
        return false;
    }
    // Declining to publish still returns true, because the draft was saved; false comes only from
    // a failed connection or save.
    if (platform::Show(PublishDraftQuestion((latest ? *latest : 0) + 1)) != platform::Answer::Yes) return true;
    // The open job's question about the new list comes after the confirmation.
    HoldPriceListQuestions();
    platform::Dlg().setBusy(true);
    const platform::Outcome<int> published = PublishDraft(*db);
    platform::Dlg().setBusy(false);
    platform::Show(published ? PublishedMessage(*published) : DraftFailure(published.Why()));
    // The held question is asked after the publish result is shown, whether publishing succeeded
    // or not.
    AskHeldPriceListQuestion();
    return true;
}

void OpenJobListWindow(std::function<bool()> mayChangeProject, std::function<void(const QString&)> opened,
                       std::function<void()> jobChanged)
{
    JobListWindow* w = platform::FormInstance<JobListWindow>();
    // The callbacks are replaced on every call, so the window uses the last caller's callbacks.
    w->MayChangeProject = std::move(mayChangeProject);
    w->Opened = std::move(opened);
    w->JobChanged = std::move(jobChanged);
    platform::ShowFormCentred(*w, JobListWindow::WidthTw, JobListWindow::HeightTw);
}

} // namespace server
