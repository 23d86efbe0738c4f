/*
 * QorPageFormat.h: the page format of a print: the PPD page-size name, the sheet and imageable
 * rectangles and the orientation.
 *
 * Rectangles are edges in points (1/72 inch), y growing downwards, with the origin at the top-left
 * corner of the imageable area: the page rectangle is (0, 0, imageable height, imageable width)
 * and the paper rectangle is (-top margin, -left margin, ...). "Unadjusted" rectangles are those
 * of the portrait sheet; "adjusted" ones follow the orientation.
 */
#pragma once

#include "QorPaper.h"
#include "QorPrintObject.h"

#include <QorInterface.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { QOR_PS_ORIENTATION_PORTRAIT = 1, QOR_PS_ORIENTATION_LANDSCAPE = 2 };

/* A new page format: no paper, portrait, scale 100 %. Released with QorPrintObjectRelease. */
QorPageFormat* QorPageFormatCreate(void);
/* Copies every field of source (I) into destination (IO). */
int QorPageFormatCopy(const QorPageFormat* source, QorPageFormat* destination);
/* Takes the PPD name, size and margins of paper (I). */
int QorPageFormatSetPaper(QorPageFormat* pageFormat, const QorPaper* paper);
/* Lends the PPD page-size name ("" before a paper was set); NULL for a null page format. */
const char* QorPageFormatGetPPDPageName(const QorPageFormat* pageFormat);
int QorPageFormatGetUnadjustedPaperRect(const QorPageFormat* pageFormat, QOR_RECT* rect);
int QorPageFormatGetUnadjustedPageRect(const QorPageFormat* pageFormat, QOR_RECT* rect);
int QorPageFormatGetAdjustedPaperRect(const QorPageFormat* pageFormat, QOR_RECT* rect);
int QorPageFormatGetAdjustedPageRect(const QorPageFormat* pageFormat, QOR_RECT* rect);
/* 1 portrait or 2 landscape; other values are refused. */
int QorPageFormatSetOrientation(QorPageFormat* pageFormat, int orientation, int locked);
int QorPageFormatGetOrientation(const QorPageFormat* pageFormat, int* orientation);
/* Scale in percent. */
int QorPageFormatSetScale(QorPageFormat* pageFormat, double scale);
int QorPageFormatGetScale(const QorPageFormat* pageFormat, double* scale);

#ifdef __cplusplus
}
#endif
