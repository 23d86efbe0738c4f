// Writes pictures of postcard address sides for people to look at: "postcard-address.pdf" (the
// vertical, horizontal and background-image designs with a recipient and the sender, then a page
// without recipient and with the sender hidden, at 360 dpi) and "postcard-address-screen.png" and
// "postcard-address-empty-screen.png" (the vertical design on screen with and without them).
#include "../AddressSideFixture.h"
#include "KREditSessionObjectContext.h"
#include "KRPage.h"
#include "KRPrinterServicesStandIn.h"
#include "ViewRenderer.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Returns false when the picture can't be saved, for instance because its folder is missing.
// Passing std::nullopt gives the page without a recipient.
bool writeScreen(const QString& path, const std::shared_ptr<KRTemplateInfo>& design,
                 const std::optional<KRAddressDataInfo>& recipient)
{
    auto page = KRPage::create(QRectF());
    page->addressSide().setPageAddressData(recipient);
    page->makeWithTemplate(design);
    page->setDisplayScale(0.3);
    return ViewRenderer::renderImage(*page, PaintContext(PaintContext::Target::Screen), Qt::white).save(path);
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    // The result isn't tested here: if the folder can't be made, the saves below fail and the
    // program ends with 1.
    QDir().mkpath(folder);
    // Holds the address store and the designs. It is declared ahead of the book and the pages, so
    // its files are removed only after those are destroyed.
    QTemporaryDir work;
    QDir().mkpath(work.filePath("store"));

    using namespace AddressSideFixture;
    auto printer = std::make_shared<KRPrinterServicesStandIn>();
    printer->paperGeometry.applicationPaperRect = KRPaperEdges{0, 0, postcard.width(), postcard.height()};
    // The page area equals the whole paper, so the postcard has no unprinted margin.
    printer->paperGeometry.applicationPageRect = printer->paperGeometry.applicationPaperRect;
    printer->paperGeometry.drawImagePaperRect = printer->paperGeometry.applicationPaperRect;
    KRPrinterServices::install(printer);
    KRObjectContext::install(std::make_shared<KREditSessionObjectContext>());
    KRAddressDataManager book(QUrl::fromLocalFile(work.filePath("store")));
    KRAddressStoreServices::install(std::make_shared<KRAddressBookStoreServices>(book));

    fillAddressBook(book, true);
    // value(0) yields a default-made record, not an assertion, if the list is empty.
    const KRAddressDataInfo recipient = book.selectedAddressList().value(0);
    const QString designs = work.path();
    // These three pages are built while the sender is still shown; the page that lacks it is
    // appended after the sender is hidden.
    QList<std::shared_ptr<KREditView>> pages{
        printedPage(addressSideDesign("PAV", true, designs, false), recipient),
        printedPage(addressSideDesign("PAH", false, designs, false), recipient),
        printedPage(addressSideDesign("PAB", true, designs, true), recipient),
    };
    bool written
        = writeScreen(folder + "/postcard-address-screen.png", addressSideDesign("PAV", true, designs, true), recipient);
    KRSenderDataInfo hidden = book.registeredSenderDataInfo();
    hidden.setShow(false);
    book.registerSenderDataWithSenderDataInfo(hidden);
    pages.append(printedPage(addressSideDesign("PAV", true, designs, true), std::nullopt));
    // The call stands left of && so that this picture is attempted even when the first one failed;
    // a false from either still gives exit code 1.
    written = writeScreen(folder + "/postcard-address-empty-screen.png", addressSideDesign("PAV", true, designs, true),
                          std::nullopt)
        && written;

    // Plain pointers that own nothing: pages must keep the views alive until the PDF is written.
    QList<ViewNode*> nodes;
    for (const auto& page : pages)
        nodes.append(page.get());
    QString error;
    if (!ViewRenderer::writePdf(nodes, folder + "/postcard-address.pdf", PaintContext(PaintContext::Target::Print), &error)) {
        std::fprintf(stderr, "postcard-address.pdf: %s\n", qPrintable(error));
        return 1;
    }
    // The book is a local of main, so the services made from it are uninstalled before it goes
    // away.
    KRAddressStoreServices::install(nullptr);
    return written ? 0 : 1;
}
