#include "KRApplicationStartup.h"
#include "KRSelectionScreens.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    KRApplicationStartup::start(QStringLiteral("Lumicraft"), &window);
    KRSelectionScreens::install();
    window.setWindowTitle(QStringLiteral("Lumicraft"));
    window.resize(1200, 800);
    window.show();
    return app.exec();
}
