#pragma once

#include "KRObjectContext.h"

#include <optional>

// The edit session's answers to what layout objects ask: the edit mode and the unsaved-edits flag
// of the one session. Made plain, it is the context the session installs: the coordinate form of
// the page being built and the shared converter. Made for a page, it converts for that page's own
// paper and knows its form and printing frame, so a page copy or a preview builds and saves its
// objects while another page is open. Made plain, the printing frame is the current page's.
// Main thread only.
class KREditSessionObjectContext : public KRObjectContext
{
public:
    KREditSessionObjectContext() = default;
    // For a page of its own: paper size and printing frame in print units, and what it is built for.
    KREditSessionObjectContext(const QSizeF& paperSize, const QRectF& pagePrintingFrame, bool createdByVer3OrLater,
                               KRPageUse use = KRPageUse::shown);

    KREditMode editMode() const override;
    bool isCreateByVer3OrlaterPage() const override;
    void setIsEdited(bool edited) override;
    KRCoordinateConverter coordinateConverter() const override;
    QRectF pagePrintingFrame() const override;
    KRPageUse pageUse() const override;

private:
    struct Page
    {
        KRCoordinateConverter converter;
        QRectF printingFrame;
        bool createdByVer3OrLater = true;
        KRPageUse use = KRPageUse::shown;
    };
    std::optional<Page> mPage;  // none: the session's page being built
};
