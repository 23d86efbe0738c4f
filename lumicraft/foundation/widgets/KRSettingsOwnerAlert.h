#pragma once

// What a start tells of settings that belong to another user: when a folder or file of another
// user's keeps the shared settings suite from being read or written (see
// KRUserDefaults::anotherUsersItem; a run as root that kept this user's HOME leaves such), the user
// is told whose it is and what is lost, and the log says so too. Without it the settings would
// simply start empty at each start, the questions of a first start coming back each time.
namespace KRSettingsOwnerAlert {

// Tells it, on the main thread, when there is such an item; true when it told.
bool tellWhenAnotherUsers();

}  // namespace KRSettingsOwnerAlert
