#pragma once

#include "KRDetailType.h"
#include "KROrientation.h"

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

struct WNError;

class KRCustomPaperView;
class KRCustomPhotoFrame;
class KRTemplateInfo;
class KRTemplatePaperSizeObject;
class ViewNode;

// What the custom template sheet edits, without its controls: the template (the shipped base
// template for a new one, a saved custom template otherwise), the photo paper sizes the selected
// printer offers for it, the paper view on the edit model's one page, the slots added through the
// shared object operations and undo, the millimetre fields, and saving through the catalogue.
// Main thread only.
//
// Usage (the sheet):
//   KRCustomTemplateEditor editor;
//   if (!editor.loadBaseTemplate()) ...;        // or loadTemplateWithPath(path)
//   const auto sizes = editor.paperSizeItems();
//   editor.showPaperSize(sizes[i].paperSizeID, *editArea, selectionLayer.get());
//   editor.addNewPhotoFrame();
//   editor.changeDetail("width", 25.0);
//   editor.saveTemplate();
class KRCustomTemplateEditor
{
public:
    enum EditMode : unsigned { editModeNew = 0, editModeEdit = 1 };
    // One entry of the paper-size pop-up: the printer's name of the paper and its paper ID.
    struct PaperSizeItem
    {
        QString title;
        int64_t paperSizeID = 0;
        bool operator==(const PaperSizeItem&) const = default;
    };
    // The only paper sizes a custom template is made for.
    static const QStringList& photoPaperSizeIDs();
    // A new slot: 30 x 40 mm, print units.
    static constexpr QSizeF kNewFrameSize{425.1968503937008, 566.9291338582677};

    KRCustomTemplateEditor();
    ~KRCustomTemplateEditor();
    KRCustomTemplateEditor(const KRCustomTemplateEditor&) = delete;
    KRCustomTemplateEditor& operator=(const KRCustomTemplateEditor&) = delete;

    // ---------------------------------------------------------------- Opening
    // The shipped base template of new custom templates.
    static QString baseTemplatePath();
    // A new template from the base template; false when it cannot be read.
    bool loadBaseTemplate();
    // A saved custom template; false when it cannot be read.
    bool loadTemplateWithPath(const QString& path);
    EditMode editMode() const { return mEditMode; }
    // The template being edited; after a successful saveTemplate() the saved record.
    const std::shared_ptr<KRTemplateInfo>& templateInfo() const { return mTemplateInfo; }

    // ---------------------------------------------------------------- Paper sizes
    // The template's "LB" and "KG" variants, in order, that the selected printer offers.
    QList<PaperSizeItem> paperSizeItems() const;
    // The item to select first: for a new template "LB" in Japan, else "KG", when offered; the
    // first item otherwise; none without items.
    std::optional<int64_t> defaultPaperSizeID(const QList<PaperSizeItem>& items, bool inJapan) const;
    // The template's first variant of the printer's paper ID; a new template's variant is first
    // turned to pageDefaultOrientation(). None when the template has no such variant.
    std::shared_ptr<KRTemplatePaperSizeObject> editTemplatePaperInfo(int64_t paperSizeID) const;
    // Landscape when the selected purpose is the ID-photo purpose, else portrait.
    static KROrientation pageDefaultOrientation();

    // ---------------------------------------------------------------- The paper
    // A new paper view of the variant in editArea, just below belowView when it is one of its
    // subviews (else on top), made the edit model's only page and its current one.
    void initEditViewWithPaperInfo(const std::shared_ptr<KRTemplatePaperSizeObject>& variant, ViewNode& editArea,
                                   ViewNode* belowView);
    // Shows the variant of the paper ID, carrying the slots over (shrunk and moved onto the new
    // paper); the selection and the undo history are emptied. False when there is no such variant.
    bool changePaperSize(int64_t paperSizeID, ViewNode& editArea, ViewNode* belowView);
    const std::shared_ptr<KRCustomPaperView>& paperView() const { return mPaperView; }
    // Puts back the page list the edit model had before the paper became its page.
    void restorePageList();

    // ---------------------------------------------------------------- Slots
    // A 30 x 40 mm slot at the paper's centre, selected, as one undo step; false (with the
    // over-limit alert) when the paper is full.
    bool addNewPhotoFrame();
    // A copy of the one selected slot, added the same way; false without one or when full.
    bool duplicatePhotoFrame();
    bool addPhotoFrame(const std::shared_ptr<KRCustomPhotoFrame>& frame);
    // The one selected slot, or null.
    std::shared_ptr<KRCustomPhotoFrame> selectedFrame() const;
    // Whether the paper holds a slot (saving is allowed).
    bool canSave() const;

    // ---------------------------------------------------------------- Millimetre fields
    static double millimetresFromPrintUnits(double printUnits);
    static double printUnitsFromMillimetres(double millimetres);
    // The detail type of a field identifier: "width", "height", "origin_x" or "origin_y"; none for
    // any other.
    static std::optional<KRDetailType> detailTypeWithIdentifier(const QString& identifier);
    // Whether a typed millimetre value can be represented: finite, and above 0 for a size.
    static bool isRepresentableValue(KRDetailType detailType, double millimetres);
    // The selected slot's smallest and largest size in millimetres, rounded to 0.1 mm.
    QSizeF minimumSizeMillimetres() const;
    QSizeF maximumSizeMillimetres() const;
    // The value of the field goes to the selected slot as one undo step; false when nothing
    // changed hands (no selection, an unknown field or a value that cannot be represented).
    bool changeDetail(const QString& identifier, double millimetres);

    // ---------------------------------------------------------------- Saving
    // "<root>_Custom"; none without a root.
    static std::optional<QString> customCategoryIDWithRootID(const std::optional<QString>& rootID);
    // Saves a copy of the template with the edited paper through the catalogue under the selected
    // purpose: a new template gets the purpose's function, the custom category id and a template
    // file and thumbnail named after one new UUID, the same at every attempt; an edited one keeps
    // its names. templateInfo() becomes the saved copy. When the catalogue refuses it, the error says
    // why and the template and paper stay as they were, so the save can be tried again.
    bool saveTemplate(WNError* error = nullptr);
    // The picture saved beside the template: the paper's thumbnail view.
    QImage thumbnailImage() const;

private:
    std::shared_ptr<KRTemplateInfo> mTemplateInfo;
    EditMode mEditMode = editModeNew;
    // The UUID a new template's file and thumbnail are named after, chosen at its first save.
    QString mNewTemplateName;
    std::shared_ptr<KRCustomPaperView> mPaperView;
    struct SavedPageList;
    std::unique_ptr<SavedPageList> mSavedPageList;
};
