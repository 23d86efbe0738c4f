/*
 * Gives typed access to a page format held by the base class: each getter or setter passes the
 * held pointer to the matching C call and returns its status.
 */
#pragma once

#include "CMorvanePMObject.h"
#include "CMorvanePMPaper.h"

#include <QorPageFormat.h>

#include <memory>

class CMorvanePMPrintSession;

// The page format of a print.
class CMorvanePMPageFormat : public CMorvanePMObject
{
public:
    using CMorvanePMObject::CMorvanePMObject;

    // The cast is unchecked, so only a page format may be attached to this wrapper.
    QorPageFormat* pmPageFormat() const { return static_cast<QorPageFormat*>(pmObject()); }
    int createPMPageFormat();
    // Fills the page format already held, so createPMPageFormat or attach has to come first.
    int defaultPageFormat(const CMorvanePMPrintSession& session);
    int adjustedPageRect(QOR_RECT& rect) const { return QorPageFormatGetAdjustedPageRect(pmPageFormat(), &rect); }
    int adjustedPaperRect(QOR_RECT& rect) const { return QorPageFormatGetAdjustedPaperRect(pmPageFormat(), &rect); }
    int unadjustedPageRect(QOR_RECT& rect) const { return QorPageFormatGetUnadjustedPageRect(pmPageFormat(), &rect); }
    int unadjustedPaperRect(QOR_RECT& rect) const { return QorPageFormatGetUnadjustedPaperRect(pmPageFormat(), &rect); }
    int orientation(int& value) const { return QorPageFormatGetOrientation(pmPageFormat(), &value); }
    int scale(double& value) const { return QorPageFormatGetScale(pmPageFormat(), &value); }
    int setOrientation(int value, bool isLock) { return QorPageFormatSetOrientation(pmPageFormat(), value, isLock); }
    int setScale(double value) { return QorPageFormatSetScale(pmPageFormat(), value); }
};
