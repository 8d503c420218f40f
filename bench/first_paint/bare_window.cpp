// The anchor of the first window's time: a bare QMainWindow with a menu bar,
// shown and run (timed to its first paint by the probe beside it).
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.menuBar()->addMenu(QStringLiteral("&File"));
    w.resize(800, 600);
    w.show();
    return app.exec();
}
