#include "app/ModuloDesktop.h"

#include <iostream>
#include <string>

#include "app/PiattaformaTerminale.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace depuris {

int eseguiModuloDesktop(int argc, char** argv) {
    using Entrata = int (*)(int, char**);
    const std::string percorso = cartellaDelProgramma(argc > 0 ? argv[0] : nullptr) + "/" DEPURIS_MODULO_DESKTOP;
    std::string errore;
    Entrata entrata = nullptr;
#if defined(_WIN32)
    if (HMODULE m = LoadLibraryA(percorso.c_str())) {
        entrata = reinterpret_cast<Entrata>(GetProcAddress(m, "depuris_esegui_desktop"));
    }
    if (entrata == nullptr) errore = "errore " + std::to_string(GetLastError());
#else
    // Kept loaded to the end: the program ends inside it.
    if (void* m = dlopen(percorso.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        entrata = reinterpret_cast<Entrata>(dlsym(m, "depuris_esegui_desktop"));
    }
    if (entrata == nullptr) {
        const char* e = dlerror();
        errore = e != nullptr ? e : "punto di ingresso mancante";
    }
#endif
    if (entrata == nullptr) {
        std::cerr << "depuris: impossibile avviare il programma con le finestre (" << percorso << "): " << errore
                  << "; per progettare da terminale usare: depuris --calcola FILE.drs" << '\n';
        return 1;
    }
    return entrata(argc, argv);
}

}  // namespace depuris
