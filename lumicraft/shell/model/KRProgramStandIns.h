#pragma once

// The services of the main program whose real implementations are not part of it yet. Each
// answers as its real one does without a server (downloads: 0 when the files are on disk, else 1;
// update check: nothing new) and notes in the log, once, that it stands in. Installed by the program's start-up;
// main thread.
namespace KRProgramStandIns {

void install();

}  // namespace KRProgramStandIns
