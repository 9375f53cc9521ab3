#pragma once

// Project files on disk: reading only what can be a project, and replacing a
// file so that a failed save never damages the one already there. POSIX
// calls: opening without waiting on pipes or devices, keeping permissions.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "core/Errori.h"

namespace depuris {

// A file that cannot be read or written; `motivo` says why, in Italian.
struct ErroreFile : Errore {
    ErroreFile(std::string percorso, std::string motivo)
        : Errore(percorso + ": " + motivo), percorso(std::move(percorso)), motivo(std::move(motivo)) {}
    std::string percorso;
    std::string motivo;
};

// The largest file that is read as a project: a project of 141 items takes a
// few kilobytes, so anything larger is refused before it is read.
inline constexpr std::size_t kMassimoByteProgetto = std::size_t{1} << 20;

// The Italian reason of a failed system call.
std::string motivoDaErrno(int e);
// The reason given for a file larger than `massimo` bytes.
std::string motivoTroppoGrande(std::size_t massimo);

// The bytes of the regular file at `percorso`, at most `massimo` of them.
// Folders, pipes, devices and larger files are refused without waiting.
// Throws ErroreFile.
std::string leggiFileRegolare(const std::string& percorso, std::size_t massimo);

// Writes `contenuto` to the file at `percorso` (the file a link points to,
// when it is a link). The old file is replaced only once the new one is
// complete and on disk, and the new one keeps its permission bits; a new file
// gets the usual ones. A file the user may not write is not replaced.
// Throws ErroreFile.
void sostituisciFile(const std::string& percorso, std::string_view contenuto);

// Writes bytes into a file that does not exist yet; false, and nothing
// written, when the path is taken. Throws ErroreFile.
bool creaFileNuovo(const std::string& percorso, std::string_view contenuto);

}  // namespace depuris
