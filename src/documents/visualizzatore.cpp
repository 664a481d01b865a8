// The document viewer: a document of the three lists shown over the view of the line, a picture in
// a scrolling pane or a text in the text window, under a toolbar with its title, previous and next
// (through the three groups in turn), printing and exit; the menu items that open it.
#include <cstdlib>
#include <string>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "documents/documenti.h"
#include "documents/file_documenti.h"
#include "documents/stato_documenti.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "shell/input.h"
#include "shell/pausa.h"

namespace {

constexpr int numero_gruppi = 3;

// The list of a group: its entries and its size.
struct lista_gruppo {
  const std::string* voci;
  int32_t dimensione;
};

lista_gruppo lista(int32_t gruppo) {
  const StatoDocumenti& d = stato_documenti;
  const std::string* voci = gruppo == 1 ? d.documenti_linea.data()
                            : gruppo == 2 ? d.documenti_mezzo.data()
                                          : d.documenti_treno.data();
  return {voci, dimensione_lista(gruppo)};
}

bool gruppo_vuoto(int32_t gruppo) { return lista(gruppo).voci[0].empty(); }

// The menu item of entry k of a group; null outside the list.
platform::MenuItem* voce_menu(int32_t gruppo, int32_t k) {
  ControlliForm1& f = controlli_form1();
  if (k < 0 || k >= lista(gruppo).dimensione) return nullptr;
  const size_t i = static_cast<size_t>(k);
  if (gruppo == 1) return &f.dl_[i];
  if (gruppo == 2) return &f.dmdt_[i];
  return &f.d_[i];
}

// A menu item's Click: show entry k of the group, or close it when it is the one on show.
void clic_voce(int32_t gruppo, int k) {
  ControlliForm1& f = controlli_form1();
  if (!f.documenti_.enabled()) return;
  platform::MenuItem* voce = voce_menu(gruppo, k);
  if (voce == nullptr) return;
  if (voce->checked()) {
    chiudi_finestre();
    f.Picture2.set_visible(true);
    documenti_nascondi();
  } else {
    chiudi_finestre();
    f.Picture2.set_visible(false);
    stato_documenti.gruppo_documenti = gruppo;
    indice_documento(gruppo) = k;
    documenti_visualizza(percorso_documento(gruppo, k));
  }
  stato_corsa.comando_documento_eseguito = 1;
}

// The chart archive paged through the chooser's list: the entry before or after the selected one,
// wrapping at both ends, shown by the chooser's confirmation.
void scorri_archivio(int passo) {
  ControlliForm1& f = controlli_form1();
  const int n = f.File1.list_count();
  if (n == 0) return;
  const int scelto = f.File1.list_index();
  int nuovo = 0;
  if (passo < 0)
    nuovo = scelto <= 0 ? n - 1 : scelto - 1;
  else
    nuovo = scelto >= n - 1 ? 0 : scelto + 1;
  f.File1.set_list_index(nuovo);
  f.Command4.click();
}

// The next group of the cycle whose list is not empty (the current one last); the current group
// when all are empty.
int32_t gruppo_seguente(int32_t gruppo) {
  for (int32_t passo = 1; passo <= numero_gruppi; ++passo) {
    const int32_t g = (gruppo + passo) % numero_gruppi;
    if (!gruppo_vuoto(g)) return g;
  }
  return gruppo;
}

// Previous or next through the documents of the three groups (passo -1 or +1).
void sfoglia(int passo) {
  StatoDocumenti& d = stato_documenti;
  StatoCorsa& s = stato_corsa;
  // The chart just taken has no neighbours: it stays on show until its exit.
  if (d.zona_modo == 1) return;
  if (s.comando_documento_eseguito == 1 && s.pausa != -1) return;
  s.comando_documento_eseguito = 1;
  chiudi_finestre();
  if (d.zona_modo > 0) {
    scorri_archivio(passo);
    return;
  }
  int32_t g = d.gruppo_documenti;
  if (g < 0 || g >= numero_gruppi) g = 0;
  if (passo > 0) {
    const int32_t k = indice_documento(g) + 1;
    indice_documento(g) = k;
    if (k >= lista(g).dimensione || lista(g).voci[k].empty()) {
      for (int32_t i = 0; i < numero_gruppi; ++i) indice_documento(i) = 0;
      g = gruppo_seguente(g);
    }
  } else if (--indice_documento(g) < 0) {
    indice_documento(g) = 0;
    // The group before in the cycle, at its last entry; an empty group is passed over, the current
    // group itself tried last.
    for (int32_t passo_indietro = 1; passo_indietro <= numero_gruppi; ++passo_indietro) {
      const int32_t h = (g - passo_indietro + numero_gruppi) % numero_gruppi;
      const lista_gruppo l = lista(h);
      int32_t ultimo = l.dimensione - 1;
      while (ultimo >= 0 && l.voci[ultimo].empty()) --ultimo;
      indice_documento(h) = ultimo < 0 ? 0 : ultimo;
      if (ultimo >= 0) {
        g = h;
        break;
      }
    }
  }
  d.gruppo_documenti = g;
  const std::string percorso = percorso_documento(g, indice_documento(g));
  if (!percorso.empty()) documenti_visualizza(percorso);
}

}  // namespace

void documenti_visualizza(const std::string& percorso) {
  ControlliForm1& f = controlli_form1();
  StatoDocumenti& d = stato_documenti;
  chiudi_finestre();
  d.zona_modo = 0;
  std::string file;
  const documento_caricato caricato = carica_documento(percorso, file);
  if (caricato == documento_caricato::immagine) disponi_riquadro_immagine();
  if (caricato != documento_caricato::immagine && caricato != documento_caricato::testo) {
    // Missing since the scan, too large, or a picture that does not decode: said, and the view
    // stays.
    f.Picture2.set_visible(true);
    avviso_documento(caricato, file);
    return;
  }
  f.Command2.set_visible(true);
  f.Command3.set_visible(true);
  f.Picture12.set_visible(true);
  f.Label1.set_visible(true);
  f.Command17[0].set_visible(false);
  f.Command17[1].set_visible(false);
  // The print button comes back after a chart, which hides it.
  f.Command1.set_visible(true);
  const bool stampante = numero_stampanti() > 0;
  f.Command1.set_enabled(stampante);
  f.stampa_.set_enabled(stampante);

  platform::MenuItem* voce = voce_menu(d.gruppo_documenti, indice_documento(d.gruppo_documenti));
  std::string titolo = voce != nullptr ? voce->caption() : std::string();
  if (!titolo.empty()) titolo = platform::to_upper(titolo.substr(0, 1)) + titolo.substr(1);
  scrivi_titolo_documento(titolo);

  for (auto& m : f.d_) m.set_checked(false);
  for (auto& m : f.dl_) m.set_checked(false);
  for (auto& m : f.dmdt_) m.set_checked(false);
  if (voce != nullptr) voce->set_checked(true);
  d.documento_aperto = -1;
}

void disponi_riquadro_immagine() {
  ControlliForm1& f = controlli_form1();
  const StatoCorsa& s = stato_corsa;
  platform::PictureBox& riquadro = f.Picture14;
  platform::ScrollBar& h = f.HScroll1;
  platform::ScrollBar& v = f.VScroll1;
  const int barra = f.Picture12.height();
  const int larghezza = f.Image1.width(), altezza = f.Image1.height();
  // The pane under the horizontal bar, which stands at the toolbar's foot.
  auto sotto_barra_orizzontale = [&] {
    riquadro.set_top(barra + h.height());
    riquadro.set_height(s.altezza_area_testi - h.height());
  };

  riquadro.move(0, barra, s.larghezza_finestra, s.altezza_area_testi);
  if (riquadro.width() > larghezza) {
    h.set_visible(false);
  } else {
    h.set_value(0);
    h.set_visible(true);
    sotto_barra_orizzontale();
  }
  if (riquadro.height() > altezza) {
    v.set_visible(false);
  } else {
    v.set_value(0);
    v.set_visible(true);
    riquadro.set_top(barra);
    riquadro.set_width(s.larghezza_finestra - v.width());
  }
  // The vertical bar narrows the pane: the picture may no longer fit across.
  if (riquadro.width() > larghezza) {
    h.set_visible(false);
  } else {
    h.set_visible(true);
    sotto_barra_orizzontale();
  }
  f.Image1.move(0, 0);

  h.set_top(barra);
  h.set_left(1);
  h.set_width(riquadro.width() - 2);
  h.set_max(larghezza - riquadro.width() + 2);
  h.set_large_change(riquadro.width());
  h.set_small_change(2);

  v.set_top(riquadro.top());
  v.set_left(riquadro.width() - 1);
  v.set_height(riquadro.height());
  v.set_max(altezza - riquadro.height() + 2);
  v.set_large_change(riquadro.height());
  v.set_small_change(2);

  if (v.visible()) h.set_width(f.Picture12.width() - 2);
  riquadro.set_visible(true);
}

void scrivi_titolo_documento(const std::string& titolo) {
  ControlliForm1& f = controlli_form1();
  f.Label1.set_caption("");
  f.Label1.set_width(2);
  f.Label1.set_caption("  " + titolo + "  ");
  f.Shape1.move(0, 0, f.Label1.width() + 2, f.Command1.height());
  f.Label1.set_left(1);
  f.Label1.set_top(platform::round_i32(std::abs(f.Command1.height() - f.Label1.height()) / 2.0));
}

void documenti_nascondi() {
  ControlliForm1& f = controlli_form1();
  using C = platform::Control*;
  for (C c : {C(&f.Picture12), C(&f.Picture14), C(&f.HScroll1), C(&f.VScroll1), C(&f.Label1)}) c->set_visible(false);
  const bool pulsanti = f.visualizza_scroll_finestra.checked();
  f.Command17[0].set_visible(pulsanti);
  f.Command17[1].set_visible(pulsanti);
}

void d__Click(int k) { clic_voce(0, k); }
void dl__Click(int k) { clic_voce(1, k); }
void dmdt__Click(int k) { clic_voce(2, k); }

void Command2_Click() { sfoglia(-1); }
void Command3_Click() { sfoglia(+1); }

void Command19_Click() {
  if (stato_documenti.zona_modo == 1) zona_chiudi_grafico_preso();
  stato_documenti.zona_modo = 0;
  chiudi_finestre();
}

void HScroll1_Change() {
  ControlliForm1& f = controlli_form1();
  f.Image1.set_left(-f.HScroll1.value());
  pausa_simulazione(1);
}

void VScroll1_Change() {
  ControlliForm1& f = controlli_form1();
  f.Image1.set_top(-f.VScroll1.value());
}

void VScroll1_GotFocus() { pausa_simulazione(1); }

void collega_documenti() {
  ControlliForm1& f = controlli_form1();
  for (size_t i = 0; i < f.d_.size(); ++i) f.d_[i].on_click = [i] { d__Click(static_cast<int>(i)); };
  for (size_t i = 0; i < f.dl_.size(); ++i) f.dl_[i].on_click = [i] { dl__Click(static_cast<int>(i)); };
  for (size_t i = 0; i < f.dmdt_.size(); ++i) f.dmdt_[i].on_click = [i] { dmdt__Click(static_cast<int>(i)); };
  f.Command2.on_click = Command2_Click;
  f.Command3.on_click = Command3_Click;
  f.Command19.on_click = Command19_Click;
  f.HScroll1.on_change = HScroll1_Change;
  f.HScroll1.on_scroll = HScroll1_Change;
  f.VScroll1.on_change = VScroll1_Change;
  f.VScroll1.on_scroll = VScroll1_Change;
  f.VScroll1.on_got_focus = VScroll1_GotFocus;
  f.Command1.on_click = Command1_Click;
  f.Command8.on_click = Command8_Click;
  f.Command6.on_click = Command6_Click;
  f.Command7.on_click = Command7_Click;
  f.Command16.on_click = Command16_Click;
}
