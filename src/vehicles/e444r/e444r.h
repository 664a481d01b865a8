// The E.444R family as the rest of the program sees it: its record.
#pragma once

#include "vehicles/stato_mezzo.h"

namespace e444r {
// The E.444R's record: the type "444R", its folder "\444r\", its files and its entry points.
voci_mezzo voci();
}  // namespace e444r
