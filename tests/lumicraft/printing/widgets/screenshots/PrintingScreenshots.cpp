// Writes pictures of the print progress sheet (sending and complete), of the ID-card duplex guide in
// both orientations and of the print settings panel's three bodies on a simulated photo printer, for
// people to look at: "<folder>/print-progress-*.png", "<folder>/card-duplex-guide-*.png" and
// "<folder>/print-settings-*.png".
#include "KRApplicationShell.h"
#include "WidgetPicture.h"
#include "KRApplicationShellStandIn.h"
#include "widgets/KRCardDuplexGuideViewController.h"
#include "KRPrinterManager.h"
#include "SimulatedPrinters.h"
#include "widgets/KRPrintIndicatorWindow.h"
#include "widgets/KRPrinterSettingSession.h"
#include "widgets/KRPrinterSettingView.h"

#include <QApplication>
#include <QDialog>
#include <QDir>

#include <cstdio>

namespace {

// Answers the panel's questions from the one field mode: automatic duplex and the date setting are
// offered in layout mode and refused for discs and cards.
struct ShownSession : KRPrinterSettingSession
{
    KREditMode editMode() const override { return mode; }
    bool isCardDuplexMode() const override { return false; }
    bool canAutoDuplex() const override { return mode == KREditMode::layout; }
    QStringList availablePapaerSizeIds() const override { return {"A4", "LT", "KG"}; }
    KRBorderType projectBorderType() const override { return KRBorderType::either; }
    bool isShowDate() const override { return true; }
    bool canShowDate() const override { return mode == KREditMode::layout; }
    KREditMode mode = KREditMode::layout;
};

// Returns false before drawing anything if the simulated printers do not load. After that a failed
// picture does not stop the rest, because &= still evaluates its right-hand side when ok is
// already false.
bool savePanels(const QDir& folder)
{
    SimulatedPrinters printers;
    if (!printers.isLoaded())
        return false;
    printers.describe("1_photo.json", kPhotoPrinter);
    // The manager is built on this object, so it is declared first and destroyed after the
    // manager.
    const std::unique_ptr<QorManager> facade = SimulatedPrinters::facade();
    KRPrinterManager manager(*facade);
    manager.selectPrinterWithName(QStringLiteral("KM50_native"), false);
    bool ok = true;
    const struct
    {
        KREditMode mode;
        int body;
        const char* name;
    } bodies[] = {{KREditMode::layout, KRPrinterSettingView::BodyGeneral, "print-settings-general.png"},
                  {KREditMode::discLabel, KRPrinterSettingView::BodyDisc, "print-settings-disc.png"},
                  {KREditMode::idCard, KRPrinterSettingView::BodyCard, "print-settings-card.png"}};
    for (const auto& shown : bodies) {
        // One manager serves all three passes, so each pass sets the mode again. Cards use disc
        // label mode too: it is off for layout and on for the other two.
        manager.selectDiscLabelMode(shown.mode != KREditMode::layout);
        if (shown.mode == KREditMode::idCard)
            manager.selectMediaType(198);
        // Declared before the panel that is built on it, so the panel is destroyed first.
        ShownSession session;
        session.mode = shown.mode;
        KRPrinterSettingView panel(session, manager);
        panel.setBody(shown.body);
        panel.resize(340, 560);
        ok &= savePicture(panel, folder.filePath(shown.name));
    }
    return ok;
}

}  // namespace

// The first argument names the output folder, with "screenshots" under the working directory as
// the default. The exit code is 1 if any picture failed, though the others are still attempted.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    KRApplicationShell::install(std::make_shared<KRApplicationShellStandIn>());
    bool ok = true;

    KRPrintIndicatorWindow sheet({});
    // The progress is set by hand and no print job runs behind the sheet. The sending picture must
    // be taken before indicatorFinish(), since the same sheet then moves on to its complete state.
    sheet.setIndicatorVaue(66);
    settlePicture();
    ok &= savePicture(*sheet.window(), folder.filePath("print-progress-sending.png"));
    sheet.indicatorFinish();
    settlePicture();
    ok &= savePicture(*sheet.window(), folder.filePath("print-progress-complete.png"));

    for (KROrientation orientation : {KROrientation::portrait, KROrientation::landscape}) {
        KRCardDuplexGuideViewController guide(orientation);
        // expandedTo() takes the larger value for width and height separately: a hint of 300 x 400
        // would become 380 x 400.
        guide.resize(guide.sizeHint().expandedTo(QSize(380, 320)));
        ok &= savePicture(guide,
                          folder.filePath(orientation == KROrientation::portrait ? "card-duplex-guide-vertical.png"
                                                                                 : "card-duplex-guide-horizontal.png"));
    }
    ok &= savePanels(folder);
    KRApplicationShell::install(nullptr);
    return ok ? 0 : 1;
}
