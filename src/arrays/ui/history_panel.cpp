/*
 * Keeps the undo history of the designer's zone and drives the Undo, Redo, Edit Zone and Duplicate
 * Zone buttons. reset starts a history from a snapshot of the work store, the project, the zone
 * and the design state, and apply records another snapshot. Undo and Redo restore a snapshot into
 * all of these and then hand it to the host's showStep. editing_ marks an open Edit Zone: Undo
 * then returns to the present snapshot instead of stepping back, and Redo does nothing. An event
 * filter on the designer turns Ctrl+Z and Ctrl+Y into clicks of the two buttons.
 */
#include "arrays/ui/history_panel.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <algorithm>
#include <vector>

#include "arrays/zone_edit.h"
#include "platform/numbers.h"
#include "platform/ui/dialogs.h"
#include "store/store.h"

namespace arrays {

namespace {
int16_t Caller() { return store::St().Handoff.ArrayCaller; }

platform::CommandButton* Button(QWidget* parent, const QString& text, const QString& tip, int l, int t, int w, int h)
{
    return platform::NewButton(parent, text, {l, t, w, h}, tip);
}
} // namespace

HistoryPanel::HistoryPanel(QWidget* parent, Host host) : QObject(parent), host_(std::move(host))
{
    Undo = Button(parent, "Undo  (Ctrl+Z)", "Undo the last change of the design", 60, 7740, 1755, 365);
    Redo = Button(parent, "Redo  (Ctrl+Y)", "Redo the change undone last", 1800, 7740, 1755, 365);
    Edit = Button(parent, "Edit Zone", "Change the zone's shape, dimensions or location, keeping its deletions", 60,
                  8100, 1155, 365);
    Duplicate = Button(parent, QStringLiteral("Duplicate Zone\u2026"), "Copy this zone's design onto another zone",
                       1230, 8100, 1455, 365);
    // Below the results panel, wide enough for "Zone 30".
    DupZone = platform::NewControl<platform::ComboBox>(parent, {2700, 8100, 1300, 365});
    DupZone->setToolTip("The zone to copy this zone onto");
    DupZone->hide();

    Undo->Click = [this] { undoClick(); };
    Redo->Click = [this] { redoClick(); };
    Edit->Click = [this] { editClick(); };
    Duplicate->Click = [this] { duplicateClick(); };
    DupZone->Click = [this] { duplicateChoice(); };
    // All four buttons start disabled until showButtons enables them for the zone.
    for (QWidget* b : {Undo, Redo, Edit, Duplicate}) b->setEnabled(false);
    // The filter sits on the designer itself, so it sees the key presses that reach the designer.
    parent->installEventFilter(this);
}

bool HistoryPanel::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return QObject::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool undo = k->matches(QKeySequence::Undo);
    // Ctrl+Y counts as Redo whether or not the platform's Redo key sequence includes it.
    const bool redo = k->matches(QKeySequence::Redo) || (k->key() == Qt::Key_Y && k->modifiers() == Qt::ControlModifier);
    // Other keys return false and are handled as usual. A matched key is consumed even when its
    // button cannot be pressed.
    if (!undo && !redo) return false;
    key(undo);
    k->accept();
    return true;
}

void HistoryPanel::reset()
{
    editing_ = false;
    DupZone->hide();
    history_.Start(TakeSnapshot(store::Wk(), store::Prj(), host_.zone(), *host_.state));
    showButtons();
}

void HistoryPanel::apply()
{
    editing_ = false;
    history_.Record(TakeSnapshot(store::Wk(), store::Prj(), host_.zone(), *host_.state));
    showButtons();
}

void HistoryPanel::show(const ShownZone&) { showButtons(); }

void HistoryPanel::showButtons()
{
    const int z = host_.zone();
    // Undo stays enabled while editing even with no step to undo, because it ends the edit. Redo
    // is never enabled while editing.
    Undo->setEnabled(history_.CanUndo() || editing_);
    Redo->setEnabled(history_.CanRedo() && !editing_);
    // A zone counts as designed when it has a speaker location and at least one array speaker.
    // Duplicate also needs at least one target zone.
    const bool designed = !editing_ && store::Wk().ZoneSpkrLocation[z] > 0 && store::Wk().ZoneArraySpkrs[z] > 0;
    Edit->setEnabled(designed);
    Duplicate->setEnabled(designed && !DuplicateTargets(store::Wk(), z, Caller()).empty());
}

void HistoryPanel::editClick()
{
    editing_ = true;
    DupZone->hide();
    host_.edit();
}

void HistoryPanel::key(bool undo)
{
    platform::CommandButton* b = undo ? Undo : Redo;
    // A shortcut does nothing unless its button is enabled and visible, so the keys follow the
    // same rules as the buttons.
    if (b->isEnabled() && b->isVisible()) b->Click();
}

void HistoryPanel::undoClick()
{
    host_.hideHelp();
    if (editing_) {
        // Undo while the shape and dimensions are open ends the edit: the
        // zone shown before it comes back.
        if (const ZoneSnapshot* now = history_.Present()) showSnapshot(*now);
        return;
    }
    if (const ZoneSnapshot* before = history_.Undo()) showSnapshot(*before);
}

void HistoryPanel::redoClick()
{
    host_.hideHelp();
    if (editing_) return;
    if (const ZoneSnapshot* after = history_.Redo()) showSnapshot(*after);
}

void HistoryPanel::showSnapshot(const ZoneSnapshot& snap)
{
    editing_ = false;
    DupZone->hide();
    // The snapshot is restored before showStep, so the designer shows the restored zone.
    // showButtons then reflects that zone.
    RestoreSnapshot(store::Wk(), store::Prj(), host_.zone(), *host_.state, snap);
    host_.showStep(snap);
    showButtons();
}

// ---------------------------------------------------------------------------
// Duplicate Zone

void HistoryPanel::duplicateClick()
{
    host_.hideHelp();
    const std::vector<int> targets = DuplicateTargets(store::Wk(), host_.zone(), Caller());
    DupZone->Clear();
    for (int t : targets) DupZone->AddItem(QStringLiteral("Zone") + platform::NumText(t), t);
    // Index -1 leaves no zone chosen, so nothing is copied until the user picks one.
    DupZone->SetListIndex(-1);
    DupZone->show();
    DupZone->setFocus();
    host_.note("Choose the zone to copy this zone onto.");
}

void HistoryPanel::duplicateChoice()
{
    const int i = DupZone->ListIndex();
    // Ignores a change when nothing is chosen or when the list is hidden.
    if (i < 0 || !DupZone->isVisible()) return;
    const int from = host_.zone();
    const int to = int(DupZone->ItemData(i));
    if (const auto refusal = DuplicateRefusal(store::Wk(), from, to, Caller())) {
        platform::Show(*refusal);
        return;
    }
    // When ReplaceQuestion returns a question, any answer but Yes hides the list and leaves the
    // target zone untouched.
    if (const auto question = ReplaceQuestion(store::Wk(), from, to)) {
        if (platform::Show(*question) != platform::Answer::Yes) {
            DupZone->hide();
            host_.note(QStringLiteral("Zone") + platform::NumText(to) + QStringLiteral(" was left as it was."));
            return;
        }
    }
    DuplicateZone(store::Wk(), from, to, host_.state->AddedSpkrCount);
    std::vector<int>& copies = DesignerCopies().zones;
    // The target is listed once among the copies even when it is copied onto more than once.
    if (std::find(copies.begin(), copies.end(), to) == copies.end()) copies.push_back(to);
    DupZone->hide();
    host_.note(QStringLiteral("Zone") + platform::NumText(from) + QStringLiteral(" was copied onto zone") +
               platform::NumText(to) + QStringLiteral(". Done keeps the copy, Cancel drops it."));
}

} // namespace arrays
