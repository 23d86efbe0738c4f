#pragma once

// What a start tells of settings it cannot read or keep for a cause the user must know of: when a
// folder or file of another user's keeps the shared settings suite from being read or written (see
// KRUserDefaults::anotherUsersItem; a run as root that kept this user's HOME leaves such), the user
// is told whose it is, what is lost and what the user can do about it; when the run has no home at
// all (KRRunHome::lackedHomeCause), why. The log says so too. Without it the settings would simply
// start empty at each start, the questions of a first start coming back each time.
namespace KRSettingsOwnerAlert {

// Tells it, on the main thread, when there is such a cause; true when it told. Called on the main
// thread, it returns once the user has answered the alert.
bool tellWhenAnotherUsers();

}  // namespace KRSettingsOwnerAlert
