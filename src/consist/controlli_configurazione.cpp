/*
 * Builds, names and lays out the controls of the consist dialog, and puts them back into an empty,
 * hidden state on request. The first call to controlli_configurazione creates the single set: the
 * constructor names the controls, places them in their frames, heads the columns and ends with
 * reset, and only then are the events connected. aggiungi_controlli_configurazione then hangs the
 * outer frames on the main form and lays the main window's own labels over the columns. A heading
 * reads its position from the column under it, so a column must be placed before its heading. Rows
 * and columns come from one set of grid constants, which keeps lists and headings aligned across
 * the frames.
 */
#include "consist/controlli_configurazione.h"

#include <algorithm>
#include <string>

#include "base/form1_controlli.h"
#include "consist/configurazione_treno.h"
#include "platform/forms.h"

namespace {

// Gives an array element the name of its array followed by the index in brackets: "Check3" with 1
// becomes "Check3(1)".
std::string nome_indice(const char* nome, int i) { return std::string(nome) + "(" + std::to_string(i) + ")"; }

// The array's length is deduced from its type, so the names follow when an array grows or shrinks.
// Works for any control type that has set_name.
template <size_t N, typename T>
void nomina(std::array<T, N>& controlli, const char* nome) {
  for (size_t i = 0; i < N; ++i) controlli[i].set_name(nome_indice(nome, static_cast<int>(i)));
}

// Puts a control into its container at a place and size (pixels of the container).
void colloca(platform::Control& c, platform::Control& contenitore, int left, int top, int width,
             int height) {
  // The container comes first because the coordinates that follow are counted from its corner, not
  // from the form's.
  contenitore.add(c);
  c.move(left, top, width, height);
}

// The grid of the dialog, in pixels of its frames: the type column, then the columns of numbers;
// the heading row, the locomotive's row and the groups' rows under it; the totals under their
// headings; the buttons at the foot.
constexpr int colonna_tipo = 10;
constexpr int larghezza_tipo = 150;
constexpr int larghezza_numero = 78;
constexpr int larghezza_totale = 110;
constexpr int riga_intestazioni = 10;
constexpr int altezza_intestazione = 30;
// Works out at 10 + 30 + 2 = 42. The gap of 2 appears again in intestazione, which subtracts it to
// get back to row 10; change both together or the headings leave their row.
constexpr int riga_locomotiva = riga_intestazioni + altezza_intestazione + 2;
// Headings of the totals start 32 above, at 198, just clear of a fourth group row, which ends at
// 188.
constexpr int riga_totali_vc = 230;
// The heading over this row starts at 74, below the composition list, which runs from 42 to 66.
constexpr int riga_carrelli = 106;
// The heading over this row starts at 144, below the bogie lists, which end at 130.
constexpr int riga_totali_unita = 176;
constexpr int riga_pulsanti = 408;
// Steps of 84, a list of 78 and a gap of 6: column 0 is at 170, column 1 at 254 and column 6 at
// 674, ending at 752 within the frame's width of 780.
constexpr int colonna_numeri(int k) { return 170 + k * (larghezza_numero + 6); }
// Steps of 120: the sixth total (k = 5) starts at 610 and ends at 720.
constexpr int colonna_totale(int k) { return 10 + k * (larghezza_totale + 10); }
// The first group is at 74 and the fourth at 164. A fifth would take 194 to 218 and run into the
// headings of the totals at 198.
constexpr int riga_gruppo(int g) { return riga_locomotiva + 32 + g * 30; }

// A heading over a column: at the column's left, on the row just above it (or on the given row),
// as wide as the column or wider when given.
void intestazione(platform::Label& l, platform::Control& contenitore, const platform::Control& colonna,
                  int riga = -1, int larghezza = 0) {
  // The column must already be in place, since its left, top and width are read here. It must also
  // sit in this same container, or its coordinates would mean another spot.
  contenitore.add(l);
  // Any negative row means "just above the column": a list at 42 gets its heading at 42 - 30 - 2 =
  // 10. The width given is a minimum, so it can widen a heading but never make it narrower than
  // its column.
  l.move(colonna.left(), riga >= 0 ? riga : colonna.top() - altezza_intestazione - 2,
         std::max(colonna.width(), larghezza), altezza_intestazione);
  l.set_visible(true);
}

// The headings of the consist code's own labels over their columns.
void intestazioni(ControlliConfigurazione& c) {
  intestazione(c.Label33[2], c.Configurazione_vetture_carri, c.Text_numero_rotabili_rimorchiati);
  intestazione(c.Label33[4], c.Configurazione_vetture_carri, c.Text_treno_massa_rimorchiata);
  intestazione(c.Label33[3], c.Configurazione_vetture_carri, c.Text_treno_pmf[0]);
  intestazione(c.Label33[5], c.Configurazione_parametro_freno, c.Combo_loc_ft);
  // Twice 78 gives 156 pixels. The list starts at 590, so the heading ends at 746, still inside
  // the panel's 770.
  intestazione(c.Label33[7], c.Configurazione_parametro_freno, c.Combo1[0], -1, 2 * larghezza_numero);
  intestazione(c.Label33[9], c.Configurazione_taf, c.Combo_taf);
  // The list is 78 wide but the columns are 120 apart, so the heading can take 110 and still leave
  // 10 before the next one.
  intestazione(c.Label33[0], c.Configurazione_taf, c.Combo3[0], -1, larghezza_totale);
  intestazione(c.Label33[1], c.Configurazione_taf, c.Text_treno_pmf[2]);
  intestazione(c.Label33[16], c.Configurazione_642, c.Combo3[2], -1, larghezza_totale);
  intestazione(c.Label33[17], c.Configurazione_642, c.Combo3[3], -1, larghezza_totale);
  intestazione(c.Label33[18], c.Configurazione_642, c.Combo3[4], -1, larghezza_totale);
  intestazione(c.Label33[19], c.Configurazione_642, c.Combo1[1], -1, larghezza_totale);
  intestazione(c.Label33[11], c.Configurazione_642, c.Text_treno_massa[1]);
  intestazione(c.Label33[12], c.Configurazione_642, c.Text_treno_pmf[1]);
  intestazione(c.Label33[13], c.Configurazione_642, c.Text_treno_lunghezza[1]);
}

}  // namespace

// The order matters: the lists and fields are placed first, then the headings that measure them,
// then the brake panel is raised over both, and reset comes last to give the starting state. No
// event is connected yet while this runs.
ControlliConfigurazione::ControlliConfigurazione() {
  Configurazione.set_name("Configurazione");
  Configurazione_vetture_carri.set_name("Configurazione_vetture_carri");
  Configurazione_parametro_freno.set_name("Configurazione_parametro_freno");
  Configurazione_taf.set_name("Configurazione_taf");
  Configurazione_642.set_name("Configurazione_642");
  Frame3.set_name("Frame3");
  Combo_mezzo_di_trazione.set_name("Combo_mezzo_di_trazione");
  Combo_loc_tipo.set_name("Combo_loc_tipo");
  Combo_loc_m.set_name("Combo_loc_m");
  Combo_loc_mf.set_name("Combo_loc_mf");
  Combo_loc_l.set_name("Combo_loc_l");
  Combo_loc_vmax.set_name("Combo_loc_vmax");
  Combo_loc_r.set_name("Combo_loc_r");
  Combo_loc_f.set_name("Combo_loc_f");
  Combo_loc_ft.set_name("Combo_loc_ft");
  Combo_loc_viaggiatori.set_name("Combo_loc_viaggiatori");
  nomina(Combo_rotabili_tipo, "Combo_rotabili_tipo");
  nomina(Combo_rotabili_m, "Combo_rotabili_m");
  nomina(Combo_rotabili_mf, "Combo_rotabili_mf");
  nomina(Combo_rotabili_l, "Combo_rotabili_l");
  nomina(Combo_rotabili_vmax, "Combo_rotabili_vmax");
  nomina(Combo_rotabili_r, "Combo_rotabili_r");
  nomina(Combo_rotabili_f, "Combo_rotabili_f");
  nomina(Combo_rotabili_ft, "Combo_rotabili_ft");
  nomina(Combo_rotabili_viaggiatori, "Combo_rotabili_viaggiatori");
  nomina(Combo_rotabili_numero, "Combo_rotabili_numero");
  nomina(Combo_rotabili_freno_escluso, "Combo_rotabili_freno_escluso");
  Combo_642.set_name("Combo_642");
  Combo_taf.set_name("Combo_taf");
  nomina(Combo3, "Combo3");
  Combo2.set_name("Combo2");
  Combo4.set_name("Combo4");
  Combo5.set_name("Combo5");
  Combo6.set_name("Combo6");
  Combo7.set_name("Combo7");
  Combo9.set_name("Combo9");
  nomina(Combo1, "Combo1");
  Text_numero_rotabili_rimorchiati.set_name("Text_numero_rotabili_rimorchiati");
  Text_treno_massa_rimorchiata.set_name("Text_treno_massa_rimorchiata");
  nomina(Text_treno_massa, "Text_treno_massa");
  nomina(Text_treno_pmf, "Text_treno_pmf");
  nomina(Text_treno_pmf_arrotondata, "Text_treno_pmf_arrotondata");
  nomina(Text_treno_lunghezza, "Text_treno_lunghezza");
  Check_condotta_principale.set_name("Check_condotta_principale");
  nomina(Check3, "Check3");
  nomina(Option1, "Option1");
  nomina(Command10, "Command10");
  nomina(Command11, "Command11");
  Command12.set_name("Command12");
  Command13.set_name("Command13");
  nomina(Label33, "Label33");

  // The frames' lists and fields. Each column of numbers stands under its heading (the headings
  // are placed with the dialog, aggiungi_controlli_configurazione); headings take two lines.
  colloca(Combo_mezzo_di_trazione, Configurazione, 150, 14, 160, 24);

  platform::Frame& vc = Configurazione_vetture_carri;
  colloca(Combo_loc_tipo, vc, colonna_tipo, riga_locomotiva, larghezza_tipo, 24);
  // The index is the column number. Column 0 holds the groups' counts, which the locomotive lacks,
  // so its place is a null pointer and the loop starts at 1; column 6, the cut-out list, is
  // likewise left empty on this row.
  platform::ComboBox* locomotiva[] = {nullptr, &Combo_loc_m, &Combo_loc_mf, &Combo_loc_l, &Combo_loc_vmax, &Combo_loc_r};
  for (int k = 1; k < 6; ++k) colloca(*locomotiva[k], vc, colonna_numeri(k), riga_locomotiva, larghezza_numero, 24);
  for (int g = 0; g < numero_gruppi_convoglio; ++g) {
    const int top = riga_gruppo(g);
    colloca(Combo_rotabili_tipo[g], vc, colonna_tipo, top, larghezza_tipo, 24);
    // The order here is the order of the columns on screen. The headings are tied to individual
    // lists, and the locomotive's row uses the same column numbers, so moving an entry means
    // moving its counterpart above as well.
    platform::ComboBox* gruppo[] = {&Combo_rotabili_numero[g], &Combo_rotabili_m[g], &Combo_rotabili_mf[g],
                                    &Combo_rotabili_l[g], &Combo_rotabili_vmax[g], &Combo_rotabili_r[g],
                                    &Combo_rotabili_freno_escluso[g]};
    for (int k = 0; k < 7; ++k) colloca(*gruppo[k], vc, colonna_numeri(k), top, larghezza_numero, 24);
    // This list gets only a token place because it is hidden at once; it holds data of the row
    // without showing it. The locomotive's counterpart below is treated the same way.
    colloca(Combo_rotabili_viaggiatori[g], vc, 0, 0, 10, 10);
    Combo_rotabili_viaggiatori[g].set_visible(false);
  }
  colloca(Combo_loc_viaggiatori, vc, 0, 0, 10, 10);
  Combo_loc_viaggiatori.set_visible(false);
  platform::TextBox* totali[] = {&Text_numero_rotabili_rimorchiati, &Text_treno_massa_rimorchiata, &Text_treno_massa[0],
                                 &Text_treno_pmf[0], &Text_treno_pmf_arrotondata[0], &Text_treno_lunghezza[0]};
  for (int k = 0; k < 6; ++k) colloca(*totali[k], vc, colonna_totale(k), riga_totali_vc, larghezza_totale, 22);
  colloca(Check_condotta_principale, vc, 10, 264, 220, 22);
  colloca(Check3[0], vc, 250, 264, 220, 22);
  // The door options in two columns wide enough for the longest.
  colloca(Frame3, vc, 10, 292, 760, 104);
  // Fills the columns downwards, three options each: i = 4 gives column 1, row 1, so left 385 and
  // top 48. The last one ends at 750 by 96, inside the frame's 760 by 104.
  for (int i = 0; i < 6; ++i) colloca(Option1[i], Frame3, 10 + (i / 3) * 375, 22 + (i % 3) * 26, 365, 22);
  colloca(Command13, vc, 10, riga_pulsanti, 180, 28);
  colloca(Command11[0], vc, 500, riga_pulsanti, 130, 28);
  colloca(Command10[0], vc, 640, riga_pulsanti, 130, 28);

  // The brake panel over the rows it explains (their lists are held while it is open).
  platform::Frame& pf = Configurazione_parametro_freno;
  // The panel is a child of the vehicle frame, so it moves and disappears with it. It covers 4 to
  // 254, down past the totals, and leaves the tick boxes at 264 in view.
  colloca(pf, vc, 10, 4, 770, 250);
  // One type list per group, indexed by g below: numero_gruppi_convoglio must not exceed these
  // four entries, or the loop reads past the end.
  platform::ComboBox* tipi_gruppi[] = {&Combo4, &Combo5, &Combo6, &Combo7};
  colloca(Combo2, pf, colonna_tipo, riga_locomotiva, larghezza_tipo, 24);
  colloca(Combo_loc_f, pf, colonna_numeri(0), riga_locomotiva, larghezza_numero, 24);
  colloca(Combo_loc_ft, pf, colonna_numeri(1), riga_locomotiva, larghezza_numero, 24);
  for (int g = 0; g < numero_gruppi_convoglio; ++g) {
    colloca(*tipi_gruppi[g], pf, colonna_tipo, riga_gruppo(g), larghezza_tipo, 24);
    colloca(Combo_rotabili_f[g], pf, colonna_numeri(0), riga_gruppo(g), larghezza_numero, 24);
    colloca(Combo_rotabili_ft[g], pf, colonna_numeri(1), riga_gruppo(g), larghezza_numero, 24);
  }
  colloca(Combo9, pf, colonna_numeri(3), riga_locomotiva, larghezza_numero, 24);
  colloca(Combo1[0], pf, colonna_numeri(5), riga_locomotiva, larghezza_numero, 24);
  colloca(Command12, pf, 630, 210, 130, 28);

  // The multiple units: the composition, the bogies with the brake cut out, the totals.
  platform::Frame& taf = Configurazione_taf;
  colloca(Combo_taf, taf, colonna_tipo, riga_locomotiva, 420, 24);
  colloca(Combo3[0], taf, colonna_totale(0), riga_carrelli, larghezza_numero, 24);
  colloca(Combo3[1], taf, colonna_totale(1), riga_carrelli, larghezza_numero, 24);
  // The index that belongs to a frame differs from array to array. Here the totals and Command11
  // use 2, while Check3 and Command10 use 1; in the 642 frame below it is the other way round.
  colloca(Text_treno_massa[2], taf, colonna_totale(0), riga_totali_unita, larghezza_totale, 22);
  colloca(Text_treno_pmf[2], taf, colonna_totale(1), riga_totali_unita, larghezza_totale, 22);
  colloca(Text_treno_lunghezza[2], taf, colonna_totale(2), riga_totali_unita, larghezza_totale, 22);
  colloca(Check3[1], taf, 10, riga_totali_unita + 36, 220, 22);
  // Not a column heading: it stands beside the tick box and stays hidden after reset, unlike the
  // headings, which intestazione shows.
  colloca(Label33[15], taf, 250, riga_totali_unita + 36, 300, 22);
  colloca(Command10[1], taf, 640, riga_pulsanti, 130, 28);
  colloca(Command11[2], taf, 500, riga_pulsanti, 130, 28);

  platform::Frame& f642 = Configurazione_642;
  colloca(Combo_642, f642, colonna_tipo, riga_locomotiva, 420, 24);
  // Combo3 is shared between two frames: entries 0 and 1 are in the TAF frame, 2 to 4 here. Hence
  // the offset of 2.
  for (int k = 0; k < 3; ++k)
    colloca(Combo3[static_cast<size_t>(2 + k)], f642, colonna_totale(k), riga_carrelli, larghezza_numero, 24);
  colloca(Combo1[1], f642, colonna_totale(3), riga_carrelli, larghezza_numero, 24);
  colloca(Text_treno_massa[1], f642, colonna_totale(0), riga_totali_unita, larghezza_totale, 22);
  colloca(Text_treno_pmf[1], f642, colonna_totale(1), riga_totali_unita, larghezza_totale, 22);
  colloca(Text_treno_lunghezza[1], f642, colonna_totale(2), riga_totali_unita, larghezza_totale, 22);
  colloca(Check3[2], f642, 10, riga_totali_unita + 36, 220, 22);
  colloca(Command10[2], f642, 640, riga_pulsanti, 130, 28);
  colloca(Command11[1], f642, 500, riga_pulsanti, 130, 28);

  // Headings of the consist code's own; the brake panel stays over them.
  intestazioni(*this);
  pf.bring_to_front();

  // The frames are opaque over the view, in the window's face colour.
  for (platform::Frame* f : {&Configurazione, &vc, &pf, &taf, &f642, &Frame3}) f->set_back_color(0xF0F0F0);
  // The strip ends at 60 and the three family frames start at 65, all in the same place, so only
  // one of them should be visible at a time.
  Configurazione.move(10, 10, 780, 50);
  for (platform::Frame* f : {&vc, &taf, &f642}) f->move(10, 65, 780, 330);

  reset();
}

// Restores contents, enabled state and visibility only; names, positions, headings and connected
// events stay. It can therefore run again on a dialog already in use, after which the lists must
// be filled anew.
void ControlliConfigurazione::reset() {
  platform::ComboBox* liste[] = {&Combo_mezzo_di_trazione, &Combo_loc_tipo, &Combo_loc_m, &Combo_loc_mf,
                                 &Combo_loc_l, &Combo_loc_vmax, &Combo_loc_r, &Combo_loc_f, &Combo_loc_ft,
                                 &Combo_loc_viaggiatori, &Combo_642, &Combo_taf, &Combo2, &Combo4,
                                 &Combo5, &Combo6, &Combo7, &Combo9};
  for (platform::ComboBox* c : liste) {
    c->clear();
    c->set_enabled(true);
  }
  // Generic because the arrays of lists differ in type when their lengths differ; one ordinary
  // function parameter could not take them all.
  auto svuota = [](auto& controlli) {
    for (platform::ComboBox& c : controlli) {
      c.clear();
      c.set_enabled(true);
    }
  };
  svuota(Combo_rotabili_tipo);
  svuota(Combo_rotabili_m);
  svuota(Combo_rotabili_mf);
  svuota(Combo_rotabili_l);
  svuota(Combo_rotabili_vmax);
  svuota(Combo_rotabili_r);
  svuota(Combo_rotabili_f);
  svuota(Combo_rotabili_ft);
  svuota(Combo_rotabili_viaggiatori);
  svuota(Combo_rotabili_numero);
  svuota(Combo_rotabili_freno_escluso);
  svuota(Combo3);
  svuota(Combo1);
  for (platform::TextBox* t : {&Text_numero_rotabili_rimorchiati, &Text_treno_massa_rimorchiata})
    t->set_text({});
  // A braced list like this needs pointers of one type, so these three arrays must keep the same
  // length. An array of another length needs a line of its own.
  for (auto* gruppo : {&Text_treno_massa, &Text_treno_pmf, &Text_treno_lunghezza})
    for (platform::TextBox& t : *gruppo) t.set_text({});
  Text_treno_pmf_arrotondata[0].set_text({});

  // Unticking and switching off raise no Click.
  Check_condotta_principale.set_value(0);
  for (platform::CheckBox& c : Check3) c.set_value(0);
  for (platform::OptionButton& o : Option1) {
    o.set_value(false);
    o.set_enabled(true);
  }
  for (auto* gruppo : {&Command10, &Command11})
    for (platform::CommandButton& b : *gruppo) b.set_enabled(true);
  Command12.set_enabled(true);
  Command13.set_enabled(true);
  Label33[15].set_visible(false);
  // The brake panel is hidden in its own right, so it is closed when the vehicle frame is next
  // shown. Frame3 is left out, since it goes with the frame that contains it.
  for (platform::Frame* f : {&Configurazione, &Configurazione_vetture_carri, &Configurazione_parametro_freno,
                             &Configurazione_taf, &Configurazione_642})
    f->set_visible(false);
}

ControlliConfigurazione& controlli_configurazione() {
  // Never destroyed: the controls may hold widgets that must not outlive the application object.
  static ControlliConfigurazione* controlli = [] {
    auto* c = new ControlliConfigurazione;
    for (int g = 0; g < numero_gruppi_convoglio; ++g) {
      // The index is captured by value, because the loop variable is gone by the time the event
      // fires.
      c->Combo_rotabili_numero[g].on_click = [g] { Combo_rotabili_numero_Click(g); };
      c->Combo_rotabili_tipo[g].on_click = [g] { Combo_rotabili_tipo_Click(g); };
    }
    collega_dialogo_configurazione(*c);
    return c;
  }();
  return *controlli;
}

// Only the outer frames go on the form. The brake panel and Frame3 already sit inside the vehicle
// frame and arrive with it.
void aggiungi_controlli_configurazione() {
  ControlliConfigurazione& c = controlli_configurazione();
  platform::Form& form = platform::form1();
  for (platform::Frame* f :
       {&c.Configurazione, &c.Configurazione_vetture_carri, &c.Configurazione_taf, &c.Configurazione_642})
    form.add(*f);
  // The main window's labels that name the dialog's columns, each over its own.
  ControlliForm1& f = controlli_form1();
  platform::Frame& vc = c.Configurazione_vetture_carri;
  c.Configurazione.add(f.Label12);
  // Stands to the left of its list instead of above it, ending at 140, ten pixels before the list.
  f.Label12.move(10, 18, 130, 20);
  f.Label12.set_visible(true);
  intestazione(f.Label17[0], vc, c.Combo_loc_tipo);
  // The row is given because this column starts at the first group, at 74: the default would put
  // the heading at 42, on the locomotive's row. The cut-out column below needs the same.
  intestazione(f.Label17[3], vc, c.Combo_rotabili_numero[0], riga_intestazioni);
  intestazione(f.Label17[2], vc, c.Combo_loc_m);
  intestazione(f.Label6[1], vc, c.Combo_loc_mf);
  intestazione(f.Label17[5], vc, c.Combo_loc_l);
  intestazione(f.Label17[7], vc, c.Combo_loc_vmax);
  intestazione(f.Label17[9], vc, c.Combo_loc_r);
  intestazione(f.Label17[1], vc, c.Combo_rotabili_freno_escluso[0], riga_intestazioni);
  intestazione(f.Label31, vc, c.Text_treno_massa[0]);
  intestazione(f.Label29, vc, c.Text_treno_pmf_arrotondata[0]);
  intestazione(f.Label30, vc, c.Text_treno_lunghezza[0]);
  platform::Frame& pf = c.Configurazione_parametro_freno;
  intestazione(f.Label6[0], pf, c.Combo2);
  intestazione(f.Label6[3], pf, c.Combo_loc_f);
  intestazione(f.Label6[4], pf, c.Combo9);
  intestazione(f.Label32[0], c.Configurazione_taf, c.Combo3[1], -1, larghezza_totale);
  intestazione(f.Label5, c.Configurazione_taf, c.Text_treno_massa[2]);
  intestazione(f.Label23, c.Configurazione_taf, c.Text_treno_lunghezza[2]);
  intestazione(f.Label4, c.Configurazione_642, c.Combo_642);
  // The brake panel opens over the rows and their headings.
  pf.bring_to_front();
}
