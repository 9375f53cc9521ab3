// The one name the desktop module shows to the program that loads it.

#include "app/ProgrammaDesktop.h"

#if defined(_WIN32)
#define DEPURIS_ESPORTATA __declspec(dllexport)
#else
#define DEPURIS_ESPORTATA __attribute__((visibility("default")))
#endif

extern "C" DEPURIS_ESPORTATA int depuris_esegui_desktop(int argc, char** argv) {
    return depuris::eseguiDesktop(argc, argv);
}
