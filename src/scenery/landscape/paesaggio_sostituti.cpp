// Stand-ins of the landscape's routines that are not built yet: they draw and change nothing.
#include "scenery/landscape/paesaggio.h"
#include "sostituti.h"

