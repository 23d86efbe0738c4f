// Entry point of every test executable: the Qt application object the tests need,
// on the offscreen platform so that no display is required.

#include <gtest/gtest.h>

#include <QThreadPool>

#if defined(LUMICRAFT_TEST_APP_Widgets)
#include <QApplication>
using TestApplication = QApplication;
#elif defined(LUMICRAFT_TEST_APP_Gui)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    // As the programs do: the global pool's work (the font list reads the GUI's font database) ends
    // before the application object goes.
    QThreadPool::globalInstance()->waitForDone();
    return result;
}
