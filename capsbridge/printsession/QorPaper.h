/*
 * QorPaper.h: one paper the printer offers: its PPD size name, sheet size and hardware margins.
 * Lengths in points (1/72 inch).
 */
#pragma once

#include "QorPrintObject.h"

#include <QorInterface.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct QorPaper QorPaper;

enum { QOR_PS_PAPER_NAME_SIZE = 128 };

/* Margins of a paper: distances from the sheet edges to the imageable area, in points. */
typedef struct QorPaperMargins
{
    double top;
    double left;
    double bottom;
    double right;
} QorPaperMargins;

/* A new paper (released with QorPrintObjectRelease); NULL when the name does not fit or without
 * memory. ppdName (I) is the PPD page-size name. */
QorPaper* QorPaperCreate(const char* ppdName, double width, double height, const QorPaperMargins* margins);
/* Lends the PPD name; NULL for a null paper. */
const char* QorPaperGetPPDName(const QorPaper* paper);
int QorPaperGetWidth(const QorPaper* paper, double* width);
int QorPaperGetHeight(const QorPaper* paper, double* height);
int QorPaperGetMargins(const QorPaper* paper, QorPaperMargins* margins);

#ifdef __cplusplus
}
#endif
