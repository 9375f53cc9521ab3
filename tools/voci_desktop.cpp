// Writes the desktop entry and the type package that an installation puts
// under share/, from the same text the program registers for its user.
//   voci_desktop VOCE.desktop PACCHETTO.xml

#include <cstdio>
#include <exception>

#include "windows/ManeggiaFiles.h"
#include "project/Registro.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: voci_desktop VOCE.desktop PACCHETTO.xml\n");
        return 2;
    }
    try {
        // Found in PATH: an installation's folder is chosen when it is installed.
        depuris::sostituisciFile(argv[1], depuris::voceDesktop("depuris"));
        depuris::sostituisciFile(argv[2], depuris::pacchettoMime());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "voci_desktop: %s\n", e.what());
        return 1;
    }
    return 0;
}
