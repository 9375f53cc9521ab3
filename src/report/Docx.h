#pragma once

// Writes a document model as a Word package (Office Open XML, ".docx"):
// [Content_Types].xml, _rels/.rels, word/document.xml, word/styles.xml,
// word/_rels/document.xml.rels and the picture under word/media/.

#include <string>

#include "report/Documento.h"

namespace depuris {

// The package's bytes. Throws ErroreFile (with no path) if it cannot be composed.
std::string pacchettoDocx(const Documento& d);

}  // namespace depuris
