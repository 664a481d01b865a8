// The TAF's line supply: its two pantographs raised and lowered through their delay timers, the
// contact wire under each (pantograph 1 feeds motor bogie 1, pantograph 2 motor bogie 2), neutral
// sections and stretches without wire sampled every 0.45 m of the way, supply gaps, arcing points
// at the front and at the tail with their current limits and random arcs, the current taken from
// the line and the drop it causes, the two line voltmeters, the messages of a neutral section
// entered wrongly (each shown 3 s after the event, through Timer1) and the line penalties.
#include <cmath>

#include "base/form1_controlli.h"
#include "base/funzioni_comuni.h"
#include "base/messaggi.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "consist/stato_convoglio.h"
#include "line/riquadri_corsa.h"
#include "line/stato_linea.h"
#include "line/tensione_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/timer.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "vehicles/comune/alimentazione_linea_comune.h"
#include "vehicles/taf/taf.h"

namespace taf {

namespace {

// The pantographs' distances behind the train's position (m).
constexpr double arretramento_pantografo1 = 2.5;
constexpr double arretramento_pantografo2 = 98.5;
// Below this reservoir pressure both pantographs drop at once (bar).
constexpr double pressione_caduta = 1.5;
// The current above which a neutral section entered ends the run (A).
constexpr double corrente_massima_tratto = 300;
// A pantograph counts as live above this voltage for the arcing points (V).
constexpr double tensione_viva = 100;
// No contact wire: the contact state of a stretch without wire or of a class-2 neutral section.
constexpr int32_t senza_linea = 4;

// The message codes: the text of a code is text 2 x code.
constexpr int32_t messaggio_senza_linea = 200, messaggio_tratto_neutro = 201,
                  messaggio_tratto_neutro_sotto_carico = 202, messaggio_sezione_sotto_carico = 203;

void avvia_messaggio(int32_t codice) { avvia_messaggio_linea(stato_taf.messaggio_pendente, codice); }

// The pantographs' commands; no raise during the start-up. Only pantograph 1's movement is kept
// for its sounds, and its lowering during the start-up only while it stands raised.
void comanda_pantografi() {
  StatoMezzo& m = stato_mezzo;
  const StatoCorsa& c = stato_corsa;
  ControlliForm2& f2 = controlli_form2();
  const bool avviamento = stato_taf.avviamento_in_corso == 1;
  m.movimento_pantografo1 = 0;
  const movimento_comandato primo =
      comanda_pantografo({m.interruttore_t1, m.interruttore_t1_disegnato, f2.Timer_pantografo1s,
                          f2.Timer_pantografo1g, c.pantografo1_alzato},
                         !avviamento);
  if (primo == movimento_comandato::alzata) m.movimento_pantografo1 = 1;
  if (primo == movimento_comandato::abbassamento && (!avviamento || c.pantografo1_alzato == 1))
    m.movimento_pantografo1 = 2;
  comanda_pantografo({m.interruttore_t2, m.interruttore_t2_disegnato, f2.Timer_pantografo2s, f2.Timer_pantografo2g,
                      c.pantografo2_alzato},
                     !avviamento);
}

// Whether a pantograph in contact (a state above 0) feeds an enabled motor bogie.
bool alimenta_carrello(int32_t contatto1, int32_t contatto2) {
  const StatoTaf& t = stato_taf;
  return (contatto1 > 0 && t.carrello_1_abilitato == 1) || (contatto2 > 0 && t.carrello_2_abilitato == 1);
}

// The first sample of a passage into a neutral section or a stretch without wire: the arc of the
// pantograph leaving the wire, and the message of a neutral section entered under load. With both
// pantographs in use the arc and the current are those of the bogie the pantograph feeds, or of the
// auxiliary services alone.
void passaggio_tratto_neutro(int32_t contatto_pantografo1, int32_t contatto_pantografo2) {
  const int32_t c1 = contatto_pantografo1, c2 = contatto_pantografo2;
  StatoTaf& t = stato_taf;
  StatoPaesaggio& paesaggio = stato_paesaggio;
  const bool entrambi = t.taf_stato_accensione == 3;
  const bool carrello = alimenta_carrello(c1, c2);
  double a = arco_da_corrente(t.corrente_captata);
  if (entrambi) a = carrello ? a * 0.5 : arco_da_corrente(t.corrente_ausiliari);
  t.caduta_arco_anteriore = a * 10;
  paesaggio.dimensione_arco[0] = a * a * a * 50 + 100;
  paesaggio.intensita_arco = c1 > 1 ? a : valore_minimo(0.01, a);

  double b = valore_massimo(std::fabs(t.corrente_ausiliari), std::fabs(t.corrente_captata));
  if (entrambi) b = carrello ? b * 0.5 : std::fabs(t.corrente_ausiliari);
  const bool sotto_carico = std::fabs(b) > corrente_massima_tratto;
  if ((c1 == 3 || c2 == 3) && t.messaggio_pendente == 0)
    avvia_messaggio(sotto_carico ? messaggio_tratto_neutro_sotto_carico : messaggio_tratto_neutro);
  if ((c1 == 2 || c2 == 2) && t.messaggio_pendente == 0 && sotto_carico)
    avvia_messaggio(messaggio_sezione_sotto_carico);
}

// One sample at posizione_campionata, giving each raised pantograph's contact state.
void campione(int32_t& contatto_pantografo1, int32_t& contatto_pantografo2) {
  StatoTaf& t = stato_taf;
  const StatoCorsa& c = stato_corsa;
  double& tensione1 = stato_linea.tensione_pantografo;
  double& tensione2 = t.tensione_linea_pantografo2;
  platform::Timer& timer = timer_messaggi_linea();

  const double x = t.posizione_campionata;
  contatto_pantografo1 = contatto_pantografo(x - arretramento_pantografo1, c.pantografo1_alzato);
  contatto_pantografo2 = contatto_pantografo(x - arretramento_pantografo2, c.pantografo2_alzato);

  const bool senza_filo = contatto_pantografo1 == senza_linea || contatto_pantografo2 == senza_linea;
  if (senza_filo && t.messaggio_pendente == 0 && !timer.enabled()) avvia_messaggio(messaggio_senza_linea);
  const int32_t m = t.messaggio_pendente;
  if (m == messaggio_senza_linea || m == messaggio_tratto_neutro_sotto_carico || m == messaggio_sezione_sotto_carico)
    tensione1 = tensione2 = 0;

  if (contatto_pantografo1 > 1 || contatto_pantografo2 > 1) {
    if (contatto_pantografo1 != 1) tensione1 = 0;
    if (contatto_pantografo2 != 1) tensione2 = 0;
    if (t.arco_neutro_fatto == 0) {
      t.arco_neutro_fatto = 1;
      passaggio_tratto_neutro(contatto_pantografo1, contatto_pantografo2);
    }
  }

  // The message whose 3 s have run out: the class-1 neutral section passed below the limit as
  // information, the others as the end of the run.
  mostra_messaggio_linea(t.messaggio_pendente);
  if (!timer.enabled() && contatto_pantografo1 <= 1 && contatto_pantografo2 <= 1) {
    t.arco_neutro_fatto = 0;
    t.messaggio_pendente = 0;
  }
}

// An arcing point under one pantograph (front: pantograph 1 at the train's section; tail: pantograph
// 2 at the section of the train's tail). Its values for one end.
struct estremo {
  double posizione;
  double& tensione;        // this pantograph's voltage
  double altra_tensione;   // the other pantograph's voltage
  int32_t carrello_abilitato;
  int32_t& arco_classe0;
  double& attesa_arco;
  double& caduta_arco;
  bool coda;
};

// The arcing point's current limit, its single arc (class 0) or its random arcs; returns the class
// of the point, 0 when there is none or the pantograph is dead.
int32_t punto_arco(const estremo& e) {
  StatoTaf& t = stato_taf;
  StatoPaesaggio& paesaggio = stato_paesaggio;
  const record_oggetto_linea* o = oggetto_sezione_posizione(e.posizione, oggetto_evento_arco);
  if (e.tensione <= tensione_viva || o == nullptr) {
    e.arco_classe0 = 0;
    e.attesa_arco = 0;
    return 0;
  }
  const int32_t classe = classe_punto_arco(*o);
  // With the other pantograph live the current divides: this one carries its bogie's share, or the
  // auxiliary services' current when its bogie is cut out.
  const bool altro_vivo = e.altra_tensione > tensione_viva;
  double arco = t.corrente_captata, limite = t.corrente_captata;
  if (altro_vivo) {
    if (e.carrello_abilitato == 1) {
      arco = 0.35 * t.corrente_captata;
      limite = 0.5 * t.corrente_captata;
    } else {
      arco = limite = t.corrente_ausiliari;
    }
  }
  controllo_corrente_alimentazione(classe, limite);
  const double i_arco = std::fabs(arco);
  auto& pesi = paesaggio.dimensione_arco;

  if (classe == 0) {
    if (e.arco_classe0 == 0 && arco > 0) {
      const double intensita = std::pow(i_arco, 0.2) * 0.1;
      if (e.coda) pesi = {i_arco / 200 + (altro_vivo ? 0.2 : 1), altro_vivo ? 3.0 : 5.0};
      else if (altro_vivo) pesi = {valore_massimo(1.0, i_arco / 200 + 0.4), 3.0};
      else pesi = {i_arco / 200 + 1, 5.0};
      e.arco_classe0 = 1;
      paesaggio.intensita_arco = intensita;
      // The tail's arc is not seen from the cab: only its weights count.
      if (e.coda) paesaggio.intensita_arco = 0.001;
      else if (intensita <= 0.01) pesi = {0, 0};
    }
    return classe;
  }

  if (e.attesa_arco == 0 && std::fabs(stato_corsa.velocita_treno) > 0.1) {
    paesaggio.intensita_arco = arco_intensita_casuale(classe, arco);
    const double peso = std::pow(static_cast<double>(classe), 0.9) * (i_arco / 2000) / 4.5 + 0.04;
    pesi = {peso, peso};
    e.attesa_arco = arco_durata_casuale(classe, paesaggio.intensita_arco);
    if (altro_vivo) {
      pesi[1] *= 1.5;
      pesi[0] /= 1.5;
      if (arco < 50) {
        pesi[1] *= 0.7;
        pesi[0] *= 0.6;
      }
    }
    if (paesaggio.intensita_arco <= 0.01) pesi = {0, 0};
    e.caduta_arco = (paesaggio.intensita_arco + 1) * 10;
    if (e.coda) paesaggio.intensita_arco = 0.001;
  }
  e.attesa_arco = valore_massimo(0.0, e.attesa_arco - stato_corsa.passo_tempo);
  return classe;
}

}  // namespace

void controllo_corrente_alimentazione(double classe, double corrente) {
  double limite = 0;
  if (classe == 0) limite = 400;
  else if (classe == 3) limite = 1000;
  else if (classe == 4) limite = 500;
  else if (classe == 5) limite = 280;
  else return;
  if (corrente > limite) {
    stato_corsa.ir_chiuso = 0;
    stato_taf.tempo_avviamento = 10.0;
  }
}

void aggiorna_alimentazione_linea(int32_t modo) {
  StatoTaf& t = stato_taf;
  StatoMezzo& m = stato_mezzo;
  StatoCorsa& c = stato_corsa;
  double& tensione1 = stato_linea.tensione_pantografo;
  double& tensione2 = t.tensione_linea_pantografo2;

  if (modo == 0) {
    avvia_alimentazione_linea(t.messaggio_pendente, t.resistenza_linea, t.impedenza_da_tensione, t.modo_alimentazione,
                              t.corrente_captata);
    t.arco_neutro_fatto = t.arco_classe0_anteriore = 0;
    return;
  }

  // 1. The voltage of the train's section, and its impedance class.
  calcola_tensione_linea(modo, t.resistenza_linea, t.impedenza_da_tensione, t.modo_alimentazione);

  // 2.-4. The pantographs' commands, both dropped on low air, no voltage at a lowered one.
  comanda_pantografi();
  if (m.pressione_serbatoio_pantografo < pressione_caduta) c.pantografo1_alzato = c.pantografo2_alzato = 0;
  tensione2 = tensione1;
  if (c.pantografo1_alzato != 1) tensione1 = 0;
  if (c.pantografo2_alzato != 1) tensione2 = 0;

  // 5. The samples along the way run since the last frame.
  int32_t contatto_pantografo1 = 0, contatto_pantografo2 = 0;
  spazza_pantografi(t.posizione_campionata, [&] { campione(contatto_pantografo1, contatto_pantografo2); });

  // 6. Supply gaps.
  aggiorna_interruzione_alimentazione(c.posizione_treno, t.tempo_interruzione);

  // 7.-10. Arcing points under pantograph 1 at the front and pantograph 2 at the tail.
  const int32_t classe_testa =
      punto_arco({c.posizione_treno, tensione1, tensione2, t.carrello_1_abilitato, t.arco_classe0_anteriore,
                  t.attesa_arco_anteriore, t.caduta_arco_anteriore, false});
  cadute_arco(tensione1, t.caduta_arco_anteriore, classe_testa);
  const int32_t classe_coda =
      punto_arco({c.posizione_treno - stato_convoglio.lunghezza_treno, tensione2, tensione1, t.carrello_2_abilitato,
                  t.arco_classe0_posteriore, t.attesa_arco_posteriore, t.caduta_arco_posteriore, true});
  cadute_arco(tensione2, t.caduta_arco_posteriore, classe_coda);

  // 11. A supply interruption.
  if (interruzione_in_corso(t.tempo_interruzione)) tensione1 = tensione2 = 0;

  // 12.-14. The line's resistance, the current taken from the line and the drop it causes.
  t.resistenza_linea =
      resistenza_linea_da_classe(t.resistenza_linea, t.impedenza_da_tensione, valore_massimo(tensione1, tensione2));
  const double domanda = m.corrente_motori + t.corrente_ausiliari;
  segui_corrente_linea(t.corrente_captata, domanda, true);
  // A negative current (the electric brake feeding the line) raises the voltage.
  if (t.tensione_linea_entro_limite == 1 || t.corrente_captata > 0) {
    for (double* v : {&tensione1, &tensione2})
      if (*v > 10) *v -= t.corrente_captata * t.resistenza_linea;
  }

  // 15. The electric brake may feed the line only while its voltage stays below 4000 V.
  if (t.velocita_alta_taf == 0) t.tensione_linea_entro_limite = 1;
  if (valore_massimo(tensione1, tensione2) > 4000) t.tensione_linea_entro_limite = 0;
  tensione1 = valore_massimo(0.0, tensione1);
  tensione2 = valore_massimo(0.0, tensione2);

  // 16. The needle voltmeter follows pantograph 1, the digital one pantograph 2.
  muovi_voltmetro_linea(c.tensione_linea_indicata, tensione1, t.caduta_arco_anteriore, m.tensione_linea_disegnata);
  muovi_voltmetro_linea(t.tensione_linea_digitale, tensione2, t.caduta_arco_anteriore,
                        t.tensione_linea_digitale_disegnata);

  // 17.-18. The line's own trips, and the voltage kept for the next frame.
  interruzione_tensione_linea(t.modo_alimentazione, t.tempo_interruzione);
  m.tensione_pantografo_precedente = tensione1;

  // 19. Running with both pantographs raised.
  if (contatto_pantografo1 > 0 && contatto_pantografo2 > 0) conta_marcia_due_pantografi();
}

}  // namespace taf
