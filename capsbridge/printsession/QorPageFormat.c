/*
 * Keeps a page format as plain fixed-size fields and checks the object's kind before using them.
 * QorPageFormatSetPaper turns a paper's size and margins into two portrait rectangles. The
 * adjusted getters derive the landscape form from these on request, so a change of orientation
 * leaves the stored rectangles alone. Setters validate their input before they write, so a refused
 * call leaves the object as it was.
 */
#include "QorPageFormat.h"

#include <string.h>

struct QorPageFormat
{
    /* Has to stay the first member, because the shared allocate, copy and release functions treat
       a pointer to the object as a pointer to its header. */
    QorPrintObjectHeader header;
    char ppdPageName[QOR_PS_PAPER_NAME_SIZE];
    QOR_RECT paperRect;
    QOR_RECT pageRect;
    int32_t orientation;
    int32_t orientationLocked;
    double scale;
};

static int isPageFormat(const QorPageFormat* pageFormat)
{
    return pageFormat != NULL && pageFormat->header.kind == QOR_PS_KIND_PAGE_FORMAT;
}

static QOR_RECT rotated(QOR_RECT rect)
{
    /* Exchanges the two axes without mirroring, so the top margin becomes the left one and the
       origin stays at the imageable corner. Paper edges (-18, -12, 824, 583) become (-12, -18,
       583, 824). */
    QOR_RECT turned = {rect.left, rect.top, rect.right, rect.bottom};
    return turned;
}

QorPageFormat* QorPageFormatCreate(void)
{
    /* The memory arrives zero-filled, which already means an empty page name, empty rectangles and
       an unlocked orientation. */
    QorPageFormat* pageFormat = (QorPageFormat*)QorPrintObjectAllocate(sizeof(QorPageFormat), QOR_PS_KIND_PAGE_FORMAT);
    if (pageFormat == NULL)
        return NULL;
    pageFormat->orientation = QOR_PS_ORIENTATION_PORTRAIT;
    pageFormat->scale = 100.0;
    return pageFormat;
}

int QorPageFormatCopy(const QorPageFormat* source, QorPageFormat* destination)
{
    return QorPrintObjectCopyContents(source, destination, sizeof *destination, QOR_PS_KIND_PAGE_FORMAT);
}

int QorPageFormatSetPaper(QorPageFormat* pageFormat, const QorPaper* paper)
{
    /* A null or wrong-kind paper gives a NULL name, so the test below covers the paper as well. */
    const char* name = QorPaperGetPPDName(paper);
    double width = 0.0;
    double height = 0.0;
    QorPaperMargins margins;
    /* Everything is read from the paper into locals first; the page format is untouched if one of
       the getters fails. */
    if (!isPageFormat(pageFormat) || name == NULL || QorPaperGetWidth(paper, &width) != QOR_PS_OK
        || QorPaperGetHeight(paper, &height) != QOR_PS_OK || QorPaperGetMargins(paper, &margins) != QOR_PS_OK)
        return QOR_PS_ERR_PARAMETER;
    /* This is the last step that can fail, so it comes before the rectangles are stored; name and
       geometry then change together or not at all. */
    if (QorPrintObjectCopyText(pageFormat->ppdPageName, sizeof pageFormat->ppdPageName, name) != QOR_PS_OK)
        return QOR_PS_ERR_PARAMETER;
    /* A 595 x 842 sheet with margins of 18 at top and bottom and 12 at the sides gives paper (-18,
       -12, 824, 583) and page (0, 0, 806, 571). */
    QOR_RECT paperRect = {-margins.top, -margins.left, height - margins.top, width - margins.left};
    QOR_RECT pageRect = {0.0, 0.0, height - margins.top - margins.bottom, width - margins.left - margins.right};
    pageFormat->paperRect = paperRect;
    pageFormat->pageRect = pageRect;
    return QOR_PS_OK;
}

const char* QorPageFormatGetPPDPageName(const QorPageFormat* pageFormat)
{
    /* The pointer leads into the object, so it lasts only as long as the object does, and its text
       changes with the next QorPageFormatSetPaper or copy into it. */
    return isPageFormat(pageFormat) ? pageFormat->ppdPageName : NULL;
}

int QorPageFormatGetUnadjustedPaperRect(const QorPageFormat* pageFormat, QOR_RECT* rect)
{
    if (!isPageFormat(pageFormat) || rect == NULL)
        return QOR_PS_ERR_PARAMETER;
    *rect = pageFormat->paperRect;
    return QOR_PS_OK;
}

int QorPageFormatGetUnadjustedPageRect(const QorPageFormat* pageFormat, QOR_RECT* rect)
{
    if (!isPageFormat(pageFormat) || rect == NULL)
        return QOR_PS_ERR_PARAMETER;
    *rect = pageFormat->pageRect;
    return QOR_PS_OK;
}

int QorPageFormatGetAdjustedPaperRect(const QorPageFormat* pageFormat, QOR_RECT* rect)
{
    int status = QorPageFormatGetUnadjustedPaperRect(pageFormat, rect);
    /* The status must be tested first: only success shows that pageFormat may be dereferenced and
       that rect was filled. */
    if (status == QOR_PS_OK && pageFormat->orientation == QOR_PS_ORIENTATION_LANDSCAPE)
        *rect = rotated(*rect);
    return status;
}

int QorPageFormatGetAdjustedPageRect(const QorPageFormat* pageFormat, QOR_RECT* rect)
{
    int status = QorPageFormatGetUnadjustedPageRect(pageFormat, rect);
    if (status == QOR_PS_OK && pageFormat->orientation == QOR_PS_ORIENTATION_LANDSCAPE)
        *rect = rotated(*rect);
    return status;
}

int QorPageFormatSetOrientation(QorPageFormat* pageFormat, int orientation, int locked)
{
    if (!isPageFormat(pageFormat)
        || (orientation != QOR_PS_ORIENTATION_PORTRAIT && orientation != QOR_PS_ORIENTATION_LANDSCAPE))
        return QOR_PS_ERR_PARAMETER;
    pageFormat->orientation = orientation;
    pageFormat->orientationLocked = locked != 0;
    return QOR_PS_OK;
}

int QorPageFormatGetOrientation(const QorPageFormat* pageFormat, int* orientation)
{
    if (!isPageFormat(pageFormat) || orientation == NULL)
        return QOR_PS_ERR_PARAMETER;
    *orientation = pageFormat->orientation;
    return QOR_PS_OK;
}

int QorPageFormatSetScale(QorPageFormat* pageFormat, double scale)
{
    /* Written as a negated comparison so that NaN is refused along with zero and negative values. */
    if (!isPageFormat(pageFormat) || !(scale > 0.0))
        return QOR_PS_ERR_PARAMETER;
    pageFormat->scale = scale;
    return QOR_PS_OK;
}

int QorPageFormatGetScale(const QorPageFormat* pageFormat, double* scale)
{
    if (!isPageFormat(pageFormat) || scale == NULL)
        return QOR_PS_ERR_PARAMETER;
    *scale = pageFormat->scale;
    return QOR_PS_OK;
}
