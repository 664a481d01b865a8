#include "consist/controlli_configurazione.h"

#include <string>

#include "consist/configurazione_treno.h"
#include "platform/forms.h"

namespace {

std::string nome_indice(const char* nome, int i) { return std::string(nome) + "(" + std::to_string(i) + ")"; }

template <size_t N, typename T>
void nomina(std::array<T, N>& controlli, const char* nome) {
  for (size_t i = 0; i < N; ++i) controlli[i].set_name(nome_indice(nome, static_cast<int>(i)));
}

// Puts a control into its container at a place and size (pixels of the container).
void colloca(platform::Control& c, platform::Control& contenitore, int left, int top, int width,
             int height) {
  contenitore.add(c);
  c.move(left, top, width, height);
}

}  // namespace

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

  // Containers and a plain layout; the dialog's own layout comes with its handlers.
  colloca(Combo_mezzo_di_trazione, Configurazione, 10, 18, 160, 24);

  platform::Frame& vc = Configurazione_vetture_carri;
  const int colonne[] = {10, 170, 230, 290, 350, 410, 470, 530};
  colloca(Combo_loc_tipo, vc, colonne[0], 20, 150, 24);
  colloca(Combo_loc_m, vc, colonne[2], 20, 55, 24);
  colloca(Combo_loc_mf, vc, colonne[3], 20, 55, 24);
  colloca(Combo_loc_l, vc, colonne[4], 20, 55, 24);
  colloca(Combo_loc_vmax, vc, colonne[5], 20, 55, 24);
  colloca(Combo_loc_r, vc, colonne[6], 20, 55, 24);
  for (int g = 0; g < numero_gruppi_convoglio; ++g) {
    int top = 54 + g * 30;
    colloca(Combo_rotabili_tipo[g], vc, colonne[0], top, 150, 24);
    colloca(Combo_rotabili_numero[g], vc, colonne[1], top, 55, 24);
    colloca(Combo_rotabili_m[g], vc, colonne[2], top, 55, 24);
    colloca(Combo_rotabili_mf[g], vc, colonne[3], top, 55, 24);
    colloca(Combo_rotabili_l[g], vc, colonne[4], top, 55, 24);
    colloca(Combo_rotabili_vmax[g], vc, colonne[5], top, 55, 24);
    colloca(Combo_rotabili_r[g], vc, colonne[6], top, 55, 24);
    colloca(Combo_rotabili_freno_escluso[g], vc, colonne[7], top, 55, 24);
    colloca(Combo_rotabili_viaggiatori[g], vc, 0, 0, 10, 10);
    Combo_rotabili_viaggiatori[g].set_visible(false);
  }
  colloca(Combo_loc_viaggiatori, vc, 0, 0, 10, 10);
  Combo_loc_viaggiatori.set_visible(false);
  colloca(Text_numero_rotabili_rimorchiati, vc, 10, 180, 60, 22);
  colloca(Text_treno_massa_rimorchiata, vc, 80, 180, 80, 22);
  colloca(Text_treno_massa[0], vc, 170, 180, 80, 22);
  colloca(Text_treno_pmf[0], vc, 260, 180, 60, 22);
  colloca(Text_treno_pmf_arrotondata[0], vc, 330, 180, 60, 22);
  colloca(Text_treno_lunghezza[0], vc, 400, 180, 60, 22);
  colloca(Check_condotta_principale, vc, 10, 212, 220, 22);
  colloca(Check3[0], vc, 240, 212, 220, 22);
  colloca(Frame3, vc, 10, 240, 470, 80);
  for (int i = 0; i < 6; ++i) colloca(Option1[i], Frame3, 10 + (i % 3) * 150, 18 + (i / 3) * 28, 145, 22);
  colloca(Command10[0], vc, 500, 250, 120, 28);
  colloca(Command11[0], vc, 500, 284, 120, 28);
  colloca(Command13, vc, 630, 250, 120, 28);

  platform::Frame& pf = Configurazione_parametro_freno;
  colloca(pf, vc, 10, 50, 740, 220);
  colloca(Combo2, pf, 10, 20, 150, 24);
  colloca(Combo_loc_f, pf, 170, 20, 55, 24);
  colloca(Combo_loc_ft, pf, 230, 20, 90, 24);
  platform::ComboBox* tipi_gruppi[] = {&Combo4, &Combo5, &Combo6, &Combo7};
  for (int g = 0; g < numero_gruppi_convoglio; ++g) {
    int top = 50 + g * 30;
    colloca(*tipi_gruppi[g], pf, 10, top, 150, 24);
    colloca(Combo_rotabili_f[g], pf, 170, top, 55, 24);
    colloca(Combo_rotabili_ft[g], pf, 230, top, 90, 24);
  }
  colloca(Combo9, pf, 340, 20, 70, 24);
  colloca(Combo1[0], pf, 340, 50, 70, 24);
  colloca(Command12, pf, 600, 180, 120, 28);

  platform::Frame& taf = Configurazione_taf;
  colloca(Combo_taf, taf, 10, 20, 420, 24);
  colloca(Combo3[0], taf, 10, 54, 55, 24);
  colloca(Combo3[1], taf, 80, 54, 55, 24);
  colloca(Text_treno_massa[2], taf, 10, 88, 80, 22);
  colloca(Text_treno_pmf[2], taf, 100, 88, 60, 22);
  colloca(Text_treno_lunghezza[2], taf, 170, 88, 60, 22);
  colloca(Check3[1], taf, 10, 118, 220, 22);
  colloca(Label33[15], taf, 240, 118, 220, 22);
  colloca(Command10[1], taf, 500, 250, 120, 28);
  colloca(Command11[2], taf, 500, 284, 120, 28);

  platform::Frame& f642 = Configurazione_642;
  colloca(Combo_642, f642, 10, 20, 420, 24);
  colloca(Combo3[2], f642, 10, 54, 55, 24);
  colloca(Combo3[3], f642, 80, 54, 55, 24);
  colloca(Combo3[4], f642, 150, 54, 55, 24);
  colloca(Combo1[1], f642, 220, 54, 70, 24);
  colloca(Text_treno_massa[1], f642, 10, 88, 80, 22);
  colloca(Text_treno_pmf[1], f642, 100, 88, 60, 22);
  colloca(Text_treno_lunghezza[1], f642, 170, 88, 60, 22);
  colloca(Check3[2], f642, 10, 118, 220, 22);
  colloca(Command10[2], f642, 500, 250, 120, 28);
  colloca(Command11[1], f642, 500, 284, 120, 28);

  // The frames are opaque over the view, in the window's face colour.
  for (platform::Frame* f : {&Configurazione, &vc, &pf, &taf, &f642, &Frame3}) f->set_back_color(0xF0F0F0);
  Configurazione.move(10, 10, 780, 50);
  for (platform::Frame* f : {&vc, &taf, &f642}) f->move(10, 65, 780, 330);

  reset();
}

void ControlliConfigurazione::reset() {
  platform::ComboBox* liste[] = {&Combo_mezzo_di_trazione, &Combo_loc_tipo, &Combo_loc_m, &Combo_loc_mf,
                                 &Combo_loc_l, &Combo_loc_vmax, &Combo_loc_r, &Combo_loc_f, &Combo_loc_ft,
                                 &Combo_loc_viaggiatori, &Combo_642, &Combo_taf, &Combo2, &Combo4,
                                 &Combo5, &Combo6, &Combo7, &Combo9};
  for (platform::ComboBox* c : liste) {
    c->clear();
    c->set_enabled(true);
  }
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
  for (platform::Frame* f : {&Configurazione, &Configurazione_vetture_carri, &Configurazione_parametro_freno,
                             &Configurazione_taf, &Configurazione_642})
    f->set_visible(false);
}

ControlliConfigurazione& controlli_configurazione() {
  // Never destroyed: the controls may hold widgets that must not outlive the application object.
  static ControlliConfigurazione* controlli = [] {
    auto* c = new ControlliConfigurazione;
    for (int g = 0; g < numero_gruppi_convoglio; ++g) {
      c->Combo_rotabili_numero[g].on_click = [g] { Combo_rotabili_numero_Click(g); };
      c->Combo_rotabili_tipo[g].on_click = [g] { Combo_rotabili_tipo_Click(g); };
    }
    collega_dialogo_configurazione(*c);
    return c;
  }();
  return *controlli;
}

void aggiungi_controlli_configurazione() {
  ControlliConfigurazione& c = controlli_configurazione();
  platform::Form& form = platform::form1();
  for (platform::Frame* f :
       {&c.Configurazione, &c.Configurazione_vetture_carri, &c.Configurazione_taf, &c.Configurazione_642})
    form.add(*f);
}
