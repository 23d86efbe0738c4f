#pragma once

// How the application was started, sent with the application-start event.
enum class KRLaunchType : unsigned {
    normal = 0,
    saveFile = 1,     // with a project file
    gallery = 2,      // from a link of the design gallery
    artwell = 3,      // from a link of the web template service
    tool = 4,         // by the print tool
    externalApp = 5,  // by another program, with images
};

// How far the user got in a session, sent with the application-end event.
enum class KREngagement : unsigned {
    none = 0,
    printed = 1,
    saved = 2,  // saved and not printed
};

// What the user did, sent with the activity event.
enum class KRActivityType : unsigned {
    showHelp = 0,  // opened the online help
};
