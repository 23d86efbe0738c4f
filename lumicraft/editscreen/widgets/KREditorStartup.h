#pragma once

#include <memory>

class KRInspectorCatalogue;

// What the editor installs at start-up: its sheets as the edit session's presenter
// (KRSheetEditSessionPresenter), the edit session's operations for the inspectors, and the given
// catalogue as the stamps and backgrounds the inspectors list. Main thread, once.
namespace KREditorStartup {

void installServices(std::shared_ptr<KRInspectorCatalogue> catalogue);

}  // namespace KREditorStartup
