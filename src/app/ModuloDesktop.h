#pragma once

// The desktop program lives in a module beside the executable, loaded only
// when windows are to be opened: the command line then starts without the
// window toolkit's libraries, whose loading took most of a short run.

namespace depuris {

// Loads the module from the program folder and runs the desktop program;
// its exit status. A module that cannot be loaded is said in one line
// (status 1).
int eseguiModuloDesktop(int argc, char** argv);

}  // namespace depuris
