#include "arrays/ui/conditions_panel.h"

#include <QEvent>
#include <utility>

#include "arrays/condition_choices.h"
#include "arrays/condition_units.h"
#include "arrays/design_summary.h"
#include "arrays/spacing_rules.h"
#include "arrays/ui/designer_controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_keys.h"
#include "store/codes.h"
#include "store/store.h"
#include "units/units.h"

namespace arrays {

using namespace designer_controls;

namespace {

// Hands a key to the suspended-ceiling list it is meant for while the
// panel knows a key is at work: a choice made by the arrows keeps the
// focus in its list, a click or Enter goes on to the next one.
class ListKeyWatch : public QObject {
public:
    ListKeyWatch(QObject* parent, bool& flag) : QObject(parent), flag_(flag) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || flag_) return false;
        flag_ = true;
        const bool handled = watched->event(e);
        flag_ = false;
        // a key the list leaves goes on to the window as it would have
        return handled && e->isAccepted();
    }

private:
    bool& flag_;
};
} // namespace

ConditionsPanel::ConditionsPanel(QWidget* parent, Host host) : QObject(parent), host_(std::move(host))
{
    FramMasking = MakeFrame(parent, "Speaker Location", 6480, 1380, 4215, 1335, "Click here for details");
    const char* loc[4] = {"Mask or Page above suspended ceiling", "Mask or Page in open ceiling space ",
                          "Mask or Page under access floor", "Page in suspended ceiling"};
    for (int i = 1; i <= 4; ++i) {
        OptMask.set(i, new platform::OptionButton(loc[i - 1], FramMasking));
        platform::PlaceTw(&OptMask[i], 120, 240 * i, 3975, 255);
    }

    FramCeiling = MakeFrame(parent, "Suspended Ceiling Data", 6840, 840, 5535, 2535, "Click here for details");
    LabCeilHtList = MakeLabel(FramCeiling, QString(), 120, 300, 2175, 255);
    ListCeilHt = Child<platform::ListBox>(FramCeiling, 120, 540, 2175, 540);
    LabPlenList = MakeLabel(FramCeiling, QString(), 180, 1140, 2115, 255);
    ListPlenum = Child<platform::ListBox>(FramCeiling, 120, 1440, 2175, 1020);
    LabCeil = MakeLabel(FramCeiling, "Ceiling Type", 3060, 225, 1815, 255);
    ListCeil = Child<platform::ListBox>(FramCeiling, 2460, 540, 2955, 1260);
    ChkBatts = platform::NewCheckBox(FramCeiling, "Ceiling Batts", {2520, 1920, 1815, 300});

    FramCeilHt = MakeFrame(parent, "Open Ceiling Data", 6480, 2100, 4575, 1755,
                           "The higher the ceiling the less the required speakers");
    LabCeilHt.set(0, MakeLabel(FramCeilHt, QString(), 540, 240, 3100, 255));
    ListOpen = Child<platform::ListBox>(FramCeilHt, 3720, 240, 675, 1425);
    ChkBattsOpen = platform::NewCheckBox(FramCeilHt, "Ceiling Insulation", {1260, 540, 2000, 300});
    ChkBattsOpen->setLayoutDirection(Qt::RightToLeft);
    LabCeilHt.set(1, MakeLabel(FramCeilHt, QString(), 120, 840, 3500, 255));
    LabHangHt = MakeLabel(FramCeilHt, QString(), 3060, 1140, 435, 270);
    platform::SetBackColour(LabHangHt, Qt::white);
    LabHangHt->setAutoFillBackground(true);
    LabHangHt->setFrameShape(QFrame::Box);

    FramCavity = MakeFrame(parent, "Floor Cavity Data", 4680, 4320, 2595, 1575, "Click here for more information");
    LabCavHt = MakeLabel(FramCavity, QString(), 180, 360, 2115, 255);
    ListCavity = Child<platform::ListBox>(FramCavity, 180, 600, 2115, 780);
    // the frames keep the layout's Tab order (row by row), as other windows
    // do; the designer's own order is for its dimension boxes
    for (platform::Frame* page : {FramMasking, FramCeiling, FramCeilHt, FramCavity}) platform::OrderTabsByLayout(page);
    wire();
}

void ConditionsPanel::wire()
{
    for (int i = 1; i <= 4; ++i) {
        OptMask[i].Click = [this, i] { locationClick(i); };
        OptMask[i].DblClick = [this, i] { locationClick(i); };
    }
    ChkBatts->Click = [this] { battsClick(false); };
    ChkBattsOpen->Click = [this] { battsClick(true); };
    ListPlenum->Click = [this] { plenumClick(); };
    ListCeil->Click = [this] { ceilClick(); };
    ListCeilHt->Click = [this] { ceilHtClick(); };
    ListOpen->Click = [this] { openClick(); };
    ListCavity->Click = [this] { cavityClick(); };
    ListPlenum->GotFocus = [this] { host_.note("Choose the plenum depth."); };
    ListCeil->GotFocus = [this] { host_.note("Choose material for the suspended ceiling."); };
    ListCeilHt->GotFocus = [this] { host_.note("Choose the suspended ceiling height."); };
    ListOpen->GotFocus = [this] { host_.note("Choose the structural ceiling height."); };
    // Enter in a suspended-ceiling list goes on to the next list still to
    // choose (the arrows only walk through the list).
    auto* keys = new ListKeyWatch(FramCeiling, ceilingListKey_);
    for (platform::ListBox* l : {ListPlenum, ListCeil, ListCeilHt}) {
        l->installEventFilter(keys);
        l->DblClick = [this, l] {
            if (l->ListIndex() >= 0) nextCeilingList(true);
        };
    }
    const std::pair<platform::Frame*, HelpAnchor> helped[] = {{FramMasking, HelpAnchor::Masking},
                                                              {FramCeiling, HelpAnchor::Ceiling},
                                                              {FramCeilHt, HelpAnchor::CeilHt},
                                                              {FramCavity, HelpAnchor::Cavity}};
    for (const auto& h : helped) h.first->Click = [this, h] { host_.help(h.first, h.second); };
}

// ---------------------------------------------------------------------------
// Show and reset

void ConditionsPanel::show(const ShownZone& zone)
{
    switch (zone.stage) {
    case ShownZone::Stage::Opened: {
        showCaptions();
        fillLists();
        const bool paging = zone.function == store::FuncCeilingPage;
        for (int i = 1; i <= 3; ++i) OptMask[i].setEnabled(!paging);
        OptMask[4].setEnabled(paging);
        break;
    }
    case ShownZone::Stage::Designed:
        if (zone.stored) showStored(*zone.stored);
        if (zone.locationOffered) FramMasking->setEnabled(true);
        break;
    case ShownZone::Stage::Shape:
        for (platform::Frame* f : {FramMasking, FramCeiling, FramCeilHt, FramCavity}) f->hide();
        break;
    case ShownZone::Stage::Location: showLocations(); break;
    case ShownZone::Stage::AsItWas: break;
    }
}

void ConditionsPanel::apply()
{
    const int16_t loc = store::Wk().ZoneSpkrLocation[host_.zone()];
    if (loc == store::LocAboveCeiling || loc == store::LocInCeiling) FramCeiling->hide();
    else if (loc == store::LocOpenCeiling) FramCeilHt->hide();
    else if (loc == store::LocUnderFloor) FramCavity->hide();
}

void ConditionsPanel::reset()
{
    for (int i = 1; i <= 4; ++i) {
        OptMask[i].setEnabled(true);
        OptMask[i].setValue(false);
    }
    for (platform::Frame* f : {FramMasking, FramCeilHt, FramCeiling, FramCavity}) f->hide();
    ChkBatts->setValue(0);
    ChkBattsOpen->setValue(0);
}

void ConditionsPanel::showLocations()
{
    platform::MoveTw(FramMasking, 60, 0);
    FramMasking->show();
    FramMasking->setEnabled(true);
    // The focus on the options (with its mark), not left on a hidden
    // button's neighbour (New Design, where a Space would start again).
    int focusOpt = 0;  // the chosen option, else the first enabled one
    for (int i = 1; i <= 4; ++i) {
        if (!OptMask[i].isEnabled()) continue;
        if (OptMask[i].value()) {
            focusOpt = i;
            break;
        }
        if (focusOpt == 0) focusOpt = i;
    }
    if (focusOpt > 0) OptMask[focusOpt].setFocus(Qt::TabFocusReason);
}

void ConditionsPanel::showCaptions()
{
    const DesignCaptions c = CaptionsIn(units::ProjectSystem(store::Wk()));
    LabCeilHt[0].setText(c.structHeight);
    LabCeilHt[1].setText(c.hangHeight);
    LabPlenList->setText(c.plenumList);
    LabCeilHtList->setText(c.ceilHeightList);
    LabCavHt->setText(c.cavity);
}

void ConditionsPanel::fillLists()
{
    // the bounds in the project's units; the codes stay those of the design
    const units::System sys = units::ProjectSystem(store::Wk());
    auto fill = [sys](platform::ListBox* l, int n, auto name) {
        l->Clear();
        for (int i = 1; i <= n; ++i) l->AddItem(name(i, sys), i);
    };
    fill(ListCeil, 5, [](int i, units::System) { return CeilMaterialName(i); });
    fill(ListPlenum, 4, PlenumDepthItem);
    fill(ListCeilHt, 2, CeilHeightItem);
    fill(ListCavity, 2, CavityItem);
    fill(ListOpen, store::StructHtItemCount, StructHeightItem);
}

void ConditionsPanel::showStored(const StoredZoneView& v)
{
    const int z = host_.zone();
    platform::MoveTw(FramMasking, 60, 0);
    FramMasking->show();
    FramMasking->setEnabled(true);
    if (v.LocationChosen) {
        if (*v.LocationChosen > 0) OptMask[*v.LocationChosen].setValue(true);
        else for (int i = 1; i <= 4; ++i) OptMask[i].setValue(false);
    }
    FramMasking->setEnabled(false);

    hideFrames(v.Frames);
    showFrames(v.Frames);
    // The stored choices are shown, not chosen again: a list's Click would
    // apply the designer's rules to the zone (its speaker, its tap) and a
    // Done without an edit would store what nobody chose. A stored speaker
    // that breaks the rules is asked about below.
    auto select = [](platform::ListBox* l, int code) {
        if (code < 1 || code > l->ListCount()) return;
        auto click = std::exchange(l->Click, nullptr);
        l->SetListIndex(code - 1);
        l->Click = std::move(click);
    };
    select(ListPlenum, v.PlenumRow);
    select(ListCeil, v.MaterialRow);
    select(ListCeilHt, v.HeightRow);
    select(ListOpen, v.StructRow);
    select(ListCavity, v.CavityRow);
    if (v.HangHeight) LabHangHt->setText(*v.HangHeight);
    if (const auto question = StoredSpeakerQuestion(store::Wk(), store::Cat(), z))
        if (platform::Show(*question) == platform::Answer::Yes) UseLowProfile(store::Wk(), z);
}

int ConditionsPanel::conditionTop() const
{
    return platform::TopTw(FramMasking) + platform::HeightTw(FramMasking) + 100;
}

void ConditionsPanel::hideFrames(const ConditionFrames& f)
{
    if (f.Ceiling == false) FramCeiling->hide();
    if (f.OpenCeiling == false) FramCeilHt->hide();
    if (f.Cavity == false) FramCavity->hide();
}

void ConditionsPanel::showFrames(const ConditionFrames& f)
{
    const int top = conditionTop();
    if (f.Ceiling == true) {
        const bool all = f.Lists == CeilingLists::All;
        platform::PlaceTw(FramCeiling, 60, top, platform::WidthTw(FramCeiling), all ? 2600 : 1155);
        FramCeiling->setEnabled(true);
        FramCeiling->show();
        for (QWidget* c : {static_cast<QWidget*>(ListPlenum), static_cast<QWidget*>(ListCeil),
                           static_cast<QWidget*>(ChkBatts), static_cast<QWidget*>(LabCeil),
                           static_cast<QWidget*>(LabPlenList)})
            c->setVisible(all);
        ListCeilHt->show();
    }
    for (platform::Frame* frame : {f.OpenCeiling == true ? FramCeilHt : nullptr, f.Cavity == true ? FramCavity : nullptr}) {
        if (!frame) continue;
        platform::MoveTw(frame, 60, top);
        frame->setEnabled(true);
        frame->show();
    }
}

// ---------------------------------------------------------------------------
// The location

void ConditionsPanel::locationClick(int i)
{
    if (!host_.ready()) return;
    const int z = host_.zone();
    host_.hideHelp();
    StartLocation(store::Wk(), z, *host_.state, int16_t(i));
    host_.locationStarted();
    applyLocationView(ChooseLocation(store::Wk(), z, *host_.state, int16_t(i),
                                     store::St().Handoff.ArrayCaller == store::CallerZoning));
    FramMasking->setEnabled(false);
}

void ConditionsPanel::applyLocationView(const LocationView& v)
{
    hideFrames(v.Frames);
    if (v.ColourQuestion)
        SetOpenCeilingModel(store::Wk(), host_.zone(), platform::Show(*v.ColourQuestion) == platform::Answer::Yes);
    showFrames(v.Frames);
    host_.showResults(v);
    if (v.Note) host_.note(*v.Note);
    if (v.RefillLists) fillLists();
    switch (v.Focus) {
    case LocationFocus::PlenumList: ListPlenum->setFocus(); break;
    case LocationFocus::StructList: ListOpen->setFocus(); break;
    case LocationFocus::CeilHeightList: ListCeilHt->setFocus(); break;
    case LocationFocus::None: break;
    }
}

// ---------------------------------------------------------------------------
// The conditions

void ConditionsPanel::whenComplete(int16_t* recorded, int16_t value, const QString& note)
{
    if (!ConditionsComplete(store::Wk(), host_.zone())) return;
    if (recorded) *recorded = value;
    host_.complete(note.isEmpty() ? CompleteNote() : note);
}

void ConditionsPanel::showChoice(const ConditionChoice& c)
{
    if (c.OrientationNote) platform::Show(*c.OrientationNote);
    if (c.TilesQuestion) SetTilesModel(store::Wk(), host_.zone(), platform::Show(*c.TilesQuestion) == platform::Answer::Yes);
}

void ConditionsPanel::battsClick(bool open)
{
    if (!host_.ready()) return;
    host_.hideHelp();
    platform::CheckBox* box = open ? ChkBattsOpen : ChkBatts;
    const int16_t code = ChooseBatts(store::Wk(), host_.zone(), box->value() != 0, open);
    whenComplete(&host_.state->module->PrevBatts, code, QString());
}

void ConditionsPanel::plenumClick()
{
    if (ListPlenum->ListIndex() < 0) return;
    host_.hideHelp();
    const int16_t c = int16_t(ListPlenum->ListIndex() + 1);
    showChoice(ChoosePlenumDepth(store::Wk(), host_.zone(), c));
    suspendedCeilingChosen(&host_.state->module->PrevPlenumDepth, c);
}

void ConditionsPanel::ceilClick()
{
    if (ListCeil->ListIndex() < 0) return;
    host_.hideHelp();
    const int16_t m = int16_t(ListCeil->ListIndex() + 1);
    ChooseCeilMaterial(store::Wk(), host_.zone(), m);
    suspendedCeilingChosen(&host_.state->module->PrevCeilMaterial, m);
}

void ConditionsPanel::ceilHtClick()
{
    if (ListCeilHt->ListIndex() < 0) return;
    host_.hideHelp();
    const int16_t h = int16_t(ListCeilHt->ListIndex() + 1);
    ChooseCeilHeight(store::Wk(), host_.zone(), h);
    suspendedCeilingChosen(&host_.state->module->PrevCeilHeight, h);
}

void ConditionsPanel::suspendedCeilingChosen(int16_t* recorded, int16_t value)
{
    host_.changed();
    whenComplete(recorded, value, QString());
    // A choice by the arrows keeps the focus in its list (the next Down is
    // the same list's); a click goes on to the next list still to choose.
    if (!ceilingListKey_) nextCeilingList(false);
}

void ConditionsPanel::nextCeilingList(bool toCalculate)
{
    const int z = host_.zone();
    const auto& w = store::Wk();
    if (w.ZonePlenumDepth[z] == 0) ListPlenum->setFocus();
    else if (w.ZoneCeilMaterial[z] == 0) ListCeil->setFocus();
    else if (w.ZoneCeilHeight[z] == 0) ListCeilHt->setFocus();
    else if (toCalculate) host_.focusCalculate();
}

void ConditionsPanel::openClick()
{
    if (ListOpen->ListIndex() < 0) return;
    host_.hideHelp();
    const int16_t hang = ChooseStructHeight(store::Wk(), host_.zone(), ListOpen->ListIndex() + 1);
    LabHangHt->setText(HangHeightText(hang, units::ProjectSystem(store::Wk())));
    whenComplete(nullptr, 0, CompleteNote());
}

void ConditionsPanel::cavityClick()
{
    if (ListCavity->ListIndex() < 0) return;
    host_.hideHelp();
    const int z = host_.zone();
    showChoice(ChooseCavity(store::Wk(), z, int16_t(ListCavity->ListIndex() + 1)));
    host_.changed();
    host_.state->PrevLowProfile = store::Wk().ZoneLowProfile[z] ? -1 : 0;
    whenComplete(nullptr, 0, CompleteNote());
}

} // namespace arrays
