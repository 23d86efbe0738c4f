/*
 * Holds one paper's name, size and margins, which are filled in at creation and afterwards only
 * read here. Each getter checks the object's kind and its output pointer, then copies the value
 * out; the name alone is lent as a pointer into the object.
 */
#include "QorPaper.h"

struct QorPaper
{
    QorPrintObjectHeader header;
    char ppdName[QOR_PS_PAPER_NAME_SIZE];
    double width;
    double height;
    QorPaperMargins margins;
};

static int isPaper(const QorPaper* paper)
{
    return paper != NULL && paper->header.kind == QOR_PS_KIND_PAPER;
}

QorPaper* QorPaperCreate(const char* ppdName, double width, double height, const QorPaperMargins* margins)
{
    QorPaper* paper = (QorPaper*)QorPrintObjectAllocate(sizeof(QorPaper), QOR_PS_KIND_PAPER);
    if (paper == NULL)
        return NULL;
    /* A NULL name is accepted and stored as "". When the name is too long, releasing the sole
       reference frees the half-made paper. */
    if (QorPrintObjectCopyText(paper->ppdName, sizeof paper->ppdName, ppdName) != QOR_PS_OK) {
        QorPrintObjectRelease(paper);
        return NULL;
    }
    paper->width = width;
    paper->height = height;
    /* Without margins the zero-filled memory stands, so the imageable area equals the whole sheet. */
    if (margins != NULL)
        paper->margins = *margins;
    return paper;
}

const char* QorPaperGetPPDName(const QorPaper* paper)
{
    return isPaper(paper) ? paper->ppdName : NULL;
}

int QorPaperGetWidth(const QorPaper* paper, double* width)
{
    if (!isPaper(paper) || width == NULL)
        return QOR_PS_ERR_PARAMETER;
    *width = paper->width;
    return QOR_PS_OK;
}

int QorPaperGetHeight(const QorPaper* paper, double* height)
{
    if (!isPaper(paper) || height == NULL)
        return QOR_PS_ERR_PARAMETER;
    *height = paper->height;
    return QOR_PS_OK;
}

int QorPaperGetMargins(const QorPaper* paper, QorPaperMargins* margins)
{
    if (!isPaper(paper) || margins == NULL)
        return QOR_PS_ERR_PARAMETER;
    *margins = paper->margins;
    return QOR_PS_OK;
}
