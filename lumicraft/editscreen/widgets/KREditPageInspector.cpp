/*
 * Picks the editor that fits the selected object and shows or hides the column holding it.
 * setColumn must come first, then loadView, which puts the edit view into the column; the update
 * methods use both. updateObjectEditView goes from selection to type, and
 * updateObjectEditViewWithType applies the type, sizes the column and has the page update its edit
 * button.
 */
#include "KREditPageInspector.h"

#include "KRAdditionalImageObject.h"
#include "KRAddressTextObject.h"
#include "KREditPageViewController.h"
#include "KRObjectEditViewController.h"
#include "KRObjectOperation.h"
#include "KRPageData.h"
#include "KRPhotoFrameObject.h"
#include "KRSenderObject.h"
#include "KRShapeObject.h"
#include "KRStampObject.h"
#include "KRTemplateInfo.h"
#include "KRTextObject.h"

#include <QLayout>

#include <typeinfo>

namespace {
// Compares the exact dynamic type, so an object of a derived class doesn't match its base as it
// would with dynamic_cast. A new subclass needs its own test in inspectorTypeForSelection, or it
// gets no editor.
template<class Kind>
bool isExactly(const KRObject& object)
{
    return typeid(object) == typeid(Kind);
}
}  // namespace

KREditPageInspector::KREditPageInspector(KREditPageViewController& page, const KREditPageManagers& managers)
    : mPage(page)
    , mManagers(managers)
{
}

void KREditPageInspector::setColumn(QWidget* column)
{
    mColumn = column;
    mColumn->setFixedWidth(0);
    mColumn->hide();
}

void KREditPageInspector::loadView()
{
    // The column is the parent, so Qt deletes the view with it; it must already have a layout.
    mObjectEditViewController = new KRObjectEditViewController(mColumn);
    mObjectEditViewController->setDelegate(&mPage);
    mColumn->layout()->addWidget(mObjectEditViewController);
}

std::optional<KRInspectorType> KREditPageInspector::inspectorTypeForSelection() const
{
    const KRObjectOperation& objects = mManagers.objects;
    if (objects.isMultipleSelected())
        return KRInspectorType::standardEdit;
    const auto first = objects.selectedFirstObject();
    // No value means nothing is selected, while none means the selected object has no editor;
    // updateObjectEditView treats the two differently.
    if (!first)
        return std::nullopt;
    const KRObject& object = *first;
    if (isExactly<KRPhotoFrameObject>(object))
        return static_cast<const KRPhotoFrameObject&>(object).hasImage() ? KRInspectorType::photoEdit : KRInspectorType::none;
    if (isExactly<KRAdditionalImageObject>(object))
        return KRInspectorType::photoEdit;
    if (isExactly<KRStampObject>(object))
        return KRInspectorType::stampEdit;
    if (isExactly<KRTextObject>(object) || isExactly<KRAddressTextObject>(object))
        return KRInspectorType::textEdit;
    if (isExactly<KRShapeObject>(object))
        return KRInspectorType::shapeEdit;
    if (isExactly<KRSenderObject>(object))
        return static_cast<const KRSenderObject&>(object).canOperation() ? KRInspectorType::standardEdit
                                                                         : KRInspectorType::none;
    return KRInspectorType::none;
}

void KREditPageInspector::updateObjectEditView()
{
    const std::optional<KRInspectorType> type = inspectorTypeForSelection();
    if (!type) {
        // The stamp chooser stays open while nothing is selected; selecting an object replaces it.
        if (mObjectEditViewController->editViewType() == KRInspectorType::stampSelection)
            return;
        updateObjectEditViewWithType(KRInspectorType::none);
        return;
    }
    updateObjectEditViewWithType(*type);
}

void KREditPageInspector::updateObjectEditViewWithType(KRInspectorType type)
{
    const auto entry = mPage.currentPageData();
    const auto record = entry ? entry->templateInfo() : nullptr;
    mObjectEditViewController->setTemplateInfo(record ? record->clone() : nullptr);
    mObjectEditViewController->setEditViewType(type);
    // Read back from the view instead of taken from type, so the column follows the state the view
    // reports.
    const bool shown = mObjectEditViewController->editViewType() != KRInspectorType::none;
    mColumn->setVisible(shown);
    mColumn->setFixedWidth(shown ? KREditPageViewController::kInspectorWidth : 0);
    mPage.updateObjectEditButton();
}
