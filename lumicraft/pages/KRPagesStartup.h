#pragma once

// What the layout objects and the pages install at start-up: the edit session's project
// information and object context, the object operation as the objects' and inspectors' services,
// the photo correction manager (made here, which empties the program's image cache) and the stored
// photo-save setting of new saves. Main thread, once, before the first design is opened.
namespace KRPagesStartup {

void installServices();

}  // namespace KRPagesStartup
