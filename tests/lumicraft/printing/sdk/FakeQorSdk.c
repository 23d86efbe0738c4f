/*
 * A printer-information SDK for binding tests: it counts its calls and answers what the test
 * configures through the FakeQorSdk_ functions. Built once whole and once without
 * "QOR_GetStringW".
 */
#include <QorInterface.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Keeps a function visible to dlsym even when the library is compiled with hidden visibility. */
#define EXPORT __attribute__((visibility("default")))

/* These variables are shared by all handles of one loaded library, and no function here sets the
   counters back to zero. */
static int gCreateCount;
static int gDisposeCount;
static int gSetDataCount;
static QOR_PRINTINGINF gPrintingInfo;
/* A refusal compares for equality, so -1 refuses nothing unless a caller sends -1 itself. */
static int64_t gRefusedSize = -1;
static int64_t gRefusedMedia = -1;
static int64_t gDiscSource;
static int gDiscDictionaryCount;
static int64_t gExtendedFailure;
/* The printer record carries this block's address, so it needs static storage to outlast the call
   that hands it out. */
static QOR_EXTENDED_FUNCTIONS gBlock;
static QOR_RANGEINF gRange;
/* Written by QOR_SetDataW or directly by a test, and read back by QOR_GetDataW, so a value sent
   through one call returns through the other. */
static QOR_DATAINF gData;
static int gSetDataWCount;
static const char* gAlert = "";
static int gGetStringWCount;

EXPORT int FakeQorSdk_GetStringWCount(void)
{
    return gGetStringWCount;
}

/* Gives out the live record and not a copy: what a test writes through the pointer is what the
   next QOR_GetRange returns. */
EXPORT QOR_RANGEINF* FakeQorSdk_Range(void)
{
    return &gRange;
}
EXPORT QOR_DATAINF* FakeQorSdk_Data(void)
{
    return &gData;
}
EXPORT int FakeQorSdk_SetDataWCount(void)
{
    return gSetDataWCount;
}
static int64_t gVivora;
EXPORT void FakeQorSdk_SetVivora(int64_t type)
{
    /* Reaches the binding only with the next QorPreset_PrinterSpecifies; records already filled
       keep their old value. */
    gVivora = type;
}
EXPORT void FakeQorSdk_SetAlert(const char* alert)
{
    /* Only the pointer is kept, so the text must stay alive until the last QOR_GetDataW call that
       reads it. */
    gAlert = alert;
}
/* Its value is never used; its address gives a created handle a system pointer that is not null. */
static int gInstance;

EXPORT int FakeQorSdk_CreateCount(void)
{
    return gCreateCount;
}
EXPORT int FakeQorSdk_DisposeCount(void)
{
    return gDisposeCount;
}
EXPORT int FakeQorSdk_SetDataCount(void)
{
    return gSetDataCount;
}
EXPORT int FakeQorSdk_DiscDictionaryCount(void)
{
    return gDiscDictionaryCount;
}
EXPORT void FakeQorSdk_SetDiscCentre(int64_t resolution, int64_t x, int64_t y)
{
    /* QOR_GetPrintingInfo copies the whole record out; fields other than these three stay zero. */
    gPrintingInfo.printerResolutionVertical = resolution;
    gPrintingInfo.discCenterX = x;
    gPrintingInfo.discCenterY = y;
}
EXPORT void FakeQorSdk_Refuse(int64_t size, int64_t media)
{
    gRefusedSize = size;
    gRefusedMedia = media;
}
/* 0 means: no disc-information bit in the printer type. */
EXPORT void FakeQorSdk_SetDiscSource(int64_t source)
{
    gDiscSource = source;
}
EXPORT void FakeQorSdk_FailExtendedWrites(int64_t code)
{
    gExtendedFailure = code;
}

static int64_t setExtended(long item, QOR_DATA* data, void* context)
{
    (void)item;
    (void)data;
    (void)context;
    /* Nothing is stored, so a later read does not see the write. The configured code is the whole
       answer, and 0 means success. */
    return gExtendedFailure;
}

static int64_t getExtended(long item, QOR_DATA* data, void* context)
{
    (void)context;
    /* Item 282 reads as 2 and any other item as 0, and both count as success. */
    data->value = item == 282 ? 2 : 0;
    return 0;
}

static int64_t rangeExtended(long item, QOR_RANGE* range, QOR_RANGEDATA** entries, void* context)
{
    (void)item;
    (void)context;
    /* Answers the same three entries for every item, with values 1, 2 and 3, each flagged 1. The
       array is allocated anew on each call and never released here, so it passes to the caller. */
    range->count = 3;
    *entries = calloc(3, sizeof(QOR_RANGEDATA));
    for (int i = 0; i < 3; ++i) {
        (*entries)[i].value = i + 1;
        (*entries)[i].flag = 1;
    }
    return 0;
}

static int64_t discDictionary(plist_t* out, void* context)
{
    (void)context;
    /* Counted so that a test can prove the dictionary was not asked for. */
    ++gDiscDictionaryCount;
    *out = plist_new_dict();
    plist_t sources = plist_new_array();
    /* Appending or setting a node hands it over to its container, so releaseDictionary needs to
       free only the outermost dictionary. */
    plist_array_append_item(sources, plist_new_uint((uint64_t)gDiscSource));
    plist_dict_set_item(*out, "CDPrintableSources", sources);
    return 0;
}

static int64_t releaseDictionary(plist_t dictionary, void* context)
{
    (void)context;
    plist_free(dictionary);
    return 0;
}

EXPORT QOR_RESULT QOR_CreateInstance(QOR_HANDLE* h, long ignored)
{
    (void)h;
    (void)ignored;
    /* Leaves the handle untouched and is not counted; the create count covers
       QorPreset_CreateInstance alone. */
    return 0;
}
EXPORT void QOR_DisposeInstance(QOR_HANDLE* h)
{
    ++gDisposeCount;
    /* Clearing both fields undoes what QorPreset_CreateInstance set, so a disposed handle no
       longer looks live. */
    h->state = 0;
    h->system = NULL;
}
EXPORT QOR_RESULT QOR_PrinterSpecifies(QOR_HANDLE* h, QOR_PRINTERTYPE* t, const char q[QOR_QUEUE_NAME_SIZE])
{
    (void)h;
    (void)t;
    (void)q;
    /* Succeeds without filling the record, unlike QorPreset_PrinterSpecifies, which fills it and
       reports a failure. */
    return 0;
}
EXPORT QOR_RESULT QOR_SetToDriver(QOR_HANDLE* h)
{
    (void)h;
    return 0;
}
EXPORT QOR_RESULT QOR_GetPrintSessionData(QOR_HANDLE* h, QorPrintSession** s, QorPageFormat* f, QorPrintSettings* p)
{
    (void)h;
    (void)s;
    (void)f;
    (void)p;
    return 0;
}
EXPORT QOR_RESULT QOR_SetPrintSessionData(QOR_HANDLE* h, const QorPageFormat* f, const QorPrintSettings* p)
{
    (void)h;
    (void)f;
    (void)p;
    return 0;
}
EXPORT QOR_RESULT QOR_GetDisplayPrinterName(QOR_HANDLE* h, char out[][512], const char q[][512], long n)
{
    (void)h;
    for (long i = 0; i < n; ++i) {
        /* "Maker" becomes "Shown Maker". The prefix takes 6 characters, at most 400 are appended
           and one ends the string, so 407 at most fit the 512 of each name. */
        strcpy(out[i], "Shown ");
        strncat(out[i], q[i], 400);
    }
    return 0;
}
EXPORT QOR_RESULT QOR_SetData(QOR_HANDLE* h, unsigned char alert[QOR_ALERT_SIZE], QOR_DATAINF* d)
{
    (void)h;
    (void)alert;
    /* Counted before the checks, so refused attempts are included. */
    ++gSetDataCount;
    /* Only an item marked as set can be refused; a leftover value in an unset item is ignored.
       With media 26 refused, a record asking for 26 gets 5 and a second try with 132 gets 0. */
    if (d->items[QOR_ITEM_PAPER_SIZE].isSet && d->items[QOR_ITEM_PAPER_SIZE].value == gRefusedSize)
        return 5;
    if (d->items[QOR_ITEM_MEDIA_TYPE].isSet && d->items[QOR_ITEM_MEDIA_TYPE].value == gRefusedMedia)
        return 5;
    return 0;
}
EXPORT QOR_RESULT QOR_GetData(QOR_HANDLE* h, unsigned char a[QOR_ALERT_SIZE], QOR_DATAINF* d)
{
    (void)h;
    (void)a;
    (void)d;
    return 0;
}
EXPORT QOR_RESULT QOR_GetRange(QOR_HANDLE* h, QOR_RANGEINF* r)
{
    (void)h;
    *r = gRange;
    return 0;
}
EXPORT QOR_RESULT QOR_GetString(QOR_HANDLE* h, char* o, long s, long v)
{
    (void)h;
    (void)o;
    (void)s;
    (void)v;
    return 0;
}
EXPORT QOR_RESULT QOR_GetPrintingInfo(QOR_HANDLE* h, QOR_PRINTINGINF* info)
{
    (void)h;
    *info = gPrintingInfo;
    return 0;
}
static plist_t printerEntry(const char* queue, const char* maker, int available, int fax)
{
    /* The new entry belongs to the caller. Queue, maker, availability and fax flag differ between
       printers; the device ID, model name and AirPrint flag are the same for all. */
    plist_t entry = plist_new_dict();
    plist_t names = plist_new_array();
    plist_array_append_item(names, plist_new_string(queue));
    plist_dict_set_item(entry, "PrinterListNameArray", names);
    plist_dict_set_item(entry, "PrinterListName", plist_new_string(queue));
    plist_dict_set_item(entry, "DeviceID", plist_new_string("VARNEL KM-30 Series"));
    plist_dict_set_item(entry, "ModelName", plist_new_string("KM-30 Series"));
    plist_dict_set_item(entry, "Manufacturer", plist_new_string(maker));
    plist_dict_set_item(entry, "isAvailable", plist_new_bool(available));
    plist_dict_set_item(entry, "isFAX", plist_new_bool(fax));
    plist_dict_set_item(entry, "isAvailableAirPrint", plist_new_bool(1));
    return entry;
}

/* Four printers: one of the maker, one unavailable, one whose maker is written in lower case, a fax. */
EXPORT QOR_RESULT QOR_CreatePrinterList(QOR_HANDLE* h, plist_t* l, plist_t* c, long* i)
{
    (void)h;
    *l = plist_new_array();
    plist_array_append_item(*l, printerEntry("Maker", "Varnel", 1, 0));
    plist_array_append_item(*l, printerEntry("Away", "Varnel", 0, 0));
    plist_array_append_item(*l, printerEntry("Lower", "varnel", 1, 0));
    plist_array_append_item(*l, printerEntry("Fax", "Varnel", 1, 1));
    /* The current printer's name and the index are optional outputs, written only when the caller
       passes a place for them. */
    if (c)
        *c = plist_new_string("Maker");
    if (i)
        *i = -1;
    return 0;
}
EXPORT QOR_RESULT QorPreset_CreateInstance(QOR_HANDLE* h, long ignored)
{
    (void)ignored;
    ++gCreateCount;
    h->state = 2;
    h->system = &gInstance;
    return 0;
}
EXPORT QOR_RESULT QorPreset_PrinterSpecifies(QOR_HANDLE* h, QOR_PRINTERTYPE* t, const char q[QOR_QUEUE_NAME_SIZE])
{
    (void)h;
    (void)q;
    /* Answers with what it was given plus its own fields, and reports a failure. */
    t->printerYear = 2012;
    t->printerTypeVivora = gVivora;
    /* The source number itself travels in the disc dictionary; the record only says whether there
       is one. A source of 25 sets the bit, 0 leaves it out. */
    t->extensionFunction = gDiscSource ? QOR_EXTENSION_DISC_INFORMATION : 0;
    /* Members not assigned below stay null, which is how a test gets a block without paper-size
       operations. */
    memset(&gBlock, 0, sizeof(gBlock));
    gBlock.setDataOfExtendedItem = setExtended;
    gBlock.getDataOfExtendedItem = getExtended;
    gBlock.getRangeOfExtendedItem = rangeExtended;
    gBlock.getDiscInfoDictionary = discDictionary;
    gBlock.releaseDiscInfoDictionary = releaseDictionary;
    t->extendedFunctions = &gBlock;
    /* The failure is fixed, so callers that want the record must use it despite the result. */
    return 5;
}
EXPORT QOR_RESULT QorPreset_SelectPreset(QOR_HANDLE* h, long* i, const KRUTIL_FILESPEC* f, const QOR_PRESETINF* p)
{
    (void)h;
    (void)i;
    (void)f;
    (void)p;
    return 0;
}
EXPORT QOR_RESULT QorPreset_GetPresetOfIndex(QOR_HANDLE* h, QOR_PRESETDATA* p, long i)
{
    (void)h;
    (void)p;
    (void)i;
    /* Every preset read or write by index or ID, wide variants included, fails with this same code
       and leaves its output untouched. */
    return 11;
}
EXPORT QOR_RESULT QorPreset_SetPresetOfIndex(QOR_HANDLE* h, long i, long d)
{
    (void)h;
    (void)i;
    (void)d;
    return 11;
}
EXPORT QOR_RESULT QorPreset_GetPresetOfPresetID(QOR_HANDLE* h, QOR_PRESETDATA* p, long i)
{
    (void)h;
    (void)p;
    (void)i;
    return 11;
}
EXPORT QOR_RESULT QorPreset_SetPresetOfPresetID(QOR_HANDLE* h, long i, long d)
{
    (void)h;
    (void)i;
    (void)d;
    return 11;
}
EXPORT QOR_RESULT QOR_SetDataW(QOR_HANDLE* h, unsigned short a[QOR_ALERT_SIZE], QOR_DATAINF* d)
{
    (void)h;
    (void)a;
    ++gSetDataWCount;
    for (int i = 0; i < QOR_DATAINF_ITEM_COUNT; ++i) {
        /* Items not marked as set keep the value from earlier calls, so settings build up over
           several calls. */
        if (d->items[i].isSet)
            gData.items[i].value = d->items[i].value;
    }
    return 0;
}
EXPORT QOR_RESULT QOR_GetDataW(QOR_HANDLE* h, unsigned short a[QOR_ALERT_SIZE], QOR_DATAINF* d)
{
    (void)h;
    *d = gData;
    /* Marks every item as set in the caller's copy only. An item nobody has written therefore
       reads as a set 0. */
    for (int i = 0; i < QOR_DATAINF_ITEM_COUNT; ++i)
        d->items[i].isSet = 1;
    memset(a, 0, QOR_ALERT_SIZE * sizeof(unsigned short));
    /* Widens one byte to one unit; the cast keeps bytes above 127 from turning into large values.
       Stopping one short of the size leaves the last unit zero, so a long text is cut but still
       ended. */
    for (int i = 0; gAlert[i] && i < QOR_ALERT_SIZE - 1; ++i)
        a[i] = (unsigned char)gAlert[i];
    return 0;
}
#ifndef FAKE_QOR_SDK_WITHOUT_GET_STRING_W
/* Captions read "<string ID>:<value>". */
EXPORT QOR_RESULT QOR_GetStringW(QOR_HANDLE* h, unsigned short o[QOR_CAPTION_SIZE], long s, long v)
{
    (void)h;
    ++gGetStringWCount;
    char text[64];
    /* String ID 1 with value 1 gives "1:1". Two 64-bit numbers of up to 20 characters, the colon
       and the end mark need 42 of the 64 bytes. */
    snprintf(text, sizeof(text), "%ld:%ld", s, v);
    memset(o, 0, QOR_CAPTION_SIZE * sizeof(unsigned short));
    for (int i = 0; text[i]; ++i)
        o[i] = (unsigned char)text[i];
    return 0;
}
#endif
EXPORT QOR_RESULT QorPreset_GetPresetOfIndexW(QOR_HANDLE* h, QOR_PRESETDATAW* p, long i)
{
    (void)h;
    (void)p;
    (void)i;
    return 11;
}
EXPORT QOR_RESULT QorPreset_GetPresetOfPresetIDW(QOR_HANDLE* h, QOR_PRESETDATAW* p, long i)
{
    (void)h;
    (void)p;
    (void)i;
    return 11;
}
