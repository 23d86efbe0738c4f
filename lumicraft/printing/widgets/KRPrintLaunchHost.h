#pragma once

#include "KREditMode.h"

#include <QString>

#include <memory>

class KRTemplateInfo;

// What the print launch asks of the screen whose pages it prints (the edit page) beyond the page
// source: the page records and the edit session's state. Called on the main thread only.
class KRPrintLaunchHost
{
public:
    virtual ~KRPrintLaunchHost() = default;

    // ---- Pages (their number, print views and orientations come from the page source)
    virtual int currentPageIndex() const = 0;
    // The record of the entry (read fresh: a shown page first writes its view back).
    virtual std::shared_ptr<KRTemplateInfo> pageTemplate(int index) = 0;
    // The sheets the page list prints (the page list's number of print pages).
    virtual quint64 numberOfPrintPages() const = 0;
    // Marks the address printed on a postcard address page in the address store (print log 1)
    // and takes it out of the print selection; the page's address edits are kept first.
    virtual void markAddressPrinted(int index) = 0;

    // ---- Edit session
    virtual KREditMode editMode() const = 0;
    virtual bool isCardDuplexMode() const = 0;
    virtual QString printJobName() const = 0;
    virtual bool isEdited() const = 0;
    virtual void setIsEdited(bool isEdited) = 0;
    // The session printed (its engagement) and the application's transition id becomes "Print".
    virtual void printDidSucceed() = 0;
    // Whether the photo-effect manager holds at least one corrected image.
    virtual bool hasCorrectedImages() const = 0;
    virtual QString analyticsEventTrigger() const = 0;
    virtual QString analyticsEventType() const = 0;
    virtual quint64 loadType() const = 0;
    // The open file type of the loaded project (1 to 4; anything else is a new edit).
    virtual quint64 openFileType() const = 0;
};
