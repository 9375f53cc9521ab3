// The one name the PDF module shows to the program that loads it
// (report/ModuloPdf). No exception crosses it: a failure comes back as its
// message.

#include <exception>
#include <string>

#include "report/Pdf.h"

extern "C" __attribute__((visibility("default"))) int depuris_documento_pdf(const depuris::Documento* d,
                                                                            std::string* pdf,
                                                                            std::string* errore) noexcept {
    try {
        *pdf = depuris::documentoPdf(*d);
        return 1;
    } catch (const std::exception& e) {
        try {
            *errore = e.what();
        } catch (...) {
        }
    } catch (...) {
        try {
            *errore = "impossibile comporre il PDF";
        } catch (...) {
        }
    }
    return 0;
}
