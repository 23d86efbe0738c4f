#pragma once

#include "KRObjectEditServices.h"

#include <QWidget>

#include <functional>
#include <memory>

class KRTemplateInfo;
class KRBaseCollectionViewItemSet;

// The inspector host of the edit screen, as the inspectors know it.
class KRObjectEditViewBaseDelegate
{
public:
    virtual ~KRObjectEditViewBaseDelegate() = default;
};

// Base of the edit screen's inspectors: a list of tabs, the template being edited, and the
// wrapping of an inspector edit into one undo record. The base shows no tabs and reacts to
// nothing. Main thread only.
class KRObjectEditViewBaseController : public QWidget
{
    Q_OBJECT
public:
    explicit KRObjectEditViewBaseController(QWidget* parent = nullptr);

    // Builds the inspector's view once the host has set its template and delegate; nothing here.
    virtual void loadView() { }
    // True gives the inspector's tab list scroll room (wider side margins).
    virtual bool tabScrollSupport() const { return false; }
    // The inspector's tabs; none in the base.
    virtual QList<std::shared_ptr<KRBaseCollectionViewItemSet>> categoryList() const { return {}; }
    // The user selected a tab.
    virtual void didChangeTab(const std::shared_ptr<KRBaseCollectionViewItemSet>&) { }
    // The selection or the edited object changed.
    virtual void updateViewStatus() { }

    // One edit as one undo record: reserves a record of the type for the selected objects, runs
    // the edit, keeps the record when the edit answers true and drops it when it answers false,
    // then reports the edit either way. When another edit already holds the reservation (a
    // drag in progress) the edit still runs and is reported, and that edit's record is left alone.
    void recordEditing(KRUndoRecordType undoType, const std::function<bool()>& execute);
    // An edit spread over time (a slider or stepper drag): reserve at its start, then keep or drop.
    void reserveUndoWithType(KRUndoRecordType undoType, const KRObjectList& objects);
    void decideUndoRecord();
    void cancelUndoRecord();

    std::shared_ptr<KRTemplateInfo> templateInfo() const { return mTemplateInfo; }
    void setTemplateInfo(std::shared_ptr<KRTemplateInfo> templateInfo) { mTemplateInfo = std::move(templateInfo); }
    KRObjectEditViewBaseDelegate* delegate() const { return mDelegate; }
    void setDelegate(KRObjectEditViewBaseDelegate* delegate) { mDelegate = delegate; }

private:
    std::shared_ptr<KRTemplateInfo> mTemplateInfo;
    KRObjectEditViewBaseDelegate* mDelegate = nullptr;
};
