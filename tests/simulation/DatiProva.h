#pragma once

// The plant files beside these tests.

#include <fstream>
#include <sstream>
#include <string>

namespace depuris::simulazione::test {

inline std::string leggiFile(const std::string& nome) {
    std::ifstream f(std::string(DEPURIS_DATI_SIMULAZIONE) + "/" + nome);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace depuris::simulazione::test
