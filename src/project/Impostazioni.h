#pragma once

// The user's settings file (Depuris.conf): texts under keys such as
// "recenti" or "finestre/frmProgND/scheda", kept between runs. Read only as
// a regular file of bounded size, written only through the one safe
// replacement: whatever the settings path holds (a pipe, a device, a
// folder, a huge file), the program starts with the defaults and says so.
// The layout is the INI one Qt's settings write for text values, so the
// settings of earlier versions are read, and theirs read ours.

#include <sys/stat.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "project/Disco.h"

namespace depuris {

// Settings are a few kilobytes (the recent projects, window places, a
// letterhead): a file larger than this is none of ours.
inline constexpr std::size_t kMassimoByteImpostazioni = std::size_t{1} << 20;

// Keys and texts from the file's text, and the file's text from them.
std::map<std::string, std::string> impostazioniDaTesto(std::string_view testo);
std::string testoImpostazioni(const std::map<std::string, std::string>& voci);

class FileImpostazioni {
public:
    explicit FileImpostazioni(std::string percorso);

    // Read again whenever the file changed on disk (another copy of the
    // program may have written it).
    std::optional<std::string> valore(const std::string& chiave);
    // The file read afresh, the key set, the file replaced; another copy's
    // keys are kept. Nothing is written once the file could not be read.
    void imposta(const std::string& chiave, const std::string& valore);

    // Why the settings could not be read or kept (Italian, one sentence for
    // the user), once; nothing when all is well.
    std::optional<std::string> avviso();
    const std::string& percorso() const { return percorso_; }

private:
    void rileggi();

    std::string percorso_;
    std::map<std::string, std::string> voci_;
    // The file as last read: a change in any of these reads it again.
    struct Firma {
        IdentitaFile identita;
        long long dimensione = -1, modifica = 0;
        friend bool operator==(const Firma&, const Firma&) = default;
    };
    static Firma firmaDi(const struct stat& st);
    std::optional<Firma> firma_;
    bool letto_ = false;
    std::optional<std::string> guasto_;  // why the file is not used
    bool avvisato_ = false;
};

}  // namespace depuris
