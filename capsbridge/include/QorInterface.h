/*
 * QorInterface.h: the C interface of the printer-information SDK.
 *
 * One header shared by the driverless library (Capsbridge), the native-SDK stand-in and the
 * application. Every record is a fixed-layout buffer owned by the caller: x86-64, little-endian,
 * natural alignment. The layouts are part of the interface and are checked below with
 * static_assert; reserved bytes have no meaning on either side.
 *
 * Lengths are in 1/360 inch unless a comment says otherwise.
 *
 * Ownership across the interface:
 *  - Records (QOR_DATAINF, QOR_RANGEINF, ...) belong to the caller; the library fills or reads
 *    them during one call and keeps no pointer into them.
 *  - Property-list nodes handed out (printer list, printer ID, specified-function answers) are
 *    new libplist nodes that the caller frees with plist_free().
 *  - The entry array of an extended-item range is allocated with calloc() by the library and
 *    belongs to the caller, who frees it with free().
 *  - The extended-function block referenced from QOR_PRINTERTYPE belongs to the library
 *    instance: it stays valid until the instance is disposed (QOR_DisposeInstance) and the
 *    caller never frees it.
 *  - The print session handed out by QOR_GetPrintSessionData stays owned by the library and is
 *    valid until the printer is specified again or the disposal of the instance.
 */
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <plist/plist.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define QOR_API __attribute__((visibility("default")))
#else
#define QOR_API
#endif

#if defined(__cplusplus)
#define QOR_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define QOR_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

/* ---------------------------------------------------------------------------------------------
 * Result codes
 * ------------------------------------------------------------------------------------------- */

typedef int64_t QOR_RESULT;

enum {
    QOR_OK = 0,                 /* success, also after a failure the operation absorbed */
    QOR_ERR_NO_MEMORY = 4,      /* out of memory */
    QOR_ERR_PARAMETER = 5,      /* bad argument, wrong handle state or no instance */
    QOR_ERR_NOT_SUPPORTED = 11, /* function, item or preset not offered */
    QOR_ERR_CANNOT_CREATE = -50 /* QOR_CreateInstance only: the instance cannot be made */
};

/* ---------------------------------------------------------------------------------------------
 * Instance handle (16 bytes, owned by the caller)
 * ------------------------------------------------------------------------------------------- */

enum {
    QOR_HANDLE_STATE_NONE = 0,
    QOR_HANDLE_STATE_INSTANCE = 1, /* made by QOR_CreateInstance */
    QOR_HANDLE_STATE_PRESET = 2    /* made by QorPreset_CreateInstance */
};

typedef struct QOR_HANDLE
{
    int32_t state;
    int32_t reserved;
    void* system; /* the instance, owned by the handle */
} QOR_HANDLE;

QOR_STATIC_ASSERT(sizeof(QOR_HANDLE) == 16, "QOR_HANDLE size");
QOR_STATIC_ASSERT(offsetof(QOR_HANDLE, state) == 0, "QOR_HANDLE.state");
QOR_STATIC_ASSERT(offsetof(QOR_HANDLE, system) == 8, "QOR_HANDLE.system");

/* ---------------------------------------------------------------------------------------------
 * Settings items
 * ------------------------------------------------------------------------------------------- */

/* One settings item (120 bytes). */
typedef struct QOR_DATA
{
    int64_t value;
    uint8_t isSet; /* caller: 1 = apply this item; library: 1 = answered */
    uint8_t reserved[111];
} QOR_DATA;

QOR_STATIC_ASSERT(sizeof(QOR_DATA) == 120, "QOR_DATA size");
QOR_STATIC_ASSERT(offsetof(QOR_DATA, value) == 0, "QOR_DATA.value");
QOR_STATIC_ASSERT(offsetof(QOR_DATA, isSet) == 8, "QOR_DATA.isSet");

/* Item numbers of QOR_DATAINF. */
enum {
    QOR_ITEM_PAPER_SOURCE = 0,     /* applied when isSet != 0 */
    QOR_ITEM_MARGINS = 1,          /* 1 with margins, 2 borderless; applied when isSet != 0 */
    QOR_ITEM_PAPER_SIZE = 3,       /* applied when isSet != 0 */
    QOR_ITEM_COPIES = 4,           /* applied when isSet != 0 */
    QOR_ITEM_ORIENTATION = 5,      /* 1 portrait, 2 landscape; applied when isSet == 1 */
    QOR_ITEM_INK = 6,              /* applied when isSet == 1 */
    QOR_ITEM_MEDIA_TYPE = 7,       /* applied when isSet == 1 */
    QOR_ITEM_PRINT_QUALITY = 8,    /* applied when isSet == 1 */
    QOR_ITEM_COLOR_MANAGEMENT = 9, /* chosen by the application; ignored by Capsbridge */
    QOR_ITEM_COLOR_MANAGEMENT_EX = 16,
    QOR_ITEM_PAPER_FEED = 19, /* applied when isSet == 1 */
    QOR_DATAINF_ITEM_COUNT = 28
};

/* Extended item numbers reached through the extended-function block. */
enum {
    QOR_EXITEM_TWO_SIDED_MODE = 90,
    QOR_EXITEM_TWO_SIDED_SIDE = 91,
    QOR_EXITEM_TWO_SIDED_UNIT = 92,
    QOR_EXITEM_PRINT_GAMMA = 150, /* get only */
    QOR_EXITEM_AUTO_DUPLEX = 282  /* 1 off, 2 long edge, 3 short edge */
};

/* The settings record (3,424 bytes): 28 items followed by 64 reserved bytes. */
typedef struct QOR_DATAINF
{
    QOR_DATA items[QOR_DATAINF_ITEM_COUNT];
    uint8_t reserved[64];
} QOR_DATAINF;

QOR_STATIC_ASSERT(sizeof(QOR_DATAINF) == 3424, "QOR_DATAINF size");
QOR_STATIC_ASSERT(offsetof(QOR_DATAINF, items[QOR_ITEM_MARGINS]) == 120, "QOR_DATAINF margins");
QOR_STATIC_ASSERT(offsetof(QOR_DATAINF, items[QOR_ITEM_PAPER_SIZE]) == 360, "QOR_DATAINF size item");
QOR_STATIC_ASSERT(offsetof(QOR_DATAINF, items[QOR_ITEM_COPIES]) == 480, "QOR_DATAINF copies");
QOR_STATIC_ASSERT(offsetof(QOR_DATAINF, items[QOR_ITEM_ORIENTATION]) == 600, "QOR_DATAINF orientation");
QOR_STATIC_ASSERT(offsetof(QOR_DATAINF, items[QOR_ITEM_INK]) == 720, "QOR_DATAINF ink");
QOR_STATIC_ASSERT(offsetof(QOR_DATAINF, items[QOR_ITEM_MEDIA_TYPE]) == 840, "QOR_DATAINF media");
QOR_STATIC_ASSERT(offsetof(QOR_DATAINF, items[QOR_ITEM_PRINT_QUALITY]) == 960, "QOR_DATAINF quality");
QOR_STATIC_ASSERT(offsetof(QOR_DATAINF, items[QOR_ITEM_COLOR_MANAGEMENT]) == 1080, "QOR_DATAINF colour");
QOR_STATIC_ASSERT(offsetof(QOR_DATAINF, items[QOR_ITEM_COLOR_MANAGEMENT_EX]) == 1920, "QOR_DATAINF colour ex");
QOR_STATIC_ASSERT(offsetof(QOR_DATAINF, items[QOR_ITEM_PAPER_FEED]) == 2280, "QOR_DATAINF feed");
QOR_STATIC_ASSERT(offsetof(QOR_DATAINF, reserved) == 3360, "QOR_DATAINF reserved");

/* ---------------------------------------------------------------------------------------------
 * Allowed values
 * ------------------------------------------------------------------------------------------- */

/* One allowed value (112 bytes). */
typedef struct QOR_RANGEDATA
{
    int64_t value;
    uint8_t flag; /* 1 = offered (paper sizes: offered for the current source) */
    uint8_t reserved[103];
} QOR_RANGEDATA;

QOR_STATIC_ASSERT(sizeof(QOR_RANGEDATA) == 112, "QOR_RANGEDATA size");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEDATA, flag) == 8, "QOR_RANGEDATA.flag");

/* The head of one list of allowed values (104 bytes). */
typedef struct QOR_RANGE
{
    uint8_t listFlag; /* paper-size list: 1 when a size is offered for the source */
    uint8_t reserved0[7];
    int64_t count; /* number of entries */
    uint8_t reserved1[2];
    uint16_t field18; /* written 0 */
    uint8_t reserved2[4];
    int64_t qualityFlag;  /* print-quality list only: 1 */
    int64_t qualityCount; /* print-quality list only: the count */
    uint8_t reserved3[64];
} QOR_RANGE;

QOR_STATIC_ASSERT(sizeof(QOR_RANGE) == 104, "QOR_RANGE size");
QOR_STATIC_ASSERT(offsetof(QOR_RANGE, count) == 8, "QOR_RANGE.count");
QOR_STATIC_ASSERT(offsetof(QOR_RANGE, field18) == 18, "QOR_RANGE.field18");
QOR_STATIC_ASSERT(offsetof(QOR_RANGE, qualityFlag) == 24, "QOR_RANGE.qualityFlag");
QOR_STATIC_ASSERT(offsetof(QOR_RANGE, qualityCount) == 32, "QOR_RANGE.qualityCount");

/* The paper-feed list has a shorter head (56 bytes) and shorter entries (48 bytes). */
typedef struct QOR_FEEDRANGE
{
    uint8_t listFlag;
    uint8_t reserved0[7];
    int64_t count;
    uint8_t reserved1[40];
} QOR_FEEDRANGE;

typedef struct QOR_FEEDRANGEDATA
{
    int64_t value;
    uint8_t flag;
    uint8_t reserved[39];
} QOR_FEEDRANGEDATA;

QOR_STATIC_ASSERT(sizeof(QOR_FEEDRANGE) == 56, "QOR_FEEDRANGE size");
QOR_STATIC_ASSERT(offsetof(QOR_FEEDRANGE, count) == 8, "QOR_FEEDRANGE.count");
QOR_STATIC_ASSERT(sizeof(QOR_FEEDRANGEDATA) == 48, "QOR_FEEDRANGEDATA size");
QOR_STATIC_ASSERT(offsetof(QOR_FEEDRANGEDATA, flag) == 8, "QOR_FEEDRANGEDATA.flag");

/* Capacities of the lists of QOR_RANGEINF. */
enum {
    QOR_RANGE_CAPACITY_PAPER_SOURCE = 60,
    QOR_RANGE_CAPACITY_MARGINS = 4,
    QOR_RANGE_CAPACITY_PAPER_SIZE = 200,
    QOR_RANGE_CAPACITY_INK = 3,
    QOR_RANGE_CAPACITY_MEDIA_TYPE = 30,
    QOR_RANGE_CAPACITY_PRINT_QUALITY = 10,
    QOR_RANGE_CAPACITY_COLOR_MANAGEMENT = 28,
    QOR_RANGE_CAPACITY_COLOR_MANAGEMENT_EX = 17,
    QOR_RANGE_CAPACITY_PAPER_FEED = 52
};

/* The allowed values of every setting (42,984 bytes). */
typedef struct QOR_RANGEINF
{
    QOR_RANGE paperSource;
    QOR_RANGEDATA paperSourceData[QOR_RANGE_CAPACITY_PAPER_SOURCE];
    QOR_RANGE margins;
    QOR_RANGEDATA marginsData[QOR_RANGE_CAPACITY_MARGINS];
    uint8_t reserved0[104];
    QOR_RANGE paperSize;
    QOR_RANGEDATA paperSizeData[QOR_RANGE_CAPACITY_PAPER_SIZE];
    QOR_RANGE ink;
    QOR_RANGEDATA inkData[QOR_RANGE_CAPACITY_INK];
    QOR_RANGE mediaType;
    QOR_RANGEDATA mediaTypeData[QOR_RANGE_CAPACITY_MEDIA_TYPE];
    QOR_RANGE printQuality;
    QOR_RANGEDATA printQualityData[QOR_RANGE_CAPACITY_PRINT_QUALITY];
    QOR_RANGE colorManagement;
    QOR_RANGEDATA colorManagementData[QOR_RANGE_CAPACITY_COLOR_MANAGEMENT];
    QOR_RANGE colorManagementEx;
    QOR_RANGEDATA colorManagementExData[QOR_RANGE_CAPACITY_COLOR_MANAGEMENT_EX];
    uint8_t reserved1[40];
    QOR_FEEDRANGE paperFeed;
    QOR_FEEDRANGEDATA paperFeedData[QOR_RANGE_CAPACITY_PAPER_FEED];
    uint8_t reserved2[32];
} QOR_RANGEINF;

QOR_STATIC_ASSERT(sizeof(QOR_RANGEINF) == 42984, "QOR_RANGEINF size");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, paperSource) == 0, "paper source head");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, paperSourceData) == 104, "paper source entries");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, margins) == 6824, "margins head");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, margins.count) == 6832, "margins count");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, marginsData) == 6928, "margins entries");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, reserved0) == 7376, "margins reserved");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, paperSize) == 7480, "paper size head");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, paperSize.count) == 7488, "paper size count");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, paperSizeData) == 7584, "paper size entries");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, ink) == 29984, "ink head");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, inkData) == 30088, "ink entries");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, mediaType) == 30424, "media head");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, mediaTypeData) == 30528, "media entries");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, printQuality) == 33888, "quality head");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, printQuality.qualityFlag) == 33912, "quality flag");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, printQuality.qualityCount) == 33920, "quality count");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, printQualityData) == 33992, "quality entries");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, colorManagement) == 35112, "colour head");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, colorManagementData) == 35216, "colour entries");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, colorManagementEx) == 38352, "colour ex head");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, colorManagementExData) == 38456, "colour ex entries");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, reserved1) == 40360, "colour ex reserved");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, paperFeed) == 40400, "feed head");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, paperFeed.count) == 40408, "feed count");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, paperFeedData) == 40456, "feed entries");
QOR_STATIC_ASSERT(offsetof(QOR_RANGEINF, reserved2) == 42952, "feed reserved");

/* ---------------------------------------------------------------------------------------------
 * Printing information (1,176 bytes)
 * ------------------------------------------------------------------------------------------- */

typedef struct QOR_PRINTINGINF
{
    int64_t orientation; /* 1 portrait, 2 landscape */
    int64_t paperHeight; /* as oriented */
    int64_t paperWidth;
    int64_t printableHeight;
    int64_t printableWidth;
    int64_t resolutionVertical; /* dots per inch */
    int64_t resolutionHorizontal;
    int64_t printerPaperHeight; /* 0 for the borderless source */
    int64_t printerPaperWidth;
    int64_t printerResolutionVertical;
    int64_t printerResolutionHorizontal;
    int16_t leftMargin;
    int16_t topMargin;
    int16_t cutTop;
    int16_t cutBottom;
    uint8_t colorSpaceFlag;
    uint8_t rollPaperFlag;
    char deviceID[512];      /* NUL-terminated, at most 254 characters */
    char printerAppend[256]; /* NUL-terminated decimal text */
    uint8_t reserved0[6];
    int64_t mediaType;
    int64_t discCenterX;
    int64_t discCenterY;
    int64_t colorSpace;
    uint8_t adobeRGBFlag;
    uint8_t reserved1[7];
    int64_t trimMode;
    uint8_t reserved2[256]; /* left as the caller passed them */
} QOR_PRINTINGINF;

QOR_STATIC_ASSERT(sizeof(QOR_PRINTINGINF) == 1176, "QOR_PRINTINGINF size");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, paperHeight) == 8, "paperHeight");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, paperWidth) == 16, "paperWidth");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, printableHeight) == 24, "printableHeight");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, printableWidth) == 32, "printableWidth");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, resolutionVertical) == 40, "resolutionVertical");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, resolutionHorizontal) == 48, "resolutionHorizontal");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, printerPaperHeight) == 56, "printerPaperHeight");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, printerPaperWidth) == 64, "printerPaperWidth");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, printerResolutionVertical) == 72, "printerResolutionVertical");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, printerResolutionHorizontal) == 80, "printerResolutionHorizontal");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, leftMargin) == 88, "leftMargin");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, topMargin) == 90, "topMargin");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, cutTop) == 92, "cutTop");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, cutBottom) == 94, "cutBottom");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, colorSpaceFlag) == 96, "colorSpaceFlag");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, rollPaperFlag) == 97, "rollPaperFlag");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, deviceID) == 98, "deviceID");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, printerAppend) == 610, "printerAppend");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, mediaType) == 872, "mediaType");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, discCenterX) == 880, "discCenterX");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, discCenterY) == 888, "discCenterY");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, colorSpace) == 896, "colorSpace");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, adobeRGBFlag) == 904, "adobeRGBFlag");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, trimMode) == 912, "trimMode");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTINGINF, reserved2) == 920, "reserved tail");

/* ---------------------------------------------------------------------------------------------
 * Extended-function block (2,184 bytes) and printer type (400 bytes)
 * ------------------------------------------------------------------------------------------- */

/* A rectangle of edges in points (1/72 inch), y growing downwards: the value of the 32-byte
 * data entries of the paper-size dictionary. */
typedef struct QOR_RECT
{
    double top;
    double left;
    double bottom;
    double right;
} QOR_RECT;

QOR_STATIC_ASSERT(sizeof(QOR_RECT) == 32, "QOR_RECT size");

/* Every function of the block takes the block's context as its last argument. */
typedef int64_t (*QorExGetDictionaryFunc)(plist_t* dictionaryOut, void* context);
typedef int64_t (*QorExReleaseDictionaryFunc)(plist_t dictionary, void* context);
typedef int64_t (*QorExSetDataOfExtendedItemFunc)(long item, QOR_DATA* data, void* context);
typedef int64_t (*QorExGetDataOfExtendedItemFunc)(long item, QOR_DATA* data, void* context);
/* *entries receives a calloc() block of count entries that the caller frees with free(). */
typedef int64_t (*QorExGetRangeOfExtendedItemFunc)(long item, QOR_RANGE* range, QOR_RANGEDATA** entries, void* context);
/* *output receives a new dictionary that the caller frees with plist_free(). */
typedef int64_t (*QorExCreateSpecifiedFunctionFunc)(long type, long subID, const void* input, plist_t* output, void* context);

typedef struct QOR_EXTENDED_FUNCTIONS
{
    void* context;                                            /* 0 */
    void* reservedSlots0[4];                                  /* 8 to 39 */
    QorExGetDictionaryFunc getPaperSizeDictionary;            /* 40 */
    QorExReleaseDictionaryFunc releasePaperSizeDictionary;    /* 48 */
    void* reservedSlot56;                                     /* 56 */
    QorExSetDataOfExtendedItemFunc setDataOfExtendedItem;     /* 64 */
    QorExGetDataOfExtendedItemFunc getDataOfExtendedItem;     /* 72 */
    QorExGetRangeOfExtendedItemFunc getRangeOfExtendedItem;   /* 80 */
    QorExGetDictionaryFunc getDiscInfoDictionary;             /* 88 */
    QorExReleaseDictionaryFunc releaseDiscInfoDictionary;     /* 96 */
    void* reservedSlot104;                                    /* 104 */
    QorExCreateSpecifiedFunctionFunc createSpecifiedFunction; /* 112 */
    uint8_t reserved[2064];                                   /* 120 to 2,183 */
} QOR_EXTENDED_FUNCTIONS;

QOR_STATIC_ASSERT(sizeof(QOR_EXTENDED_FUNCTIONS) == 2184, "QOR_EXTENDED_FUNCTIONS size");
QOR_STATIC_ASSERT(offsetof(QOR_EXTENDED_FUNCTIONS, getPaperSizeDictionary) == 40, "slot 40");
QOR_STATIC_ASSERT(offsetof(QOR_EXTENDED_FUNCTIONS, releasePaperSizeDictionary) == 48, "slot 48");
QOR_STATIC_ASSERT(offsetof(QOR_EXTENDED_FUNCTIONS, setDataOfExtendedItem) == 64, "slot 64");
QOR_STATIC_ASSERT(offsetof(QOR_EXTENDED_FUNCTIONS, getDataOfExtendedItem) == 72, "slot 72");
QOR_STATIC_ASSERT(offsetof(QOR_EXTENDED_FUNCTIONS, getRangeOfExtendedItem) == 80, "slot 80");
QOR_STATIC_ASSERT(offsetof(QOR_EXTENDED_FUNCTIONS, getDiscInfoDictionary) == 88, "slot 88");
QOR_STATIC_ASSERT(offsetof(QOR_EXTENDED_FUNCTIONS, releaseDiscInfoDictionary) == 96, "slot 96");
QOR_STATIC_ASSERT(offsetof(QOR_EXTENDED_FUNCTIONS, createSpecifiedFunction) == 112, "slot 112");

/* Bits of QOR_PRINTERTYPE.extensionFunction and .printerTypeDoubleSided. */
enum {
    QOR_EXTENSION_COLOR_MANAGEMENT_EX = 0x02, /* colour management goes to item 16 */
    QOR_EXTENSION_DISC_INFORMATION = 0x08,    /* the disc-information functions may be used */
    QOR_DOUBLE_SIDED_UNIT = 0x02              /* a two-sided unit is present */
};

typedef struct QOR_PRINTERTYPE
{
    int64_t varnelParam;                       /* 0 */
    int64_t printerType;                       /* 8 */
    int64_t printerTypeEx;                     /* 16 */
    int64_t printerTypeCD;                     /* 24 */
    int64_t printerYear;                       /* 32 */
    int64_t halvexPrintSupportFunc;            /* 40 */
    int64_t printerTypeVivora;                 /* 48 */
    QOR_EXTENDED_FUNCTIONS* extendedFunctions; /* 56: owned by the library instance; may be null */
    int64_t printerTypeZR;                     /* 64 */
    int64_t printerTypeICCProfile;             /* 72 */
    int64_t printerTypeInkSet;                 /* 80 */
    int64_t printerTypeDoubleSided;            /* 88 */
    uint8_t reserved0[256];                    /* 96 to 351 */
    int64_t extensionFunction;                 /* 352 */
    int64_t printerTypeZR2004;                 /* 360 */
    uint8_t reserved1[32];                     /* 368 to 399 */
} QOR_PRINTERTYPE;

QOR_STATIC_ASSERT(sizeof(QOR_PRINTERTYPE) == 400, "QOR_PRINTERTYPE size");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTERTYPE, printerType) == 8, "printerType");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTERTYPE, printerTypeVivora) == 48, "printerTypeVivora");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTERTYPE, extendedFunctions) == 56, "extendedFunctions");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTERTYPE, printerTypeZR) == 64, "printerTypeZR");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTERTYPE, printerTypeDoubleSided) == 88, "printerTypeDoubleSided");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTERTYPE, reserved0) == 96, "reserved0");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTERTYPE, extensionFunction) == 352, "extensionFunction");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTERTYPE, printerTypeZR2004) == 360, "printerTypeZR2004");
QOR_STATIC_ASSERT(offsetof(QOR_PRINTERTYPE, reserved1) == 368, "reserved1");

/* ---------------------------------------------------------------------------------------------
 * Preset records (presets are not offered for driverless printers)
 * ------------------------------------------------------------------------------------------- */

typedef struct QOR_PRESETDATA
{
    uint8_t bytes[1352];
} QOR_PRESETDATA;
typedef struct QOR_PRESETDATAW
{
    uint8_t bytes[2632];
} QOR_PRESETDATAW;

typedef struct QOR_PRESETINF
{
    int64_t fields[5]; /* the application passes -1 in each */
    uint8_t flag40;    /* the application passes 0 */
    uint8_t reserved[271];
} QOR_PRESETINF;

typedef struct KRUTIL_FILESPEC
{
    uint8_t bytes[70];
} KRUTIL_FILESPEC;

QOR_STATIC_ASSERT(sizeof(QOR_PRESETDATA) == 1352, "QOR_PRESETDATA size");
QOR_STATIC_ASSERT(sizeof(QOR_PRESETDATAW) == 2632, "QOR_PRESETDATAW size");
QOR_STATIC_ASSERT(sizeof(QOR_PRESETINF) == 312, "QOR_PRESETINF size");
QOR_STATIC_ASSERT(offsetof(QOR_PRESETINF, flag40) == 40, "QOR_PRESETINF.flag40");

/* ---------------------------------------------------------------------------------------------
 * Print-session objects (opaque; see QorPrintObjects.h of the print-session module)
 * ------------------------------------------------------------------------------------------- */

typedef struct QorPrintSession QorPrintSession;
typedef struct QorPageFormat QorPageFormat;
typedef struct QorPrintSettings QorPrintSettings;

/* ---------------------------------------------------------------------------------------------
 * Buffers
 * ------------------------------------------------------------------------------------------- */

enum {
    QOR_QUEUE_NAME_SIZE = 512, /* NUL-terminated queue, display and model names */
    QOR_ALERT_SIZE = 1024,     /* alert buffer: 1,024 bytes or 1,024 16-bit units */
    QOR_CAPTION_SIZE = 256     /* caption buffer of QOR_GetStringW: 16-bit units */
};

typedef char QOR_QUEUE_NAME[QOR_QUEUE_NAME_SIZE];

/* Keys of the dictionaries of the printer list. */
#define QOR_KEY_IS_AVAILABLE_AIRPRINT "isAvailableAirPrint"
#define QOR_KEY_OPENER_SUPPORTED "OpenerSupported"
#define QOR_KEY_PRINTER_LIST_NAME "PrinterListName"
#define QOR_KEY_PRINTING_SYSTEM "PrintingSystem"
#define QOR_KEY_MODEL_NAME "ModelName"
#define QOR_KEY_DEVICE_ID "DeviceID"
#define QOR_KEY_PORT_NAME "PortName"
#define QOR_KEY_HOST_NAME "HostName"
#define QOR_KEY_INK_SET "InkSet"
#define QOR_KEY_IS_AVAILABLE "isAvailable"
#define QOR_KEY_API_SUPPORT_LEVEL "QORAPISupportLevel"
#define QOR_KEY_MANUFACTURER "Manufacturer"
#define QOR_KEY_IS_FAX "isFAX"
#define QOR_KEY_PRINTER_LIST_NAME_ARRAY "PrinterListNameArray"
#define QOR_KEY_IS_MACHINE_SUPPORT "IsMachineSupport"

/* ---------------------------------------------------------------------------------------------
 * Exported functions
 *
 * Every function but QOR_DisposeInstance returns a result code. "handle" must not be null and
 * must be in the state named; pointer arguments marked (I), (O) or (IO) must not be null unless
 * the comment says they may be.
 * ------------------------------------------------------------------------------------------- */

/* States: any. Fills the handle (state 1). 11 when the system is too old, -50 (not converted)
 * when the instance cannot be made. The caller disposes an instance the handle held before. */
QOR_API QOR_RESULT QOR_CreateInstance(QOR_HANDLE* handle, long ignored);
/* States 1 or 2, otherwise nothing happens. Frees the instance and empties the handle. */
QOR_API void QOR_DisposeInstance(QOR_HANDLE* handle);
/* States 1 or 2. type (O) is overwritten whole; queue (I) is a NUL-terminated queue name. */
QOR_API QOR_RESULT QOR_PrinterSpecifies(QOR_HANDLE* handle, QOR_PRINTERTYPE* type, const char queue[QOR_QUEUE_NAME_SIZE]);
/* States 1 or 2. Writes the settings into the instance's page format and print settings. */
QOR_API QOR_RESULT QOR_SetToDriver(QOR_HANDLE* handle);
/* States 1 or 2. session (O) receives the instance's session (owned by the instance); the
 * instance's page format and print settings are copied into pageFormat and printSettings
 * (IO, may be null to skip the copy). */
QOR_API QOR_RESULT QOR_GetPrintSessionData(QOR_HANDLE* handle, QorPrintSession** session, QorPageFormat* pageFormat,
                                           QorPrintSettings* printSettings);
/* States 1 or 2. Copies pageFormat and printSettings (I, may be null) into the instance and reads
 * the settings back from them. */
QOR_API QOR_RESULT QOR_SetPrintSessionData(QOR_HANDLE* handle, const QorPageFormat* pageFormat,
                                           const QorPrintSettings* printSettings);
/* States 1 or 2. out (O) and queues (I): count consecutive 512-byte names. Display names UTF-8. */
QOR_API QOR_RESULT QOR_GetDisplayPrinterName(QOR_HANDLE* handle, char out[][QOR_QUEUE_NAME_SIZE],
                                             const char queues[][QOR_QUEUE_NAME_SIZE], long count);
/* States 1 or 2. As QOR_GetDisplayPrinterName with the model names. */
QOR_API QOR_RESULT QOR_GetModelName(QOR_HANDLE* handle, char out[][QOR_QUEUE_NAME_SIZE],
                                    const char queues[][QOR_QUEUE_NAME_SIZE], long count);
/* States 1 or 2. list (O) receives a new array of printer dictionaries; currentPrinterID (O, may
 * be null) a new string node; index (O, may be null) -1. The caller frees both nodes with
 * plist_free(). Nothing is written when the call finds no printer. */
QOR_API QOR_RESULT QOR_CreatePrinterList(QOR_HANDLE* handle, plist_t* list, plist_t* currentPrinterID, long* index);
/* States 1 or 2. Frees *list (IO) when there is one and sets it to null. */
QOR_API QOR_RESULT QOR_DisposePrinterList(QOR_HANDLE* handle, plist_t* list);
/* States 1 or 2. list (I) as made by QOR_CreatePrinterList. queueName (O, may be null) receives a
 * new string node the caller frees with plist_free(); index (O, may be null) its position. */
QOR_API QOR_RESULT QOR_GetCurrentPrinter(QOR_HANDLE* handle, plist_t list, plist_t* queueName, unsigned long* index);
/* States 1 or 2. info (IO): bytes 920 to 1,175 are left as passed. */
QOR_API QOR_RESULT QOR_GetPrintingInfo(QOR_HANDLE* handle, QOR_PRINTINGINF* info);
/* States 1 or 2. Zero-fills type (O), writes 0 to result (O) and answers 11. */
QOR_API QOR_RESULT QOR_PrintDialogOSX(QOR_HANDLE* handle, QOR_PRINTERTYPE* type, int* result);
/* States 1 or 2. alert (O, may be null) is zero-filled; data (I) items with their set flags. */
QOR_API QOR_RESULT QOR_SetData(QOR_HANDLE* handle, unsigned char alert[QOR_ALERT_SIZE], QOR_DATAINF* data);
QOR_API QOR_RESULT QOR_SetDataW(QOR_HANDLE* handle, unsigned short alert[QOR_ALERT_SIZE], QOR_DATAINF* data);
/* States 1 or 2. alert (O, may be null) zero-filled; data (O) zero-filled, then the settings. */
QOR_API QOR_RESULT QOR_GetData(QOR_HANDLE* handle, unsigned char alert[QOR_ALERT_SIZE], QOR_DATAINF* data);
QOR_API QOR_RESULT QOR_GetDataW(QOR_HANDLE* handle, unsigned short alert[QOR_ALERT_SIZE], QOR_DATAINF* data);
/* States 1 or 2. range (O) zero-filled, then the allowed values. */
QOR_API QOR_RESULT QOR_GetRange(QOR_HANDLE* handle, QOR_RANGEINF* range);
/* No checks; does nothing and answers 0. */
QOR_API QOR_RESULT QOR_GetString(QOR_HANDLE* handle, char* out, long stringID, long value);
/* States 1 or 2. out (O, may be null) 256 units, always terminated; string IDs 1 paper source,
 * 2 paper size, 3 media type, 4 print quality, 7 paper feed; any other gives an empty caption. */
QOR_API QOR_RESULT QOR_GetStringW(QOR_HANDLE* handle, unsigned short out[QOR_CAPTION_SIZE], long stringID, long value);

/* As QOR_CreateInstance with state 2; the code is converted (-50 becomes 5). */
QOR_API QOR_RESULT QorPreset_CreateInstance(QOR_HANDLE* handle, long ignored);
/* State exactly 2. As QOR_PrinterSpecifies. */
QOR_API QOR_RESULT QorPreset_PrinterSpecifies(QOR_HANDLE* handle, QOR_PRINTERTYPE* type, const char queue[QOR_QUEUE_NAME_SIZE]);
/* State 2. Writes 0 to index (O); 11. */
QOR_API QOR_RESULT QorPreset_SelectPreset(QOR_HANDLE* handle, long* index, const KRUTIL_FILESPEC* fileSpec,
                                          const QOR_PRESETINF* presetInfo);
/* State 2. Zero-fill the record (O); 11. */
QOR_API QOR_RESULT QorPreset_GetPresetOfIndex(QOR_HANDLE* handle, QOR_PRESETDATA* preset, long index);
QOR_API QOR_RESULT QorPreset_GetPresetOfIndexW(QOR_HANDLE* handle, QOR_PRESETDATAW* preset, long index);
/* State 2; 11. */
QOR_API QOR_RESULT QorPreset_SetPresetOfIndex(QOR_HANDLE* handle, long index, long direction);
/* States 1 or 2. Zero-fill the record (O); 11. */
QOR_API QOR_RESULT QorPreset_GetPresetOfPresetID(QOR_HANDLE* handle, QOR_PRESETDATA* preset, long presetID);
QOR_API QOR_RESULT QorPreset_GetPresetOfPresetIDW(QOR_HANDLE* handle, QOR_PRESETDATAW* preset, long presetID);
/* State 2; 11. */
QOR_API QOR_RESULT QorPreset_SetPresetOfPresetID(QOR_HANDLE* handle, long presetID, long direction);

/* ---------------------------------------------------------------------------------------------
 * The driverless library's own (Capsbridge only; the native SDK has neither)
 *
 * A printer's PPD is fetched into a file of its own in a private folder made in the instance's PPD
 * folder (mode 0700, a fresh name), read at once and removed with that folder.
 * ------------------------------------------------------------------------------------------- */

/* States 1 or 2. folder (I, may be null) is copied: an absolute path of a folder of the caller's
 * own that no one else can write. Null or "": the temporary folder, $TMPDIR when set, else /tmp
 * (as at the instance's creation). */
QOR_API QOR_RESULT Capsbridge_SetPPDFolder(QOR_HANDLE* handle, const char* folder);
/* States 1 or 2. Why the instance's last fetch of a PPD failed, when its file could not be made or
 * written whole: error (O) the errno of making or writing it ("No space left on device" for a full
 * disc), 0 when the last fetch kept its file (or none was made yet);
 * folder (O, folderSize bytes, at least 1) the folder, NUL-terminated and cut to fit, "" with 0. */
QOR_API QOR_RESULT Capsbridge_GetPPDFetchFailure(QOR_HANDLE* handle, int32_t* error, char* folder, size_t folderSize);

/* ---------------------------------------------------------------------------------------------
 * Function types for binding the interface with dlsym()
 * ------------------------------------------------------------------------------------------- */

typedef QOR_RESULT (*QOR_CreateInstanceFunc)(QOR_HANDLE*, long);
typedef void (*QOR_DisposeInstanceFunc)(QOR_HANDLE*);
typedef QOR_RESULT (*QOR_PrinterSpecifiesFunc)(QOR_HANDLE*, QOR_PRINTERTYPE*, const char*);
typedef QOR_RESULT (*QOR_SetToDriverFunc)(QOR_HANDLE*);
typedef QOR_RESULT (*QOR_GetPrintSessionDataFunc)(QOR_HANDLE*, QorPrintSession**, QorPageFormat*, QorPrintSettings*);
typedef QOR_RESULT (*QOR_SetPrintSessionDataFunc)(QOR_HANDLE*, const QorPageFormat*, const QorPrintSettings*);
typedef QOR_RESULT (*QOR_GetDisplayPrinterNameFunc)(QOR_HANDLE*, char (*)[QOR_QUEUE_NAME_SIZE],
                                                    const char (*)[QOR_QUEUE_NAME_SIZE], long);
typedef QOR_RESULT (*QOR_GetModelNameFunc)(QOR_HANDLE*, char (*)[QOR_QUEUE_NAME_SIZE], const char (*)[QOR_QUEUE_NAME_SIZE],
                                           long);
typedef QOR_RESULT (*QOR_CreatePrinterListFunc)(QOR_HANDLE*, plist_t*, plist_t*, long*);
typedef QOR_RESULT (*QOR_DisposePrinterListFunc)(QOR_HANDLE*, plist_t*);
typedef QOR_RESULT (*QOR_GetCurrentPrinterFunc)(QOR_HANDLE*, plist_t, plist_t*, unsigned long*);
typedef QOR_RESULT (*QOR_GetPrintingInfoFunc)(QOR_HANDLE*, QOR_PRINTINGINF*);
typedef QOR_RESULT (*QOR_PrintDialogOSXFunc)(QOR_HANDLE*, QOR_PRINTERTYPE*, int*);
typedef QOR_RESULT (*QOR_SetDataFunc)(QOR_HANDLE*, unsigned char*, QOR_DATAINF*);
typedef QOR_RESULT (*QOR_SetDataWFunc)(QOR_HANDLE*, unsigned short*, QOR_DATAINF*);
typedef QOR_RESULT (*QOR_GetDataFunc)(QOR_HANDLE*, unsigned char*, QOR_DATAINF*);
typedef QOR_RESULT (*QOR_GetDataWFunc)(QOR_HANDLE*, unsigned short*, QOR_DATAINF*);
typedef QOR_RESULT (*QOR_GetRangeFunc)(QOR_HANDLE*, QOR_RANGEINF*);
typedef QOR_RESULT (*QOR_GetStringFunc)(QOR_HANDLE*, char*, long, long);
typedef QOR_RESULT (*QOR_GetStringWFunc)(QOR_HANDLE*, unsigned short*, long, long);
typedef QOR_RESULT (*QorPreset_CreateInstanceFunc)(QOR_HANDLE*, long);
typedef QOR_RESULT (*QorPreset_PrinterSpecifiesFunc)(QOR_HANDLE*, QOR_PRINTERTYPE*, const char*);
typedef QOR_RESULT (*QorPreset_SelectPresetFunc)(QOR_HANDLE*, long*, const KRUTIL_FILESPEC*, const QOR_PRESETINF*);
typedef QOR_RESULT (*QorPreset_GetPresetOfIndexFunc)(QOR_HANDLE*, QOR_PRESETDATA*, long);
typedef QOR_RESULT (*QorPreset_GetPresetOfIndexWFunc)(QOR_HANDLE*, QOR_PRESETDATAW*, long);
typedef QOR_RESULT (*QorPreset_SetPresetOfIndexFunc)(QOR_HANDLE*, long, long);
typedef QOR_RESULT (*QorPreset_GetPresetOfPresetIDFunc)(QOR_HANDLE*, QOR_PRESETDATA*, long);
typedef QOR_RESULT (*QorPreset_GetPresetOfPresetIDWFunc)(QOR_HANDLE*, QOR_PRESETDATAW*, long);
typedef QOR_RESULT (*QorPreset_SetPresetOfPresetIDFunc)(QOR_HANDLE*, long, long);
typedef QOR_RESULT (*Capsbridge_SetPPDFolderFunc)(QOR_HANDLE*, const char*);
typedef QOR_RESULT (*Capsbridge_GetPPDFetchFailureFunc)(QOR_HANDLE*, int32_t*, char*, size_t);

#ifdef __cplusplus
}
#endif
