#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LumicraftTool"));
    QApplication::setOrganizationName(QStringLiteral("Varnel"));
    QApplication::setOrganizationDomain(QStringLiteral("varnel.com"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Lumicraft Tool"));
    window.resize(480, 360);
    window.show();
    return app.exec();
}
