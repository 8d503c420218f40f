/*
 * Opens the user manual in the desktop's document viewer from the program folder, either at the
 * top or at a named anchor. It also maps a window's class name to the manual section that covers
 * that window. When the manual cannot be opened, the caller gets back a ready-to-show message
 * description rather than an error code. A successful open returns no message.
 */
#include "frame/user_manual.h"

#include <QDir>
#include <utility>

#include "platform/documents.h"
#include "store/store.h"

namespace frame {

// Opening at the top is the same as opening at an empty section.
std::optional<platform::Message> TryOpenUserManual(const QString& appFolder)
{
    return TryOpenUserManualAt(appFolder, QString());
}

std::optional<platform::Message> TryOpenUserManualAt(const QString& appFolder, const QString& section)
{
    // The manual is looked for only in appFolder, under the fixed file name; no other folder is
    // tried.
    const QString path = QDir(appFolder).filePath(UserManualFile);
    // A true result from OpenDocumentAt means the viewer took the file, so there is nothing to
    // tell the user.
    if (platform::OpenDocumentAt(path, section)) return std::nullopt;
    // The call reports only success or failure, so the message names both possible causes: no
    // viewer, or no file in the folder.
    return platform::Message{QStringLiteral("A document viewer may not be available, or the User Manual (") +
                                 UserManualFile + QStringLiteral(") was not found in ") + appFolder +
                                 QStringLiteral("."),
                             QStringLiteral("File Error"), platform::Buttons::Ok, platform::Icon::Information};
}

QString ManualSectionOf(const QString& windowClass)
{
    // Keys are full class names, namespace included, so "rack::RackWindow" finds "rack" while a
    // bare "RackWindow" finds nothing.
    static const std::pair<const char*, const char*> sections[] = {
        {"frame::MainWindow", "main"},
        {"frame::AgreementWindow", "start"},
        {"frame::DefaultDataWindow", "defaults"},
        {"frame::ClientWindow", "client"},
        {"frame::FileWindow", "filemenu"},
        {"frame::CatalogueWindow", "catalogue"},
        {"config::SystemSizeWindow", "size"},
        {"config::ZoningWindow", "functions"},
        {"arrays::SpkrArrayWindow", "designer"},
        {"arrays::SingleArrayWindow", "single"},
        {"floorplan::FloorPlanWindow", "floorplan"},
        {"arrays::ScaleConverterWindow", "convert"},
        {"arrays::LowImpedanceWindow", "lowimp"},
        {"rack::SchematicWindow", "schematic"},
        {"rack::RackWindow", "rack"},
        {"costing::ServiceCostsWindow", "service"},
        {"costing::SystemCostsWindow", "costs"},
        {"commissioning::CommissioningWindow", "commissioning"},
        {"documents::ProposalTextsWindow", "proposaltexts"},
        {"costing::ProjectTaxWindow", "projecttax"},
        {"server::JobListWindow", "sharedjobs"},
    };
    // The match is exact and case-sensitive; a class not in the table falls through to the empty
    // string.
    for (const auto& [cls, section] : sections)
        if (windowClass == QLatin1String(cls)) return QString::fromLatin1(section);
    return {};
}

} // namespace frame
