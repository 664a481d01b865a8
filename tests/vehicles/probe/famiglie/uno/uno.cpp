// A family that reaches into another: the family-include check must find this.
#include "vehicles/due/due.h"
