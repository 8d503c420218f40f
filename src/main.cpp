#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "frame/batch_command.h"
#include "frame/capabilities.h"
#include "frame/command_line.h"
#include "frame/ui/qt_batch.h"
#include "frame/ui/startup.h"
#include "platform/heap.h"

int main(int argc, char** argv)
{
    // Large blocks freed by one round of work kept for the next (heap.h).
    platform::TuneHeap();
    QList<QByteArray> raw;
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        raw << QByteArray(argv[i]);
        arguments << QFile::decodeName(raw.last());
    }
    // Every section, plan layer and reader, before any project is read.
    frame::RegisterCapabilities();
    const frame::CommandLine cmd = frame::ParseCommandLine(raw);
    const QString program = argc > 0 ? QFileInfo(arguments.first()).fileName() : QStringLiteral("soundmask");
    switch (cmd.action) {
    case frame::CommandLine::Action::Help: std::fputs(frame::HelpText().toLocal8Bit().constData(), stdout); return 0;
    case frame::CommandLine::Action::Version:
        std::fputs(frame::VersionText().toLocal8Bit().constData(), stdout);
        return 0;
    case frame::CommandLine::Action::Invalid:
        std::fprintf(stderr, "%s: %s\n", qPrintable(program), cmd.error.toLocal8Bit().constData());
        return frame::UsageStatus;
    default: break;
    }

    if (frame::IsBatch(cmd)) {
        // No window, no display: the offscreen platform whatever the session
        // offers. Standard error carries the one line of a failure only, not
        // Qt's notes about the session (a missing runtime folder and the like).
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
            if (type == QtFatalMsg) std::fprintf(stderr, "soundmask: %s\n", msg.toLocal8Bit().constData());
        });
        // The workbook needs no platform at all (no fonts, no plugin for a
        // screen); the PDF printer needs the GUI side of Qt.
        std::unique_ptr<QCoreApplication> app;
        if (frame::FindBatchCommand(cmd.command)->needsWindows)
            app = std::make_unique<QApplication>(argc, argv);
        else app = std::make_unique<QCoreApplication>(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("soundmask"));
        const int status = frame::RunBatch(cmd, QCoreApplication::applicationDirPath());
        // Its output written and closed (or nothing left of it), the
        // command's process ends at once (but in a sanitizer build).
        platform::EndProcessNow(status);
        return status;
    }

    // Without a window system QApplication would abort with a long plugin
    // message; say plainly what is missing and how to run the program.
    if (!frame::DisplayAvailable(qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"), qgetenv("QT_QPA_PLATFORM"))) {
        std::fprintf(stderr, "%s\n", qPrintable(frame::NoDisplayMessage(program)));
        return 2;
    }

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("soundmask"));
    // The desktop entry it is started from (soundmask.desktop): the taskbar
    // shows its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("soundmask"));
    // The program ends through EndProgram (File/Exit, closing the main
    // window), never because its last window happened to close.
    app.setQuitOnLastWindowClosed(false);

    switch (frame::Main(QCoreApplication::applicationDirPath(), cmd.project)) {
    case frame::StartupResult::Ended: return 0;
    case frame::StartupResult::DatabaseFailed: return 1;
    case frame::StartupResult::Running: break;
    }
    return app.exec();
}
