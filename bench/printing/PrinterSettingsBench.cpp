// Times a media change and a quality change made in the print settings panel, on the driverless
// photo queue of the private CUPS server and on a simulated native printer, against the bare SDK
// calls such a change needs: the write, the range and data reads, one caption per listed choice,
// the disc-tray read, the pass to the driver and the paper geometry. The same two changes are timed
// through the printer manager alone, whose refresh of the selected printer's record they wait for.
#include "BenchTiming.h"
#include "CupsFixture.h"
#include "KRPrinterManager.h"
#include "SimulatedPrinters.h"
#include "widgets/KRPrinterSettingSession.h"
#include "widgets/KRPrinterSettingView.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

namespace {

struct Session : KRPrinterSettingSession
{
    KREditMode editMode() const override { return KREditMode::layout; }
    bool isCardDuplexMode() const override { return false; }
    bool canAutoDuplex() const override { return true; }
    QStringList availablePapaerSizeIds() const override { return {"A4", "LT", "KG"}; }
    KRBorderType projectBorderType() const override { return KRBorderType::either; }
    bool isShowDate() const override { return false; }
    bool canShowDate() const override { return false; }
};

// Caption kinds of the SDK: paper source, size, media, quality, feed.
constexpr long kCaptionKinds[] = {1, 2, 3, 4, 7};

void pick(QComboBox* popup, int index)
{
    popup->setCurrentIndex(index);
    emit popup->activated(index);
}

// The SDK calls a setting change needs, made straight on the facade.
void bareChange(QorManager& facade, const KRPrinterInfo& printer, int64_t mediaID)
{
    facade.setMedia(mediaID);
    facade.qorGetRangeForCurrentPrinter();
    facade.qorGetDataWForCurrentPrinter();
    facade.diskLebelModeStatus();
    const KRPrinterInfo::Choices lists[] = {printer.paperSources(), printer.paperSizes(), printer.mediaTypes(),
                                            printer.printQualities(), printer.paperFeeders()};
    for (int kind = 0; kind < 5; ++kind) {
        for (const QorSettingData& choice : lists[kind].value_or(QList<QorSettingData>()))
            facade.qorGetStringWWithID(kCaptionKinds[kind], long(choice.value()));
    }
    facade.qorSetToDriver();
    facade.getPaperSizeInfo();
}

void measure(const char* name, KRPrinterManager& manager, QorManager& facade)
{
    Session session;
    KRPrinterSettingView panel(session, manager);
    panel.setBody(KRPrinterSettingView::BodyGeneral);
    QComboBox* media = panel.mediaTypePopUp();
    QComboBox* quality = panel.qualityPopUp();
    if (media->count() < 2 || quality->count() < 2) {
        std::printf("%s: the printer offers too few media or qualities\n", name);
        return;
    }
    const int runs = 21;
    int turn = 0;
    const double panelChange = medianMilliseconds(runs, [&] {
        ++turn;
        pick(media, turn % 2);
        pick(quality, turn % 2);
    });
    const KRPrinterInfo& printer = *manager.selectedPrinterInfo();
    const double bare = medianMilliseconds(runs, [&] {
        ++turn;
        bareChange(facade, printer, media->itemData(turn % 2).toLongLong());
        bareChange(facade, printer, media->itemData((turn + 1) % 2).toLongLong());
    });
    const double managerChange = medianMilliseconds(runs, [&] {
        ++turn;
        manager.selectMediaType(media->itemData(turn % 2).toLongLong());
        manager.selectPrintQuality(quality->itemData(turn % 2).toLongLong());
    });
    std::printf("%s (%lld media, %lld qualities):\n", name, qlonglong(media->count()), qlonglong(quality->count()));
    printComparison("  media and quality change through the panel", panelChange, bare);
    printComparison("  media and quality change through the printer manager", managerChange, bare);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());

    const CupsFixture& fixture = CupsFixture::shared();
    SimulatedPrinters printers;
    printers.describe("1_photo.json", kPhotoPrinter);
    {
        const std::unique_ptr<QorManager> facade = SimulatedPrinters::facade();
        KRPrinterManager manager(*facade);
        manager.selectPrinterWithName(QStringLiteral("KM50_native"), false);
        measure("simulated native photo printer", manager, *facade);
    }
    if (!fixture.isRunning()) {
        std::printf("driverless queue: the CUPS fixture did not start: %s\n", qPrintable(fixture.errorString()));
        return 0;
    }
    const std::unique_ptr<QorManager> facade = SimulatedPrinters::facade(QStringLiteral(CAPSBRIDGE_LIBRARY));
    KRPrinterManager manager(*facade);
    manager.selectPrinterWithName(fixture.photoQueue(), false);
    measure("driverless photo queue", manager, *facade);
    return 0;
}
