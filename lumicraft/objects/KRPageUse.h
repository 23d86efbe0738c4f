#pragma once

// What a page is built for, which its objects learn through their context: a page the user sees
// (the page being edited), or a page built for a moment only to make its print view or its
// thumbnail and never shown, whose objects may leave their preview images to be made when asked.
enum class KRPageUse {
    shown,
    printOnly,
    thumbnailOnly,
};
