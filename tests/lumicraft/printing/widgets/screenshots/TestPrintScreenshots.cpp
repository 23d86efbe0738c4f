// Writes a picture of the test print window on a simulated photo printer, previewing a pair of ID
// cards, for people to look at: "<folder>/test-print-window.png".
#include "KRApplicationShell.h"
#include "KRApplicationShellStandIn.h"
#include "KRPrinterManager.h"
#include "SimulatedPrinters.h"
#include "ViewNode.h"
#include "widgets/KRTestPrintPages.h"
#include "widgets/KRTestPrintWindowController.h"

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QDir>
#include <QPainter>

#include <cstdio>

namespace {

// A sheet of A4 in print units with one card drawn where the tray puts it.
class CardSheet : public ViewNode
{
public:
    CardSheet(const QColor& colour, double top)
        : mColour(colour)
        , mTop(top)
    {
        setFrame(QRectF(0, 0, 2976, 4209));
    }

protected:
    // Paints the card alone and leaves the rest of the sheet untouched. With a top of 200 the card
    // covers x 200 to 965 and y 200 to 1419, near the sheet's upper left corner.
    void drawRect(QPainter& painter, const QRectF&, const PaintContext&) override
    {
        painter.fillRect(QRectF(200, mTop, 765, 1219), mColour);
    }

private:
    QColor mColour;
    double mTop;
};

struct CardPages : KRTestPrintPages
{
    int pageCount() const override { return 2; }
    std::shared_ptr<ViewNode> testPrintView(int index) override
    {
        // Both cards lie at the same place on their own sheets, so any distance between them in
        // the picture comes from how the window combines the pages. The colours tell them apart.
        return std::make_shared<CardSheet>(index == 0 ? QColor(214, 69, 65) : QColor(52, 101, 164), 200);
    }
    std::shared_ptr<KRTemplateInfo> pageTemplate(int) override { return nullptr; }
    QString printJobName() const override { return QStringLiteral("Card"); }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    KRApplicationShell::install(std::make_shared<KRApplicationShellStandIn>());
    SimulatedPrinters printers;
    if (!printers.isLoaded())
        return 1;
    printers.describe("1_photo.json", kPhotoPrinter);
    const std::unique_ptr<QorManager> facade = SimulatedPrinters::facade();
    KRPrinterManager manager(*facade);
    manager.selectPrinterWithName(QStringLiteral("KM50_native"), false);
    // Set before the window opens, because it remembers the media selected at that moment and then
    // leaves disc mode.
    manager.selectDiscLabelMode(true);
    manager.selectMediaType(132);

    CardPages pages;
    KRTestPrintWindowController window(pages, manager);
    QDialog* dialog = window.window();
    dialog->show();
    // The preview is built from the event loop, so a grab straight after show() could miss it.
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
    const QString path = folder.filePath("test-print-window.png");
    // save() does not create folders: a missing one gives false, the "could not write" message and
    // exit code 1.
    const bool saved = dialog->grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    KRApplicationShell::install(nullptr);
    return saved ? 0 : 1;
}
