#include "app/RigaComandi.h"

int main(int argc, char** argv) { return depuris::eseguiRigaComandi(argc, argv); }
