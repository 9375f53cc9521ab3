#include "project/Disco.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>


namespace depuris {

namespace fs = std::filesystem;

namespace {

// A descriptor closed on every exit.
struct Descrittore {
    int fd = -1;
    ~Descrittore() {
        if (fd >= 0) ::close(fd);
    }
};

void rifiutaSeNonRegolare(const std::string& percorso, const struct stat& st) {
    if (S_ISDIR(st.st_mode)) throw ErroreFile(percorso, motivoDaErrno(EISDIR));
    if (!S_ISREG(st.st_mode)) throw ErroreFile(percorso, "il percorso non indica un file regolare");
}

}  // namespace

std::string motivoTroppoGrande(std::size_t massimo) {
    return "il file è troppo grande per essere un progetto (più di " + std::to_string(massimo / 1024) + " KiB)";
}

std::string motivoDaErrno(int e) {
    switch (e) {
        case ENOENT: return "il file o la cartella non esiste";
        case EACCES:
        case EPERM: return "accesso negato";
        case EISDIR: return "il percorso indica una cartella";
        case ENOTDIR: return "una parte del percorso non è una cartella";
        case ENOSPC:
        case EDQUOT: return "spazio su disco esaurito";
        case EROFS: return "il supporto è di sola lettura";
        case ENAMETOOLONG: return "nome del file troppo lungo";
        case EIO: return "errore di lettura o scrittura sul disco";
        default: return "errore di sistema " + std::to_string(e);
    }
}

std::string leggiFileRegolare(const std::string& percorso, std::size_t massimo) {
    // Look before opening: opening a device may already do something.
    struct stat st {};
    if (::stat(percorso.c_str(), &st) != 0) throw ErroreFile(percorso, motivoDaErrno(errno));
    rifiutaSeNonRegolare(percorso, st);
    // Without waiting, should a pipe have taken the file's place meanwhile.
    Descrittore d{::open(percorso.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (d.fd < 0) throw ErroreFile(percorso, motivoDaErrno(errno));
    if (::fstat(d.fd, &st) != 0) throw ErroreFile(percorso, motivoDaErrno(errno));
    rifiutaSeNonRegolare(percorso, st);
    if (st.st_size > static_cast<off_t>(massimo)) throw ErroreFile(percorso, motivoTroppoGrande(massimo));

    // Room for the size just seen and one byte more, so that the end is seen
    // in the same read; a file that grows meanwhile gets more room, up to one
    // byte more than allowed, which is enough to know.
    std::string byte(std::min(static_cast<std::size_t>(st.st_size), massimo) + 1, '\0');
    std::size_t letti = 0;
    for (;;) {
        if (letti == byte.size()) {
            if (byte.size() > massimo) break;
            byte.resize(std::min(2 * byte.size(), massimo + 1));
        }
        const ssize_t n = ::read(d.fd, byte.data() + letti, byte.size() - letti);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw ErroreFile(percorso, motivoDaErrno(errno));
        }
        if (n == 0) break;
        letti += static_cast<std::size_t>(n);
        // A regular file gives less than asked only at its end: no read more
        // to be told so (thousands of projects in one run).
        if (letti < byte.size()) break;
    }
    if (letti > massimo) throw ErroreFile(percorso, motivoTroppoGrande(massimo));
    byte.resize(letti);
    return byte;
}

void sostituisciFile(const std::string& percorso, std::string_view contenuto) {
    std::error_code ec;
    fs::path destinazione = percorso;
    // Replace the file a link points to, not the link.
    if (fs::is_symlink(destinazione, ec)) {
        const fs::path vero = fs::canonical(destinazione, ec);
        if (!ec) destinazione = vero;
    }
    struct stat st {};
    const bool esiste = ::stat(destinazione.c_str(), &st) == 0;
    if (esiste) {
        if (S_ISDIR(st.st_mode)) throw ErroreFile(percorso, motivoDaErrno(EISDIR));
        // A file the user may not write stays as it is, as if it were opened for writing.
        if (::faccessat(AT_FDCWD, destinazione.c_str(), W_OK, AT_EACCESS) != 0)
            throw ErroreFile(percorso, motivoDaErrno(errno));
    }

    // A short name in the same folder: the rename stays within one file
    // system, and the name fits whatever the length of the project's name.
    const fs::path cartella = destinazione.has_parent_path() ? destinazione.parent_path() : fs::path(".");
    std::random_device caso;
    fs::path temporaneo;
    Descrittore d;
    for (int tentativo = 0; d.fd < 0; ++tentativo) {
        temporaneo = cartella / (".depuris-" + std::to_string(caso() % 1000000) + ".tmp");
        // Private until its permissions are set; a new file follows the umask.
        d.fd = ::open(temporaneo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, esiste ? 0600 : 0666);
        if (d.fd < 0 && (errno != EEXIST || tentativo == 100)) throw ErroreFile(percorso, motivoDaErrno(errno));
    }
    struct Rimuovi {
        const fs::path& p;
        bool tenuto = false;
        ~Rimuovi() {
            if (!tenuto) ::unlink(p.c_str());
        }
    } rimuovi{temporaneo};

    // The replacement keeps the permission bits of the file it replaces. A
    // file system without them keeps the private ones.
    if (esiste) (void)::fchmod(d.fd, st.st_mode & 0777);
    const char* p = contenuto.data();
    std::size_t resto = contenuto.size();
    while (resto > 0) {
        const ssize_t n = ::write(d.fd, p, resto);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw ErroreFile(percorso, motivoDaErrno(errno));
        }
        p += n;
        resto -= static_cast<std::size_t>(n);
    }
    // On disk before it takes the old file's place.
    if (::fsync(d.fd) != 0 && errno != EINVAL && errno != ENOTSUP) throw ErroreFile(percorso, motivoDaErrno(errno));
    const int chiuso = ::close(d.fd);
    d.fd = -1;
    if (chiuso != 0 && errno != EINTR) throw ErroreFile(percorso, motivoDaErrno(errno));
    if (::rename(temporaneo.c_str(), destinazione.c_str()) != 0) throw ErroreFile(percorso, motivoDaErrno(errno));
    rimuovi.tenuto = true;
}

bool creaFileNuovo(const std::string& percorso, std::string_view contenuto) {
    // "x": the file is created by this call or not at all, even if another appears meanwhile.
    std::FILE* f = std::fopen(percorso.c_str(), "wbx");
    if (f == nullptr) {
        if (errno == EEXIST) return false;
        throw ErroreFile(percorso, motivoDaErrno(errno));
    }
    const bool scritto = std::fwrite(contenuto.data(), 1, contenuto.size(), f) == contenuto.size();
    const int e = errno;
    if (std::fclose(f) != 0 || !scritto) {
        const int motivo = scritto ? errno : e;
        std::error_code ignora;
        fs::remove(percorso, ignora);
        throw ErroreFile(percorso, motivoDaErrno(motivo));
    }
    return true;
}

}  // namespace depuris
