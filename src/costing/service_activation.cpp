// Labour rows, labour source, activation and closing of the service costs window.
#include "costing/service_activation.h"
#include "costing/service_units.h"

#include "store/done_path.h"

#include <cmath>

namespace costing {

namespace {

using store::LaborBoth;
using store::LaborInternalOnly;
using store::LaborSubOnly;

// Under Sub Contractor Only neither the installation row nor the hours row is
// in use: the internal rates are not used, so neither shows.
const QList<LaborRows> kLaborRows = {
    // source             hourly  cost mark  subcontract install hours
    {LaborInternalOnly,   false,  7,   7,    false,      true,   false},
    {LaborInternalOnly,   true,   8,   7,    false,      true,   true},
    {LaborSubOnly,        false,  6,   6,    true,       false,  false},
    {LaborSubOnly,        true,   6,   6,    true,       false,  false},
    {LaborBoth,           false,  7,   7,    true,       true,   false},
    {LaborBoth,           true,   8,   7,    true,       true,   true},
};

void SetLaborRowCounts(ServiceState& st, const LaborRows& rows)
{
    st.LaborCostBoxCount = rows.CostBoxCount;
    st.LaborMarkBoxCount = rows.MarkBoxCount;
}

} // namespace

const QList<LaborRows>& LaborRowTable() { return kLaborRows; }

LaborRows LaborRowsFor(int16_t source, int16_t method)
{
    const int16_t s = EffectiveLaborSource(source);
    const bool hourly = method != store::LaborPerSpkr;
    for (const LaborRows& r : kLaborRows)
        if (r.Source == s && r.Hourly == hourly) return r;
    return kLaborRows.front();
}

QString InstallRowCaption(const store::ProjectRecord& wk, const QString& currency)
{
    return QStringLiteral("Labor, Install(") + currency +
           (PerSpeakerMethod(wk) ? QStringLiteral("/Spkr)") : QStringLiteral("/Hr)"));
}

float InstallValueInForce(float buffer, float project, float fallback)
{
    if (buffer > 0) return buffer;
    if (project > 0) return project;
    if (fallback > 0) return fallback;
    return buffer;
}

void ApplyLaborSource(ServiceState& st, store::ProjectRecord& wk, const store::ProjectRecord& prj, int16_t source)
{
    const int16_t s = EffectiveLaborSource(source);
    SetLaborRowCounts(st, LaborRowsFor(s, wk.LaborMethod));
    // The pricing leaves installation out under Sub Contractor Only; the
    // rates stay for a switch back.
    if (s == LaborSubOnly) return;
    if (PerSpeakerMethod(wk)) {
        wk.InstRatePerSpkr = InstallValueInForce(wk.InstRatePerSpkr, prj.InstRatePerSpkr, prj.DefLaborPerSpkr);
        st.EntryRatePerSpkr = wk.InstRatePerSpkr;
    } else {
        wk.InstRatePerHr = InstallValueInForce(wk.InstRatePerHr, prj.InstRatePerHr, prj.DefLaborRate);
        st.EntryRatePerHr = wk.InstRatePerHr;
        wk.InstHrsPerSpkr = InstallValueInForce(wk.InstHrsPerSpkr, prj.InstHrsPerSpkr, prj.DefHrsPerSpkr);
    }
}

QString ServiceCaption(const store::ProjectRecord& prj)
{
    const QString base = prj.SystemType == store::SysRaveVezudu1 ? QStringLiteral("Service Costing")
                                                                  : QStringLiteral("Service and Wire Costs");
    const QString company = prj.ClientData[1];
    if (company.trimmed().isEmpty()) return base;
    return base + QStringLiteral(" for ") + company;
}

ServiceActivation ActivateServiceData(ServiceState& st, store::ProjectRecord& wk, const store::ProjectRecord& prj,
                                      const QString& currency)
{
    ServiceActivation a;

    // Labour source and the rows in use.
    wk.LaborSource = EffectiveLaborSource(wk.LaborSource);
    a.Source = wk.LaborSource;
    a.Rows = LaborRowsFor(wk.LaborSource, wk.LaborMethod);
    SetLaborRowCounts(st, a.Rows);

    // Overall markups; a value below 1 takes the default services markup.
    for (int g = GroupLabor; g <= GroupOther; ++g) {
        float& v = wk.OverallMarkup[OverallIndex(g)];
        if (v < 1) v = wk.DefServMarkup;
        a.OverallText[g] = MarkupBoxText(v);
        st.PrevOverallMarkup[g] = v;
    }

    // Line markups; 0 takes the group's overall markup.
    for (int i = 1; i <= st.LaborMarkBoxCount; ++i) {
        if (wk.LaborMarkup[i] == 0) wk.LaborMarkup[i] = wk.OverallMarkup[store::OverallLabor];
        a.LaborMarkText[i] = MarkupBoxText(wk.LaborMarkup[i]);
        st.PrevLaborMarkup[i] = wk.LaborMarkup[i];
    }
    for (int i = 1; i <= store::OtherLines; ++i) {
        if (wk.OtherMarkup[i] == 0) wk.OtherMarkup[i] = wk.OverallMarkup[store::OverallOther];
        a.OtherMarkText[i] = MarkupBoxText(wk.OtherMarkup[i]);
        st.PrevOtherMarkup[i] = wk.OtherMarkup[i];
    }

    for (int i = 1; i <= store::LaborCostLines; ++i)
        if (wk.LaborCost[i] > 0) a.LaborCostText[i] = MoneyBoxText(wk.LaborCost[i]);

    ApplyLaborSource(st, wk, prj, wk.LaborSource);
    ComputeServicePrices(st, wk, wk.LaborSource, currency);

    // Installation rows by the labour method, whatever the source.
    a.InstallCaption = InstallRowCaption(wk, currency);
    if (PerSpeakerMethod(wk)) {
        wk.InstRatePerSpkr = InstallValueInForce(wk.InstRatePerSpkr, prj.InstRatePerSpkr, prj.DefLaborPerSpkr);
        st.EntryRatePerSpkr = wk.InstRatePerSpkr;
        a.InstallRateText = MoneyBoxText(st.EntryRatePerSpkr);
    } else {
        wk.InstRatePerHr = InstallValueInForce(wk.InstRatePerHr, prj.InstRatePerHr, prj.DefLaborRate);
        wk.InstHrsPerSpkr = InstallValueInForce(wk.InstHrsPerSpkr, prj.InstHrsPerSpkr, prj.DefHrsPerSpkr);
        st.EntryRatePerHr = wk.InstRatePerHr;
        a.InstallRateText = MoneyBoxText(st.EntryRatePerHr);
        a.HoursText = MoneyBoxText(wk.InstHrsPerSpkr);
    }

    for (int i = 1; i <= store::OtherLines; ++i)
        if (wk.OtherCost[i] > 0) a.OtherCostText[i] = MoneyBoxText(wk.OtherCost[i]);

    // Wire data: a single self-contained masker has no wire.
    if (wk.SystemType == store::SysRaveVezudu1) {
        a.WireEnabled = false;
        wk.HomeRunLeng = 0;
        wk.ZoneWireLeng = 0;
    } else {
        a.WireEnabled = true;
        const units::System sys = units::ProjectSystem(wk);
        a.WireLengCaption = WireLengthCaption(sys);
        a.HomeRunCostCaption = WireCostCaption(true, currency, sys);
        a.ZoneCostCaption = WireCostCaption(false, currency, sys);
        a.WireLengText = WireLengthBoxText(wk.HomeRunLeng, sys);
        a.HomeRunCostText = WireCostBoxText(wk.HomeRunWireCost, sys);
        a.ZoneCostText = WireCostBoxText(wk.ZoneWireCost, sys);
        a.WideWireBoxes = sys == units::System::Metric;
    }

    a.Prices = ComputeServicePrices(st, wk, wk.LaborSource, currency);
    FindMissingItems(st, wk);
    a.Missing = ShowMissingItems(st, currency);
    return a;
}

SourceChange ChangeLaborSource(ServiceState& st, store::ProjectRecord& wk, const store::ProjectRecord& prj,
                               int16_t source, uint64_t generation, const QString& currency)
{
    SourceChange c;
    wk.LaborSource = EffectiveLaborSource(source);
    c.Rows = LaborRowsFor(wk.LaborSource, wk.LaborMethod);
    ApplyLaborSource(st, wk, prj, wk.LaborSource);

    // A cost set aside for another project is forgotten.
    if (st.SubcontractProject != generation) {
        st.PrevSubcontractCost = 0;
        st.SubcontractProject = generation;
    }
    float& sub = wk.LaborCost[store::LaborSubcontract];
    if (wk.LaborSource == LaborInternalOnly) {
        if (sub > 0) st.PrevSubcontractCost = sub;  // a cost of 0 never replaces one set aside
        sub = 0;
        c.SubcontractText = QString();
    } else if (st.PrevSubcontractCost > 0 && sub == 0) {
        sub = st.PrevSubcontractCost;
        c.SubcontractText = MoneyBoxText(sub);
    }

    // The installation boxes show the values the prices use.
    c.InstallRateText = MoneyBoxText(PerSpeakerMethod(wk) ? st.EntryRatePerSpkr : st.EntryRatePerHr);
    c.HoursText = MoneyBoxText(wk.InstHrsPerSpkr);

    c.Prices = ComputeServicePrices(st, wk, wk.LaborSource, currency);
    FindMissingItems(st, wk);
    c.Missing = ShowMissingItems(st, currency);
    return c;
}

QList<OverallQuestion> DoneQuestions(const store::ProjectRecord& wk, const store::ProjectRecord& prj)
{
    QList<OverallQuestion> q;
    const QString title = QStringLiteral("Save New Data");
    if (wk.OverallMarkup[store::OverallLabor] != prj.OverallMarkup[store::OverallLabor])
        q.append({GroupLabor,
                  {QStringLiteral("Do you wish to save the present labor multiplier?"), title,
                   platform::Buttons::YesNo, platform::Icon::Information}});
    if (wk.OverallMarkup[store::OverallOther] != prj.OverallMarkup[store::OverallOther])
        q.append({GroupOther,
                  {QStringLiteral("Do you wish to save the present multiplier for the other costs?"), title,
                   platform::Buttons::YesNo, platform::Icon::Information}});
    return q;
}

void KeepProjectOverall(store::ProjectRecord& wk, const store::ProjectRecord& prj, int group)
{
    const int g = OverallIndex(group);
    wk.OverallMarkup[g] = prj.OverallMarkup[g];
}

platform::Message CancelQuestion()
{
    return {QStringLiteral("Ok to exit without saving any changes?"), QStringLiteral("Save to File"),
            platform::Buttons::OkCancel, platform::Icon::None};
}

DonePathResult RunDonePath(ServiceState& st)
{
    store::Store& s = store::St();
    DonePathResult r;
    r.changed = ServiceDataChanged(st, s.Wk, s.Prj);
    s.ServCostsDone = true;
    store::CommitDone(store::StageService, store::StageRule::RaiseOrReset, r.changed);
    store::SaveTexts texts;
    texts.AskButtons = platform::Buttons::YesNoCancel;
    r.message = store::SaveQuestion(s.Run.ProjectFileName, texts);
    r.asksToSave = r.message.buttons == platform::Buttons::YesNoCancel;
    return r;
}

ServiceClose ServiceClosePath(bool cancelPressed, bool programEnding)
{
    if (programEnding) return ServiceClose::ShutDown;
    return cancelPressed ? ServiceClose::ExitQuestion : ServiceClose::DonePath;
}

float ScreenPrintFraction(const store::ProjectRecord& prj)
{
    const float f = prj.PrintSize;
    if (f == 0.5f || f == 0.75f || f == 1.0f) return f;
    return 0.75f;
}

const HelpPanel& HelpPanelFor(ServiceFrame clicked)
{
    static const HelpPanel panels[] = {
        {QStringLiteral("Source of Installation Labor"), ServiceFrame::LaborCost, 50, 2,
         QStringLiteral("If you choose Internal Only, the subcontractor entry is deleted. If you choose "
                        "SubContractor Only,") +
             QStringLiteral(" your internal installation labor rates are not used.   Choose Both is you want "
                            "both possibilities.")},
        {QStringLiteral("Labor Costs and Pricing"), ServiceFrame::Wire, 50, 3,
         QStringLiteral("These items relate to labor costs.  Your default installation labor rates are shown.") +
             QStringLiteral("  Internal installation labor rates are multiplied by the number of speakers for the "
                            "subtotal.") +
             QStringLiteral("  If you choose subcontractor labor, enter the total amount they charge.")},
        {QStringLiteral("Service Markups"), ServiceFrame::OtherCost, 50, 3,
         QStringLiteral("The markups are applied to ALL items in the appropriate list.  If it is changed, the "
                        "Revert") +
             QStringLiteral(" button is enabled and you can go back to previous items.  To revert to the original "
                            "data") +
             QStringLiteral(" after more than one set of changes, press Cancel and re-enter the form.")},
        {QStringLiteral("Other Costs and Pricing"), ServiceFrame::LaborCost, 50, 3,
         QStringLiteral("These items relate to other service costs.  Enter data for any items that apply.") +
             QStringLiteral("  Use the Miscellaneous box for items that are not otherwise listed.")},
        {QStringLiteral("Wire Data"), ServiceFrame::LaborCost, -1, 4,
         QStringLiteral("Enter an estimate of the distance from the nearest speaker in the furthest zone to the") +
             QStringLiteral(" cabinet location.  The default is always 100 feet or 33 meters. The total home run") +
             QStringLiteral(" length will be calculated later.  The home run and zone interspeaker wire costs are") +
             QStringLiteral(" values from the default database. All items may be changed ")},
    };
    return panels[std::size_t(clicked)];
}

HelpPanelPlace PlaceHelpPanel(const HelpPanel& p, int anchorLeft, int anchorTop, double anchorHeight, int lineHeight)
{
    HelpPanelPlace place;
    place.left = anchorLeft;
    place.top = anchorTop + (p.offset >= 0 ? p.offset : int(std::lround(anchorHeight)) / 2);
    place.height = p.lines * lineHeight + 800;
    place.labelHeight = place.height - 300;
    return place;
}

} // namespace costing
