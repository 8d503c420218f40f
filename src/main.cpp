#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

#include "frame/startup.h"

int main(int argc, char** argv)
{
    // Without a window system QApplication would abort with a long plugin
    // message; say plainly what is missing and how to run the program.
    if (!frame::DisplayAvailable(qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"), qgetenv("QT_QPA_PLATFORM"))) {
        const QString program = argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QString("soundmask");
        std::fprintf(stderr, "%s\n", qPrintable(frame::NoDisplayMessage(program)));
        return 2;
    }

    QApplication app(argc, argv);
    // The program ends through EndProgram (File/Exit, closing the main
    // window), never because its last window happened to close.
    app.setQuitOnLastWindowClosed(false);

    switch (frame::Main(QCoreApplication::applicationDirPath())) {
    case frame::StartupResult::Ended: return 0;
    case frame::StartupResult::DatabaseFailed: return 1;
    case frame::StartupResult::Running: break;
    }
    return app.exec();
}
