// Also compiled into the benchmarks, so it includes nothing from tests/ but its own header.
#include "vista_linea.h"

#include <cmath>
#include <cstddef>
#include <filesystem>

#include "line/caricamento.h"
#include "line/file_scenario.h"
#include "line/ingressi_caricamento.h"
#include "line/linea.h"
#include "line/stato_linea.h"
#include "line/tabelle_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "scenery/core/ingressi_vista.h"
#include "scenery/core/luminosita.h"
#include "scenery/core/massicciata.h"
#include "scenery/core/paloni.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/tabelle_iniziali.h"
#include "scenery/core/tavolozza.h"
#include "shell/stato_corsa.h"

namespace halvico_test {

namespace {

// The plan point of a metre moved on by a fraction towards the next one.
void punto(int32_t metro, double frazione, double& x, double& y) {
  const auto& p = stato_linea.punti_linea;
  size_t i = metro < 0 ? 0 : static_cast<size_t>(metro);
  if (i + 1 >= p.size()) i = p.size() - 2;
  x = p[i].x + (p[i + 1].x - p[i].x) * frazione;
  y = p[i].y + (p[i + 1].y - p[i].y) * frazione;
}

}  // namespace

bool carica_linea_dimostrativa(const std::string& cartella, const std::string& linea, const std::string& scenario) {
  vista.reset();
  ingressi_provvisori.reset();
  stato_linea.reset();
  inizializza_generale();
  ingresso_linea::azzera_ingressi();
  platform::set_program_folder(cartella);
  stato_corsa.cartella_programma = cartella;
  ingresso_linea::lunghezza_treno() = 150;
  ingresso_linea::percentuale_massa_frenata() = 125;
  ingresso_linea::nome_percorso() = linea;
  ingresso_linea::nome_treno() = scenario;
  if (carica_scenario() != 0) return false;
  if (stato_linea.punti_linea.size() < 2) return false;
  carica_colori_base();
  vista.luce_giorno = 1;
  luminosita_colori();
  luminosita_calcola_colore_rotaie();
  return true;
}

void posiziona_treno_vista(double posizione, int dettaglio_vicino) {
  ingresso::posizione_treno() = posizione;
  ingresso::dettaglio_vicino() = dettaglio_vicino;
  ingresso::stazione_corrente() = 0;
  const auto U = static_cast<int32_t>(std::floor(posizione));
  const double frazione = posizione - U;
  ingresso::posizione_treno_intera() = U;
  double ox, oy, rx, ry;
  punto(U, frazione, ox, oy);
  punto(platform::round_i32(U - 10.0), frazione, rx, ry);
  ingresso::osservatore_x() = ox;
  ingresso::osservatore_y() = oy;
  ingresso::retro_x() = rx;
  ingresso::retro_y() = ry;
  ingresso::direzione_x() = ox - rx + 1e-10;
  ingresso::direzione_y() = oy - ry;
  ingresso::tangente_direzione_vista() = ingresso::direzione_y() / ingresso::direzione_x();
  ingresso::angolo_direzione_vista() =
      std::atan(ingresso::tangente_direzione_vista()) + (ingresso::direzione_x() < 0 ? 3.1415 : 0);

  // The track count as the settling of a run leaves it.
  stato_scenario_vista& v = vista;
  v.numero_binari_cambio = {2, 2};
  v.posizione_cambio_binari = 0;
  v.lunghezza_cambio_binari = 1;
  v.binari_paloni_disegno = 2;
  v.numero_binari_linea_aerea = 2;
  const auto ultima = platform::round_i32((posizione + 1500) / 50);
  // The pole types as the rebuild at a position and the object dispatcher record them: type 1 at
  // 50 m unless section 1 says otherwise, then every pole-type object up to the view's end.
  ingresso_linea::posizione_treno() = posizione;
  stato_linea.paloni_posizioni = {};
  stato_linea.paloni_tipi = {};
  stato_linea.cursore_paloni = 0;
  int32_t slot1 = 0;
  if (!trova_oggetto_sezione(1, oggetto_tipo_palo, slot1)) memorizza_paloni(50, 1);
  for (int32_t s = 0; s <= ultima && static_cast<size_t>(s) < stato_linea.tratte.size(); ++s) {
    int32_t slot = 0;
    if (!trova_oggetto_sezione(s, oggetto_tipo_palo, slot)) continue;
    memorizza_paloni(
        s * 50, stato_linea.tratte[static_cast<size_t>(s)].oggetti[static_cast<size_t>(slot)].p1);
  }
  for (int32_t s = 0; s <= ultima && static_cast<size_t>(s) < stato_linea.tratte.size(); ++s) {
    int32_t slot = 0;
    if (!trova_oggetto_sezione(s, oggetto_numero_binari, slot)) continue;
    const record_oggetto_linea& o =
        stato_linea.tratte[static_cast<size_t>(s)].oggetti[static_cast<size_t>(slot)];
    int32_t sezione = s;
    binari_numero(sezione, o.p1, o.p2);
  }
}

void disegna_vista() {
  platform::Surface& immagine = ingresso::Picture2();
  immagine.fill_rect(0, 0, immagine.width(), immagine.height(), platform::rgb(150, 190, 225));
  disegna_m_t_r();
}

void disegna_vista_completa() {
  disegna_vista();
  disegna_paloni_oggetti();
}

bool salva_vista_png(const std::string& file) {
  std::error_code errore;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), errore);
  return ingresso::Picture2().save_png(file);
}

}  // namespace halvico_test
