// Stand-ins of the shell's routines that are not built yet.
#include "line/informazioni.h"
#include "sostituti.h"
