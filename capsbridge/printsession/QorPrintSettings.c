/*
 * Keeps the settings of a print: fixed fields for copies, duplex, page range, collation and
 * resolution, plus a small table of free key and value texts. The setters check the object and the
 * values they restrict before storing, and the getters copy out or lend what is stored. The table
 * is a packed array searched from the front, and QorPrintSettingsSetValue alone adds, replaces and
 * removes single entries in it.
 */
#include "QorPrintSettings.h"

#include <string.h>

typedef struct QorPrintOption
{
    char key[QOR_PS_OPTION_KEY_SIZE];
    char value[QOR_PS_OPTION_VALUE_SIZE];
    int32_t locked;
} QorPrintOption;

struct QorPrintSettings
{
    QorPrintObjectHeader header;
    uint32_t copies;
    int32_t copiesLocked;
    uint32_t duplex;
    uint32_t firstPage;
    uint32_t lastPage;
    int32_t collate;
    double resolutionHorizontal;
    double resolutionVertical;
    /* Entries 0 to optionCount - 1 are in use, without gaps and in the order their keys were first
       added. Slots beyond that may hold old text and must not be read. */
    int32_t optionCount;
    QorPrintOption options[QOR_PS_OPTION_CAPACITY];
};

enum { MAXIMUM_COPIES = 9999 };

static int isSettings(const QorPrintSettings* settings)
{
    return settings != NULL && settings->header.kind == QOR_PS_KIND_SETTINGS;
}

static int indexOfKey(const QorPrintSettings* settings, const char* key)
{
    /* Keys are unique, because QorPrintSettingsSetValue reuses a matching entry, so the first hit
       is the only one. Case matters in the comparison. */
    for (int index = 0; index < settings->optionCount; ++index) {
        if (strncmp(settings->options[index].key, key, QOR_PS_OPTION_KEY_SIZE) == 0)
            return index;
    }
    return -1;
}

QorPrintSettings* QorPrintSettingsCreate(void)
{
    /* Zero-filled memory supplies the remaining defaults: no options, no locks and a resolution of
       0 in both directions. */
    QorPrintSettings* settings = (QorPrintSettings*)QorPrintObjectAllocate(sizeof(QorPrintSettings), QOR_PS_KIND_SETTINGS);
    if (settings == NULL)
        return NULL;
    settings->copies = 1;
    settings->duplex = QOR_PS_DUPLEX_NONE;
    settings->firstPage = 1;
    /* The copy limit doubles as the default last page, so a new object reports pages 1 to 9999.
       QorPrintSettingsSetPageRange itself sets no upper limit. */
    settings->lastPage = MAXIMUM_COPIES;
    settings->collate = 1;
    return settings;
}

int QorPrintSettingsCopy(const QorPrintSettings* source, QorPrintSettings* destination)
{
    /* The whole option table with its lock flags goes along, replacing the destination's options
       instead of merging with them. */
    return QorPrintObjectCopyContents(source, destination, sizeof *destination, QOR_PS_KIND_SETTINGS);
}

int QorPrintSettingsSetCopies(QorPrintSettings* settings, uint32_t copies, int locked)
{
    if (!isSettings(settings) || copies < 1 || copies > MAXIMUM_COPIES)
        return QOR_PS_ERR_PARAMETER;
    settings->copies = copies;
    settings->copiesLocked = locked != 0;
    return QOR_PS_OK;
}

int QorPrintSettingsGetCopies(const QorPrintSettings* settings, uint32_t* copies)
{
    if (!isSettings(settings) || copies == NULL)
        return QOR_PS_ERR_PARAMETER;
    *copies = settings->copies;
    return QOR_PS_OK;
}

int QorPrintSettingsSetDuplex(QorPrintSettings* settings, uint32_t duplex)
{
    /* This accepts every number between the two constants, so a new duplex mode must lie within
       them or the bounds must move. */
    if (!isSettings(settings) || duplex < QOR_PS_DUPLEX_NONE || duplex > QOR_PS_DUPLEX_SHORT_EDGE)
        return QOR_PS_ERR_PARAMETER;
    settings->duplex = duplex;
    return QOR_PS_OK;
}

int QorPrintSettingsGetDuplex(const QorPrintSettings* settings, uint32_t* duplex)
{
    if (!isSettings(settings) || duplex == NULL)
        return QOR_PS_ERR_PARAMETER;
    *duplex = settings->duplex;
    return QOR_PS_OK;
}

int QorPrintSettingsSetPageRange(QorPrintSettings* settings, uint32_t firstPage, uint32_t lastPage)
{
    /* A single page such as 5 to 5 is valid, while 5 to 4 is refused. Both ends are checked before
       either is stored, so the pair stays ordered. */
    if (!isSettings(settings) || firstPage < 1 || lastPage < firstPage)
        return QOR_PS_ERR_PARAMETER;
    settings->firstPage = firstPage;
    settings->lastPage = lastPage;
    return QOR_PS_OK;
}

int QorPrintSettingsGetPageRange(const QorPrintSettings* settings, uint32_t* firstPage, uint32_t* lastPage)
{
    if (!isSettings(settings) || firstPage == NULL || lastPage == NULL)
        return QOR_PS_ERR_PARAMETER;
    *firstPage = settings->firstPage;
    *lastPage = settings->lastPage;
    return QOR_PS_OK;
}

int QorPrintSettingsSetCollate(QorPrintSettings* settings, int collate)
{
    if (!isSettings(settings))
        return QOR_PS_ERR_PARAMETER;
    settings->collate = collate != 0;
    return QOR_PS_OK;
}

int QorPrintSettingsGetCollate(const QorPrintSettings* settings, int* collate)
{
    if (!isSettings(settings) || collate == NULL)
        return QOR_PS_ERR_PARAMETER;
    *collate = settings->collate;
    return QOR_PS_OK;
}

int QorPrintSettingsSetResolution(QorPrintSettings* settings, double horizontal, double vertical)
{
    /* Zero is allowed; it is also the value a new object starts with. */
    if (!isSettings(settings) || horizontal < 0.0 || vertical < 0.0)
        return QOR_PS_ERR_PARAMETER;
    settings->resolutionHorizontal = horizontal;
    settings->resolutionVertical = vertical;
    return QOR_PS_OK;
}

int QorPrintSettingsGetResolution(const QorPrintSettings* settings, double* horizontal, double* vertical)
{
    if (!isSettings(settings) || horizontal == NULL || vertical == NULL)
        return QOR_PS_ERR_PARAMETER;
    *horizontal = settings->resolutionHorizontal;
    *vertical = settings->resolutionVertical;
    return QOR_PS_OK;
}

int QorPrintSettingsSetValue(QorPrintSettings* settings, const char* key, const char* value, int locked)
{
    /* The key must fit its field with the terminator. This applies to removal too, and it lets the
       copy further down succeed without a check. */
    if (!isSettings(settings) || key == NULL || key[0] == '\0'
        || strnlen(key, QOR_PS_OPTION_KEY_SIZE) >= QOR_PS_OPTION_KEY_SIZE)
        return QOR_PS_ERR_PARAMETER;
    int index = indexOfKey(settings, key);
    /* A NULL value means removal. A key that is not there still gives QOR_PS_OK, so removing twice
       does no harm. */
    if (value == NULL) {
        if (index >= 0) {
            /* Closes the gap so that the entries stay packed; memmove is needed because the two
               areas overlap. Removing index 1 of 5 moves 5 - 1 - 1 = 3 entries down, and removing
               the last one moves none. */
            memmove(&settings->options[index], &settings->options[index + 1],
                    (size_t)(settings->optionCount - index - 1) * sizeof(QorPrintOption));
            --settings->optionCount;
        }
        return QOR_PS_OK;
    }
    /* The value is checked before a slot is claimed, so a text that is too long leaves the table
       unchanged. */
    if (strnlen(value, QOR_PS_OPTION_VALUE_SIZE) >= QOR_PS_OPTION_VALUE_SIZE)
        return QOR_PS_ERR_PARAMETER;
    if (index < 0) {
        /* Capacity matters only for a new key; a full table still takes a new value for a key it
           holds. */
        if (settings->optionCount >= QOR_PS_OPTION_CAPACITY)
            return QOR_PS_ERR_PARAMETER;
        index = settings->optionCount++;
        QorPrintObjectCopyText(settings->options[index].key, QOR_PS_OPTION_KEY_SIZE, key);
    }
    QorPrintObjectCopyText(settings->options[index].value, QOR_PS_OPTION_VALUE_SIZE, value);
    /* The flag is overwritten on each call, so setting a value again with locked at 0 unlocks it. */
    settings->options[index].locked = locked != 0;
    return QOR_PS_OK;
}

const char* QorPrintSettingsGetValue(const QorPrintSettings* settings, const char* key)
{
    if (!isSettings(settings) || key == NULL)
        return NULL;
    int index = indexOfKey(settings, key);
    /* The pointer leads into the table. Removing an entry shifts the later ones down, so a pointer
       kept across that call may show another option's value. */
    return index < 0 ? NULL : settings->options[index].value;
}

int QorPrintSettingsGetValueCount(const QorPrintSettings* settings)
{
    /* A wrong or null object counts as empty, so a loop over QorPrintSettingsGetValueAt simply
       does not run. */
    return isSettings(settings) ? settings->optionCount : 0;
}

int QorPrintSettingsGetValueAt(const QorPrintSettings* settings, int index, const char** key, const char** value)
{
    /* Indexes hold only until the next removal; a caller that removes entries while walking should
       go from the last index down. */
    if (!isSettings(settings) || index < 0 || index >= settings->optionCount)
        return QOR_PS_ERR_PARAMETER;
    /* Either output may be NULL when the caller wants just the other one. */
    if (key != NULL)
        *key = settings->options[index].key;
    if (value != NULL)
        *value = settings->options[index].value;
    return QOR_PS_OK;
}
