#pragma once

namespace brindlewick {

// Parses the options, runs the game in a window or headless, and returns the exit status:
// 0 normal end, 2 bad options, 3 script failure.
int RunLauncher(int argc, char** argv);

}  // namespace brindlewick
