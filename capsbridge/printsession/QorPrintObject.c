/*
 * Provides the shared life cycle of the print-session objects, working only through the header at
 * the start of each. Allocation sets the kind and a count of one, retain and release move the
 * count, and the copy helpers serve the modules that own the fields.
 */
#include "QorPrintObject.h"

#include <stdlib.h>
#include <string.h>

/* A new kind has to be added here too, or retain and release will refuse its objects. */
static int isKnownKind(uint32_t kind)
{
    return kind == QOR_PS_KIND_SESSION || kind == QOR_PS_KIND_PAGE_FORMAT || kind == QOR_PS_KIND_SETTINGS
        || kind == QOR_PS_KIND_PAPER;
}

void* QorPrintObjectAllocate(size_t size, uint32_t kind)
{
    /* The size must cover at least the header, which is written right after the allocation. */
    QorPrintObjectHeader* header = (QorPrintObjectHeader*)calloc(1, size);
    if (header == NULL)
        return NULL;
    header->kind = kind;
    header->version = 1;
    header->referenceCount = 1;
    return header;
}

int QorPrintObjectRetain(void* object)
{
    QorPrintObjectHeader* header = (QorPrintObjectHeader*)object;
    if (header == NULL || !isKnownKind(header->kind) || header->referenceCount <= 0)
        return QOR_PS_ERR_PARAMETER;
    ++header->referenceCount;
    return QOR_PS_OK;
}

int QorPrintObjectRelease(void* object)
{
    QorPrintObjectHeader* header = (QorPrintObjectHeader*)object;
    if (header == NULL)
        return QOR_PS_OK;
    if (!isKnownKind(header->kind) || header->referenceCount <= 0)
        return QOR_PS_ERR_PARAMETER;
    if (--header->referenceCount == 0) {
        header->kind = 0;
        free(header);
    }
    return QOR_PS_OK;
}

uint32_t QorPrintObjectGetKind(const void* object)
{
    const QorPrintObjectHeader* header = (const QorPrintObjectHeader*)object;
    return header == NULL ? 0 : header->kind;
}

int QorPrintObjectCopyContents(const void* source, void* destination, size_t size, uint32_t kind)
{
    if (QorPrintObjectGetKind(source) != kind || QorPrintObjectGetKind(destination) != kind
        || size < sizeof(QorPrintObjectHeader))
        return QOR_PS_ERR_PARAMETER;
    /* Source and destination of memcpy must not overlap, so copying an object onto itself ends
       here. */
    if (source == destination)
        return QOR_PS_OK;
    /* The destination's count belongs to its own holders; taking over the source's would free the
       object too early or not at all. */
    QorPrintObjectHeader header = *(const QorPrintObjectHeader*)destination;
    memcpy(destination, source, size);
    *(QorPrintObjectHeader*)destination = header;
    return QOR_PS_OK;
}

int QorPrintObjectCopyText(char* field, size_t fieldSize, const char* text)
{
    if (field == NULL || fieldSize == 0)
        return QOR_PS_ERR_PARAMETER;
    if (text == NULL) {
        field[0] = '\0';
        return QOR_PS_OK;
    }
    /* The bounded scan reads at most fieldSize bytes. A 128-byte field takes up to 127 bytes of
       text, leaving room for the terminator that length + 1 copies. */
    size_t length = strnlen(text, fieldSize);
    if (length >= fieldSize)
        return QOR_PS_ERR_PARAMETER;
    memcpy(field, text, length + 1);
    return QOR_PS_OK;
}
