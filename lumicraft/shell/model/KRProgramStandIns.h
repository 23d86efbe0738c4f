#pragma once

// The services of the main program whose real implementations are not part of it yet. Each
// answers as its real one does without a server (notices: none) and notes in the log, once, that
// it stands in. Installed by the program's start-up; main thread.
namespace KRProgramStandIns {

void install();

}  // namespace KRProgramStandIns
