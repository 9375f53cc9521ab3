#include "project/Registro.h"

namespace depuris {

void registraTipoFile(const std::string&) {}

}  // namespace depuris
