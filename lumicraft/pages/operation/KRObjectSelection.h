#pragma once

#include "KRObjectOperationContext.h"

#include <QList>

#include <functional>
#include <memory>

class KRObject;

// The layout objects selected on the current page, in selection order, and the selecting and
// deselecting that tells the delegate. Every change replaces the whole list, so an enumeration
// that is running keeps the list it started with. Main thread only.
class KRObjectSelection
{
public:
    using ObjectList = QList<std::shared_ptr<KRObject>>;
    using ObjectBlock = std::function<void(const std::shared_ptr<KRObject>& object, bool& stop)>;
    using ObjectTest = std::function<bool(const KRObject&)>;

    explicit KRObjectSelection(const KRObjectOperationContext& context);

    // What runs after an object was selected alone (the operations open an empty object's editor).
    void setDidSelectAlone(std::function<void()> didSelectAlone) { mDidSelectAlone = std::move(didSelectAlone); }

    // Selects object alone, or added to the selection (multiSelect) when it may join it; false for
    // none or where nothing is selectable.
    bool select(const std::shared_ptr<KRObject>& object, bool multiSelect);
    // Clears the object's flag and removes the selected entry with its identifier; nothing for none.
    void deselect(const std::shared_ptr<KRObject>& object);
    void otherDeselect(const std::shared_ptr<KRObject>& object);
    // Clears the selection; the delegate is told even when nothing was selected.
    void deselectAllObjects();
    // Puts the selection in stacking order, back to front.
    void sortByStacking();
    // Forgets the selection without touching the objects or telling anyone.
    void clear() { mObjects.clear(); }

    const ObjectList& objects() const { return mObjects; }
    std::shared_ptr<KRObject> first() const { return mObjects.isEmpty() ? nullptr : mObjects.first(); }
    bool isEmpty() const { return mObjects.isEmpty(); }
    bool isMultiple() const { return mObjects.size() > 1; }
    // The first selected object's work space; 0 when none.
    qint64 workspaceNumber() const;
    // False in the index-print mode.
    bool isItemSelectable() const;
    bool canMultiSelectWithObject(const std::shared_ptr<KRObject>& object) const;

    // Whether every selected object answers yes (false for none), asked in order up to the first no.
    bool allSelected(const ObjectTest& test) const;
    // Whether one selected object answers some and no selected object answers no to every.
    bool someAndAllSelected(const ObjectTest& some, const ObjectTest& every) const;
    // Whether exactly one object is selected and it answers yes.
    bool singleSelected(const ObjectTest& test) const;

    // Runs block for each object in order until it sets stop. The list is taken as a copy, so a
    // block that changes the selection is safe.
    static void enumerate(ObjectList objects, const ObjectBlock& block);

private:
    const KRObjectOperationContext& mContext;
    std::function<void()> mDidSelectAlone;
    ObjectList mObjects;
};
