// The consist calculation: the traction unit and vehicle family from the scenario, and for each
// family the masses, braked-weight percentage, length, brake rapidity and block-brake share, the
// volumes and air contents of the brake pipe, the auxiliary reservoirs and the main reservoir pipe,
// the service and the door mode. Every input comes from the dialog's lists and selections.
#include "consist/configurazione_treno.h"

#include "line/file_scenario.h"
#include "line/riquadri_corsa.h"
#include "line/stato_linea.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "consist/controlli_configurazione.h"
#include "consist/stato_convoglio.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "base/funzioni_comuni.h"
#include "base/messaggi.h"
#include "base/testi.h"
#include "base/stato_corsa.h"
#include "vehicles/stato_mezzo.h"

namespace {

// A field of the catalogue by its leading number; a number too large to hold counts as 0.
double numero(const std::string& testo) {
  double v = platform::leading_number(testo);
  return std::isfinite(v) ? v : 0.0;
}
double numero(const platform::ComboBox& lista) { return numero(lista.text()); }

// A text as a message quotes it: trimmed, cut after 40 characters.
std::string breve(std::string_view testo) {
  std::string t = platform::trim(testo);
  if (t.size() > 40) t = t.substr(0, 40) + "...";
  return t;
}
std::string tra_virgolette(std::string_view testo) {
  std::string t(1, '"');
  t.append(breve(testo)).push_back('"');
  return t;
}

// An empty field is no number given and passes; anything else must be a number in the range.
bool campo_accettabile(std::string_view testo, const campo_rotabile& c) {
  // An empty field passes because numero later reads it as 0, the same as no number given.
  if (platform::trim(testo).empty()) return true;
  double v = 0;
  // The lower bound is open or closed by field: a mass of 0 is refused, a braked mass of 0 is
  // accepted.
  return platform::field_number(testo, v) && (c.minimo_incluso ? v >= c.minimo : v > c.minimo) && v <= c.massimo;
}

// The selected row of a count list is the count; no selection counts as 0.
int riga_scelta(const platform::ComboBox& lista) { return std::max(0, lista.list_index()); }

// Both sides are put in upper case, so letter case does not matter. An empty search text is found
// in every text, so callers must rule it out where that would be a false match.
bool contiene(std::string_view testo, std::string_view cercato) {
  return platform::to_upper(testo).find(platform::to_upper(cercato)) != std::string::npos;
}

// A whole number from a real one, saturated to the 32-bit range; not a number gives 0.
int32_t intero_saturato(double x) {
  // Not a number fails every comparison below and would reach the cast, whose result is then
  // undefined, so it is caught first.
  if (std::isnan(x)) return 0;
  if (x >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (x <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

// The largest multiple of 5 not above p.
int32_t multiplo_di_5(double p) { return intero_saturato(std::floor(p / 5.0) * 5.0); }

// A row number taken from a number of the scenario: rounded, kept within 0..massimo.
int riga_da_numero(double v, int massimo) {
  if (!std::isfinite(v)) return 0;
  int64_t r = platform::round_half_even(v);
  // An empty list gives a massimo of -1; raising it to 0 keeps the bounds of the clamp in order,
  // and the answer is row 0.
  return static_cast<int>(std::clamp<int64_t>(r, 0, std::max(massimo, 0)));
}

std::string testo_una_decimale(double x) {
  return platform::number_text(static_cast<double>(platform::round_half_even(x * 10.0)) / 10.0);
}
std::string testo_intero(double x) { return platform::number_text(static_cast<double>(platform::round_half_even(x))); }

// The share of block brakes: " 1", " 0", or three decimals with a leading zero ("0.25").
std::string testo_quota(double q) {
  // Rounding to thousandths comes before the comparisons, so 0.9996 becomes 1 and shows as " 1",
  // and 0.0004 shows as " 0".
  double v = static_cast<double>(platform::round_half_even(q * 1000.0)) / 1000.0;
  if (v == 1.0) return " 1";
  if (v == 0.0) return " 0";
  return platform::number_text_trimmed(v);
}

// The scenario's file, by the names of the load (as the message of a load error names it).
std::string file_dello_scenario() {
  return platform::host_path(
      percorso_file_scenario(stato_corsa.nome_percorso, stato_corsa.nome_treno, ".si3"));
}

// The fatal message of a consist taken from a scenario: the code, a line break and text 150, or
// text 148 once a scenario has loaded completely; then what did not match (naming the consist
// definition's file where it was looked for) and the scenario's file.
[[noreturn]] void errore_codice(int codice, const std::string& dettaglio) {
  // The program ends here, so callers go on after a failed lookup test without a return of their
  // own and may take the row they found as valid.
  errore_fatale(std::to_string(codice) + "\r\n" + testo(stato_corsa.scenario_caricato != 0 ? 148 : 150) + "\r\n" +
                dettaglio + "\r\n" + file_dello_scenario());
}

std::string nel_file_treno() { return " nel file " + platform::host_path(percorso_file_treno()); }

// Fills a count list with " 0" .. n and selects row 0.
void riempi_conteggi(platform::ComboBox& lista, int n) {
  // The list gets n + 1 rows, so that a row's index is the count it shows; riga_scelta relies on
  // this. Refilling loses the earlier choice.
  lista.clear();
  for (int i = 0; i <= n; ++i) lista.add_item(platform::number_text(i));
  lista.set_list_index(0);
}

// The brake pipe and the auxiliary reservoirs of a pipe volume.
void condotta_e_serbatoi(double volume) {
  // Air content is the volume times the absolute pressure, which is the gauge pressure plus 1. A
  // volume of 140 at 5 bar holds 840; with an overcharge of 0.4 bar the auxiliary reservoir, given
  // the same volume, holds 140 * 5.6 = 784 at 4.6 bar.
  StatoConvoglio& s = stato_convoglio;
  double pc = stato_corsa.pressione_condotta;
  double sovraccarico = stato_mezzo.sovraccarico_condotta;
  s.volume_condotta = volume;
  s.aria_condotta = volume * (pc + 1.0);
  s.volume_serbatoio_ausiliario = volume;
  s.aria_serbatoio_ausiliario = volume * (pc + 1.0 - sovraccarico);
  s.pressione_serbatoio_ausiliario = pc - sovraccarico;
}

void aria_condotta_principale() {
  // Reads the volume and pressure as they stand, so the caller must set the volume, and limit the
  // pressure where needed, before calling.
  stato_convoglio.aria_condotta_principale =
      (stato_mezzo.pressione_condotta_principale + 1.0) * stato_convoglio.volume_condotta_principale;
}

// Passenger service box of the locomotive-hauled frame: ticked when a group with vehicles is made of
// passenger carriages.
void spunta_servizio_da_gruppi(ControlliConfigurazione& c) {
  // The box is cleared first and one matching group is enough to tick it. Groups with a count of 0
  // are passed over, whatever their row says.
  c.Check3[0].set_value(0);
  for (int g = 0; g < numero_gruppi_convoglio; ++g)
    if (riga_scelta(c.Combo_rotabili_numero[g]) > 0 && contiene(c.Combo_rotabili_viaggiatori[g].text(), "vettur"))
      c.Check3[0].set_value(1);
}

void ricalcola_dal_dialogo() {
  // The argument is taken by reference and needs a variable. Its 0 means that the scenario is not
  // read again and the dialog's present choices are the input.
  int32_t dal_dialogo = 0;
  configurazione_treno_aggiorna(dal_dialogo);
}

// Restores towed group g from the scenario.
void ripristina_gruppo(ControlliConfigurazione& c, int g, const record_gruppo_rotabili& G) {
  // Looks for the group's type among the rows of its list, adds it as a new row when the scenario
  // describes it fully and within range, then selects the type and the two counts. Each early
  // return leaves the group with the count of 0 that configurazione_treno_aggiorna gave it
  // beforehand.
  platform::ComboBox& tipo = c.Combo_rotabili_tipo[g];
  bool tipo_vuoto = platform::trim(G.tipo).empty();
  int j = -1;
  // An empty type names no vehicle: it is never looked for among the rows.
  if (!tipo_vuoto)
    for (int r = 1; r < tipo.list_count(); ++r)
      if (tipo.list(r) == G.tipo) {
        // The search begins at row 1, as Combo_rotabili_tipo_Click treats row 0 as no vehicle.
        // With duplicate types the first row wins.
        j = r;
        break;
      }
  if (j < 0) {
    if (tipo_vuoto) return;
    const std::string* campi[] = {&G.tipo, &G.numero, &G.l, &G.m, &G.mf, &G.r, &G.vmax, &G.f, &G.ft, &G.viaggiatori};
    bool completi = std::all_of(std::begin(campi), std::end(campi),
                                [](const std::string* t) { return !platform::trim(*t).empty(); });
    // The count is among the texts tested though it is not a property of the vehicle: a group
    // without it is refused like one without a mass.
    if (!completi) {
      platform::message_box(testo(242));
      return;
    }
    // A vehicle the scenario describes with numbers no train can have is not taken either; the box
    // names the scenario's file, the group and the field.
    const std::string fuori = rotabile_fuori_campo(G.m, G.mf, G.l, G.vmax, G.f);
    if (!fuori.empty()) {
      platform::message_box(testo(242) + "\r\n" + file_dello_scenario() + ", gruppo " + std::to_string(g + 1) + ", " +
                            fuori);
      return;
    }
    // The property lists run in parallel with the type list, and Combo_rotabili_tipo_Click selects
    // the same row in each. A new vehicle must therefore add one row to every one of them; leaving
    // one out would pair later vehicles with the wrong values.
    c.Combo_rotabili_tipo[g].add_item(G.tipo);
    c.Combo_rotabili_l[g].add_item(G.l);
    c.Combo_rotabili_m[g].add_item(G.m);
    c.Combo_rotabili_mf[g].add_item(G.mf);
    c.Combo_rotabili_r[g].add_item(G.r);
    c.Combo_rotabili_vmax[g].add_item(G.vmax);
    c.Combo_rotabili_f[g].add_item(G.f);
    c.Combo_rotabili_ft[g].add_item(G.ft);
    c.Combo_rotabili_viaggiatori[g].add_item(G.viaggiatori);
    j = tipo.list_count() - 1;
  }
  tipo.set_list_index(j);
  // A count beyond its list, or one that is not a number, takes the list's nearest row, with a note
  // naming the scenario's file.
  auto scegli = [g](platform::ComboBox& lista, const std::string& testo) {
    double n = 0;
    // An empty text counts as given, so by itself it causes no note; any other text that is not a
    // number does.
    const bool numero_dato = platform::field_number(testo, n) || platform::trim(testo).empty();
    const int riga = riga_da_numero(n, lista.list_count() - 1);
    // The note appears when the chosen row differs from the rounded number: in a list that ends at
    // row 20, "25" takes row 20 with a note, while "3" takes row 3 silently.
    if (!numero_dato || platform::round_half_even(n) != riga)
      nota_caricamento("Gruppo di rotabili " + std::to_string(g + 1) + " dello scenario: " + breve(testo) +
                       " fuori dalla lista, preso " + std::to_string(riga) + ": " + file_dello_scenario());
    lista.set_list_index(riga);
  };
  // The count is chosen before the cut-out brakes because Combo_rotabili_numero_Click sizes the
  // second list by the first.
  scegli(c.Combo_rotabili_numero[g], G.numero);
  scegli(c.Combo_rotabili_freno_escluso[g], G.freno_escluso);
}

// Braked-weight percentage of a TAF by its bogies with the brake cut out (0: not allowed to run).
int percentuale_taf(bool singola, int c0, int c1) {
  // c0 comes from the motor bogie list and c1 from the carrying bogie list. A single unit with one
  // motor and two carrying bogies cut out gets 60; with four carrying bogies it may run only if no
  // motor bogie is cut out.
  if (singola) {
    switch (c1) {
      case 0: return c0 > 0 ? 105 : 120;
      case 1: return c0 == 2 ? 85 : 95;
      case 2: return c0 == 0 ? 85 : 60;
      case 3: return c0 < 2 ? 60 : 50;
      case 4: return c0 == 0 ? 50 : 0;
      default: return 0;
    }
  }
  // This branch serves the double composition, which tolerates more failures: four motor bogies
  // and one carrying bogie cut out still give 90, and 0 starts at six carrying bogies.
  switch (c1) {
    case 0: return c0 > 3 ? 100 : (c0 >= 1 ? 110 : 120);
    case 1: return c0 == 0 ? 110 : (c0 <= 3 ? 100 : 90);
    case 2: return c0 < 2 ? 100 : (c0 <= 3 ? 90 : 80);
    case 3: return c0 < 2 ? 90 : 80;
    case 4: return c0 < 2 ? 80 : 60;
    case 5: return 60;
    default: return 0;
  }
}

}  // namespace

const std::array<campo_rotabile, 5>& campi_rotabile() {
  // Each row ties a range to its wording for the message and to the member of
  // record_gruppo_rotabili it checks. The row order is part of the contract with
  // rotabile_fuori_campo, which pairs rows and texts by position.
  static const std::array<campo_rotabile, 5> campi = {{
      {"massa", 0, 2000, false, "oltre 0 fino a 2000 t", &record_gruppo_rotabili::m},
      {"massa frenata", 0, 2000, true, "da 0 a 2000 t", &record_gruppo_rotabili::mf},
      {"lunghezza", 0, 500, false, "oltre 0 fino a 500 m", &record_gruppo_rotabili::l},
      {"velocit\xE0 massima", 0, 400, false, "oltre 0 fino a 400 km/h", &record_gruppo_rotabili::vmax},
      {"fattore di rapidit\xE0 del freno", 0, 1000, true, "da 0 a 1000", &record_gruppo_rotabili::f},
  }};
  return campi;
}

std::string rotabile_fuori_campo(std::string_view m, std::string_view mf, std::string_view l,
                                 std::string_view vmax, std::string_view f) {
  const std::array<campo_rotabile, 5>& campi = campi_rotabile();
  // This order must match campi_rotabile, otherwise a length would be tested against the range of
  // a mass.
  const std::string_view testi[] = {m, mf, l, vmax, f};
  // The check stops at the first field that fails, so the message names one field even if several
  // are wrong. An empty result means that every field passed.
  for (size_t k = 0; k < campi.size(); ++k)
    if (!campo_accettabile(testi[k], campi[k]))
      return std::string(campi[k].nome) + " " + tra_virgolette(testi[k]) + ": serve un numero " + campi[k].campo;
  return {};
}

// Recalculates the consist in two stages. With a nonzero parametro the scenario's choices are
// first carried into the dialog's lists; then, for either value, the family of the selected unit
// decides which routine works out the figures from those lists. With 0 the user's choices stay as
// they are. Scenario data that match no unit or composition end the program through errore_codice.
void configurazione_treno_aggiorna(int32_t& parametro) {
  const record_scenario& scenario = stato_linea.scenario;
  StatoConvoglio& s = stato_convoglio;
  ControlliConfigurazione& c = controlli_configurazione();
  // While this is -1, Combo_rotabili_numero_Click and Combo_rotabili_tipo_Click do not start a
  // recalculation of their own, which would work on half-restored lists. It goes back to 0 at the
  // end, also after an early return of a family routine.
  s.configurazione_in_aggiornamento = -1;
  s.treno_642_selezionato = 0;
  std::string variante;

  if (parametro != 0) {
    // The dialog has options 0 to 5; a number of 6 or more would index past them and leaves the
    // present choice.
    if (scenario.opzione_porte < 6) c.Option1[scenario.opzione_porte].set_value(true);
    s.opzione_condotta_principale = scenario.condotta_principale;
    c.Check_condotta_principale.set_value(scenario.condotta_principale != 0 ? 1 : 0);

    const std::string& unita = scenario.mezzo_di_trazione;
    std::string unita_pulita = platform::trim(unita);
    int trovata = -1;
    // The loop ends at the first row that matches in either way, so a row contained in the unit's
    // name wins over an exact match further down. The order of the list matters.
    for (int i = 0; i < c.Combo_mezzo_di_trazione.list_count() && trovata < 0; ++i) {
      std::string riga = c.Combo_mezzo_di_trazione.list(i);
      // A row without a name would occur in every unit: it names nothing.
      if (platform::trim(riga).empty()) continue;
      if (platform::trim(riga) == unita_pulita) {
        trovata = i;
      } else if (contiene(unita, riga)) {
        // The composition is everything from the first parenthesis on, parenthesis included: "642
        // (X)" on row "642" leaves "(X)". It must equal a row of the family's composition list
        // character by character, apart from outer spaces.
        size_t parentesi = unita.find('(');
        if (parentesi == std::string::npos)
          errore_codice(702, "Mezzo di trazione " + tra_virgolette(unita) + " senza la composizione tra parentesi");
        variante = platform::trim(unita.substr(parentesi));
        trovata = i;
      }
    }
    if (trovata < 0) errore_codice(702, "Mezzo di trazione " + tra_virgolette(unita) + " non trovato" + nel_file_treno());
    c.Combo_mezzo_di_trazione.set_list_index(trovata);
    // The run takes the row's own text, without the composition, and not the scenario's.
    stato_corsa.tipo_mezzo = c.Combo_mezzo_di_trazione.list(trovata);
  }

  // The three panels are hidden first, so that a change of family cannot leave the former one's
  // panel showing beside the new one.
  c.Configurazione_vetture_carri.set_visible(false);
  c.Configurazione_642.set_visible(false);
  c.Configurazione_taf.set_visible(false);
  int riga_unita = c.Combo_mezzo_di_trazione.list_index();
  c.Combo_loc_tipo.set_list_index(riga_unita);
  // The comparisons below use upper case but no trimming, so a row with outer spaces would match
  // no family.
  std::string famiglia = platform::to_upper(c.Combo_mezzo_di_trazione.list(riga_unita));

  if (famiglia == "444R" || famiglia == "646") {
    if (c.Configurazione.visible()) {
      c.Configurazione_vetture_carri.set_visible(true);
      c.Command10[0].set_focus();
    }
    const int porte_non_444r[] = {1, 2, 4, 5};
    // Enabled again on every pass, so that going from a 444R to a 646 gives back the choices the
    // 444R had locked.
    for (int i : porte_non_444r) c.Option1[i].set_enabled(true);
    if (famiglia == "444R") {
      bool non_ammessa = std::any_of(std::begin(porte_non_444r), std::end(porte_non_444r),
                                     [&](int i) { return c.Option1[i].value(); });
      if (non_ammessa) {
        // A 444R accepts door options 0 and 3. If one of the others is chosen, option 3 takes its
        // place and a box tells the user; this must come before the door mode is read from the
        // options.
        c.Option1[3].set_value(true);
        if (c.Configurazione.visible())
          messaggio_informazione(testo(244));
        else
          platform::message_box(testo(244), platform::BoxButtons::Ok, platform::BoxIcon::Information);
      }
      for (int i : porte_non_444r) c.Option1[i].set_enabled(false);
    }
    platform::ComboBox* loc[] = {&c.Combo_loc_l, &c.Combo_loc_m, &c.Combo_loc_mf, &c.Combo_loc_r,
                                 &c.Combo_loc_vmax, &c.Combo_loc_f, &c.Combo_loc_ft};
    // The locomotive's property lists are parallel to the list of units, so one row number selects
    // the whole set.
    for (platform::ComboBox* l : loc) l->set_list_index(riga_unita);

    if (parametro != 0) {
      // Every count goes to 0 before any group is restored. A group that ripristina_gruppo then
      // gives up on has no vehicles instead of those of the former train.
      for (int g = 0; g < numero_gruppi_convoglio; ++g) c.Combo_rotabili_numero[g].set_list_index(0);
      for (int g = 0; g < numero_gruppi_convoglio; ++g) ripristina_gruppo(c, g, scenario.gruppi_rotabili[g]);
    }
    // Mode 0 stands when no option is chosen.
    s.modalita_porte = 0;
    for (int i = 0; i < 6; ++i)
      if (c.Option1[i].value()) s.modalita_porte = i;

    configurazione_treno_materiale_ordinario_caratteristiche_generali(parametro);

    // This flag is not limited to the 642: a hauled train also sets it when a group with vehicles
    // is not marked as carriages ("vettur"), freight wagons for example.
    for (int g = 0; g < numero_gruppi_convoglio; ++g)
      if (riga_scelta(c.Combo_rotabili_numero[g]) > 0 && !contiene(c.Combo_rotabili_viaggiatori[g].text(), "vettur"))
        s.treno_642_selezionato = 1;
  } else if (famiglia == "TAF" || famiglia == "506" || famiglia == "426") {
    s.treno_642_selezionato = 1;
    if (c.Configurazione.visible()) {
      c.Configurazione_taf.set_visible(true);
      // The button is disabled after a composition other than the single one, hence the test
      // before it takes the focus.
      if (c.Command10[1].enabled()) c.Command10[1].set_focus();
    }
    if (parametro != 0) {
      int riga = -1;
      // variante was cut from the unit's name above and is compared exactly, letter case included.
      for (int i = 0; i < c.Combo_taf.list_count() && riga < 0; ++i)
        if (c.Combo_taf.list(i) == variante) riga = i;
      if (riga < 0) errore_codice(703, "Composizione TAF " + tra_virgolette(variante) + " non trovata" + nel_file_treno());
      c.Combo_taf.set_list_index(riga);
    }
    configurazione_treno_taf_caratteristiche_generali(parametro);
  } else if (famiglia == "642") {
    s.treno_642_selezionato = 1;
    if (c.Configurazione.visible()) {
      c.Configurazione_642.set_visible(true);
      c.Command10[2].set_focus();
    }
    if (parametro != 0) {
      int riga = -1;
      for (int i = 0; i < c.Combo_642.list_count() && riga < 0; ++i)
        if (c.Combo_642.list(i) == variante) riga = i;
      if (riga < 0) errore_codice(704, "Composizione 642 " + tra_virgolette(variante) + " non trovata" + nel_file_treno());
      c.Combo_642.set_list_index(riga);
    }
    configurazione_treno_642_caratteristiche_generali(parametro);
  } else {
    errore_codice(705, "Mezzo di trazione " + tra_virgolette(c.Combo_mezzo_di_trazione.list(riga_unita)) +
                           " di una famiglia sconosciuta" + nel_file_treno());
  }

  s.configurazione_in_aggiornamento = 0;
}

// Works out a locomotive-hauled train from the selected rows. Counts come first, then masses,
// braked mass, percentage, brake rapidity and block share, and last the length and the pipes that
// depend on it. The property lists must already stand on the rows of their vehicles. A nonzero
// parametro also takes the passenger service from the scenario.
void configurazione_treno_materiale_ordinario_caratteristiche_generali(int32_t& parametro) {
  const record_scenario& scenario = stato_linea.scenario;
  StatoConvoglio& s = stato_convoglio;
  ControlliConfigurazione& c = controlli_configurazione();
  int n[numero_gruppi_convoglio];
  int k[numero_gruppi_convoglio];
  for (int g = 0; g < numero_gruppi_convoglio; ++g) {
    n[g] = riga_scelta(c.Combo_rotabili_numero[g]);
    // No more brakes can be cut out than the group has vehicles; this keeps n - k from going
    // negative in the braked mass and the sums below.
    k[g] = std::min(riga_scelta(c.Combo_rotabili_freno_escluso[g]), n[g]);
  }

  s.locomotiva_isolata = 0;
  s.numero_rotabili = 0;
  for (int g = 0; g < numero_gruppi_convoglio; ++g) s.numero_rotabili += n[g];
  c.Text_numero_rotabili_rimorchiati.set_text(platform::number_text(s.numero_rotabili));
  if (s.numero_rotabili == 0) s.locomotiva_isolata = 1;

  double massa_rimorchiata = 0;
  // The catalogue gives tonnes and the consist keeps kilograms, hence the factor of 1000 here and
  // the division wherever a mass is shown.
  for (int g = 0; g < numero_gruppi_convoglio; ++g) massa_rimorchiata += numero(c.Combo_rotabili_m[g]) * n[g] * 1000.0;
  c.Text_treno_massa_rimorchiata.set_text(testo_una_decimale(massa_rimorchiata / 1000.0));

  s.massa_treno = numero(c.Combo_loc_m) * 1000.0 + massa_rimorchiata;
  c.Text_treno_massa[0].set_text(testo_una_decimale(s.massa_treno / 1000.0));

  s.massa_frenata = 0;
  // Vehicles with the brake cut out still weigh in massa_treno but add no braked mass, which is
  // how they lower the percentage.
  for (int g = 0; g < numero_gruppi_convoglio; ++g)
    s.massa_frenata += numero(c.Combo_rotabili_mf[g]) * (n[g] - k[g]) * 1000.0;
  s.massa_frenata_locomotiva = numero(c.Combo_loc_mf) * 1000.0;
  s.massa_frenata += s.massa_frenata_locomotiva;
  // The locomotive's brake rate as a number: its leading number, 0 when there is none or when it
  // is negative (the locomotive's automatic brake then holds its level).
  s.rapidita_freno_locomotiva = std::max(0.0, numero(c.Combo_loc_f));

  // A train without mass has no percentage: the later values keep what they held.
  if (!(s.massa_treno > 0)) return;

  // With no braked mass the train counts as braked at 0 %, with no rapidity and no block brakes.
  bool frenato = s.massa_frenata > 0;
  // A locomotive of 80 t with 60 t braked and ten carriages of 40 t with 45 t each, one cut out,
  // give 465 t braked on 480 t: 96.875 %. The box shows it to one decimal, and the value used for
  // the run is 95.
  double p = frenato ? s.massa_frenata * 100.0 / s.massa_treno : 0.0;
  s.percentuale_massa_frenata = multiplo_di_5(p);
  c.Text_treno_pmf[0].set_text(testo_una_decimale(p));
  c.Text_treno_pmf_arrotondata[0].set_text(platform::number_text(s.percentuale_massa_frenata));

  // The rapidity is the mean of the vehicles' factors weighted by braked mass. In the example
  // above, factor 10 on the locomotive's 60 t and 20 on the carriages' 405 t give 8700 / 465,
  // about 18.7.
  double somma_f = numero(c.Combo_loc_f) * s.massa_frenata_locomotiva;
  for (int g = 0; g < numero_gruppi_convoglio; ++g)
    if (n[g] > 0) somma_f += numero(c.Combo_rotabili_f[g]) * numero(c.Combo_rotabili_mf[g]) * (n[g] - k[g]) * 1000.0;
  double fattore = frenato ? somma_f / s.massa_frenata : 0.0;
  s.rapidita_freno_convoglio = fattore * 0.008 * 0.7;
  c.Combo9.set_text(testo_una_decimale(fattore));

  double ceppi = 0;
  // Any "d", in either letter case, means disc brakes. The texts written back keep their meaning
  // on the next pass, as "Dischi" holds a d and "Ceppi" does not.
  if (contiene(c.Combo_loc_ft.text(), "d")) {
    c.Combo_loc_ft.set_text("Dischi");
  } else {
    c.Combo_loc_ft.set_text("Ceppi");
    ceppi = numero(c.Combo_loc_mf) * 1000.0;
  }
  for (int g = 0; g < numero_gruppi_convoglio; ++g) {
    platform::ComboBox& ft = c.Combo_rotabili_ft[g];
    if (n[g] < 1) {
      ft.set_text("");
    } else if (contiene(ft.text(), "d")) {
      ft.set_text("Dischi");
    } else {
      ft.set_text("Ceppi");
      // The same n - k as in massa_frenata, so the share of block brakes stays a part of the
      // whole.
      ceppi += numero(c.Combo_rotabili_mf[g]) * (n[g] - k[g]) * 1000.0;
    }
  }
  // With 60 t on blocks out of 465 t braked the share is 0.129. An unbraked train would divide by
  // zero, so it gets 0.
  s.quota_massa_frenata_ceppi = frenato ? ceppi / s.massa_frenata : 0.0;
  c.Combo1[0].set_text(testo_quota(s.quota_massa_frenata_ceppi));

  s.lunghezza_treno = numero(c.Combo_loc_l);
  for (int g = 0; g < numero_gruppi_convoglio; ++g) s.lunghezza_treno += numero(c.Combo_rotabili_l[g]) * n[g];
  c.Text_treno_lunghezza[0].set_text(testo_intero(s.lunghezza_treno));

  s.opzione_condotta_principale = c.Check_condotta_principale.value() == 1 ? 1 : 0;

  if (parametro != 0) {
    s.servizio_viaggiatori = 0;
    // The groups decide first and the scenario may overrule them: service 1 unticks the box, 2
    // ticks it, and any other value leaves the groups' answer. The result is stored further down
    // as 2 when ticked and 1 when not.
    spunta_servizio_da_gruppi(c);
    if (scenario.servizio_scenario == 1) c.Check3[0].set_value(0);
    if (scenario.servizio_scenario == 2) c.Check3[0].set_value(1);
  }

  // Grows with the length from a fixed base: a train of 260 m gets 260 * 4 + 30 = 1070.
  s.volume_condotta_principale = s.lunghezza_treno * 4.0 + 30.0;
  s.servizio_viaggiatori = c.Check3[0].value() == 1 ? 2 : 1;

  if (c.Check_condotta_principale.value() != 1) {
    double& pcp = stato_mezzo.pressione_condotta_principale;
    // Without a main reservoir pipe the pressure is held to at most 5 bar. This changes the
    // vehicle's own state through the reference, and must precede the air content that is computed
    // from it.
    pcp = std::min(pcp, 5.0);
  }
  aria_condotta_principale();

  condotta_e_serbatoi(s.lunghezza_treno * 0.8 + 60.0);
}

// Works out a 642 multiple unit from the text of its composition: the units are counted by their
// letters and multiplied by fixed figures for each kind. The cut-out lists then reduce the braked
// mass. A nonzero parametro takes the cut-out counts and the service from the scenario.
void configurazione_treno_642_caratteristiche_generali(int32_t& parametro) {
  const record_scenario& scenario = stato_linea.scenario;
  StatoConvoglio& s = stato_convoglio;
  ControlliConfigurazione& c = controlli_configurazione();
  std::string composizione = platform::to_upper(c.Combo_642.list(c.Combo_642.list_index()));
  int a = conta_occorrenze(composizione, "ALE");
  int sp = conta_occorrenze(composizione, "SP");
  // Every letter R in the composition counts as one unit, wherever it stands, so a composition
  // name must not hold a stray one. The same goes for "SP".
  int r = conta_occorrenze(composizione, "R");

  // Each unit offers two cut-outs, hence rows 0 to twice the number of units. The lists are
  // refilled only when a size differs, because refilling would put the user's choice back to 0 on
  // every recalculation.
  if (c.Combo3[2].list_count() != 2 * a + 1 || c.Combo3[3].list_count() != 2 * sp + 1 ||
      c.Combo3[4].list_count() != 2 * r + 1) {
    riempi_conteggi(c.Combo3[2], 2 * a);
    riempi_conteggi(c.Combo3[3], 2 * sp);
    riempi_conteggi(c.Combo3[4], 2 * r);
  }

  // A composition without units is no train: taken from a scenario it matches no composition; chosen
  // in the dialog it cannot be confirmed, and the consist keeps its values.
  if (a + sp + r == 0) {
    if (parametro != 0) errore_codice(704, "Composizione 642 " + tra_virgolette(composizione) + " senza unit\xE0" + nel_file_treno());
    // The routine leaves before the divisions by mass and braked mass, which would otherwise be by
    // zero.
    c.Command10[2].set_enabled(false);
    c.Text_treno_massa[1].set_text(" 0");
    c.Text_treno_pmf[1].set_text(" 0");
    c.Text_treno_lunghezza[1].set_text(" 0");
    return;
  }
  c.Command10[2].set_enabled(true);

  // The percentage has its own masses for each unit, different from those that give massa_treno
  // and massa_frenata below. A change to one set does not carry over to the other.
  double massa_percentuale = 70000.0 * a + 52000.0 * sp + 49000.0 * r;
  double frenata_percentuale = 51000.0 * a + 70000.0 * sp + 70000.0 * r;

  if (parametro != 0) {
    c.Combo3[2].set_list_index(std::min(a, riga_da_numero(scenario.stato_iniziale.parametri[8], a)));
    c.Combo3[3].set_list_index(std::min(sp, riga_da_numero(scenario.stato_iniziale.parametri[9], sp)));
    c.Combo3[4].set_list_index(std::min(r, riga_da_numero(scenario.stato_iniziale.parametri[10], r)));
  }
  int c2 = riga_scelta(c.Combo3[2]);
  int c3 = riga_scelta(c.Combo3[3]);
  int c4 = riga_scelta(c.Combo3[4]);

  // Each cut-out takes away half of a unit's braked mass. One unit of each kind has 191 t on 171
  // t, shown as 110 %; one ALE cut-out leaves 165.5 t, 96.8 %, which becomes 95.
  frenata_percentuale -= c2 * 51000.0 / 2 + c3 * 70000.0 / 2 + c4 * 70000.0 / 2;
  double p = frenata_percentuale * 100.0 / massa_percentuale;
  s.percentuale_massa_frenata = multiplo_di_5(p);
  c.Text_treno_pmf[1].set_text(platform::number_text(s.percentuale_massa_frenata));

  s.massa_treno = (127000.0 * a + 89000.0 * sp + 82000.0 * r) / 2;
  // The figures are for two units, so halves give one unit and quarters one cut-out. In the same
  // example 172 t less 23.5 t leaves 148.5 t.
  s.massa_frenata = (94000.0 * a + 128000.0 * sp + 122000.0 * r) / 2 - (94000.0 * c2 + 128000.0 * c3 + 122000.0 * c4) / 4;

  // Only the ALE units count towards the block brakes: 47 t less 23.5 t is 23.5 t, a share of
  // 0.158 of the 148.5 t.
  double ceppi = 94000.0 * a / 2 - 94000.0 * c2 / 4;
  // With every brake cut out the braked mass is 0 and there is no share to work out; the box is
  // left blank.
  if (s.massa_frenata > 0.1) {
    s.quota_massa_frenata_ceppi = ceppi / s.massa_frenata;
    c.Combo1[1].set_text(testo_quota(s.quota_massa_frenata_ceppi));
  } else {
    c.Combo1[1].set_text("  ");
  }

  s.lunghezza_treno = 26.0 * (a + sp + r);
  c.Text_treno_lunghezza[1].set_text(testo_intero(s.lunghezza_treno));
  c.Text_treno_massa[1].set_text(testo_una_decimale(s.massa_treno / 1000.0));
  s.volume_condotta_principale = s.lunghezza_treno * 5.0;

  if (parametro != 0) {
    // The box is ticked unless the scenario asks for service 1.
    c.Check3[2].set_value(1);
    if (scenario.servizio_scenario == 1) c.Check3[2].set_value(0);
  }

  // The door options of the dialog play no part here; the mode is fixed.
  s.modalita_porte = 5;
  aria_condotta_principale();
  s.servizio_viaggiatori = c.Check3[2].value() == 1 ? 2 : 1;
  s.rapidita_freno_convoglio = 2.0;
  condotta_e_serbatoi(s.lunghezza_treno * 0.8 + 60.0);
}

// Works out a TAF, 506 or 426 from fixed figures for two sizes, single and double. The cut-out
// bogies change the braked mass and the percentage shown in the dialog, not the percentage used
// for the run. A nonzero parametro takes the counts and the service from the scenario.
void configurazione_treno_taf_caratteristiche_generali(int32_t& parametro) {
  const record_scenario& scenario = stato_linea.scenario;
  StatoConvoglio& s = stato_convoglio;
  ControlliConfigurazione& c = controlli_configurazione();
  std::string composizione = platform::to_upper(c.Combo_taf.list(c.Combo_taf.list_index()));
  // Exactly two "ALE" make the single composition; any other count is worked out as the double
  // one.
  bool singola = conta_occorrenze(composizione, "ALE") == 2;

  s.lunghezza_treno = singola ? 104.0 : 208.0;
  s.massa_treno = singola ? 240000.0 : 480000.0;
  s.volume_condotta_principale = singola ? 650.0 : 1300.0;
  int motori = singola ? 2 : 4;
  int portanti = singola ? 6 : 12;
  // The sizes of the two lists change together, 2 with 6 and 4 with 12, so testing one is enough.
  // The choices survive as long as the size stays the same.
  if (c.Combo3[1].list_count() != portanti + 1) {
    riempi_conteggi(c.Combo3[0], motori);
    riempi_conteggi(c.Combo3[1], portanti);
  }
  // Only the single composition leaves the button enabled; with the double one a label appears
  // instead.
  c.Command10[1].set_enabled(singola);
  c.Label33[15].set_visible(!singola);

  c.Text_treno_lunghezza[2].set_text(testo_intero(s.lunghezza_treno));
  c.Text_treno_massa[2].set_text(testo_una_decimale(s.massa_treno / 1000.0));

  if (parametro != 0) {
    c.Combo3[0].set_list_index(riga_da_numero(scenario.stato_iniziale.parametri[8], motori));
    c.Combo3[1].set_list_index(riga_da_numero(scenario.stato_iniziale.parametri[9], portanti));
  }
  int c0 = riga_scelta(c.Combo3[0]);
  int c1 = riga_scelta(c.Combo3[1]);

  // A single unit starts from 288 t; one motor and one carrying bogie cut out leave 288 - 18 - 42
  // = 228 t. With every bogie cut out the figure comes to exactly 0 in both sizes, so it does not
  // go negative.
  s.massa_frenata = s.massa_treno * 1.2 - c0 * 18000.0 - c1 * 42000.0;
  s.rapidita_freno_convoglio = 2.0;

  int mostrata = percentuale_taf(singola, c0, c1);
  // A 0 from the table means that the train may not run and is shown as a word.
  c.Text_treno_pmf[2].set_text(mostrata == 0 ? std::string("No") : platform::number_text(mostrata));

  if (parametro != 0) {
    c.Check3[1].set_value(1);
    if (scenario.servizio_scenario == 1) c.Check3[1].set_value(0);
    if (scenario.servizio_scenario == 2) c.Check3[1].set_value(1);
  }

  s.modalita_porte = 5;
  aria_condotta_principale();
  s.servizio_viaggiatori = c.Check3[1].value() == 1 ? 2 : 1;
  // The pipe and the auxiliary reservoir have the same volume for both sizes, not one taken from
  // the length. The air and pressures below follow the same relations as condotta_e_serbatoi.
  s.volume_condotta = 140.0;
  s.volume_serbatoio_ausiliario = 140.0;
  s.quota_massa_frenata_ceppi = 0.0;
  // The TAF runs at 105 % whatever its bogies: the table above is only shown.
  s.percentuale_massa_frenata = 105;
  double pc = stato_corsa.pressione_condotta;
  double sovraccarico = stato_mezzo.sovraccarico_condotta;
  s.aria_condotta = (pc + 1.0) * 140.0;
  s.aria_serbatoio_ausiliario = (pc + 1.0 - sovraccarico) * 140.0;
  s.pressione_serbatoio_ausiliario = pc - sovraccarico;
}

// Keeps the list of cut-out brakes in step with the number of vehicles in the group, then
// recalculates unless a recalculation is already under way. An index outside the groups is
// ignored.
void Combo_rotabili_numero_Click(int g) {
  if (g < 0 || g >= numero_gruppi_convoglio) return;
  ControlliConfigurazione& c = controlli_configurazione();
  int n = riga_scelta(c.Combo_rotabili_numero[g]);
  platform::ComboBox& esclusi = c.Combo_rotabili_freno_escluso[g];
  // The choice is read before the list is cleared, which would lose it.
  int k = riga_scelta(esclusi);
  esclusi.clear();
  for (int i = 0; i <= n; ++i) esclusi.add_item(platform::number_text(i));
  // With 3 brakes cut out of 8 vehicles, going down to 2 vehicles leaves 2 cut out.
  esclusi.set_list_index(std::min(k, n));
  // A count of 0 and type row 0 belong together; Combo_rotabili_tipo_Click sees to the other
  // direction.
  if (n == 0) c.Combo_rotabili_tipo[g].set_list_index(0);
  if (stato_convoglio.configurazione_in_aggiornamento != -1) ricalcola_dal_dialogo();
}

// Brings the group's properties to the row of the chosen type and keeps the count consistent with
// it. Without a selection nothing changes.
void Combo_rotabili_tipo_Click(int g) {
  if (g < 0 || g >= numero_gruppi_convoglio) return;
  ControlliConfigurazione& c = controlli_configurazione();
  int t = c.Combo_rotabili_tipo[g].list_index();
  if (t < 0) return;
  platform::ComboBox* proprieta[] = {&c.Combo_rotabili_l[g], &c.Combo_rotabili_m[g], &c.Combo_rotabili_mf[g],
                                     &c.Combo_rotabili_r[g], &c.Combo_rotabili_vmax[g], &c.Combo_rotabili_f[g],
                                     &c.Combo_rotabili_ft[g], &c.Combo_rotabili_viaggiatori[g]};
  // These selections must come before the recalculation, which reads the vehicle's figures from
  // them.
  for (platform::ComboBox* l : proprieta) l->set_list_index(t);
  platform::ComboBox& numero_lista = c.Combo_rotabili_numero[g];
  // Choosing a vehicle for an empty group gives it one vehicle; a count already above 0 is kept.
  if (numero_lista.list_index() == 0) numero_lista.set_list_index(1);
  // Row 0 means no vehicle: the count returns to 0, undoing the 1 that may just have been set, and
  // both count lists are locked until a type is chosen.
  if (t == 0) {
    numero_lista.set_list_index(0);
    numero_lista.set_enabled(false);
    c.Combo_rotabili_freno_escluso[g].set_enabled(false);
  } else {
    numero_lista.set_enabled(true);
    c.Combo_rotabili_freno_escluso[g].set_enabled(true);
  }
  if (stato_convoglio.configurazione_in_aggiornamento != -1) ricalcola_dal_dialogo();
  stato_convoglio.servizio_viaggiatori = 0;
  spunta_servizio_da_gruppi(c);
}
