// Writes pictures of the disc pane's two pages (with three presets, one selected), the preset name
// popover, the card pane and a disc drawing for people to look at: "<folder>/disc-pane-*.png",
// "<folder>/disc-preset-name.png", "<folder>/card-pane.png" and "<folder>/disc-view.png".
#include "KRCollectionViewItemSet.h"
#include "WidgetPicture.h"
#include "KRConfigPrinterRecords.h"
#include "KRDiscSettings.h"
#include "KRMillimeterSlider.h"
#include "KRTextField.h"
#include "widgets/KRCardSettingViewController.h"
#include "widgets/KRDiscSettingViewController.h"
#include "widgets/KRDiscView.h"
#include "widgets/KRSaveDiscPresetViewController.h"

#include <QApplication>
#include <QDir>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void storeSamplePresets()
{
    auto settings = std::make_shared<KRDiscSettings>();
    settings->setPresetData({std::make_shared<KRDiscPresetInfo>(QStringLiteral("Printable CD"), 22, 118),
                             std::make_shared<KRDiscPresetInfo>(QStringLiteral("Narrow hub"), 35, 116),
                             std::make_shared<KRDiscPresetInfo>(QStringLiteral("Mini disc"), 24, 78)});
    KRConfigPrinterRecords::setDiscSettings(settings);
}

}  // namespace

int main(int argc, char** argv)
{
    // The sample presets go to a settings suite of their own, never to the user's.
    QTemporaryDir account;
    qputenv("XDG_CONFIG_HOME", account.path().toUtf8());
    QApplication application(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    bool ok = true;
    storeSamplePresets();

    KRDiscSettingViewController disc;
    disc.resize(300, 560);
    const auto tabs = disc.categoryList();
    disc.didChangeTab(tabs.at(0));
    disc.presetTableView()->selectRow(1);
    ok &= savePicture(disc, folder.filePath("disc-pane-diameters.png"));
    disc.didChangeTab(tabs.at(1));
    disc.horizontalPositionSlider()->setValue(0.5);
    disc.verticalPositionSlider()->setValue(-1.2);
    ok &= savePicture(disc, folder.filePath("disc-pane-position.png"));

    KRSaveDiscPresetViewController popover;
    popover.nameTextField()->setText(QStringLiteral("My disc"));
    ok &= savePicture(popover, folder.filePath("disc-preset-name.png"));

    KRCardSettingViewController card;
    card.resize(300, 240);
    card.didChangeTab(card.categoryList().first());
    ok &= savePicture(card, folder.filePath("card-pane.png"));

    KRDiscView view;
    view.resize(240, 240);
    view.setBackgroundColor(KRColor{1, 1, 1, 1});
    view.setColorBase(QColor(206, 210, 216));
    view.setColorRange(QColor(74, 137, 220));
    view.setInnerDiameter(43);
    view.setOutline(116);
    ok &= savePicture(view, folder.filePath("disc-view.png"));
    return ok ? 0 : 1;
}
