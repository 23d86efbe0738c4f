#include "KRApplicationShell.h"
#include "KRApplicationStartup.h"
#include "KRMainWindowShell.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    KRApplicationStartup::start(QStringLiteral("LumicraftTool"));
    KRApplicationShell::install(std::make_shared<KRMainWindowShell>(&window));
    window.setWindowTitle(QStringLiteral("Lumicraft Tool"));
    window.resize(480, 360);
    window.show();
    return app.exec();
}
