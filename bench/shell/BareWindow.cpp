// The start-up benchmark's peer: a process that shows a bare Qt main window of the program's
// window size, and nothing else.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1200, 800);
    window.show();
    return app.exec();
}
