#include "line/codici_rs.h"

void mt_controllo_velocita_rs() {}
