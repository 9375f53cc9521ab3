#pragma once

// Registration of the project file type with the desktop.

#include <string>

namespace depuris {

// Registers ".drs" files and their icon; failures are silent. Nothing is
// registered yet: the desktop integration comes with the program's package.
void registraTipoFile(const std::string& cartellaProgramma);

}  // namespace depuris
