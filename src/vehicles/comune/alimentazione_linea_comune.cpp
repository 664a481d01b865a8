/*
 * Works out each frame what voltage a locomotive's pantographs deliver and what current is drawn
 * through them. tensione_linea_locomotiva takes the section's voltage, then lets the switches, the
 * wire under each pantograph, supply gaps and arcs cut or lower it. carico_linea_locomotiva must
 * follow in the same frame, because it uses the contacts, the resistance and the voltage left by
 * the first. The voltage travels between the steps in stato_linea.tensione_pantografo, while a
 * locomotive's own values are reached through the references in linea_locomotiva, so even a const
 * one is written through. One timer and one pending code serve all the line messages.
 */
#include "vehicles/comune/alimentazione_linea_comune.h"

#include <cmath>

#include "base/form1_controlli.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "line/linea.h"
#include "line/riquadri_corsa.h"
#include "line/stato_linea.h"
#include "line/tensione_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "scenery/core/paloni.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "vehicles/comune/equipaggiamento_comune.h"
#include "vehicles/stato_mezzo.h"

namespace {

// The sweep's step and the longest way swept (m); the current above which a neutral section
// entered under load ends the run (A).
constexpr double passo_spazzata = 0.45;
// Tied to the step and to the loop bound in spazza_pantografi: 20 m at 0.45 m takes 44 full steps
// and a last short one, within the 46 passes allowed. A longer way would need a higher bound, or
// the sweep would stop short of the train.
constexpr double salto_spazzata = 20;
constexpr double corrente_massima_tratto = 300;

}  // namespace

void avvia_alzata_pantografo(platform::Timer& alza, platform::Timer& abbassa) {
  // comanda_pantografo asks again in every frame until the pantograph stands raised, so a running
  // timer must be left alone for its 4 s to elapse.
  if (alza.enabled()) return;
  abbassa.set_enabled(false);
  alza.set_interval(4000);
  alza.set_enabled(true);
}

void avvia_abbassamento_pantografo(platform::Timer& alza, platform::Timer& abbassa) {
  if (abbassa.enabled()) return;
  alza.set_enabled(false);
  abbassa.set_interval(1000);
  abbassa.set_enabled(true);
}

// Works in two passes: a change of switch or battery gives the returned movement, then the
// standing state starts whichever timer is still needed. With low air the raise is reported at
// once although no timer starts, and the second pass starts it later without reporting it again.
movimento_comandato comanda_pantografo(const comando_pantografo& p, bool alzata_permessa) {
  const StatoMezzo& m = stato_mezzo;
  const int32_t batterie = m.interruttore_batterie;
  const bool aria = m.pressione_serbatoio_pantografo > 4;
  movimento_comandato movimento = movimento_comandato::nessuno;
  // The drawn copy of the switch and the previous battery value stand for the last frame, so this
  // must run before they are brought up to date, or the change goes unreported.
  if (p.interruttore != p.interruttore_disegnato || batterie != m.interruttore_batterie_precedente) {
    if (p.interruttore == 1 && batterie == 1 && alzata_permessa) {
      movimento = movimento_comandato::alzata;
      if (aria) avvia_alzata_pantografo(p.alza, p.abbassa);
    }
    // Cannot hold together with the raise above: that needs switch and battery both on, this needs
    // one of them off. Losing the battery counts as a lowering whatever the switch says.
    if ((p.interruttore == 0 && batterie == 1) || (m.interruttore_batterie_precedente == 1 && batterie == 0)) {
      movimento = movimento_comandato::abbassamento;
      avvia_abbassamento_pantografo(p.alza, p.abbassa);
    }
  }
  // A pantograph commanded while the reservoir was low rises as soon as the pressure allows.
  if (p.interruttore == 1 && batterie == 1 && aria && alzata_permessa && p.alzato == 0)
    avvia_alzata_pantografo(p.alza, p.abbassa);
  if (p.alzato == 1 && (p.interruttore == 0 || batterie == 0)) avvia_abbassamento_pantografo(p.alza, p.abbassa);
  return movimento;
}

void comanda_pantografi_locomotiva() {
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  ControlliForm2& f2 = controlli_form2();
  m.movimento_pantografo1 = static_cast<int32_t>(comanda_pantografo(
      {m.interruttore_t1, m.interruttore_t1_disegnato, f2.Timer_pantografo1s, f2.Timer_pantografo1g, c.pantografo1_alzato}));
  m.movimento_pantografo2 = static_cast<int32_t>(comanda_pantografo(
      {m.interruttore_t2, m.interruttore_t2_disegnato, f2.Timer_pantografo2s, f2.Timer_pantografo2g, c.pantografo2_alzato}));
  // This drop is immediate, without the lowering timer. Between 1.5 and 4 bar a raised pantograph
  // stays up, but a lowered one cannot start to rise.
  if (m.pressione_serbatoio_pantografo < 1.5) {
    c.pantografo1_alzato = 0;
    c.pantografo2_alzato = 0;
  }
  if (c.pantografo1_alzato != 1 && c.pantografo2_alzato != 1) stato_linea.tensione_pantografo = 0;
}

int32_t contatto_linea_aerea(double x) {
  if (x < 0) return 1;
  int32_t contatto = 1 + test_tratto_neutro(x);
  const auto metro = [](double v) { return static_cast<int32_t>(platform::round_half_even(v)); };
  // Missing wire overrides the neutral section's class, so this test comes last.
  if (tipo_paloni(metro(x)) == 0 || tipo_paloni(metro(x + 50)) == 0) contatto = 4;
  return contatto;
}

int32_t contatto_pantografo(double x, int32_t alzato) { return alzato <= 0 ? 0 : contatto_linea_aerea(x); }

const record_oggetto_linea* oggetto_sezione_posizione(double p, int tipo) {
  int slot = 0;
  if (!trova_oggetto_sezione(p / 50, tipo, slot)) return nullptr;
  // The index is rounded to the nearest section, not cut down: 120 m gives 2.4 and section 2, 130
  // m gives 2.6 and section 3. The slot is meaningful only after a successful search, and the
  // pointer returned refers to the line's own table.
  const int64_t k = platform::round_half_even(p / 50);
  return &stato_linea.tratte[static_cast<size_t>(k)].oggetti[static_cast<size_t>(slot)];
}

platform::Timer& timer_messaggi_linea() { return controlli_form2().Timer1; }

void avvia_messaggio_linea(int32_t& pendente, int32_t codice) {
  pendente = codice;
  timer_messaggi_linea().set_enabled(true);
}

void mostra_messaggio_linea(int32_t& pendente) {
  if (pendente <= 0 || timer_messaggi_linea().enabled()) return;
  const int32_t codice = pendente;
  pendente = 0;
  const std::string& t = testo(2 * codice);
  if (codice == 201 || codice == 204) messaggio_informazione(t);
  else messaggio_fine_corsa(t);
}

double arco_da_corrente(double corrente) { return valore_massimo(0.0, std::pow(std::fabs(corrente), 0.2) - 0.3); }

void arco_distacco_locomotiva(double corrente, bool ridotto, double& caduta_arco) {
  StatoPaesaggio& p = stato_paesaggio;
  // At 1000 A the size is 3.98 - 0.3 = 3.68, which gives a dip of 46.8 V and a width of about
  // 2594. Without current the size is 0, yet the dip is still 10 and the width 100.
  const double a = arco_da_corrente(corrente);
  caduta_arco = (a + 1) * 10;
  p.dimensione_arco[0] = 50 * a * a * a + 100;
  p.intensita_arco = ridotto ? a * 0.8 : a;
}

int32_t classe_punto_arco(const record_oggetto_linea& o) { return valore_massimo(0, static_cast<int32_t>(o.p1)); }

void avvia_alimentazione_linea(int32_t& messaggio, double& classe_impedenza, int32_t& impedenza_da_tensione,
                               int32_t& modo_alimentazione, double& corrente) {
  timer_messaggi_linea().set_enabled(false);
  messaggio = 0;
  calcola_tensione_linea(0, classe_impedenza, impedenza_da_tensione, modo_alimentazione);
  corrente = 0;
}

void spazza_pantografi(double& posizione, const std::function<void()>& passo) {
  const double& treno = stato_corsa.posizione_treno;
  const double distanza = std::fabs(treno - posizione);
  // Even a standing train gets one call of passo, so the contacts are worked out in every frame.
  // From 100 to 101 m the calls fall at 100.45, 100.90 and 101.
  if (distanza < passo_spazzata || distanza > salto_spazzata) posizione = treno;
  for (int passi = 0; passi <= 45; ++passi) {
    const double resto = treno - posizione;
    // The last step assigns the train's position itself, which is what makes the exact comparison
    // that ends the loop reliable.
    if (std::fabs(resto) <= passo_spazzata) posizione = treno;
    else posizione += resto > 0 ? passo_spazzata : -passo_spazzata;
    passo();
    if (posizione == treno) break;
  }
}

namespace {

// A locomotive's neutral section entered at a place of its sweep: the arc, and the message of the
// section by its class and the current.
void taglio_tratto_neutro(const linea_locomotiva& s) {
  int32_t &z1 = s.contatto1, &z2 = s.contatto2, &codice = s.codice_messaggio;
  platform::Timer& t1 = timer_messaggi_linea();
  // Marks the cut as begun, so the following places of the same cut strike no second arc.
  // passo_spazzata_locomotiva clears it once a pantograph finds live wire and the message timer is
  // at rest.
  s.taglio_in_corso = 1;
  arco_distacco_locomotiva(s.corrente, stato_corsa.pantografo2_alzato == 1, s.caduta_arco);
  const bool sovraccarico = s.corrente > corrente_massima_tratto;
  if ((z1 == 3 || z2 == 3) && codice == 0) {
    if (sovraccarico) {
      codice = 202;
    } else if (s.avviso_dato == 0) {
      codice = 201;
      s.avviso_dato = 1;
    }
    t1.set_enabled(true);
  }
  if ((z1 == 2 || z2 == 2) && codice == 0 && sovraccarico) avvia_messaggio_linea(codice, 203);
  // Runs last because it replaces the code just chosen: at 400 A with both pantographs on a class
  // 0 section, 203 is set above and becomes 205 here. The timer is switched off first so that it
  // starts from a stop.
  if (z1 == z2 && (z1 == 2 || z1 == 3) && sovraccarico) {
    codice = 205;
    t1.set_enabled(false);
    t1.set_enabled(true);
  }
}

// With both pantographs on live wire, whether a neutral section lies between them, metre by metre
// from the trailing one.
bool ponte_tratto_neutro(double x, const linea_locomotiva& s) {
  // Both ends are tested: distances of 2 and 12 m give 11 places, from x - 12 to x - 2. The second
  // pantograph must be the one farther behind, since a negative difference tests nothing.
  const long metri = std::lround(s.arretramento2 - s.arretramento1);
  for (long i = 0; i <= metri; ++i)
    if (test_tratto_neutro(x - s.arretramento2 + static_cast<double>(i)) != 0) return true;
  return false;
}

// One place x of a locomotive's sweep; true when message 200's trailing pantograph cut the voltage.
bool passo_spazzata_locomotiva(double x, const linea_locomotiva& s) {
  StatoCorsa& c = stato_corsa;
  double& tensione = stato_linea.tensione_pantografo;
  platform::Timer& t1 = timer_messaggi_linea();
  int32_t &z1 = s.contatto1, &z2 = s.contatto2, &codice = s.codice_messaggio;

  bool taglio = false;
  z1 = contatto_pantografo(x - s.arretramento1, c.pantografo1_alzato);
  z2 = contatto_pantografo(x - s.arretramento2, c.pantografo2_alzato);
  if ((z1 == 4 || z2 == 4) && codice == 0 && !t1.enabled()) avvia_messaggio_linea(codice, 200);
  if (codice == 200) {
    // Only the trailing pantograph decides.
    if (z1 > 0 && z2 > 0) {
      // Running forward the second pantograph trails, otherwise the first does. The other's
      // contact is zeroed in the locomotive's own field, so it also counts as no contact for the
      // bridge test below and for carico_linea_locomotiva.
      if (c.velocita_treno > 0) z1 = 0;
      else z2 = 0;
    }
    if (z1 != 1 && z2 != 1) taglio = true;
    if (s.taglio_in_corso == 1) tensione = 0;
  }
  // While one of these codes is pending the voltage stays at 0, even if the pantographs have
  // already reached live wire again.
  if (codice == 202 || codice == 203 || codice == 205) tensione = 0;

  // One pantograph on live wire is enough to keep the supply, unless message 200 has made the
  // trailing one decide. Two lowered pantographs do not count as a cut here, as
  // comanda_pantografi_locomotiva has already taken the voltage away.
  if (taglio || (z1 > 1 && z2 != 1) || (z2 > 1 && z1 != 1)) {
    tensione = 0;
    if (s.taglio_in_corso == 0) taglio_tratto_neutro(s);
  }
  if (((z1 == 3 && z2 == 1) || (z1 == 1 && z2 == 3)) && codice == 0 && s.avviso_dato == 0 &&
      s.taglio_in_corso == 0 && !t1.enabled()) {
    s.avviso_dato = 1;
    avvia_messaggio_linea(codice, 204);
  }
  // Codes 201 and 204 warn, the others end the run.
  mostra_messaggio_linea(codice);

  if (z1 == 1 && z2 == 1 && ponte_tratto_neutro(x, s)) {
    // The 100 points are charged once for each bridge: the flag is cleared below at the first
    // place swept that is not one.
    if (s.penalita_ponte_data == 0) {
      c.penalita_linea += 100;
      s.penalita_ponte_data = 1;
    }
    s.ponte = 1;
    return taglio;
  }
  s.penalita_ponte_data = 0;
  // While the timer runs, the cut, the warning and the pending code are kept, or a message could
  // be lost before it is shown.
  if (!t1.enabled()) {
    if (z1 <= 1 && z2 <= 1) {
      s.taglio_in_corso = 0;
      s.avviso_dato = 0;
      codice = 0;
    }
    // One pantograph back on live wire ends the cut, but the warning stays given while the other
    // is still on the section, so the same section does not warn twice.
    if (z1 == 1 || z2 == 1) s.taglio_in_corso = 0;
  }
  return taglio;
}

}  // namespace

// The place swept last is not set here; the first sweep takes it straight to the train if it lies
// more than 20 m away.
void avvia_linea_locomotiva(const linea_locomotiva& l) {
  avvia_alimentazione_linea(l.codice_messaggio, l.resistenza_linea, l.resistenza_da_tensione, l.modo_alimentazione,
                            l.corrente);
  l.taglio_in_corso = l.avviso_dato = l.penalita_ponte_data = l.arco_fatto = 0;
}

bool tensione_linea_locomotiva(const linea_locomotiva& l) {
  StatoCorsa& c = stato_corsa;
  double& tensione = stato_linea.tensione_pantografo;
  // Comes first because every later step only cuts or lowers the voltage.
  calcola_tensione_linea(1, l.resistenza_linea, l.resistenza_da_tensione, l.modo_alimentazione);
  comanda_pantografi_locomotiva();

  l.ponte = 0;
  l.contatto1 = l.contatto2 = 0;
  bool taglio = false;
  spazza_pantografi(l.posizione_pantografi, [&] { taglio = passo_spazzata_locomotiva(l.posizione_pantografi, l); });
  // A single bridged place anywhere in the sweep is enough to charge the frame's time, since the
  // flag is cleared only before the sweep.
  if (l.ponte == 1) c.penalita_linea += c.passo_tempo;

  aggiorna_interruzione_alimentazione(c.posizione_treno, l.tempo_interruzione);
  // Needs the voltage left by the sweep, as a class 0 point strikes only above 100 V, and precedes
  // cadute_arco so that a new arc dips the voltage in the same frame.
  const int32_t classe = punto_arco_locomotiva(l.corrente, l.arco_fatto, l.durata_arco, l.caduta_arco);
  cadute_arco(tensione, l.caduta_arco, classe);
  if (interruzione_in_corso(l.tempo_interruzione)) tensione = 0;
  // The same field goes in as a class and comes out in ohms, so it must hold a class again before
  // the next conversion.
  l.resistenza_linea = resistenza_linea_da_classe(l.resistenza_linea, l.resistenza_da_tensione, tensione);
  return taglio;
}

void carico_linea_locomotiva(const linea_locomotiva& l, double domanda, double& voltmetro_disegnato) {
  double& tensione = stato_linea.tensione_pantografo;
  segui_corrente_linea(l.corrente, domanda, false);
  // The dips may have left the voltage below 0. Bringing it to exactly 0 is what the dead line
  // test in pantografi_persi_sotto_carico relies on. As an example of the drop, class 2 is 0.0625
  // ohm, so 500 A take off 31.25 V.
  tensione = valore_massimo(0.0, tensione - l.resistenza_linea * l.corrente);
  muovi_voltmetro_linea(stato_corsa.tensione_linea_indicata, tensione, l.caduta_arco, voltmetro_disegnato);
  pantografi_persi_sotto_carico(tensione, l.corrente, l.circuito_trazione_abilitato,
                                l.perdita_su_messaggio_pendente, l.codice_messaggio, l.caduta_arco);
  interruzione_tensione_linea(l.modo_alimentazione, l.tempo_interruzione);
  // Stored only after the test for lost pantographs, which compares this frame with the one
  // before. From the next frame on the stored 0 keeps the same loss from striking again.
  stato_mezzo.tensione_pantografo_precedente = tensione;
  if (l.contatto1 > 0 && l.contatto2 > 0) conta_marcia_due_pantografi();
}

int32_t punto_arco_locomotiva(double corrente, int32_t& arco_fatto, double& durata_arco, double& caduta_arco) {
  StatoPaesaggio& pa = stato_paesaggio;
  const StatoCorsa& c = stato_corsa;
  const record_oggetto_linea* o = oggetto_sezione_posizione(c.posizione_treno, oggetto_evento_arco);
  // Leaving the point rearms it: the single arc may strike again and a random arc need not wait
  // for an old one to die.
  if (o == nullptr) {
    arco_fatto = 0;
    durata_arco = 0;
    return 0;
  }
  const int32_t classe = classe_punto_arco(*o);
  const double I = std::fabs(corrente);
  const bool due = c.pantografo1_alzato == 1 && c.pantografo2_alzato == 1;
  if (classe == 0) {
    // A point passed with a dead line or no current is not used up; the arc can still strike later
    // in the same section. At 200 A with one pantograph its intensity is 0.29 and its dip 12.9 V;
    // with both raised, 0.14 and 11.4 V.
    if (arco_fatto == 0 && stato_linea.tensione_pantografo > 100 && corrente > 0) {
      double a = std::pow(I, 0.2) * 0.1;
      pa.dimensione_arco = {I / 200 + 1, 5.0};
      if (due) {
        a *= 0.5;
        pa.dimensione_arco = {pa.dimensione_arco[0] / 2, 3.0};
        if (I < 50) {
          a = 0;
          pa.dimensione_arco = {0, 0};
        }
      }
      caduta_arco = (a + 1) * 10;
      pa.intensita_arco = a;
      arco_fatto = 1;
      if (pa.intensita_arco <= 0.01) pa.dimensione_arco = {0, 0};
    }
    return 0;
  }
  // A standing train starts no new arc, but the class is still returned and its voltage loss still
  // applies. The comparison with 0 is exact because the countdown below stops at exactly 0.
  if (durata_arco == 0 && std::fabs(c.velocita_treno) > 0.1) {
    pa.intensita_arco = arco_intensita_casuale(classe, corrente);
    double d = std::pow(static_cast<double>(classe), 0.9) * (I / 2000) / 4.5 + 0.04;
    // Drawn from the full intensity, before two raised pantographs reduce it to a fifth. The size
    // for class 2 at 1000 A is about 0.247, or 0.165 with both raised.
    durata_arco = arco_durata_casuale(classe, pa.intensita_arco);
    if (due) {
      pa.intensita_arco *= 0.2;
      durata_arco *= 1.5;
      d /= 1.5;
    }
    pa.dimensione_arco = {d, d};
    if (pa.intensita_arco <= 0.01) pa.dimensione_arco = {0, 0};
    caduta_arco = (pa.intensita_arco + 1) * 10;
  }
  durata_arco = valore_massimo(0.0, durata_arco - c.passo_tempo);
  return classe;
}

void cadute_arco(double& tensione, double& caduta_arco, int32_t classe) {
  // The dip is applied before it fades, so a new arc counts in full: 46.8 takes off 70.2 V, and a
  // frame of 0.05 s then leaves 31.8.
  tensione -= caduta_arco * 1.5;
  caduta_arco = valore_massimo(0.0, caduta_arco - 300 * stato_corsa.passo_tempo);
  if (classe >= 1) tensione -= classe * 10.0;
}

bool interruzione_in_corso(double& tempo) {
  // The frame in which the time runs out still counts as interrupted: 0.03 s left with a 0.05 s
  // step gives 0 and true, and the next call gives false.
  if (!(tempo > 0)) return false;
  tempo = valore_massimo(0.0, tempo - stato_corsa.passo_tempo);
  return true;
}

void segui_corrente_linea(double& corrente, double domanda, bool negativa) {
  int32_t& ripristino = stato_mezzo.ripristino_circuito_pendente[0];
  // In a frame of 0.04 s the share is 0.2, so from 0 towards 100 A the current reaches 20 A.
  corrente += (domanda - corrente) * quota_corrente_linea(stato_corsa.passo_tempo);
  if (ripristino != 0) {
    corrente = domanda;
    ripristino = 0;
  }
  // Without demand the current drops to 0 at once instead of fading, even after a restore.
  if (domanda == 0 || (!negativa && corrente < 0)) corrente = 0;
}

void pantografi_persi_sotto_carico(double tensione, double corrente, int32_t circuito_abilitato,
                                   bool su_messaggio_pendente, int32_t& codice_messaggio,
                                   double& caduta_arco) {
  const StatoCorsa& c = stato_corsa;
  const StatoMezzo& m = stato_mezzo;
  if (c.pantografo1_alzato != 0 || c.pantografo2_alzato != 0 || (m.interruttore_t1 != 1 && m.interruttore_t2 != 1) ||
      circuito_abilitato != 1 || !(m.tensione_pantografo_precedente > 0) || tensione != 0 || !(corrente > 0.01))
    return;
  const bool libero = su_messaggio_pendente || codice_messaggio == 0;
  // The limit grows with speed: 300 A standing, 500 A at 10 m/s. The arc below is struck whether
  // or not a message is set.
  if (corrente > 20 * std::fabs(c.velocita_treno) + 300 && libero)
    avvia_messaggio_linea(codice_messaggio, 203);
  arco_distacco_locomotiva(corrente, m.interruttore_t1 == 1, caduta_arco);
}

void aggiorna_interruzione_alimentazione(double posizione, double& tempo_interruzione) {
  constexpr int tipo = oggetto_evento_circuito;
  int32_t& in_tratto = stato_linea.in_tratto_neutro;
  if (const record_oggetto_linea* o = oggetto_sezione_posizione(posizione, tipo)) {
    // The length is chosen only on entry, so further objects of the same stretch start no new gap.
    // With p1 = 4 and p2 = 9 it lies between 8 and 27 s, and a draw of 0.5 gives 17.5 s.
    if (in_tratto == 0) {
      in_tratto = 1;
      const double t1 = std::pow(valore_massimo(0, o->p1), 1.5);
      tempo_interruzione = t1;
      if (o->p2 != 0) {
        const double t2 = std::pow(valore_massimo(0, o->p2), 1.5);
        tempo_interruzione = t1 + (t2 - t1) * platform::random_uniform();
      }
    }
    return;
  }
  if (in_tratto != 1) return;
  const double s = posizione / 50;
  int slot = 0;
  const auto con = [&](double sezione) { return trova_oggetto_sezione(sezione, tipo, slot); };
  // At 500 m the sections tried are 11, 12, 9 and 8. The checks on s - 1 and s - 2 keep the search
  // from going before the line's start.
  if (!con(s + 1) && !con(s + 2) && !(s - 1 > 0 && con(s - 1)) && !(s - 2 > 0 && con(s - 2))) in_tratto = 0;
}

double resistenza_linea_da_classe(double classe, int32_t da_tensione, double tensione) {
  // At 3000 V the class becomes 4 and the resistance 0.39 ohm; from 4000 V up it is 0. Class 0
  // needs its own case, since the power alone would give 0.01 ohm.
  if (da_tensione == 1 && tensione > 1200) classe = (4000 - valore_minimo(4000.0, tensione)) / 250;
  return classe > 0 ? std::pow(2.5, classe) * 0.01 : 0;
}

// The factor falls as frames grow longer, which keeps the share moderate: 0.2 at 0.04 s, 0.18 at
// 0.06 s and 0.2 at 0.2 s.
double quota_corrente_linea(double passo) { return passo * (passo < 0.05 ? 5 : passo < 0.1 ? 3 : 1); }

void muovi_voltmetro_linea(double& valore, double tensione, double caduta_arco, double& disegnata) {
  avvicina_valore(valore, tensione, 2000 * stato_corsa.passo_tempo);
  valore -= caduta_arco * 3;
  if (valore == 0 && disegnata != 0) disegnata = 100;
}

void conta_marcia_due_pantografi() {
  StatoCorsa& c = stato_corsa;
  double& distanza = stato_mezzo.distanza_due_pantografi;
  distanza += c.passo_tempo * c.velocita_treno;
  // The metres add up over separate stretches, as lowering a pantograph does not clear them here.
  // What lies beyond 500 m is dropped, not carried over.
  if (distanza > 500) {
    distanza = 0;
    c.penalita_linea += 1;
    c.penalita_conduzione += 1;
  }
}
