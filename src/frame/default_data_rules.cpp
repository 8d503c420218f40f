#include "frame/default_data_rules.h"

#include <exception>
#include <functional>
#include <stdexcept>

#include "store/clear_project.h"
#include "store/defaults_files.h"
#include "store/project_file.h"

namespace frame::defaults {

namespace {

struct Required {
    const char* name;
    int tab;
};

const Required RequiredTable[RequiredItems] = {
    {"Installation $/Hr", 2},          {"Installation $/speaker", 2}, {"Installation Speakers/hour", 2},
    {"Zone wire length", 0},           {"Home run wire cost", 2},     {"Zone wire cost", 2},
    {"Equipment markup", 2},           {"Services markup", 2},        {"Company name", 1},
    {"Address", 1},                    {"City", 1},                   {"State", 1},
    {"Zip", 1},                        {"Phone", 1},                  {"Fax", 1},
};

const Required& RequiredAt(int item)
{
    if (item < 1 || item > RequiredItems) throw platform::SubscriptError();
    return RequiredTable[item - 1];
}

// The defaults the Default Data window edits (with the warning switch), so
// they can be put back after the clear re-read an older defaults file.
struct DefaultsSnapshot {
    store::ProjectRecord rec;
    bool noDateWarning = false;
};

void RestoreDefaults(const DefaultsSnapshot& s)
{
    store::ProjectRecord& p = store::Prj();
    const store::ProjectRecord& d = s.rec;
    p.WiringStyle = d.WiringStyle;
    p.DefZoneWireLeng = d.DefZoneWireLeng;
    p.DefLaborRate = d.DefLaborRate;
    p.DefHrsPerSpkr = d.DefHrsPerSpkr;
    p.DefLaborPerSpkr = d.DefLaborPerSpkr;
    p.LaborMethod = d.LaborMethod;
    p.PrintSize = d.PrintSize;
    p.ZoneWireCost = d.ZoneWireCost;
    p.HomeRunWireCost = d.HomeRunWireCost;
    p.DefEquipMarkup = d.DefEquipMarkup;
    p.DefServMarkup = d.DefServMarkup;
    p.DefTap = d.DefTap;
    p.PriceFactor = d.PriceFactor;
    store::St().NoDateWarning = s.noDateWarning;
    // The new project is seeded from them as the clear seeds it from the file.
    p.ZoneWireLeng = p.DefZoneWireLeng;
    p.EquipmentMarkup = p.DefEquipMarkup;
    p.OverallMarkup[0] = p.DefServMarkup;
    p.OverallMarkup[1] = p.DefServMarkup;
    p.ProjectTap = p.DefTap;
}

} // namespace

QString RequiredItemName(int item) { return QString::fromLatin1(RequiredAt(item).name); }
int RequiredItemTab(int item) { return RequiredAt(item).tab; }

MissingCheck CheckMissingDefaults(const store::ProjectRecord& wk, const QString& currency)
{
    MissingCheck c;
    c.flags.fill(0);
    const float numbers[8] = {wk.DefLaborRate,    wk.DefLaborPerSpkr, wk.DefHrsPerSpkr,  wk.DefZoneWireLeng,
                              wk.HomeRunWireCost, wk.ZoneWireCost,    wk.DefEquipMarkup, wk.DefServMarkup};
    for (int i = 1; i <= 8; ++i)
        if (numbers[i - 1] == 0) c.flags[i] = -1;
    for (int i = 9; i <= 15; ++i)
        if (wk.OwnerData[i - 9].trimmed().isEmpty()) c.flags[i] = -1;

    QStringList names;
    for (int i = 1; i <= RequiredItems; ++i) {
        if (c.flags[i] != -1) continue;
        if (c.firstItem == 0) c.firstItem = i;
        names << RequiredItemName(i).replace(QLatin1Char('$'), currency);
    }
    c.missing = c.firstItem != 0;
    if (c.missing) {
        c.message = platform::Message{QStringLiteral("The following data are missing:  ") + names.join(QStringLiteral(", ")) +
                                          QStringLiteral(". PLEASE CORRECT."),
                                      QStringLiteral("Missing Data"), platform::Buttons::Ok, platform::Icon::Critical};
    }
    return c;
}

DoneResult SaveDefaultsAndClearProject(OpenProject project)
{
    DoneResult r;
    store::RunState& run = store::Run();

    if (!run.ProjectFileName.isEmpty() && project == OpenProject::Discard) {
        r.note = QStringLiteral("The open file ") + store::ShownFileName(run.ProjectPath, run.ProjectFileName) +
                 QStringLiteral(" has been closed without saving its changes. All data will be cleared.");
    } else if (!run.ProjectFileName.isEmpty() && project == OpenProject::Saved) {
        r.note = QStringLiteral("The open file ") + store::ShownFileName(run.ProjectPath, run.ProjectFileName) +
                 QStringLiteral(" has been saved and closed. All data will be cleared.");
    } else if (!run.ProjectFileName.isEmpty()) {
        QString name = run.ProjectFileName;
        const store::ProjectFileResult saved = store::SaveProjectFile(run.ProjectPath, name);
        if (!saved) {
            r.messages << saved.fault().message;
            r.note = QStringLiteral("The open file ") + store::ShownFileName(run.ProjectPath, run.ProjectFileName) +
                     QStringLiteral(" could not be saved. Nothing has been changed; the file is still open.");
            return r;
        }
        r.note = QStringLiteral("The open file ") + store::ShownFileName(run.ProjectPath, run.ProjectFileName) +
                 QStringLiteral(" has been saved and closed. All data will be cleared.");
    }

    store::CommitEditBuffer();

    if (store::WriteOwnerFile(run.DataPath) != 0)
        r.messages << platform::Message{OwnerNotSavedText, QStringLiteral("File Error"), platform::Buttons::Ok,
                                        platform::Icon::Critical};
    const bool defaultsWritten = store::WriteDefaultsFile(run.DataPath) == 0;
    if (!defaultsWritten)
        r.messages << platform::Message{DefaultsNotSavedText, QStringLiteral("File Error"), platform::Buttons::Ok,
                                        platform::Icon::Information};

    const DefaultsSnapshot edited{store::Prj(), store::St().NoDateWarning};
    r.messages << store::ChangeProject(run.DataPath);
    if (!defaultsWritten) RestoreDefaults(edited);

    run.ProjectPath.clear();
    run.ProjectFileName.clear();
    r.closes = true;
    return r;
}

QString ColorModeName(int mode)
{
    switch (mode) {
    case 1: return QStringLiteral("Black and White");
    case 2: return QStringLiteral("Color");
    default: return QString();
    }
}

QString OrientationName(int o)
{
    switch (o) {
    case 1: return QStringLiteral("Portrait");
    case 2: return QStringLiteral("Landscape");
    default: return QString();
    }
}

platform::Message PrinterChoiceError(const QString& description)
{
    return platform::Message{description, QStringLiteral("Printer Choice Error"), platform::Buttons::Ok,
                             platform::Icon::Exclamation};
}

PrinterData PrinterDataLines(platform::Printer& prn)
{
    PrinterData d;
    try {
        prn.SetFontName(QStringLiteral("Times New Roman"));
        d.lines << QStringLiteral("   CURRENT PRINTER");
    } catch (const std::exception& e) {
        d.error = PrinterChoiceError(QString::fromUtf8(e.what()));
        return d;
    }

    // Each entry on its own: one the printer cannot give is left out.
    const std::function<QString()> entries[] = {
        [&] { return prn.DeviceName(); },
        [&] { return QStringLiteral("Font: ") + prn.FontName(); },
        [] { return QStringLiteral("Font Size: Variable"); },
        [&] {
            const QString o = OrientationName(static_cast<int>(prn.Orientation()));
            if (o.isEmpty()) throw std::runtime_error("Invalid property value");
            return QStringLiteral("Orientation: ") + o;
        },
        [&] {
            const QString m = ColorModeName(static_cast<int>(prn.ColorMode()));
            if (m.isEmpty()) throw std::runtime_error("Invalid property value");
            return QStringLiteral("Mode: ") + m;
        },
        [&] { return QStringLiteral("Print Quality: ") + QString::number(prn.PrintQuality()) + QStringLiteral(" DPI"); },
        [&] { return QStringLiteral("Port: ") + prn.Port(); },
    };
    for (const auto& entry : entries) {
        try {
            d.lines << entry();
        } catch (const std::exception&) {
        }
    }
    return d;
}

HelpPanelInfo HelpPanelFor(HelpTopic t)
{
    switch (t) {
    case HelpTopic::Install:
        return {QStringLiteral("Sandard Labor Costs"), 3480, 3060, 3,
                QStringLiteral("The values chosen here will appears automatically in the Service Costs section, You "
                               "may change") +
                    QStringLiteral(" them later to suit local conditions. Enter both methods of costing installation "
                                   "labor.and ") +
                    QStringLiteral(" then choose your preferred method.")};
    case HelpTopic::Other:
        return {QStringLiteral("Customer Pricing"), 3540, 1980, 2,
                QStringLiteral("Most bidding is on a cost markup basis.  The values chosen here will be used "
                               "automatically ") +
                    QStringLiteral(" in the Service Costs section.  You may change them later to suit local "
                                   "conditions.")};
    case HelpTopic::Print:
        return {QStringLiteral(" Image Print Size"), 180, 2940, 2,
                QStringLiteral("Some older printers do not have enough memory to print full page images.  This "
                               "choice permits") +
                    QStringLiteral("  you to accommodate these printers. Recent printers will handle full zize prints ")};
    case HelpTopic::Wire:
        return {QStringLiteral("Wire Costs"), 2340, 3600, 2,
                QStringLiteral("Enter the cost per thousand feet of wire for both home runs and zone wiring.  If both "
                               "are the samem enter") +
                    QStringLiteral(" the same number in both boxes.  You may change them later to suit local "
                                   "conditions.")};
    case HelpTopic::Wiring:
        return {QStringLiteral("Wire Lengths"), 180, 2220, 3,
                QStringLiteral("Choose the amount of wire needed to connect two speakers in a zone.  The greatest "
                               "separation is") +
                    QStringLiteral(" 17 feet.  Most installers use 20 to 25 feet as a default length. You may change "
                                   "it later to suit ") +
                    QStringLiteral(" local conditions. The tree wiring method is recommended. ")};
    }
    throw platform::SubscriptError();
}

} // namespace frame::defaults
