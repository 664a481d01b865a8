// Shared code that names a family: the family-include check must find this too.
#include "../uno/uno.h"
