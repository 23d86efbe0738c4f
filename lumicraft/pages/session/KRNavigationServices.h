#pragma once

#include "KROrientation.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class KRCategoryInfo;
class KRContentsObjectInfo;

// What the edit session, the pages and the selection screens ask of navigation: the purpose,
// design, paper size and orientation chosen on the selection pages, and the pages the main window
// shows. The application shell installs its navigation manager here. Main thread only.
class KRNavigationServices
{
public:
    // The pages of the main window, by number.
    enum Page : quint64 { PageNone = 0, PagePurposeSelection = 1, PageDesignSelection = 2, PageEdit = 3 };
    // Makes a new page controller; the caller owns it.
    using PageFactory = std::function<std::unique_ptr<QObject>()>;

    virtual ~KRNavigationServices() = default;

    // The installed services; without one, the safe "no" (KRInstalledService logs the omission).
    static KRNavigationServices& shared();
    // Installs the services (null: none).
    static void install(std::shared_ptr<KRNavigationServices> services);

    // The template file of the chosen design, or none.
    virtual std::optional<QString> selectedContentsObjectPath() = 0;
    // The chosen paper size (short name), or none.
    virtual std::optional<QString> selectedPaperSizeID() = 0;
    virtual void setSelectedPaperSizeID(const std::optional<QString>& paperSizeId) = 0;
    // The chosen orientation: 0 portrait, 1 landscape.
    virtual KROrientation selectedOrientation() = 0;
    virtual void setSelectedOrientation(KROrientation orientation) = 0;
    // Whether the chosen category lets the user choose the orientation.
    virtual bool isSelectableOrientationCategory() = 0;
    // Makes the root category of the catalogue that holds the template the chosen category (none
    // when no category holds it).
    virtual void selectRootCategoryOfTemplateID(const QString& templateId) = 0;
    // Clears every choice and the page history, and resets the edit session's analytics labels.
    virtual void refreshSelectionAndCache() = 0;

    // ---- The chosen purpose as the edit page asks it; without a purpose every answer is false.
    // The purpose edits one photo in a simple way (photos placed automatically).
    virtual bool isSelectSimpleEditCategory() const { return false; }
    // The purpose skips the design selection (a new page asks for its design).
    virtual bool isSkipLayoutSelectCategory() const { return false; }
    virtual bool hasSelectedCategory() const { return false; }
    // A design opened by a link may go back to the earlier pages.
    virtual bool isSchemeToSupportGoback() const { return false; }

    // ---- What the selection screens choose and ask; without navigation nothing is kept.
    // The page's controller is made by the factory from now on.
    virtual void registerPageFactory(Page, PageFactory) { }
    virtual std::shared_ptr<KRCategoryInfo> selectedCategoryInfo() const { return nullptr; }
    virtual void setSelectedCategoryInfo(const std::shared_ptr<KRCategoryInfo>&) { }
    virtual std::shared_ptr<KRContentsObjectInfo> selectedContentsInfo() const { return nullptr; }
    virtual void setSelectedContentsInfo(const std::shared_ptr<KRContentsObjectInfo>&) { }
    // The sub-category a link named, or none.
    virtual std::optional<QString> schemedSubCategoryID() const { return std::nullopt; }
    virtual bool isWebViewLoated() const { return false; }
    virtual void setIsWebViewLoated(bool) { }
    virtual bool isSelectIDCardCategory() const { return false; }
    virtual bool isSelectPhotoBookCategory() const { return false; }
    virtual bool isSelectFixedContentsCategory() const { return false; }
    virtual bool isCustomTemplateSupportCategory() const { return false; }
};
