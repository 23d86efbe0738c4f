/*
 * Stores the queue name of a print session and resets page formats and settings to their defaults.
 * For the two resets the session is only checked, not read: the defaults do not depend on the
 * chosen printer.
 */
#include "QorPrintSession.h"

struct QorPrintSession
{
    QorPrintObjectHeader header;
    char queueName[QOR_QUEUE_NAME_SIZE];
};

static int isSession(const QorPrintSession* session)
{
    return session != NULL && session->header.kind == QOR_PS_KIND_SESSION;
}

QorPrintSession* QorPrintSessionCreate(void)
{
    return (QorPrintSession*)QorPrintObjectAllocate(sizeof(QorPrintSession), QOR_PS_KIND_SESSION);
}

int QorPrintSessionSetCurrentPrinter(QorPrintSession* session, const char* queue)
{
    /* NULL is refused here because QorPrintObjectCopyText would accept it and clear the name. An
       empty string does clear it. */
    if (!isSession(session) || queue == NULL)
        return QOR_PS_ERR_PARAMETER;
    return QorPrintObjectCopyText(session->queueName, sizeof session->queueName, queue);
}

const char* QorPrintSessionGetCurrentPrinter(const QorPrintSession* session)
{
    return isSession(session) ? session->queueName : NULL;
}

int QorPrintSessionDefaultPageFormat(const QorPrintSession* session, QorPageFormat* pageFormat)
{
    if (!isSession(session))
        return QOR_PS_ERR_PARAMETER;
    /* The setter also checks pageFormat for this function, and the final 0 removes an orientation
       lock. */
    int status = QorPageFormatSetOrientation(pageFormat, QOR_PS_ORIENTATION_PORTRAIT, 0);
    return status == QOR_PS_OK ? QorPageFormatSetScale(pageFormat, 100.0) : status;
}

int QorPrintSessionDefaultPrintSettings(const QorPrintSession* session, QorPrintSettings* settings)
{
    /* Checking the target's kind first avoids building a defaults object for a call that cannot
       succeed. */
    if (!isSession(session) || QorPrintObjectGetKind(settings) != QOR_PS_KIND_SETTINGS)
        return QOR_PS_ERR_PARAMETER;
    QorPrintSettings* defaults = QorPrintSettingsCreate();
    if (defaults == NULL)
        return QOR_PS_ERR_PARAMETER;
    /* Copying a fresh object also drops the target's stored options and locks, while its reference
       count stays. The temporary is released whatever the status. */
    int status = QorPrintSettingsCopy(defaults, settings);
    QorPrintObjectRelease(defaults);
    return status;
}
