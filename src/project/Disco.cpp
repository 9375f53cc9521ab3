#include "project/Disco.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

std::string motivoTroppoGrande(std::size_t massimo, std::string_view cosa) {
    return "il file è troppo grande per essere " + std::string(cosa) + " (più di " + std::to_string(massimo / 1024) +
           " KiB)";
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

std::optional<IdentitaFile> identitaFile(const std::string& percorso) {
    struct stat st {};
    if (::stat(percorso.c_str(), &st) != 0) return std::nullopt;
    return IdentitaFile{st.st_dev, st.st_ino};
}

std::string leggiFileRegolare(const std::string& percorso, std::size_t massimo, std::string_view cosa,
                              IdentitaFile* identita) {
    // Look before opening: opening a device may already do something.
    struct stat st {};
    if (::stat(percorso.c_str(), &st) != 0) throw ErroreFile(percorso, motivoDaErrno(errno));
    rifiutaSeNonRegolare(percorso, st);
    // Without waiting, should a pipe have taken the file's place meanwhile.
    Descrittore d{::open(percorso.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (d.fd < 0) throw ErroreFile(percorso, motivoDaErrno(errno));
    if (::fstat(d.fd, &st) != 0) throw ErroreFile(percorso, motivoDaErrno(errno));
    rifiutaSeNonRegolare(percorso, st);
    if (st.st_size > static_cast<off_t>(massimo)) throw ErroreFile(percorso, motivoTroppoGrande(massimo, cosa));
    if (identita != nullptr) *identita = {st.st_dev, st.st_ino};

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
    if (letti > massimo) throw ErroreFile(percorso, motivoTroppoGrande(massimo, cosa));
    byte.resize(letti);
    return byte;
}

namespace {

// What a link names, as a path: relative links start from their own folder.
fs::path bersaglioCollegamento(const fs::path& collegamento) {
    std::error_code ec;
    const fs::path b = fs::read_symlink(collegamento, ec);
    if (ec) throw ErroreFile(collegamento.string(), motivoDaErrno(ec.value()));
    return b.is_absolute() ? b : collegamento.parent_path() / b;
}

fs::path cartellaDi(const fs::path& p) { return p.has_parent_path() ? p.parent_path() : fs::path("."); }

// The path a write to `percorso` reaches, its links followed; `st` receives
// what is there, and the result says whether anything is.
bool destinazioneScrittura(const std::string& percorso, fs::path& destinazione, struct stat& st) {
    destinazione = percorso;
    for (int salti = 0;; ++salti) {
        if (::lstat(destinazione.c_str(), &st) != 0) {
            if (errno == ENOENT) return false;
            throw ErroreFile(percorso, motivoDaErrno(errno));
        }
        if (!S_ISLNK(st.st_mode)) return true;
        if (salti == 40) throw ErroreFile(percorso, "troppi collegamenti simbolici uno dopo l'altro");
        // In a folder anyone may write and only owners may empty, a link of
        // another user (not the folder's owner) may point anywhere its
        // planter likes: the kernel refuses to follow such links, and so do we.
        struct stat c {};
        if (::stat(cartellaDi(destinazione).c_str(), &c) == 0 && (c.st_mode & S_ISVTX) && (c.st_mode & S_IWOTH) &&
            st.st_uid != ::geteuid() && st.st_uid != c.st_uid)
            throw ErroreFile(percorso,
                             "è un collegamento simbolico di un altro utente in una cartella condivisa: non viene "
                             "seguito");
        destinazione = bersaglioCollegamento(destinazione);
    }
}

}  // namespace

ScritturaFile::ScritturaFile(const std::string& percorso, bool soloNuovo, std::span<const IdentitaFile> intoccabili)
    : percorso_(percorso), soloNuovo_(soloNuovo) {
    struct stat st {};
    // A new name is new only if nothing has it, not even a link.
    if (soloNuovo && ::lstat(percorso.c_str(), &st) == 0) {
        esistente_ = true;
        return;
    }
    fs::path destinazione;
    const bool esiste = destinazioneScrittura(percorso, destinazione, st);
    destinazione_ = destinazione.string();
    if (esiste) {
        rifiutaSeNonRegolare(percorso, st);
        for (const IdentitaFile& letto : intoccabili)
            if (letto == IdentitaFile{st.st_dev, st.st_ino})
                throw ErroreFile(percorso, "è un file che questo comando legge: non viene sostituito");
        // A file the user may not write stays as it is, as if it were opened for writing.
        if (::faccessat(AT_FDCWD, destinazione.c_str(), W_OK, AT_EACCESS) != 0)
            throw ErroreFile(percorso, motivoDaErrno(errno));
    }

    // A short name in the same folder: the rename stays within one file
    // system, and the name fits whatever the length of the file's name.
    const fs::path cartella = cartellaDi(destinazione);
    std::random_device caso;
    for (int tentativo = 0; fd_ < 0; ++tentativo) {
        temporaneo_ = (cartella / (".depuris-" + std::to_string(caso() % 1000000) + ".tmp")).string();
        // Private until its permissions are set; a new file follows the umask.
        fd_ = ::open(temporaneo_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, esiste ? 0600 : 0666);
        if (fd_ < 0 && (errno != EEXIST || tentativo == 100)) {
            temporaneo_.clear();
            throw ErroreFile(percorso, motivoDaErrno(errno));
        }
    }
    if (!esiste) return;
    // The replacement is the old file's in owner and group where the user
    // may keep them (root may, others may keep a group of theirs); a group
    // that cannot stay gets none of the old group's rights.
    mode_t modo = st.st_mode & 0777;
    struct stat nuovo {};
    if (::fstat(fd_, &nuovo) == 0 && (nuovo.st_uid != st.st_uid || nuovo.st_gid != st.st_gid)) {
        if (::fchown(fd_, st.st_uid, st.st_gid) != 0 && ::fchown(fd_, static_cast<uid_t>(-1), st.st_gid) != 0 &&
            nuovo.st_gid != st.st_gid)
            modo &= ~static_cast<mode_t>(070);
    }
    // A file system without permission bits keeps the private ones.
    (void)::fchmod(fd_, modo);
}

ScritturaFile::~ScritturaFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!completato_ && !temporaneo_.empty()) ::unlink(temporaneo_.c_str());
}

int scriviTutto(int fd, std::string_view byte) {
    while (!byte.empty()) {
        const ssize_t n = ::write(fd, byte.data(), byte.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        byte.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

void ScritturaFile::svuota() {
    if (const int e = scriviTutto(fd_, memoria_)) throw ErroreFile(percorso_, motivoDaErrno(e));
    memoria_.clear();
}

void ScritturaFile::scrivi(std::string_view byte) {
    if (fd_ < 0) return;
    memoria_.append(byte);
    if (memoria_.size() >= (std::size_t{1} << 16)) svuota();
}

bool ScritturaFile::completa() {
    if (fd_ < 0) return false;
    svuota();
    // On disk before it takes the old file's place.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != ENOTSUP) throw ErroreFile(percorso_, motivoDaErrno(errno));
    const int chiuso = ::close(fd_);
    fd_ = -1;
    if (chiuso != 0 && errno != EINTR) throw ErroreFile(percorso_, motivoDaErrno(errno));
    if (soloNuovo_) {
        // A hard link takes the name only if nobody has it.
        if (::link(temporaneo_.c_str(), destinazione_.c_str()) == 0) {
            ::unlink(temporaneo_.c_str());
            completato_ = true;
            return true;
        }
        // A file system without hard links: the name is looked at once more.
        struct stat st {};
        if (errno != EEXIST && errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)
            throw ErroreFile(percorso_, motivoDaErrno(errno));
        if (errno == EEXIST || ::lstat(destinazione_.c_str(), &st) == 0) {
            ::unlink(temporaneo_.c_str());
            temporaneo_.clear();
            return false;
        }
    } else {
        // Whatever came to the name while the file was written is looked at again.
        struct stat st {};
        if (::lstat(destinazione_.c_str(), &st) == 0) rifiutaSeNonRegolare(percorso_, st);
    }
    if (::rename(temporaneo_.c_str(), destinazione_.c_str()) != 0) throw ErroreFile(percorso_, motivoDaErrno(errno));
    completato_ = true;
    return true;
}

void sostituisciFile(const std::string& percorso, std::string_view contenuto) {
    ScritturaFile f(percorso);
    f.scrivi(contenuto);
    f.completa();
}

}  // namespace depuris
