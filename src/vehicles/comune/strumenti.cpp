#include "vehicles/comune/strumenti.h"

#include <cmath>

#include "base/form1_controlli.h"
#include "platform/forms.h"

namespace comune {

bool mosso(double valore, double disegnato, double soglia) {
  return std::abs(valore - disegnato) > (stato_mezzo.fotogramma_allineamento != 0 ? 0.0 : soglia);
}

void ripristina_sfondi(std::span<const ripristino> tabella) {
  platform::Surface& cabina = platform::form1().surface();
  platform::Surface& pannello = comandi_immagine();
  for (const ripristino& r : tabella) {
    if (!r.test()) continue;
    for (int k = 0; k < r.numero_copie; ++k) {
      const copia_sfondo& c = r.copie[k];
      ripristina_sfondo(r.su_pannello ? pannello : cabina, c.elemento,
                        c.luogo != nullptr ? *c.luogo : stato_mezzo.*c.posizione, c.posa);
    }
  }
}

void ridisegna_strumenti(std::span<const ridisegno> tabella) {
  for (const ridisegno& r : tabella) {
    if (r.test != nullptr && !r.test()) continue;
    if (r.posizioni[0] != nullptr) {
      bool presente = false;
      for (posizione_mezzo p : r.posizioni)
        if (p != nullptr && (stato_mezzo.*p).presente()) presente = true;
      if (!presente) continue;
    }
    r.disegna();
  }
}

}  // namespace comune
