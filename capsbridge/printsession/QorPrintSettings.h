/*
 * QorPrintSettings.h: the print settings of a print: copies, two-sided mode, page range, output
 * resolution and the PPD option choices (option keyword = choice keyword) that go to the job.
 */
#pragma once

#include "QorPrintObject.h"

#include <QorInterface.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    QOR_PS_DUPLEX_NONE = 1,
    QOR_PS_DUPLEX_LONG_EDGE = 2,
    QOR_PS_DUPLEX_SHORT_EDGE = 3,
    QOR_PS_OPTION_KEY_SIZE = 64,
    QOR_PS_OPTION_VALUE_SIZE = 128,
    QOR_PS_OPTION_CAPACITY = 48
};

/* New settings: 1 copy, one-sided, pages 1 to 9,999, collated, no option choices. Released with
 * QorPrintObjectRelease. */
QorPrintSettings* QorPrintSettingsCreate(void);
/* Copies every field of source (I) into destination (IO). */
int QorPrintSettingsCopy(const QorPrintSettings* source, QorPrintSettings* destination);
/* Copies from 1 to 9,999. */
int QorPrintSettingsSetCopies(QorPrintSettings* settings, uint32_t copies, int locked);
int QorPrintSettingsGetCopies(const QorPrintSettings* settings, uint32_t* copies);
/* QOR_PS_DUPLEX_NONE, _LONG_EDGE or _SHORT_EDGE. */
int QorPrintSettingsSetDuplex(QorPrintSettings* settings, uint32_t duplex);
int QorPrintSettingsGetDuplex(const QorPrintSettings* settings, uint32_t* duplex);
int QorPrintSettingsSetPageRange(QorPrintSettings* settings, uint32_t firstPage, uint32_t lastPage);
int QorPrintSettingsGetPageRange(const QorPrintSettings* settings, uint32_t* firstPage, uint32_t* lastPage);
int QorPrintSettingsSetCollate(QorPrintSettings* settings, int collate);
int QorPrintSettingsGetCollate(const QorPrintSettings* settings, int* collate);
/* Output resolution in dots per inch. */
int QorPrintSettingsSetResolution(QorPrintSettings* settings, double horizontal, double vertical);
int QorPrintSettingsGetResolution(const QorPrintSettings* settings, double* horizontal, double* vertical);
/* Sets the choice of a PPD option (key and value I, bounded); a null value removes the key.
 * QOR_PS_ERR_PARAMETER when a text does not fit or the settings hold QOR_PS_OPTION_CAPACITY keys. */
int QorPrintSettingsSetValue(QorPrintSettings* settings, const char* key, const char* value, int locked);
/* Lends the choice of a key; NULL when the key is not set. */
const char* QorPrintSettingsGetValue(const QorPrintSettings* settings, const char* key);
/* Number of choices held, in the order they were first set. */
int QorPrintSettingsGetValueCount(const QorPrintSettings* settings);
/* Lends the key and value at an index (O, either may be null). */
int QorPrintSettingsGetValueAt(const QorPrintSettings* settings, int index, const char** key, const char** value);

#ifdef __cplusplus
}
#endif
