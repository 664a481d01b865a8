// Also compiled into the benchmarks, so it includes nothing from tests/ but its own header.
#include "vista_linea.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <filesystem>

#include "line/caricamento.h"
#include "line/file_scenario.h"
#include "line/linea.h"
#include "line/stato_linea.h"
#include "line/tabelle_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "base/form1_controlli.h"
#include "scenery/core/luminosita.h"
#include "scenery/landscape/paesaggio.h"
#include "scenery/core/massicciata.h"
#include "scenery/core/paloni.h"
#include "scenery/core/sfumature.h"
#include "scenery/core/stato_scenario_vista.h"
#include "scenery/core/tabelle_iniziali.h"
#include "scenery/core/tavolozza.h"
#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"

namespace halvico_test {

namespace {

// The plan point of a metre moved on by a fraction towards the next one.
void punto(int32_t metro, double frazione, double& x, double& y) {
  const auto& p = stato_linea.punti_linea;
  // Metres before the start use point 0, and those at or past the end use the last pair of points.
  // The line needs at least two points, or size() - 2 would wrap round; carica_linea_dimostrativa
  // refuses a shorter one.
  size_t i = metro < 0 ? 0 : static_cast<size_t>(metro);
  if (i + 1 >= p.size()) i = p.size() - 2;
  // Linear between neighbours: metre 120 with fraction 0.25 lies a quarter of the way from point
  // 120 to point 121.
  x = p[i].x + (p[i + 1].x - p[i].x) * frazione;
  y = p[i].y + (p[i + 1].y - p[i].y) * frazione;
}

}  // namespace

// Two copies of the program folder are kept, the platform's and the run state's, because loading a
// line overwrites both.
CartellaSalvata::CartellaSalvata()
    : cartella_(platform::program_folder()), cartella_corsa_(stato_corsa.cartella_programma) {}

CartellaSalvata::~CartellaSalvata() {
  platform::set_program_folder(cartella_);
  stato_corsa.cartella_programma = cartella_corsa_;
}

// The state is reset and the folder, line and scenario names are set before carica_scenario. A
// failed load returns early with the folders already changed, which is why fixtures hold a
// CartellaSalvata.
bool carica_linea_dimostrativa(const std::string& cartella, const std::string& linea, const std::string& scenario) {
  vista.reset();
  stato_linea.reset();
  inizializza_generale();
  // The view picture at its tallest, as with the view scrolled fully down: 600 x 434.
  controlli_form1().Picture2.move(0, 0, 600, 434);
  platform::set_program_folder(cartella);
  stato_corsa.cartella_programma = cartella;
  stato_convoglio.lunghezza_treno = 150;
  stato_convoglio.percentuale_massa_frenata = 125;
  stato_corsa.nome_percorso = linea;
  stato_corsa.nome_treno = scenario;
  if (carica_scenario() != 0) return false;
  if (stato_linea.punti_linea.size() < 2) return false;
  carica_colori_base();
  // Daylight is set before the colours and the rail colour are worked out.
  vista.luce_giorno = 1;
  luminosita_colori();
  luminosita_calcola_colore_rotaie();
  return true;
}

// Needs a loaded line, since the eye, the poles and the track count all come from its points and
// sections.
void posiziona_treno_vista(double posizione, int dettaglio_vicino) {
  stato_corsa.posizione_treno = posizione;
  stato_linea.dettaglio_vicino = dettaglio_vicino;
  stato_corsa.stazione_corrente = 0;
  const auto U = static_cast<int32_t>(std::floor(posizione));
  const double frazione = posizione - U;
  stato_corsa.posizione_treno_intera = U;
  double ox, oy, rx, ry;
  punto(U, frazione, ox, oy);
  // The rear point keeps the same fraction: at 1234.5 it lies at 1224.5. Near the start punto
  // holds the metre at 0, so at 4.5 it lies at 0.5 and the chord is only 4 m.
  punto(platform::round_i32(U - 10.0), frazione, rx, ry);
  stato_corsa.osservatore_x = ox;
  stato_corsa.osservatore_y = oy;
  stato_corsa.retro_x = rx;
  stato_corsa.retro_y = ry;
  // The tiny offset keeps the division below from being by zero when the chord has no x component.
  stato_corsa.direzione_x = ox - rx + 1e-10;
  stato_corsa.direzione_y = oy - ry;
  stato_corsa.tangente_direzione_vista = stato_corsa.direzione_y / stato_corsa.direzione_x;
  // atan covers only half a turn, so a chord pointing to negative x gets about pi added: (-1, 1)
  // gives -0.785 + 3.1415, about 2.356.
  stato_corsa.angolo_direzione_vista =
      std::atan(stato_corsa.tangente_direzione_vista) + (stato_corsa.direzione_x < 0 ? 3.1415 : 0);

  // The track count as the settling of a run leaves it.
  stato_scenario_vista& v = vista;
  v.numero_binari_cambio = {2, 2};
  v.posizione_cambio_binari = 0;
  v.lunghezza_cambio_binari = 1;
  v.binari_paloni_disegno = 2;
  v.numero_binari_linea_aerea = 2;
  montagna_vicina();
  // Sections are 50 m long: at 1000 m the last one looked at is 2500 / 50 = 50.
  const auto ultima = platform::round_i32((posizione + 1500) / 50);
  // The pole types as the rebuild at a position and the object dispatcher record them: type 1 at
  // 50 m unless section 1 says otherwise, then every pole-type object up to the view's end.
  stato_corsa.posizione_treno = posizione;
  // Emptied first so that poles recorded for an earlier position do not stay in the tables.
  stato_linea.paloni_posizioni = {};
  stato_linea.paloni_tipi = {};
  stato_linea.cursore_paloni = 0;
  int32_t slot1 = 0;
  // The default is recorded only when section 1 has no pole object; if it has one, the loop below
  // records that at the same 50 m.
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
    // The call gets a copy, so it cannot move the loop's own counter.
    int32_t sezione = s;
    binari_numero(sezione, o.p1, o.p2);
  }
}

void disegna_vista() {
  platform::Surface& immagine = vista_immagine();
  // Painting the whole picture first removes what an earlier drawing left.
  immagine.fill_rect(0, 0, immagine.width(), immagine.height(), platform::rgb(150, 190, 225));
  disegna_m_t_r();
}

void disegna_vista_completa() {
  disegna_vista();
  stato_corsa.stato_galleria = 0;
  disegna_montagne_lontane();
  disegna_paloni_oggetti();
}

void disegna_vista_panorama(double orologio, double nebbia) {
  stato_corsa.orologio = orologio;
  // the fog colour as a fog object of the line gives it: a pale grey
  if (nebbia > 0) {
    // Set only when fog is asked for; with 0 the colour keeps its earlier value.
    vista.colore_nebbia.r = 200;
    vista.colore_nebbia.g = 204;
    vista.colore_nebbia.b = 208;
  }
  vista.luce_giorno_precedente = 2;
  luminosita_orario();
  luminosita_colori();
  luminosita_calcola_colore_rotaie();
  platform::Surface& immagine = vista_immagine();
  immagine.fill_rect(0, 0, immagine.width(), immagine.height(), platform::rgb(150, 190, 225));
  // Cleared before disegna_sfondo so that the panorama is loaded for this position and not kept
  // from an earlier call.
  stato_paesaggio.sfondo_caricato = 0;
  disegna_sfondo();
  disegna_m_t_r();
  stato_paesaggio.visibilita_nebbia = nebbia;
  stato_paesaggio.ingresso_nebbia = 0;
  disegna_nebbia();
  stato_corsa.stato_galleria = 0;
  disegna_montagne_lontane();
  disegna_paloni_oggetti();
}

bool salva_vista_png(const std::string& file) {
  // A failure to make the folder is ignored here; the result comes from save_png alone.
  std::error_code errore;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), errore);
  return vista_immagine().save_png(file);
}

bool salva_vista_chiesta(const std::string& nome) {
  const char* cartella = std::getenv("HALVICO_VISTE");
  // With the variable unset the test succeeds at once and nothing is written.
  return cartella == nullptr || salva_vista_png(std::string(cartella) + "/" + nome + ".png");
}

}  // namespace halvico_test
