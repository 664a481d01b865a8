// Whole runs of the TAF through the running program, in competition mode, driven with key events
// only on an injected clock, each from its scenario's stabled unit, switched on by the driver's
// keys: the regional 546 on the demo line from Prato Centrale to Vaiano, the regional 2119 on
// Rassegna from Borgo Castellano to Rocca Vallata, and the 548 with a "642" consist on the demo
// line. At every stop the doors are opened on the platform's side and the dwell's end closes and
// locks them before the departure; the stations are reached in order with small stop errors, the
// penalties are those of the stop errors and the timetable (and on Rassegna of its arcing point),
// the end-of-run report and the result file are written, and every station, signal, board and
// structure on the way is drawn at least once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "documents/stato_documenti.h"
#include "line/gara.h"
#include "line/linea.h"
#include "line/stato_linea.h"
#include "line/stazioni.h"
#include "line/tipi_oggetto.h"
#include "support/cartella_programma.h"
#include "support/corsa_intera.h"
#include "support/disegni_vista.h"
#include "support/guida_taf.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "vehicles/stato_mezzo.h"
#include "vehicles/taf/stato_taf.h"

namespace {

using halvico_test::risultato_corsa_intera;

// What the doors did at one station: opened standing, and how they stood when the train left.
struct porte_stazione {
  bool aperte_da_fermo = false, lato_giusto = true;
  bool partenza_vista = false, chiuse_alla_partenza = false, bloccate_alla_partenza = false;
};

// Follows the doors station by station, frame by frame.
class OsservaPorte {
 public:
  void fotogramma() {
    const StatoCorsa& c = stato_corsa;
    const StatoMezzo& m = stato_mezzo;
    const int32_t k = c.stazione_corrente;
    const record_stazione* S = stazione_da_indice(k);
    if (S == nullptr) return;
    porte_stazione& p = stazioni_[k];
    const bool aperte = m.porte_sinistre_aperte != 0 || m.porte_destre_aperte != 0;
    if (c.velocita_treno == 0 && aperte) {
      p.aperte_da_fermo = true;
      const bool destra = halvico_test::lato_porte_taf(S->opzione_87) == 1;
      if ((destra ? m.porte_sinistre_aperte : m.porte_destre_aperte) != 0) p.lato_giusto = false;
    }
    // The first frame rolling after a stand at the station's platform.
    if (fermo_ && c.velocita_treno > 0 && !p.partenza_vista && p.aperte_da_fermo) {
      p.partenza_vista = true;
      p.chiuse_alla_partenza = !aperte;
      p.bloccate_alla_partenza = stato_linea.spia_porte_chiuse == 1;
    }
    fermo_ = c.velocita_treno == 0;
  }
  const std::map<int32_t, porte_stazione>& stazioni() const { return stazioni_; }

 private:
  std::map<int32_t, porte_stazione> stazioni_;
  bool fermo_ = false;
};

// The unit switched off: the panel's bipolar switch and the breaker open.
bool unita_spenta() { return stato_taf.interruttore_bipolare == 0 && stato_corsa.ir_chiuso == 0; }

bool nel_rapporto(const risultato_corsa_intera& r, const std::string& t) {
  return std::any_of(r.testi_rapporto.begin(), r.testi_rapporto.end(),
                     [&t](const std::string& x) { return x.find(t) != std::string::npos; });
}

// The end-of-run report over the paused view and the result file of the competition: the arrival
// at the second the train came to stand (a run that ends with a coupling notes none: 0 : 0 : 0), the three
// counters and their total, the train, the line, the distance run from `partenza` and the result
// code; the program then quit at the user's yes.
void verifica_fine_gara(const risultato_corsa_intera& r, const std::string& treno, const std::string& percorso,
                        double partenza, bool arrivo = true) {
  ASSERT_FALSE(r.fermate.empty());
  int32_t ore = -1, minuti = -1, secondi = -1;
  for (const std::string& x : r.testi_rapporto)
    if (x.rfind("Arrivo  ", 0) == 0) std::sscanf(x.c_str(), "Arrivo  %d : %d : %d", &ore, &minuti, &secondi);
  if (arrivo) {
    EXPECT_NEAR(3600 * ore + 60 * minuti + secondi, r.fermate.back().orologio, 1.0);
  }
  const std::string ora = std::to_string(ore) + " : " + std::to_string(minuti) + " : " + std::to_string(secondi);
  const auto intero = [](double x) { return std::to_string(static_cast<int32_t>(x)); };
  for (const std::string& t :
       {arrivo ? "Arrivo  " + ora + "  fine corsa" : std::string(" totali:  "),
        " di servizio:  " + intero(r.penalita_servizio), " di condotta:  " + intero(r.penalita_conduzione),
        " di linea:  " + intero(r.penalita_linea), " totali:  " + std::to_string(r.totale_penalita),
        std::string("Scenario concluso.")})
    EXPECT_TRUE(nel_rapporto(r, t)) << t;

  const double distanza = stato_linea.distanza_percorsa;
  EXPECT_NEAR(distanza, r.posizione_finale - partenza, 2.0);
  const std::string codice = std::to_string(gara_cifra_risultato(gara_cifra_punteggio(r.totale_penalita, distanza))) +
                             std::to_string(gara_cifra_risultato(gara_valore_controllo_nomi()));
  size_t da = 0;
  for (const std::string& riga :
       {" Treno: " + treno, " Percorso: " + percorso, " Ora di arrivo: " + (arrivo ? ora : std::string("0 : 0 : 0")),
        " di condotta: " + intero(r.penalita_conduzione), " di linea: " + intero(r.penalita_linea),
        " totali: " + std::to_string(r.totale_penalita), " Distanza percorsa (m): " + intero(distanza),
        " Codice risultato: " + codice}) {
    const size_t i = r.punteggio.find(riga + "\r\n", da);
    EXPECT_NE(i, std::string::npos) << riga << " in\n" << r.punteggio;
    if (i != std::string::npos) da = i;
  }
  EXPECT_NE(std::find(r.file_scritti.begin(), r.file_scritti.end(), "punteggio.txt"), r.file_scritti.end());
  ASSERT_FALSE(r.messaggi.empty());
  EXPECT_EQ(r.messaggi.back(), "Uscire dal programma?");
}

// The doors at every station stopped at, the start included: opened standing on the platform's
// side, closed and locked when the train left (the terminus is not left).
void verifica_porte(const OsservaPorte& porte, const risultato_corsa_intera& r) {
  std::vector<int32_t> stazioni = {1};
  for (const auto& f : r.fermate) stazioni.push_back(f.numero);
  for (int32_t k : stazioni) {
    SCOPED_TRACE("station " + std::to_string(k));
    const auto p = porte.stazioni().find(k);
    ASSERT_NE(p, porte.stazioni().end());
    EXPECT_TRUE(p->second.aperte_da_fermo);
    EXPECT_TRUE(p->second.lato_giusto);
    if (k == r.fermate.back().numero) continue;
    EXPECT_TRUE(p->second.partenza_vista);
    EXPECT_TRUE(p->second.chiuse_alla_partenza);
    EXPECT_TRUE(p->second.bloccate_alla_partenza);
  }
}

// A competition run of the TAF on `linea` and `scenario` with the doors and the drawings of the
// object kinds `oggetti` (past `da` m) followed frame by frame, and whether the unit stood switched
// off at the driver's first key.
struct CorsaTaf {
  std::optional<halvico_test::DisegniCorsa> disegni;
  OsservaPorte porte;
  risultato_corsa_intera r;
  bool spenta_all_inizio = false;

  CorsaTaf(const char* linea, const char* scenario, double durata_s, std::vector<int> oggetti, double da) {
    halvico_test::opzioni_corsa_intera o;
    o.linea = linea;
    o.scenario = scenario;
    o.gara = true;
    o.durata_massima_s = durata_s;
    o.stampa = std::getenv("HALVICO_CORSA") != nullptr;
    o.mezzo = halvico_test::mano_taf();
    o.prepara_cartella = [](halvico_test::CartellaProgramma& c) { c.copia_dal_programma("TAF/suoni"); };
    o.per_fotogramma = [&, oggetti, da](int) {
      if (!disegni) {
        spenta_all_inizio = unita_spenta();
        disegni.emplace(oggetti, da, 1e9);
      }
      disegni->fotogramma();
      porte.fotogramma();
    };
    r = halvico_test::corsa_intera(o);
    std::printf("[ taf      ] %s: %zu stops, penalties %.1f / %.1f / %.1f, %.0f s simulated in %.1f s (%.0fx)\n",
                r.esito.c_str(), r.fermate.size(), r.penalita_servizio, r.penalita_conduzione, r.penalita_linea,
                r.durata_simulata_s, r.secondi_reali, r.durata_simulata_s / std::max(r.secondi_reali, 1e-3));
  }

  // Every station after the start in line order, stopped at within its platform no more than
  // `errore_massimo` m off; the points of the errors beyond 10 m.
  double fermate(size_t numero, double errore_massimo) const {
    const auto& stazioni = stato_linea.scenario.stazioni;
    EXPECT_EQ(r.fermate.size(), numero);
    double punti = 0;
    for (const halvico_test::fermata_corsa& f : r.fermate) {
      const size_t k = static_cast<size_t>(f.numero);
      SCOPED_TRACE(f.nome);
      EXPECT_EQ(k, &f - r.fermate.data() + 2u);
      EXPECT_EQ(f.nome, k < stazioni.size() ? stazioni[k].nome : std::string());
      EXPECT_TRUE(k < stazioni.size() && f.posizione > stazioni[k].inizio && f.posizione < stazioni[k].fine);
      EXPECT_LE(f.errore_m, errore_massimo);
      punti += std::max(0.0, f.errore_m - 10);
    }
    return punti;
  }

  // The stations from `prima` to the terminus, the tunnels and every followed object up to where
  // the run ended drawn on the way; at least `minimo` objects.
  void disegnato(int32_t prima, int minimo) const {
    ASSERT_TRUE(disegni.has_value());
    for (int32_t k = prima; k <= r.fermate.back().numero; ++k) EXPECT_TRUE(disegni->stazione(k)) << "station " << k;
    for (int32_t g = 1; g <= stato_linea.numero_montagne; ++g) EXPECT_TRUE(disegni->galleria(g)) << "tunnel " << g;
    int contati = 0;
    for (const halvico_test::DisegniCorsa::oggetto& d : disegni->oggetti()) {
      if (d.sezione > sezione_posizione(r.posizione_finale)) continue;
      EXPECT_TRUE(d.disegnato) << "kind " << d.tipo << " in section " << d.sezione << " slot " << d.slot;
      ++contati;
    }
    EXPECT_GE(contati, minimo);
  }
};

TEST(CorsaInteraTaf, CompetitionRunOfThe546FromPratoToVaianoFromAStabledUnitWithKeysOnly) {
  // The stations, the tunnel, and the line's signals, boards and structures past the start station.
  const CorsaTaf corsa("Prato_Vaiano", "546", 2400,
                       {oggetto_segnale_linea, oggetto_marmotta_linea, oggetto_inizio_rallentamento,
                        oggetto_fine_rallentamento, oggetto_tabella_indicatrice, oggetto_tabella, oggetto_tratto_neutro,
                        oggetto_ponte},
                       750);
  const risultato_corsa_intera& r = corsa.r;
  EXPECT_TRUE(corsa.spenta_all_inizio);
  ASSERT_EQ(r.esito, "fine scenario") << "at " << r.posizione_finale << " m";
  // Santa Lucia, La Briglia and Vaiano; the start station is left, not stopped at.
  const double errori = corsa.fermate(3, 25.0);
  ASSERT_EQ(r.fermate.size(), 3u);
  verifica_porte(corsa.porte, r);
  EXPECT_EQ(stato_convoglio.modalita_porte, 5);

  // No driving or line penalty. The service counter holds the stop errors beyond 10 m, the late
  // arrival at Vaiano (a point a second: the train ahead holds the unit before and at Santa Lucia)
  // and one stand: the block signal at 2950 m goes to danger behind the train ahead as the unit
  // comes up to it fast, and the last metres brake harder than the 0.4 m/s2 the passengers bear
  // ((b - 0.4) x 100 points at the stand). Nothing of the doors.
  EXPECT_EQ(r.penalita_conduzione, 0.0);
  EXPECT_EQ(r.penalita_linea, 0.0);
  double servizio = 0, stand_al_segnale = 0;
  for (const auto& p : r.penalita) {
    EXPECT_EQ(p.contatore, 0) << "at " << p.posizione << " m";
    servizio += p.punti;
    if (p.posizione > 2800 && p.posizione < 2950) stand_al_segnale += p.punti;
  }
  EXPECT_NEAR(r.penalita_servizio, servizio, 1.0);
  EXPECT_LT(stand_al_segnale, 40.0);
  const double ritardo = std::max(0.0, r.fermate.back().orologio - (7 * 3600 + 59 * 60));
  EXPECT_NEAR(r.penalita_servizio, errori + ritardo + stand_al_segnale, 2.0);

  corsa.disegnato(2, 15);
  EXPECT_GT(r.totale_penalita, 0);
  verifica_fine_gara(r, "546", "Prato_Vaiano", 700);
}

TEST(CorsaInteraTaf, CompetitionRunOfThe2119OnRassegnaFromAStabledUnit) {
  // Every station and tunnel, and the line's signals, boards and structures past the start.
  const CorsaTaf corsa("Rassegna", "2119", 7200,
                       {oggetto_segnale_linea, oggetto_segnale_partenza_linea, oggetto_fine_rallentamento,
                        oggetto_inizio_rallentamento, oggetto_tabella_avviso, oggetto_tabelle,
                        oggetto_indicatore_velocita, oggetto_tabella_indicatrice, oggetto_tabella_abbassare_pantografi,
                        oggetto_passaggio_livello, oggetto_tabella_pl_58, oggetto_tabella_pl_59, oggetto_tabella_pl_60,
                        oggetto_tabella_pl_61, oggetto_tabella_pl_62, oggetto_tabella_pl_63, oggetto_ponte,
                        oggetto_cavalcavia, oggetto_tabella, oggetto_tabella_dat},
                       700);
  const risultato_corsa_intera& r = corsa.r;
  for (const auto& f : r.fermate) std::printf("[ taf      ] stop %2d %-22s error %5.1f m\n", f.numero, f.nome.c_str(), f.errore_m);
  EXPECT_TRUE(corsa.spenta_all_inizio);
  ASSERT_EQ(r.esito, "fine scenario") << "at " << r.posizione_finale << " m";
  const double punti_fermate = corsa.fermate(11, 40.0);
  ASSERT_EQ(r.fermate.size(), 11u);
  verifica_porte(corsa.porte, r);

  // The service counter: the stop errors beyond 10 m and the second stand at the terminus, against
  // the carriages to couple (50 points: a stand at a station already stopped at, in a door mode);
  // nothing of the doors. Driving and line points only where the pantograph arcs at the arcing
  // point (28,400 m), which the unit passes under traction on the climb to Sassomolle.
  double servizio = 0, terminale = 0;
  for (const auto& p : r.penalita) {
    if (p.contatore != 0) {
      EXPECT_NEAR(p.posizione, 28400, 50) << "counter " << p.contatore;
      continue;
    }
    servizio += p.punti;
    if (p.posizione > stato_linea.scenario.stazioni[12].inizio) terminale += p.punti;
  }
  EXPECT_NEAR(r.penalita_servizio, servizio, 1.0);
  EXPECT_EQ(terminale, 50.0);
  EXPECT_NEAR(r.penalita_servizio, punti_fermate + terminale, 1.0);
  EXPECT_LT(r.penalita_conduzione, 2.0);
  EXPECT_LT(r.penalita_linea, 2.0);

  // The written orders of the sudden closure and of the occupied terminus track handed over; the
  // three carriages coupled.
  const auto& documenti = stato_documenti.documenti_treno;
  for (const char* d : {"Prescrizione di movimento n 15 consegnarit2", "Prescrizione di movimento n 14 consegnarit1"})
    EXPECT_NE(std::find(documenti.begin(), documenti.end(), d), documenti.end()) << d;
  EXPECT_GE(stato_paesaggio.stato_aggancio, 4);

  corsa.disegnato(1, 70);
  verifica_fine_gara(r, "2119", "Rassegna", 700, false);
}

// The 548's "642" consist runs as the TAF: the same hand switches it on from stabled, readies it,
// drives it and works its doors from Prato Centrale to its stop at Santa Lucia; the drive is given
// up 21 minutes in, once it has stood there.
TEST(CorsaInteraTaf, The548With642ConsistToItsFirstStop) {
  halvico_test::opzioni_corsa_intera o;
  o.scenario = "548";
  o.durata_massima_s = 1260;
  o.stampa = std::getenv("HALVICO_CORSA") != nullptr;
  o.mezzo = halvico_test::mano_taf("642");
  o.prepara_cartella = [](halvico_test::CartellaProgramma& cartella) { cartella.copia_dal_programma("TAF/suoni"); };
  OsservaPorte porte;
  bool spenta_all_inizio = false, primo = true;
  o.per_fotogramma = [&](int) {
    if (primo) spenta_all_inizio = unita_spenta();
    primo = false;
    porte.fotogramma();
  };
  const risultato_corsa_intera r = halvico_test::corsa_intera(o);
  std::printf("[ 642      ] %s: %zu stops, %.0f s simulated in %.1f s\n", r.esito.c_str(), r.fermate.size(),
              r.durata_simulata_s, r.secondi_reali);
  EXPECT_TRUE(spenta_all_inizio);
  EXPECT_EQ(r.esito.rfind("bloccata: out of time", 0), 0u) << r.esito;
  EXPECT_EQ(stato_convoglio.modalita_porte, 5);
  ASSERT_GE(r.fermate.size(), 1u);
  EXPECT_EQ(r.fermate[0].nome, "Santa Lucia");
  EXPECT_LE(r.fermate[0].errore_m, 25.0);
  for (int32_t k : {1, 2}) {
    const auto p = porte.stazioni().find(k);
    ASSERT_NE(p, porte.stazioni().end()) << "station " << k;
    EXPECT_TRUE(p->second.aperte_da_fermo) << "station " << k;
  }
  const porte_stazione& partenza = porte.stazioni().at(1);
  EXPECT_TRUE(partenza.chiuse_alla_partenza);
  EXPECT_TRUE(partenza.bloccate_alla_partenza);
  EXPECT_EQ(r.penalita_conduzione, 0.0);
  EXPECT_EQ(r.penalita_linea, 0.0);
}

}  // namespace
