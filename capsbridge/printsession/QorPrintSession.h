/*
 * QorPrintSession.h: the print session: the CUPS queue the print goes to.
 */
#pragma once

#include "QorPageFormat.h"
#include "QorPrintObject.h"
#include "QorPrintSettings.h"

#include <QorInterface.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A new session without a printer. Released with QorPrintObjectRelease. */
QorPrintSession* QorPrintSessionCreate(void);
/* Makes queue (I, at most 511 bytes) the session's printer. */
int QorPrintSessionSetCurrentPrinter(QorPrintSession* session, const char* queue);
/* Lends the queue name ("" when none); NULL for a null session. */
const char* QorPrintSessionGetCurrentPrinter(const QorPrintSession* session);
/* Resets a page format to portrait, 100 %, keeping its paper. */
int QorPrintSessionDefaultPageFormat(const QorPrintSession* session, QorPageFormat* pageFormat);
/* Resets print settings to those of QorPrintSettingsCreate. */
int QorPrintSessionDefaultPrintSettings(const QorPrintSession* session, QorPrintSettings* settings);

#ifdef __cplusplus
}
#endif
