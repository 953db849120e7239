#pragma once

namespace brindlewick {

// Parses the options, runs the game in a window or headless, and returns the exit status:
// 0 normal end; 1 the data folder cannot be used or is in use, the save database cannot be opened,
// start-up cannot finish, or there is no display; 2 bad options; 3 script failure.
int RunLauncher(int argc, char** argv);

}  // namespace brindlewick
