#include "report/ModuloPdf.h"

#include <dlfcn.h>

#include <filesystem>

#include "project/Disco.h"

namespace depuris {

std::string documentoPdfDalModulo(const Documento& d, const std::string& cartellaProgramma) {
    using Entrata = int (*)(const Documento*, std::string*, std::string*);
    const std::string percorso = (std::filesystem::path(cartellaProgramma) / kModuloPdf).string();
    // Never unloaded: the font libraries it brings keep state of their own
    // for the life of the process. Loading it again only finds it.
    void* modulo = dlopen(percorso.c_str(), RTLD_NOW | RTLD_LOCAL);
    Entrata entrata = modulo != nullptr ? reinterpret_cast<Entrata>(dlsym(modulo, "depuris_documento_pdf")) : nullptr;
    if (entrata == nullptr) {
        const char* e = dlerror();
        throw ErroreFile("", "impossibile caricare il modulo che scrive i PDF (" +
                                 std::string(e != nullptr ? e : "punto di ingresso mancante") + ")");
    }
    std::string pdf, errore;
    if (entrata(&d, &pdf, &errore) == 0) throw ErroreFile("", errore);
    return pdf;
}

}  // namespace depuris

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig, under pango, keeps the fonts it matched for the life of the
// process in ways the leak checker of the sanitized builds cannot follow;
// every block it reports is allocated inside fontconfig. Here, because every
// program that can write a PDF links this unit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// Quietly: the command line's error output is one line, sanitized or not.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
