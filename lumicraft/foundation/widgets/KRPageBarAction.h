#pragma once

#include <QtGlobal>

// The undo and redo buttons of the main window's toolbar, handed to the current page.
enum class KRToolbarAction : qint64 {
    undo = 0,
    redo = 1,
};

// The buttons of the main window's bottom bar, and the page keys that do what they do, handed to
// the current page.
enum class KRButtonbarAction : qint64 {
    overall = 0,       // show the whole page at the default scale
    gridLine = 1,      // show or hide the grid
    previousPage = 2,  // the previous page of the project
    nextPage = 3,      // the next page of the project
    addPage = 4,
    deletePage = 5,
    duplicatePage = 6,
    testPrint = 7,
    pageBackKey = 8,   // the page-back key: as previousPage
    pageNextKey = 9,   // the page-next key: as nextPage
    addTemplate = 10,  // a new template of one's own, on the design selection page
};
