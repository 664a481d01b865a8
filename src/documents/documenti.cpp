#include "documents/documenti.h"

#include "base/form1_controlli.h"
#include "documents/stato_documenti.h"

void menu_attiva_documenti_treno() {
  ControlliForm1& f = controlli_form1();
  const auto& lista = stato_documenti.documenti_treno;
  f.documenti_treno_.set_enabled(!lista[0].empty());
  if (lista[0].empty()) return;
  for (size_t i = 0; i < lista.size(); ++i) {
    f.d_[i].set_caption(documento_nome(lista[i]));
    f.d_[i].set_visible(!lista[i].empty());
    f.d_[i].set_checked(false);
  }
}

bool zona_in_registrazione() { return !controlli_form1().zona_inserisci.enabled(); }

void zona_menu_nuova_registrazione() {
  controlli_form1().zona_estrai.set_enabled(false);
  controlli_form1().zona_inserisci.set_enabled(true);
}
