#pragma once

// Writes a document model as PDF, its pages laid out as a word processor lays
// out the same model written as a Word package: page size and margins, the
// floating picture at its place with the text kept clear of it, paragraphs
// broken into lines and onto pages as their styles ask (spacing, line
// spacing, indents, alignment, widows and orphans, kept with the next, lines
// kept together, page break before), tables with their fixed column widths,
// borders and heading row repeated on every page, no row split, and the
// page footer with its page numbers. Pango lays out the text (shaping,
// kerning, line breaks) and cairo writes the pages, embedding the subset of
// every font it prints with.
//
// Built into a module of its own (depuris-pdf.so): its libraries are loaded
// only when a PDF is written. Nothing here knows of the state or of Qt.

#include <string>

#include "report/Documento.h"

namespace depuris {

// The family a font of the model is printed in: the metric-compatible
// Liberation family of a font a word processor names (which the program's
// package depends on), Liberation Sans for any other. Lines then break where
// a word processor with those fonts breaks them.
std::string famigliaPdf(const std::string& nome);

// The document's bytes. Throws std::runtime_error, its message an Italian
// reason, when it cannot be composed.
std::string documentoPdf(const Documento& d);

}  // namespace depuris
