#include "line/controllo_velocita.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "consist/stato_convoglio.h"
#include "line/linea.h"
#include "line/riquadri_corsa.h"
#include "line/segnali_comuni.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "line/informazioni.h"
#include "base/form1_controlli.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "base/testi.h"

namespace {

// One unit of a line or zone speed byte (5 km/h), m/s.
constexpr double unita_velocita = 1.388888888888;
constexpr double velocita_30 = 30 / 3.6;
constexpr double nessun_limite_30 = 10000;

// The line speed of the section that holds position p (m), m/s. A position before the first
// section or past the last one reads the nearest end section; a line with no sections reads 0.
double velocita_linea(int32_t p) {
  const auto& tratte = stato_linea.tratte;
  if (tratte.empty()) return 0;
  const int32_t ultima = static_cast<int32_t>(tratte.size()) - 1;
  const int32_t sezione = std::clamp(p / 50, 0, ultima);
  return tratte[static_cast<size_t>(sezione)].velocita_linea * unita_velocita;
}

// Lowers v to the speed of the zone at the cursor when the train is inside it, then moves the
// cursor by at most one entry towards the train. The cursor stays within 0..100 and an entry with
// start 0 (the empty entry 0 and the end of the list) never matches.
void segui_zona(const tabella_zone_velocita& tabella, int32_t& indice, int32_t p, double& v) {
  indice = std::clamp(indice, 0, ultima_zona_velocita);
  const record_zona_velocita& e = tabella[static_cast<size_t>(indice)];
  if (e.inizio > 0 && e.inizio <= p && p <= e.fine) v = valore_minimo(v, e.velocita * unita_velocita);
  if (p < e.inizio && indice > 1) {
    --indice;
  } else if (indice < ultima_zona_velocita) {
    const record_zona_velocita& successiva = tabella[static_cast<size_t>(indice + 1)];
    if (successiva.inizio > 0 && p >= successiva.inizio) ++indice;
  }
}

// Rewrites the panels and ends the run with text n.
void fine_corsa(int n) {
  scrivi_informazioni();
  controlli_form1().Picture2.refresh();
  messaggio_fine_corsa(testo(n));
}

// Checks one of the three mode items and unchecks the other two.
void scegli_modo(platform::MenuItem& scelto) {
  ControlliForm1& f = controlli_form1();
  for (platform::MenuItem* m : {&f.v_rigoroso, &f.v_tollerante, &f.v_nessun_controllo})
    m->set_checked(m == &scelto);
}

}  // namespace

void controllo_velocita() {
  StatoLinea& l = stato_linea;
  const int32_t p = stato_corsa.posizione_treno_intera;

  double v = velocita_linea(p);
  v = valore_minimo(v, velocita_gg30());
  segui_zona(l.velocita_deviate, l.indice_deviate_controllo, p, v);
  segui_zona(l.velocita_rallentamenti, l.indice_rallentamenti_controllo, p, v);
  if (stato_linea.velocita_pl_kmh > 0) v = valore_minimo(v, stato_linea.velocita_pl_kmh / 3.6);
  if (l.limite_30_chiusura == 1) v = valore_minimo(v, velocita_30);
  l.tetto_velocita_kmh = platform::round_i32(v * 3.6);
  const double limite = v + 0.3;

  const double velocita = std::fabs(stato_corsa.velocita_treno);
  if (velocita > 8) {
    l.dettaglio_vicino = 0;
  } else if (velocita < 7) {
    l.dettaglio_vicino = 1;
  }

  // No check and no penalty until the train stands after a sudden closure.
  if (l.chiusura_in_corso == 1) return;

  const ControlliForm1& f = controlli_form1();
  if (f.v_rigoroso.checked()) {
    if (velocita > limite) {
      fine_corsa(68);
      return;
    }
  } else if (f.v_tollerante.checked()) {
    if (velocita > limite * 103 / 100) {
      fine_corsa(70);
      return;
    }
    if (velocita > limite) {
      if (l.limite_supero_tollerante == 0) {
        l.limite_supero_tollerante = stato_corsa.orologio + 10;
      } else if (stato_corsa.orologio > l.limite_supero_tollerante) {
        fine_corsa(72);
        return;
      }
    } else {
      l.limite_supero_tollerante = 0;
    }
  }

  if (stato_corsa.orologio > l.prossimo_controllo_velocita) {
    l.prossimo_controllo_velocita = stato_corsa.orologio + 5;
    if (stato_convoglio.servizio_viaggiatori == 2) {
      const double eccesso = (velocita - limite) * 3.6 - 0.5;
      if (eccesso > 0) stato_corsa.penalita_servizio += eccesso + 1;
    }
  }
}

double velocita_gg30() {
  StatoLinea& l = stato_linea;
  double risultato = nessun_limite_30;

  // The signal passing: the kind of a signal counts once the train is 50 m past it.
  switch (l.stato_segnale_avvicinato) {
    case 0:
      l.tipo_ultimo_segnale = 1;
      break;
    case 1:
      if (l.posizione_segnale_avvicinato + 50 < stato_corsa.posizione_treno) l.stato_segnale_avvicinato = 2;
      break;
    case 2:
      if (l.tipo_ultimo_segnale == 0) {
        l.segnali_restrittivi_consecutivi = 0;
      } else if (l.tipo_ultimo_segnale == 1) {
        ++l.segnali_restrittivi_consecutivi;
      } else if (l.tipo_ultimo_segnale == 2) {
        l.segnali_restrittivi_consecutivi = 1;
      }
      l.stato_segnale_avvicinato = 0;
      break;
    default:
      break;
  }

  if (l.segnali_restrittivi_consecutivi < 2) return risultato;

  const double posizione = stato_corsa.posizione_treno;
  const double lunghezza = stato_convoglio.lunghezza_treno;

  // The throats of a station with diverging routes.
  const record_stazione* stazione = stazione_da_indice(stato_corsa.stazione_corrente);
  if (stazione != nullptr && (stazione->opzione_78 != 0 || stazione->variante_gola != 0)) {
    if (stazione->inizio - 196 < posizione && posizione < stazione->inizio + lunghezza + 20)
      risultato = velocita_30;
    if (stazione->fine - 50 < posizione && posizione < stazione->fine + lunghezza + 165) {
      if (l.tipo_ultimo_segnale == 0) {
        l.segnali_restrittivi_consecutivi = 0;
      } else if (l.tipo_ultimo_segnale == 2) {
        l.segnali_restrittivi_consecutivi = 1;
      }
      if (l.segnali_restrittivi_consecutivi >= 2) risultato = velocita_30;
    }
  }

  // Junctions, with or without a station.
  const int32_t sezione = sezione_posizione(posizione);
  const record_oggetto_linea* bivio = oggetto_sezione_tipo(sezione, oggetto_bivio);
  const record_oggetto_linea* binari = oggetto_sezione_tipo(sezione, oggetto_numero_binari);
  const bool deviatoio = bivio != nullptr && bivio->p4 == 0;
  if (binari != nullptr || deviatoio) {
    int32_t inizio = sezione * 50;
    if (bivio != nullptr && bivio->p1 == 1) inizio -= 70;
    if (binari != nullptr && binari->p1 == 1) inizio -= 70;
    l.inizio_zona_deviatoio_30 = inizio;
  }
  if (l.inizio_zona_deviatoio_30 < posizione && posizione < l.inizio_zona_deviatoio_30 + lunghezza + 100)
    risultato = velocita_30;

  return risultato;
}

void v_rigoroso_Click() { scegli_modo(controlli_form1().v_rigoroso); }
void v_tollerante_Click() { scegli_modo(controlli_form1().v_tollerante); }
void v_nessun_controllo_Click() { scegli_modo(controlli_form1().v_nessun_controllo); }
