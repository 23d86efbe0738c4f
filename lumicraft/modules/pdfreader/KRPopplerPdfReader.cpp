// The PDF module: KRPdfDocument over the poppler library.
#include "WNModuleLoader.h"
#include "modules/KRPdfDocument.h"

#include <poppler-qt6.h>

namespace {

class PopplerDocument : public KRPdfDocument
{
public:
    explicit PopplerDocument(std::unique_ptr<Poppler::Document> document)
        : mDocument(std::move(document))
    {
        // A locked document or one without pages leaves mFirstPage null; the size is then an
        // invalid QSizeF and the rendering a null image.
        if (!mDocument->isLocked() && mDocument->numPages() >= 1)
            mFirstPage = mDocument->page(0);
    }

    QSizeF firstPageSize() const override { return mFirstPage ? mFirstPage->pageSizeF() : QSizeF(); }

    QImage renderFirstPage(double resolution) const override
    {
        if (!mFirstPage)
            return QImage();
        mDocument->setRenderHint(Poppler::Document::Antialiasing);
        mDocument->setRenderHint(Poppler::Document::TextAntialiasing);
        // One resolution for both axes keeps the proportions: a page 595 points wide gives about
        // 1190 pixels at 144 dpi.
        return mFirstPage->renderToImage(resolution, resolution);
    }

    bool allowsPrinting() const override
    {
        // An encrypted file is refused even when it opened without a password and its permissions
        // allow printing.
        return !mDocument->isLocked() && !mDocument->isEncrypted() && mDocument->okToPrint();
    }

private:
    std::unique_ptr<Poppler::Document> mDocument;
    // Declared after mDocument so that it is destroyed first, before the document it came from.
    std::unique_ptr<Poppler::Page> mFirstPage;
};

class PopplerReader : public KRPdfReader
{
public:
    std::unique_ptr<KRPdfDocument> open(const QString& path) const override
    {
        std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
        if (!document)
            return nullptr;
        return std::make_unique<PopplerDocument>(std::move(document));
    }
};

PopplerReader reader;

}  // namespace

WN_MODULE_INTERFACE(reader)
