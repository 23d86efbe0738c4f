#pragma once

#include <QMenu>
#include <QString>

#include <functional>

class KRMenuItem;

// A menu of the main menu, with its identifier and the localisation key of its title. The class
// operations set the states of the application's main menu by identifier: for the page shown,
// for the modal state and for text editing; each does nothing while no main menu is installed.
// Main thread only.
class KRMenu : public QMenu
{
    Q_OBJECT
public:
    explicit KRMenu(QWidget* parent = nullptr);

    // After localizable is set: the localised title, or an empty title without a key.
    void awakeFromNib();

    // The first item with the identifier (or key type) in menu order, searching an item's
    // submenu depth first before the next item; items that are not KRMenuItems are skipped with
    // their submenus. Null when none matches.
    KRMenuItem* itemWithIdentifier(const QString& identifier) const;
    KRMenuItem* itemWithKeyType(qint64 keyType) const;

    const QString& type() const { return mType; }
    void setType(const QString& type) { mType = type; }
    const QString& localizable() const { return mLocalizable; }
    void setLocalizable(const QString& key) { mLocalizable = key; }
    quint64 page() const { return mPage; }
    void setPage(quint64 page) { mPage = page; }

    // ---- The application's main menu
    static KRMenu* mainMenu();
    // Installs the main menu (not owned; null: none).
    static void setMainMenu(KRMenu* menu);
    static KRMenuItem* menuItemWithKeyType(qint64 keyType);
    static void setEnabled(bool enabled, const QString& identifier);
    static void setHidden(bool hidden, const QString& identifier);
    // Open always; new project except on page 1; save, save as, the edit and image menus only on
    // page 3; the address-layout reset hidden except on page 3; help and notices follow the
    // network (notices also need one for the user's country).
    static void setMenuStatusWithPage(quint64 page);
    // Modal: about, preferences, quit and the file, edit, image and help menus disabled, except
    // cut, copy and paste while a text is being edited. Not modal: all back to the page's state.
    static void modalMenuStatus(bool modal);
    // Shows and enables cut, copy and paste (with their separator) while a text is being edited.
    static void editStringEnabled(bool enabled);
    // True when save or, failing that, save as is enabled.
    static bool isEnableSaving();

    static void saveEnabled(bool enabled) { setEnabled(enabled, QStringLiteral("save")); }
    static void duplicateEnabled(bool enabled) { setEnabled(enabled, QStringLiteral("duplicate")); }
    static void editPageEnabled(bool enabled) { setEnabled(enabled, QStringLiteral("page")); }
    static void editPageBackEnabled(bool enabled) { setEnabled(enabled, QStringLiteral("page_back")); }
    static void editPageNextEnabled(bool enabled) { setEnabled(enabled, QStringLiteral("page_next")); }
    static void editPageAddEnabled(bool enabled) { setEnabled(enabled, QStringLiteral("page_add")); }
    static void editPageDuplicateEnabled(bool enabled) { setEnabled(enabled, QStringLiteral("page_duplicate")); }
    static void editPageDeleteEnabled(bool enabled) { setEnabled(enabled, QStringLiteral("page_delete")); }
    static void editTrimingEnabled(bool enabled) { setEnabled(enabled, QStringLiteral("trimming")); }
    static void editDeleteEnabled(bool enabled) { setEnabled(enabled, QStringLiteral("delete")); }
    static void editAddressResetEnabled(bool enabled) { setEnabled(enabled, QStringLiteral("address_default")); }
    static void imageExpandEnabled(bool enabled) { setEnabled(enabled, QStringLiteral("expand")); }
    static void imageShrinkEnabled(bool enabled) { setEnabled(enabled, QStringLiteral("shrink")); }
    static void imageRotateEnabled(bool enabled) { setEnabled(enabled, QStringLiteral("rotate_right")); }
    static void imageMoveCenterEnabled(bool enabled) { setEnabled(enabled, QStringLiteral("move_center")); }
    static void imageForwardEnabled(bool enabled) { setEnabled(enabled, QStringLiteral("move_up")); }
    static void imageBackwardEnabled(bool enabled) { setEnabled(enabled, QStringLiteral("move_down")); }
    static void overAllEnabled(bool enabled) { setEnabled(enabled, QStringLiteral("overall_view")); }
    static void informationHidden(bool hidden) { setHidden(hidden, QStringLiteral("show_information")); }
    static void addressAdjustDefaultHidden(bool hidden) { setHidden(hidden, QStringLiteral("address_default")); }
    static void duplicatePageHidden(bool hidden) { setHidden(hidden, QStringLiteral("page_duplicate")); }

private:
    KRMenuItem* findItem(const std::function<bool(const KRMenuItem&)>& matches) const;

    QString mType;
    QString mLocalizable;
    quint64 mPage = 0;
};
