// Stand-ins of the lineside drawers that are not built yet: they draw nothing.
#include "scenery/lineside/segnaletica.h"
#include "sostituti.h"
