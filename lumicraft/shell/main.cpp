#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumicraft"));
    QApplication::setOrganizationName(QStringLiteral("Varnel"));
    QApplication::setOrganizationDomain(QStringLiteral("varnel.com"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Lumicraft"));
    window.resize(1200, 800);
    window.show();
    return app.exec();
}
