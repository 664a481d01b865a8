/*
 * The insert item's enabled flag is itself the recorder's running state; no separate variable is
 * read.
 */
#include "documents/documenti.h"

#include "base/form1_controlli.h"
#include "documents/stato_documenti.h"

bool zona_in_registrazione() { return !controlli_form1().zona_inserisci.enabled(); }

void zona_menu_nuova_registrazione() {
  controlli_form1().zona_estrai.set_enabled(false);
  // From here zona_in_registrazione() returns false.
  controlli_form1().zona_inserisci.set_enabled(true);
}
