#pragma once

#include <QKeySequence>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class KRMenu;
class KRMenuItem;
class QMenuBar;

// The layout of the main menu, one table in code: File (projects, preferences, quit), Edit (text
// editing, delete, the page submenu, the address-layout reset), Image (object commands, whole-page
// view) and Help (help, notices, about). There is no application menu: about sits in Help,
// preferences and quit in File (which every page offers).
namespace KRMainMenu {

struct Row
{
    const char* parent;      // identifier of the menu holding the row; null for the menu bar
    const char* identifier;  // null for a plain separator
    const char* localizable;
    QKeySequence shortcut;
    bool hasSubmenu = false;
};

// The rows in menu order; a submenu's rows follow the row that opens it.
const std::vector<Row>& rows();

// Builds the main menu into bar and returns its root menu (owned by the caller). Each item's
// choice goes to chosen with the item.
std::unique_ptr<KRMenu> build(QMenuBar* bar, const std::function<void(KRMenuItem*)>& chosen);

}  // namespace KRMainMenu
