#include <string_view>

#include "app/ModuloDesktop.h"
#include "app/RigaComandi.h"

// No option, or just a project to open: the desktop program. Any option: the
// command line, which never opens a window.
int main(int argc, char** argv) {
    const bool desktop = argc == 1 || (argc == 2 && std::string_view(argv[1]).substr(0, 1) != "-");
    if (desktop) return depuris::eseguiModuloDesktop(argc, argv);
    return depuris::eseguiRigaComandi(argc, argv);
}
