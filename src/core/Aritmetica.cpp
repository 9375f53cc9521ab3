#include "core/Aritmetica.h"

namespace depuris {

void erroreAritmetico(const char* motivo) { throw ErroreAritmetico(motivo); }

}  // namespace depuris
