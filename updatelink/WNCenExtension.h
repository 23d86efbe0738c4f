#pragma once

class WNDebugObject;

// The update library's questions to the debug settings.
namespace WNCenExtension {

// The debug setting "StagingAccess" as a boolean: whether the update controller asks the
// service's staging server. False when the key is absent or not a number, and without debug
// settings. (The application's server links read another key, "isStagingAccess".)
bool isStagingAccess(const WNDebugObject& debugObject);

}  // namespace WNCenExtension
