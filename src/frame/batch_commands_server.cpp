// The shared database's set-up (--setup-server): given alone, it reads no
// project and writes no output file.
#include "frame/batch_commands.h"

#include <QDir>
#include <cstdio>

#include "server/server_address.h"
#include "server/server_setup.h"
#include "store/catalogue_loader.h"

namespace frame {

BatchCommand SetupServerCommand()
{
    BatchCommand b;
    b.name = QStringLiteral("setup-server");
    b.valueName = QStringLiteral("URL");
    b.usage = QStringLiteral("       soundmask --setup-server postgresql://USER@HOST[:PORT]/DATABASE\n");
    b.help = QStringLiteral(
        "  --setup-server URL          make the shared database's tables, roles and grants\n"
        "                              (soundmask_estimator, soundmask_pricelist_editor,\n"
        "                              soundmask_admin) and publish the product database as\n"
        "                              its first price list; the password, if the server asks\n"
        "                              for one, comes from ~/.pgpass (or PGPASSFILE)\n");
    b.alone = true;
    ReadsAndRuns<SetupServerArgs>(
        b,
        [](const BatchArguments& a, CommandLine&, SetupServerArgs& setup) {
            if (!a.files.isEmpty()) return QStringLiteral("--setup-server takes no project file");
            const platform::Outcome<server::ServerAddress> address =
                server::ParseServerAddress(a.value(QStringLiteral("setup-server")));
            if (!address) {
                QString why = address.Why();
                if (why.endsWith(QLatin1Char('.'))) why.chop(1);
                return QStringLiteral("--setup-server: ") + why;
            }
            setup.serverUrl = server::ServerAddressText(*address);
            return QString();
        },
        [](const CommandLine&, const SetupServerArgs& setup, const BatchSession& s) {
            const server::SetupReport r =
                server::RunSetupServer(setup.serverUrl, QDir(s.appFolder).filePath(store::ProductDatabaseName()));
            for (const QString& line : r ? *r : r.fault().done)
                std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
            if (!r) std::fprintf(stderr, "soundmask: %s\n", r.Why().toLocal8Bit().constData());
            return r ? 0 : 1;
        });
    return b;
}

} // namespace frame
