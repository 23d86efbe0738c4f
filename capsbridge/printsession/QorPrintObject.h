/*
 * QorPrintObject.h: what every print-session object shares, a kind word and a reference count.
 *
 * The objects are plain C with fixed-size fields, so that a copy made by one binary's copy of this
 * module is read correctly by another's. Every object is made with a reference count of 1 by its
 * ...Create function and freed when QorPrintObjectRelease drops the count to 0.
 */
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Status codes of the print-session functions. */
enum {
    QOR_PS_OK = 0,
    QOR_PS_ERR_PARAMETER = -50 /* null or foreign object, text too long, index out of range */
};

typedef enum QorPrintObjectKind {
    QOR_PS_KIND_SESSION = 0x51505353, /* "QPSS" */
    QOR_PS_KIND_PAGE_FORMAT = 0x51505046,
    QOR_PS_KIND_SETTINGS = 0x51505354,
    QOR_PS_KIND_PAPER = 0x51505050
} QorPrintObjectKind;

/* The first member of every print-session object. */
typedef struct QorPrintObjectHeader
{
    uint32_t kind;
    uint32_t version;
    int32_t referenceCount;
    int32_t reserved;
} QorPrintObjectHeader;

/* Adds a reference to any print-session object. QOR_PS_ERR_PARAMETER for null or a foreign pointer. */
int QorPrintObjectRetain(void* object);
/* Drops a reference and frees the object at 0. Null is accepted (QOR_PS_OK). */
int QorPrintObjectRelease(void* object);
/* The kind of a print-session object, or 0 for null. */
uint32_t QorPrintObjectGetKind(const void* object);

/* Allocates a zero-filled object of the given size and kind with one reference; NULL without
 * memory. Used by the ...Create functions of this module. */
void* QorPrintObjectAllocate(size_t size, uint32_t kind);

/* Copies the contents of one object into another of the same kind and size, keeping the
 * destination's own header (kind and reference count). QOR_PS_ERR_PARAMETER when either is null or
 * not of that kind. */
int QorPrintObjectCopyContents(const void* source, void* destination, size_t size, uint32_t kind);

/* Copies text into a fixed field; QOR_PS_ERR_PARAMETER (field untouched) when it does not fit. */
int QorPrintObjectCopyText(char* field, size_t fieldSize, const char* text);

#ifdef __cplusplus
}
#endif
