#pragma once

// Files on disk: reading only what can be the file asked for, and replacing a
// file so that a failed save never damages the one already there. POSIX
// calls: opening without waiting on pipes or devices, keeping permissions.

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <span>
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
// The reason given for a file larger than `massimo` bytes read as `cosa`
// ("un progetto", "un logo", ...).
std::string motivoTroppoGrande(std::size_t massimo, std::string_view cosa = "un progetto");

// Which file a path names: what tells one file from another, whatever names
// lead to it.
struct IdentitaFile {
    dev_t dispositivo = 0;
    ino_t inode = 0;
    friend bool operator==(const IdentitaFile&, const IdentitaFile&) = default;
};

// Which file `percorso` names now, its links followed; nothing when none.
std::optional<IdentitaFile> identitaFile(const std::string& percorso);

// Writes all of `byte` to an open descriptor, again after a signal; 0, or
// the errno of the write that failed.
int scriviTutto(int fd, std::string_view byte);

// The bytes of the regular file at `percorso`, at most `massimo` of them,
// read as `cosa` (for the message about its size). Folders, pipes, devices
// and larger files are refused without waiting. `identita`, if given,
// receives which file was read. Throws ErroreFile.
std::string leggiFileRegolare(const std::string& percorso, std::size_t massimo, std::string_view cosa = "un progetto",
                              IdentitaFile* identita = nullptr);

// A file written in pieces that takes the place of the one at `percorso`
// only when completa() is called: until then it is a temporary file in the
// same folder, removed if the writing stops. The rules of every file the
// program writes:
// - only a regular file is replaced, or a new name created: folders, device
//   nodes, pipes and sockets are refused before anything is written;
// - a symbolic link is followed to the file it names, except a link that
//   another user owns in a folder anyone may write and only owners may empty
//   (the sticky bit, as /tmp), which is refused: the kernel's own rule for
//   such links (fs.protected_symlinks);
// - the replacement keeps the permission bits of the file it replaces and
//   never more (no set-user, set-group or sticky bit), and its owner and
//   group where the user may give them, dropping the group's bits when the
//   group cannot stay; a new file gets those the umask leaves;
// - a file the user may not write is not replaced, nor one of `intoccabili`
//   (the files a command has read, which it never writes over);
// - the new file is on disk before it takes the old one's place.
// With `soloNuovo` a name that exists already is never replaced: esistente()
// says so at once (nothing is written then), and completa() returns false
// should the name have appeared meanwhile. Every failure throws ErroreFile.
class ScritturaFile {
public:
    explicit ScritturaFile(const std::string& percorso, bool soloNuovo = false,
                           std::span<const IdentitaFile> intoccabili = {});
    ~ScritturaFile();
    ScritturaFile(const ScritturaFile&) = delete;
    ScritturaFile& operator=(const ScritturaFile&) = delete;

    bool esistente() const { return esistente_; }
    void scrivi(std::string_view byte);
    // Everything written takes the file's place; false only with soloNuovo,
    // when the name was taken meanwhile (the temporary file is gone then).
    bool completa();

private:
    void svuota();

    std::string percorso_, destinazione_, temporaneo_;
    bool soloNuovo_;
    bool esistente_ = false;
    int fd_ = -1;
    bool completato_ = false;
    std::string memoria_;  // gathered into large writes
};

// The whole of `contenuto` written so, replacing the file at `percorso`.
void sostituisciFile(const std::string& percorso, std::string_view contenuto);

}  // namespace depuris
