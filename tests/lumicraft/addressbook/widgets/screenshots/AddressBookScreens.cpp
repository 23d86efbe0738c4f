// Pictures of the address book's windows for people to look at: the list over a store of 30
// addresses (index heads, printed and mourning logs, a print selection), the form paging through
// it, the management sheet, the confirmation sheet, and the sender window on a vertical design over
// a background (a box selected) and on a horizontal design.

#include "../../../pages/AddressSideFixture.h"
#include "KRAddressConfirmWindowController.h"
#include "KRAddressDataManager.h"
#include "KRAddressListWindowController.h"
#include "KRAddressManagementWindowController.h"
#include "KRApplicationShellStandIn.h"
#include "KRAdjustSenderViewController.h"
#include "KREditAddressWindowController.h"
#include "KREditSenderWindowController.h"
#include "KRFontData.h"
#include "KRObjectContextStandIn.h"
#include "KRSenderAdjustItem.h"

#include <QApplication>
#include <QDialog>
#include <QLocale>
#include <QTemporaryDir>

namespace {

// Runs parallel to readings: entry i of both arrays describes the same person. fill() reads
// indexes 0 to 29 from each, so both need at least 30 entries, and a name added to one needs its
// reading at the same place in the other.
const char* const families[]
    = {"青木", "秋山", "井上", "石田", "上田", "内田", "遠藤", "大野", "加藤", "川口", "木村", "北川", "久保", "工藤", "小林",
       "近藤", "佐藤", "斉藤", "清水", "杉山", "鈴木", "関口", "高橋", "田中", "中村", "西田", "野口", "橋本", "藤田", "松本"};
const char* const readings[]
    = {"あおき", "あきやま", "いのうえ", "いしだ", "うえだ",   "うちだ",   "えんどう", "おおの",   "かとう", "かわぐち",
       "きむら", "きたがわ", "くぼ",     "くどう", "こばやし", "こんどう", "さとう",   "さいとう", "しみず", "すぎやま",
       "すずき", "せきぐち", "たかはし", "たなか", "なかむら", "にしだ",   "のぐち",   "はしもと", "ふじた", "まつもと"};

// Each optional part hangs on a different remainder of i, so the 30 records show many
// combinations. Record 12, for example, has a second address line for floor 4 (12 % 9 + 1), no
// company, no joint name and the mourning log, and its post code is 1148140.
void fill(KRAddressDataManager& book)
{
    QList<KRAddressDataInfo> list;
    for (int i = 0; i < 30; ++i) {
        KRAddressDataInfo info;
        KRNameSet& names = info.nameSet();
        names.givenName().setFamilyName(QString::fromUtf8(families[i]));
        names.givenName().setName(i % 2 ? QStringLiteral("花子") : QStringLiteral("一郎"));
        names.givenName().setTitle(QStringLiteral("様"));
        names.setNameKana(QString::fromUtf8(readings[i]));
        // The number keeps seven digits over the whole loop: the last one is 1000000 + 29 * 12345
        // = 1358005. A larger count or step has to stay below 10000000.
        info.setPostCode(QStringLiteral("%1").arg(1000000 + i * 12345));
        info.setAddress1(QStringLiteral("東京都千代田区丸の内%1-%2").arg(i % 3 + 1).arg(i + 1));
        info.setAddress2(i % 4 ? QString() : QStringLiteral("ルミビル%1階").arg(i % 9 + 1));
        if (i % 5 == 0) {
            info.setCompany(QStringLiteral("ルミクラフト株式会社"));
            info.setDepartment(QStringLiteral("営業部"));
        }
        // Picks records 1, 7, 13, 19 and 25, which get a second person under joint index 1.
        if (i % 6 == 1) {
            names.jointName(1).setName(QStringLiteral("太郎"));
            names.jointName(1).setTitle(QStringLiteral("様"));
        }
        // Records 3, 10, 17 and 24 count as printed. Record 12 leaves remainder 5, so it reaches
        // the second test and becomes the one mourning entry.
        info.setPrintLog(i % 7 == 3 ? KRPrintLog::printed : (i == 12 ? KRPrintLog::mourning : KRPrintLog::notPrinted));
        list.append(info);
    }
    book.registerAddressDataWithAddressInfoList(list);
    // Selects every fourth position, 0 to 28, which makes eight addresses. The positions count in
    // the store's own list, so this has to follow the registration.
    for (int i = 0; i < 30; i += 4)
        book.changeSelectWithData(book.registeredAddressList().at(i), true);
}

void fillSender(KRAddressDataManager& book)
{
    KRFontDataInfo font;
    font.setFontName(pinnedFontFamily());
    book.registerSenderFontDataWithFontDataInfo(font);
    KRSenderDataInfo sender;
    sender.setPostCode(QStringLiteral("5300001"));
    sender.setAddress1(QStringLiteral("大阪市北区梅田2-2"));
    sender.setAddress2(QStringLiteral("ルミ館8階"));
    sender.nameSet().setGivenName(KRNameItemSet(0, QStringLiteral("佐藤"), QStringLiteral("次郎"), QString()));
    // The joint name carries a given name only; its family name and title are null strings.
    sender.nameSet().setJointName(1, KRNameItemSet(1, QString(), QStringLiteral("花子"), QString()));
    sender.setContact1(QStringLiteral("06-1234-5678"));
    book.registerSenderDataWithSenderDataInfo(sender);
}

bool save(KRBaseWindowController& controller, const QString& path)
{
    // Pending show, layout and paint events are handled first, so that the grab does not catch a
    // half-built window. The result is false when the picture cannot be written.
    QCoreApplication::processEvents();
    return controller.window()->grab().save(path);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("ja_JP")));
    // The output folder is the first argument, or the current folder without one. It is not
    // created here, so it has to exist for the pictures to be saved.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    KRApplicationShell::install(std::make_shared<KRApplicationShellStandIn>());
    // Declared before the store that lives in it, so that the store is destroyed first and the
    // directory after it.
    QTemporaryDir storeFolder;
    KRAddressDataManager book(QUrl::fromLocalFile(storeFolder.filePath(QStringLiteral("Database"))));
    fill(book);

    // Gathers the results with &=, which does not short-circuit: a picture that fails to save does
    // not stop the later ones, but the program still ends with exit code 1.
    bool saved = true;
    KRAddressListWindowController list(book);
    list.showAddressList([](bool) {});
    list.window()->resize(1100, 640);
    saved &= save(list, folder + QStringLiteral("/addressbook-list.png"));
    list.closeDidClick();

    KREditAddressWindowController form(book);
    // The index counts from 0, so the form opens on the sixth of the 30 addresses and has
    // neighbours to page to on both sides.
    form.showAddressDataListEditWindowWithselectIndex(5, [](const KRAddressDataInfo&) {});
    saved &= save(form, folder + QStringLiteral("/addressbook-form.png"));
    form.cancelDidClick();

    KRAddressManagementWindowController management(book);
    management.showManagementWindow([](bool) {});
    saved &= save(management, folder + QStringLiteral("/addressbook-management.png"));
    management.cancelButtonDidClick();

    KRAddressConfirmWindowController confirm;
    confirm.showNoAddressConfirmWindow([](KRModalResponse) {});
    saved &= save(confirm, folder + QStringLiteral("/addressbook-confirm.png"));
    confirm.newCreateButtonDidClick();

    KRObjectContext::install(std::make_shared<KRObjectContextStandIn>());
    KRFontList::shared().load();
    // Loading may finish through the event loop, so events are pumped in slices of up to 20 ms
    // until the list reports that it is loaded. The wait stands before the sender font is
    // registered and the first sender window opens.
    while (!KRFontList::shared().isLoaded())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    fillSender(book);
    QTemporaryDir designFolder;
    for (bool vertical : {true, false}) {
        const auto design = AddressSideFixture::addressSideDesign(vertical ? QStringLiteral("PAV") : QStringLiteral("PAH"),
                                                                  vertical, designFolder.path(), vertical);
        // A new controller for each pass keeps the selection made on the vertical design out of
        // the horizontal picture.
        KREditSenderWindowController sender(book);
        sender.showEditSenderWindow(design, [] {});
        KRAdjustSenderViewController* editor = sender.adjustSenderViewContriller();
        // first() must not be called on an empty list, so the selection is skipped when the design
        // gives no items. The horizontal picture is taken with nothing selected here.
        if (vertical && !editor->items().isEmpty())
            editor->adjustItemDidClic(*editor->items().first());
        saved &= save(sender,
                      folder
                          + (vertical ? QStringLiteral("/addressbook-sender-vertical.png")
                                      : QStringLiteral("/addressbook-sender-horizontal.png")));
        sender.cancelDidClick();
    }
    return saved ? 0 : 1;
}
