/*
 * Finds items in a tree of menus and sets the states of the application's main menu through them.
 * The static operations start from one installed menu, look an item up by identifier and enable,
 * disable, show or hide it; an identifier that is not found is ignored. The page is kept on the
 * menu itself, so leaving the modal state can work the item states out again.
 */
#include "KRMenu.h"

#include "KRInformationServices.h"
#include "KRLocalization.h"
#include "KRMenuItem.h"
#include "KRNavigationServices.h"
#include "network/KRNetworkEnvironment.h"

#include <QPointer>

namespace {

// A QPointer turns null when the menu is destroyed, so mainMenu() then answers null and not a
// dangling address.
QPointer<KRMenu>& installedMainMenu()
{
    static QPointer<KRMenu> menu;
    return menu;
}

// The items the modal state disables with their submenus.
const QStringList& modalItems()
{
    static const QStringList items = {
        QStringLiteral("about"), QStringLiteral("preferences"), QStringLiteral("quit_app"), QStringLiteral("file"),
        QStringLiteral("edit"),  QStringLiteral("image"),       QStringLiteral("help"),
    };
    return items;
}

// Shared by the text-editing test, the modal exception and editStringEnabled(), which must agree
// on the same three items.
const QStringList& textEditingItems()
{
    static const QStringList items = {QStringLiteral("cut"), QStringLiteral("copy"), QStringLiteral("paste")};
    return items;
}

void setItemEnabled(const QString& identifier, bool enabled)
{
    if (KRMenu* menu = KRMenu::mainMenu()) {
        if (KRMenuItem* item = menu->itemWithIdentifier(identifier))
            item->setItemEnabled(enabled);
    }
}

// There is no separate flag: visibility, as set by editStringEnabled(), tells that a text is being
// edited. The caller must have checked that a main menu is installed.
bool isTextEditing()
{
    for (const QString& identifier : textEditingItems()) {
        const KRMenuItem* item = KRMenu::mainMenu()->itemWithIdentifier(identifier);
        if (item && item->isVisible())
            return true;
    }
    return false;
}

// Inside the edit menu (and its submenus), exactly cut, copy and paste enabled.
void enableOnlyTextEditing(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        auto* item = qobject_cast<KRMenuItem*>(action);
        if (!item)
            continue;
        // Plain setEnabled() touches this item alone; the recursion below decides about the items
        // of its submenu one by one.
        item->setEnabled(textEditingItems().contains(item->type()));
        if (item->menu())
            enableOnlyTextEditing(item->menu());
    }
}

}  // namespace

KRMenu::KRMenu(QWidget* parent)
    : QMenu(parent)
{
}

void KRMenu::awakeFromNib()
{
    setTitle(mLocalizable.isEmpty() ? QString() : KRLocalizedString(mLocalizable));
}

KRMenuItem* KRMenu::findItem(const std::function<bool(const KRMenuItem&)>& matches) const
{
    for (QAction* action : actions()) {
        auto* item = qobject_cast<KRMenuItem*>(action);
        if (!item)
            continue;
        // The item is tested before its submenu, so a parent wins over a child with the same
        // identifier or key type.
        if (matches(*item))
            return item;
        if (auto* submenu = qobject_cast<KRMenu*>(item->menu())) {
            if (KRMenuItem* found = submenu->findItem(matches))
                return found;
        }
    }
    return nullptr;
}

KRMenuItem* KRMenu::itemWithIdentifier(const QString& identifier) const
{
    return findItem([&identifier](const KRMenuItem& item) { return item.type() == identifier; });
}

KRMenuItem* KRMenu::itemWithKeyType(qint64 keyType) const
{
    return findItem([keyType](const KRMenuItem& item) { return item.keyType() == keyType; });
}

KRMenu* KRMenu::mainMenu()
{
    return installedMainMenu();
}

void KRMenu::setMainMenu(KRMenu* menu)
{
    installedMainMenu() = menu;
}

KRMenuItem* KRMenu::menuItemWithKeyType(qint64 keyType)
{
    return mainMenu() ? mainMenu()->itemWithKeyType(keyType) : nullptr;
}

// This overload and setHidden() hide QWidget's one-argument versions for calls made on a KRMenu.
void KRMenu::setEnabled(bool enabled, const QString& identifier)
{
    setItemEnabled(identifier, enabled);
}

void KRMenu::setHidden(bool hidden, const QString& identifier)
{
    if (!mainMenu())
        return;
    if (KRMenuItem* item = mainMenu()->itemWithIdentifier(identifier))
        item->setVisible(!hidden);
}

void KRMenu::setMenuStatusWithPage(quint64 page)
{
    if (!mainMenu())
        return;
    // Stored first, for modalMenuStatus(false) to replay later.
    mainMenu()->setPage(page);
    const bool editPage = page == KRNavigationServices::PageEdit;
    setEnabled(true, QStringLiteral("open"));
    setEnabled(page != KRNavigationServices::PagePurposeSelection, QStringLiteral("new_project"));
    // For "edit" and "image" the state reaches the whole submenu and overwrites what was set there
    // item by item.
    for (const char* identifier : {"save", "duplicate", "edit", "image"})
        setEnabled(editPage, QLatin1String(identifier));
    if (!editPage)
        addressAdjustDefaultHidden(true);
    const bool network = KRNetworkEnvironment::isNetworkAvailable();
    setEnabled(network, QStringLiteral("show_help"));
    setEnabled(network && KRInformationServices::shared().haveNotification(), QStringLiteral("show_information"));
}

void KRMenu::modalMenuStatus(bool modal)
{
    if (!mainMenu())
        return;
    // This runs before the page state, which corrects it: off the edit page, leaving the modal
    // state enables "edit" here and setMenuStatusWithPage() disables it again.
    for (const QString& identifier : modalItems())
        setEnabled(!modal, identifier);
    if (!modal) {
        setMenuStatusWithPage(mainMenu()->page());
        return;
    }
    if (isTextEditing()) {
        if (KRMenuItem* edit = mainMenu()->itemWithIdentifier(QStringLiteral("edit"))) {
            // The edit item itself has to be enabled again, or its submenu could not be opened;
            // setItemEnabled() would also revive the other edit items.
            edit->setEnabled(true);
            if (edit->menu())
                enableOnlyTextEditing(edit->menu());
        }
    }
}

void KRMenu::editStringEnabled(bool enabled)
{
    setHidden(!enabled, QStringLiteral("string_separator"));
    for (const QString& identifier : textEditingItems()) {
        setHidden(!enabled, identifier);
        setEnabled(enabled, identifier);
    }
}

bool KRMenu::isEnableSaving()
{
    if (!mainMenu())
        return false;
    if (const KRMenuItem* save = mainMenu()->itemWithIdentifier(QStringLiteral("save")); save && save->isEnabled())
        return true;
    // A missing item counts as disabled, so the answer is false when neither item exists.
    const KRMenuItem* duplicate = mainMenu()->itemWithIdentifier(QStringLiteral("duplicate"));
    return duplicate && duplicate->isEnabled();
}
