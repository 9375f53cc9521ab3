#pragma once

// The report as PDF, written by the PDF module in the program folder
// (moduli/depuris-pdf.so, built from report/Pdf): its libraries, cairo and
// pango with the fonts' machinery, are loaded only when a PDF is asked for,
// so that the command line starts without them.

#include <string>

#include "report/Documento.h"

namespace depuris {

// Where the module lives, from the program folder.
inline constexpr const char* kModuloPdf = "moduli/depuris-pdf.so";

// The PDF of a document, by the module of the program folder
// `cartellaProgramma`, loaded on the first call and kept. Throws ErroreFile
// (with no path) when the module cannot be loaded or the PDF composed.
std::string documentoPdfDalModulo(const Documento& d, const std::string& cartellaProgramma);

}  // namespace depuris
