/*
 * Builds the main menu from one flat table. build walks the rows once from top to bottom, makes an
 * item or separator for each, and hangs it in the menu its parent names. Submenus are remembered
 * by identifier during the walk, so later rows can find them. A choice of an item without a
 * submenu goes to the single `chosen` callback, which gets the item and can tell it by its type.
 */
#include "KRMainMenu.h"

#include "KRMenu.h"
#include "KRMenuItem.h"

#include <QHash>
#include <QMenuBar>

const std::vector<KRMainMenu::Row>& KRMainMenu::rows()
{
    using Seq = QKeySequence;
    // The columns are parent, identifier, text key, shortcut and whether the row opens a submenu.
    // Rows with the same parent appear in table order. A submenu's row must stand before the rows
    // that name it, and its identifier must be unique among submenus. Cut, copy and paste take the
    // platform's own keys, looked up when the table is first built.
    static const std::vector<Row> table = {
        {nullptr, "file", "menu_file", {}, true},
        {"file", "new_project", "menu_new_project", Seq(Qt::CTRL | Qt::Key_N)},
        {"file", "open", "menu_open", Seq(Qt::CTRL | Qt::Key_O)},
        {"file", nullptr, nullptr, {}},
        {"file", "save", "menu_save", Seq(Qt::CTRL | Qt::Key_S)},
        {"file", "duplicate", "menu_duplicate", Seq(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"file", nullptr, nullptr, {}},
        {"file", "preferences", "menu_preferences", Seq(Qt::CTRL | Qt::Key_Comma)},
        {"file", nullptr, nullptr, {}},
        {"file", "quit_app", "menu_quit_app", Seq(Qt::CTRL | Qt::Key_Q)},

        {nullptr, "edit", "menu_edit", {}, true},
        {"edit", "cut", "menu_cut", Seq(Seq::Cut)},
        {"edit", "copy", "menu_copy", Seq(Seq::Copy)},
        {"edit", "paste", "menu_paste", Seq(Seq::Paste)},
        {"edit", "string_separator", nullptr, {}},
        {"edit", "delete", "menu_delete", {}},
        {"edit", nullptr, nullptr, {}},
        {"edit", "page", "menu_page", {}, true},
        {"page", "page_back", "menu_page_back", Seq(Qt::CTRL | Qt::SHIFT | Qt::Key_Left)},
        {"page", "page_next", "menu_page_next", Seq(Qt::CTRL | Qt::SHIFT | Qt::Key_Right)},
        {"page", "page_add", "menu_page_add", Seq(Qt::CTRL | Qt::SHIFT | Qt::Key_A)},
        {"page", "page_duplicate", "menu_page_duplicate", Seq(Qt::CTRL | Qt::SHIFT | Qt::Key_W)},
        {"page", "page_delete", "menu_page_delete", Seq(Qt::CTRL | Qt::SHIFT | Qt::Key_D)},
        {"edit", "address_default", "menu_address_default", {}},

        {nullptr, "image", "menu_image", {}, true},
        {"image", "trimming", "menu_trimming", Seq(Qt::CTRL | Qt::Key_T)},
        {"image", "move_up", "menu_move_up", Seq(Qt::CTRL | Qt::SHIFT | Qt::Key_F)},
        {"image", "move_down", "menu_move_down", Seq(Qt::CTRL | Qt::SHIFT | Qt::Key_B)},
        {"image", "rotate_right", "menu_rotate_right", Seq(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
        {"image", "expand", "menu_expand", {}},
        {"image", "shrink", "menu_shrink", Seq(Qt::CTRL | Qt::Key_Minus)},
        {"image", "move_center", "menu_move_center", Seq(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
        {"image", nullptr, nullptr, {}},
        {"image", "overall_view", "menu_overall_view", Seq(Qt::CTRL | Qt::ALT | Qt::Key_F)},

        {nullptr, "help", "menu_help", {}, true},
        {"help", "show_help", "menu_show_help", Seq(Qt::Key_F1)},
        {"help", "show_information", "menu_show_information", {}},
        {"help", nullptr, nullptr, {}},
        {"help", "about", "menu_about", {}},
    };
    return table;
}

std::unique_ptr<KRMenu> KRMainMenu::build(QMenuBar* bar, const std::function<void(KRMenuItem*)>& chosen)
{
    auto root = std::make_unique<KRMenu>();
    QHash<QString, KRMenu*> menus;
    for (const Row& row : rows()) {
        // A null parent means the top level. For example, "page" is added to "edit" and
        // remembered, "page_back" then finds it, and "address_default" after the page rows goes
        // back to "edit". A parent not met yet would give a null holder.
        KRMenu* holder = row.parent ? menus.value(QLatin1String(row.parent)) : root.get();
        // A row without an identifier is a plain separator that carries no type.
        if (!row.identifier) {
            holder->addSeparator();
            continue;
        }
        auto* item = new KRMenuItem(holder);
        item->setType(QLatin1String(row.identifier));
        item->setLocalizable(row.localizable ? QLatin1String(row.localizable) : QString());
        item->awakeFromNib();
        // A row with an identifier but no text, "string_separator", is also a separator, but one
        // that keeps its type and so can be told apart from the plain ones.
        if (row.localizable == nullptr)
            item->setSeparator(true);
        item->setShortcut(row.shortcut);
        if (row.hasSubmenu) {
            // The submenu takes the same type and text key as the item that opens it; the item is
            // what sits in the holder.
            auto* submenu = new KRMenu(holder);
            submenu->setType(item->type());
            submenu->setLocalizable(item->localizable());
            submenu->awakeFromNib();
            item->setMenu(submenu);
            menus.insert(item->type(), submenu);
        } else {
            // Each connection holds its own copy of `chosen`, so the caller's function need not
            // outlive build. The connection ends with its item.
            QObject::connect(item, &QAction::triggered, item, [item, chosen] { chosen(item); });
        }
        holder->addAction(item);
        // The bar shows the same four top items as the root and does not own them, so the caller
        // must keep the returned menu as long as the bar is used. With a null bar only the tree is
        // built.
        if (!row.parent && bar)
            bar->addAction(item);
    }
    return root;
}
