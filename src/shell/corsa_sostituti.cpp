// Stand-ins of the shell's routines that are not built yet.
#include "shell/informazioni.h"
#include "sostituti.h"
