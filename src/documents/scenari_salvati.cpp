// The three saved runs: slot k as its six files "\scenari\sim1" k ".dat" .. "\scenari\sim6" k ".dat",
// saved from the menu, and opened by leaving the run and restoring the slot in the main loop.
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/form1_controlli.h"
#include "base/messaggi.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "consist/configurazione_treno.h"
#include "consist/controlli_configurazione.h"
#include "documents/documenti.h"
#include "documents/stato_documenti.h"
#include "line/altri_file.h"
#include "line/file_scenario.h"
#include "line/linea.h"
#include "line/record_codifica.h"
#include "line/stato_linea.h"
#include "line/tabelle_linea.h"
#include "line/tabelle_velocita.h"
#include "line/tetti_velocita.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/records.h"
#include "platform/text.h"
#include "scenery/core/bivi.h"
#include "shell/finestre.h"
#include "shell/menu.h"
#include "shell/pausa.h"
#include "vehicles/campi_stato_simulazione.h"
#include "vehicles/mezzi.h"
#include "vehicles/stato_mezzo.h"

namespace {

constexpr size_t numero_documenti_treno = std::tuple_size_v<decltype(StatoDocumenti::documenti_treno)>;

std::string codifica_documenti_treno() {
  platform::RecordWriter w;
  for (const std::string& d : stato_documenti.documenti_treno) w.vb_string(d);
  return w.take();
}

// The 60 train documents of a sim6 file: every length within what remains, nothing after the last,
// every name fit for a file name. False when the bytes are not that.
bool decodifica_documenti_treno(std::string_view dati, std::array<std::string, numero_documenti_treno>* documenti) {
  platform::RecordReader r(dati);
  for (size_t i = 0; i < numero_documenti_treno; ++i) {
    if (r.remaining() < 2) return false;
    const uint16_t lunghezza = r.u16();
    if (lunghezza > r.remaining()) return false;
    std::string nome = r.bytes(lunghezza);
    if (!nome_file_sicuro(nome)) return false;
    if (documenti != nullptr) (*documenti)[i] = std::move(nome);
  }
  return r.remaining() == 0;
}

// Whether the run-state file says the recorder was recording.
bool registrazione_in_stato(std::string_view stato) {
  const int64_t scostamento = scostamento_campo("zona_estrai");
  if (scostamento < 0 || stato.size() < static_cast<size_t>(scostamento) + 4) return false;
  platform::RecordReader r(stato.substr(static_cast<size_t>(scostamento)));
  return r.i32() != 0;
}

// A file of slot `k` set aside while it is saved ("\scenari\sim" f k ".nuovo").
std::string percorso_file_pronto(int32_t file, int32_t k) {
  std::string p = percorso_file_slot(file, k);
  return p.substr(0, p.size() - 4) + ".nuovo";
}

std::string percorso_marca(int32_t k) { return percorso_file_slot(0, k); }

// FNV-1a over the bytes: enough to tell the files of one save from another's.
uint64_t impronta(std::string_view dati) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (const char c : dati) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ULL;
  }
  return h;
}

const char intestazione_marca[] = "Halvico: scenario salvato";

bool corrisponde(const marca_slot& m, size_t i, std::string_view dati) {
  return dati.size() == m.dimensione[i] && impronta(dati) == m.impronta[i];
}

// The files set aside by a save of slot `k` that did not put them in place: regular files only, so
// that a folder, a link or anything else someone put under such a name stays as it is.
void rimuovi_pronti(int32_t k) {
  for (int32_t f = 1; f <= 6; ++f) {
    const std::string pronto = percorso_file_pronto(f, k);
    if (platform::file_kind(pronto) == platform::FileKind::regular) platform::remove_file(pronto);
  }
}

const char* nome_tipo_file(platform::FileKind tipo) {
  switch (tipo) {
    case platform::FileKind::folder:
      return "una cartella";
    case platform::FileKind::pipe:
      return "una pipe con nome";
    case platform::FileKind::socket:
      return "un socket";
    case platform::FileKind::device:
      return "un dispositivo";
    case platform::FileKind::link:
      return "un collegamento";
    case platform::FileKind::none:
    case platform::FileKind::regular:
      break;
  }
  return nullptr;
}

// What stands in the place of a file of the slot when that is not a file, as the boxes say it
// ("al suo posto" and what it is); empty when a regular file or nothing stands there. A write takes
// a link as it stands; a read (`lettura`) goes through it to what it leads to.
std::string al_suo_posto(const std::string& percorso, bool lettura) {
  const platform::FileKind tipo = platform::file_kind(percorso);
  std::string cosa;
  if (tipo == platform::FileKind::link && lettura) {
    const platform::FileKind dove = platform::file_kind(percorso, true);
    if (dove == platform::FileKind::regular) return "";
    cosa = "un collegamento a ";
    cosa += dove == platform::FileKind::none ? "nulla" : nome_tipo_file(dove);
  } else if (const char* nome = nome_tipo_file(tipo)) {
    cosa = nome;
  } else {
    return "";
  }
  return "al suo posto c'\xE8 " + cosa;
}

// The path as the machine names it and, on the next line, what stands in the file's place when it
// is not a file.
std::string file_e_al_suo_posto(const std::string& percorso, bool lettura) {
  const std::string posto = al_suo_posto(percorso, lettura);
  return platform::host_path(percorso) + (posto.empty() ? "" : "\r\n" + posto);
}

// Whether slot `k` holds a save: its scenario file is there, or something else stands in that
// file's place while the slot has a marker, which a save writes once its files are all ready.
bool slot_con_salvataggio(int32_t k) {
  return platform::file_exists(percorso_file_slot(1, k)) ||
         (platform::file_kind(percorso_file_slot(1, k)) != platform::FileKind::none &&
          platform::file_kind(percorso_marca(k)) != platform::FileKind::none);
}

// What the writes of an earlier save of slot `k` stopped half-way left beside the slot's files,
// its files set aside and its marker.
void rimuovi_scritture_interrotte(int32_t k) {
  std::vector<std::string> file;
  for (int32_t f = 0; f <= 6; ++f) {
    file.push_back(percorso_file_slot(f, k));
    if (f > 0) file.push_back(percorso_file_pronto(f, k));
  }
  platform::remove_unfinished_writes(file);
}

}  // namespace

void segnala_slot_danneggiato(const std::string& messaggio) {
  platform::message_box(messaggio, platform::BoxButtons::Ok, platform::BoxIcon::Critical, 1, testo(0));
}

void segnala_salvataggio_non_riuscito(const std::string& percorso, bool pronto) {
  platform::message_box(testo(pronto ? 596 : 584) + "\r\n" + file_e_al_suo_posto(percorso, false),
                        platform::BoxButtons::Ok, platform::BoxIcon::Critical, 1, testo(0));
}

std::string codifica_marca_slot(const std::array<std::string, 6>& file, const std::array<bool, 6>& presente,
                                bool intero) {
  std::string t = std::string(intestazione_marca) + "\r\n" + (intero ? "intero" : "pronto") + "\r\n";
  for (size_t i = 0; i < 6; ++i) {
    t += std::to_string(i + 1);
    if (presente[i]) {
      char riga[64];
      std::snprintf(riga, sizeof riga, " %zu %016llx", file[i].size(),
                    static_cast<unsigned long long>(impronta(file[i])));
      t += riga;
    } else {
      t += " -";
    }
    t += "\r\n";
  }
  return t;
}

marca_slot decodifica_marca_slot(std::string_view testo) {
  marca_slot m;
  const std::vector<std::string> righe = platform::split_lines(testo);
  if (righe.size() != 8 || righe[0] != intestazione_marca || (righe[1] != "intero" && righe[1] != "pronto")) return m;
  m.intero = righe[1] == "intero";
  for (size_t i = 0; i < 6; ++i) {
    const std::string& r = righe[i + 2];
    const std::string numero = std::to_string(i + 1);
    if (r == numero + " -") continue;
    unsigned long long dimensione = 0, h = 0;
    int letti = 0;
    if (r.compare(0, numero.size() + 1, numero + " ") != 0 ||
        std::sscanf(r.c_str() + numero.size() + 1, "%llu %16llx%n", &dimensione, &h, &letti) != 2 ||
        static_cast<size_t>(letti) != r.size() - numero.size() - 1)
      return marca_slot{};
    m.presente[i] = true;
    m.dimensione[i] = dimensione;
    m.impronta[i] = h;
  }
  m.letto = true;
  return m;
}

bool scrivi_slot_salvato(int32_t k, const std::array<std::string, 6>& file, bool con_zona, std::string& non_scritto,
                         bool* pronto) {
  completa_slot_salvato(k);
  std::array<bool, 6> presente{true, true, true, true, con_zona, true};
  bool marca_pronta = false;
  auto fallito = [&](const std::string& percorso) {
    non_scritto = percorso;
    if (pronto != nullptr) *pronto = marca_pronta;
    return false;
  };
  // Every file of the save under the path `percorso` gives it: 0, or the first that could not be
  // written.
  auto scrivi_file = [&](std::string (*percorso)(int32_t, int32_t)) {
    for (int32_t f = 1; f <= 6; ++f)
      if (presente[static_cast<size_t>(f - 1)] &&
          !platform::write_file_atomic(percorso(f, k), file[static_cast<size_t>(f - 1)]))
        return f;
    return 0;
  };
  // Aside first: a stop here leaves the earlier save whole, its marker unchanged.
  if (const int32_t f = scrivi_file(percorso_file_pronto)) {
    rimuovi_pronti(k);
    return fallito(percorso_file_pronto(f, k));
  }
  // The new save ready: from here on an opening completes it.
  if (!platform::write_file_atomic(percorso_marca(k), codifica_marca_slot(file, presente, false))) {
    rimuovi_pronti(k);
    return fallito(percorso_marca(k));
  }
  marca_pronta = true;
  if (const int32_t f = scrivi_file(percorso_file_slot)) return fallito(percorso_file_slot(f, k));
  if (!platform::write_file_atomic(percorso_marca(k), codifica_marca_slot(file, presente, true)))
    return fallito(percorso_marca(k));
  rimuovi_pronti(k);
  return true;
}

bool completa_slot_salvato(int32_t k, std::string* errore) {
  rimuovi_scritture_interrotte(k);
  std::string testo_marca;
  if (!platform::read_file(percorso_marca(k), testo_marca, 4096)) {
    rimuovi_pronti(k);
    return true;
  }
  const marca_slot m = decodifica_marca_slot(testo_marca);
  if (!m.letto) return true;
  // The save ready aside cannot be completed: the message says why and names the file.
  auto non_completato = [&](int32_t numero_testo, const std::string& percorso) {
    // 594: the file in its place did not read as the marker's; 578: it could not be written.
    if (errore != nullptr)
      *errore = testo(numero_testo) + "\r\n" + file_e_al_suo_posto(percorso, numero_testo == 594);
    return false;
  };
  if (!m.intero) {
    // Each file not yet in its place takes the one set aside, when that is the one the marker
    // records; the marker then records the slot whole.
    std::array<std::string, 6> file;
    for (size_t i = 0; i < 6; ++i) {
      if (!m.presente[i]) continue;
      const int32_t f = static_cast<int32_t>(i + 1);
      std::string dati;
      if (platform::read_file(percorso_file_slot(f, k), dati) && corrisponde(m, i, dati)) {
        file[i] = std::move(dati);
        continue;
      }
      if (!platform::read_file(percorso_file_pronto(f, k), dati) || !corrisponde(m, i, dati))
        return non_completato(594, percorso_file_slot(f, k));
      if (!platform::write_file_atomic(percorso_file_slot(f, k), dati))
        return non_completato(578, percorso_file_slot(f, k));
      file[i] = std::move(dati);
    }
    if (!platform::write_file_atomic(percorso_marca(k), codifica_marca_slot(file, m.presente, true)))
      return non_completato(578, percorso_marca(k));
  }
  rimuovi_pronti(k);
  return true;
}

bool leggi_slot_salvato(int32_t k, slot_salvato& slot, std::string& errore) {
  slot = slot_salvato{};
  slot_salvato letto;
  auto rifiuta = [&](int32_t file, const std::string& motivo) {
    errore = testo(580) + "\r\n" + platform::host_path(percorso_file_slot(file, k)) +
             (motivo.empty() ? "" : "\r\n" + motivo);
    return false;
  };
  // A file that does not read: what stands in its place when it is not a file, else `motivo`.
  auto illeggibile = [&](int32_t file, const std::string& motivo) {
    const std::string posto = al_suo_posto(percorso_file_slot(file, k), true);
    return rifiuta(file, posto.empty() ? motivo : posto);
  };

  // A save that stopped once its files were ready is completed first. Its marker then records the
  // files of the last save, which must be those found; a slot saved before markers has none.
  if (!completa_slot_salvato(k, &errore)) return false;
  marca_slot marca;
  if (platform::file_kind(percorso_marca(k)) != platform::FileKind::none) {
    std::string testo_marca;
    if (!platform::read_file(percorso_marca(k), testo_marca, 4096))
      return illeggibile(0, "il file non si pu\xF2 leggere");
    marca = decodifica_marca_slot(testo_marca);
    if (!marca.letto) return rifiuta(0, "il file \xE8 danneggiato");
  }
  auto di_un_salvataggio = [&](int32_t file) {
    const size_t i = static_cast<size_t>(file - 1);
    if (!marca.letto || (marca.presente[i] && corrisponde(marca, i, letto.file[i]))) return true;
    errore = testo(594) + "\r\n" + platform::host_path(percorso_file_slot(file, k));
    return false;
  };

  // The scenario record: whole, nothing after it, and with values the loader would keep.
  std::string& scenario = letto.file[0];
  if (!platform::read_file(percorso_file_slot(1, k), scenario, dimensione_massima_scenario))
    return illeggibile(1, "il file non si pu\xF2 leggere");
  auto record = std::make_unique<record_scenario>();
  if (!decodifica_scenario(scenario, *record)) return rifiuta(1, "il file finisce prima del suo record");
  if (codifica_scenario(*record).size() != scenario.size()) return rifiuta(1, "il file continua dopo il suo record");
  if (!record_scenario_accettabile(*record)) return rifiuta(1, "il record contiene valori non ammessi");
  int32_t limite_punti = 0, limite_blocchi = 0;
  limiti_linea(record->lunghezza_linea, limite_punti, limite_blocchi);

  // Track points and sections: exactly as many as the route length gives, never sized from the
  // file itself. The sections are checked as the load checks them, and refused in its words.
  const size_t punti = static_cast<size_t>(limite_punti) + 1, tratte = static_cast<size_t>(limite_blocchi) + 1;
  int sconosciuti = 0;
  auto leggi_record = [&](int32_t file, size_t numero, size_t dimensione, auto vuoto,
                          auto decodifica, auto non_accettato) {
    if (!platform::read_file(percorso_file_slot(file, k), letto.file[static_cast<size_t>(file - 1)],
                             numero * dimensione) ||
        letto.file[static_cast<size_t>(file - 1)].size() != numero * dimensione)
      return illeggibile(file, "il file non ha la lunghezza della linea salvata");
    std::vector<decltype(vuoto)> v(numero);
    if (!decodifica(letto.file[static_cast<size_t>(file - 1)], v))
      return rifiuta(file, "il file contiene valori non ammessi");
    const std::string motivo = non_accettato(v);
    return motivo.empty() || rifiuta(file, motivo);
  };
  if (!leggi_record(2, punti, dimensione_punto_linea, record_punto_linea{}, decodifica_punti_linea,
                    [](const std::vector<record_punto_linea>& v) {
                      return punti_linea_accettabili(v) ? ""
                                                        : "il file contiene valori non ammessi";
                    }) ||
      !leggi_record(3, tratte, dimensione_tratta, record_tratta{}, decodifica_tratte,
                    [&](const std::vector<record_tratta>& v) {
                      sconosciuti = oggetti_sconosciuti(v);
                      return oggetto_non_accettato(v);
                    }))
    return false;
  for (int32_t file : {1, 2, 3})
    if (!di_un_salvataggio(file)) return false;

  // The run state, and the traction unit it selects in the list.
  if (!platform::read_file(percorso_file_slot(4, k), letto.file[3]))
    return illeggibile(4, "il file non si pu\xF2 leggere");
  if (!di_un_salvataggio(4)) return false;
  std::string motivo = verifica_stato_simulazione(letto.file[3]);
  if (motivo.empty()) motivo = verifica_valori_stato_simulazione(letto.file[3], record->lunghezza_linea);
  if (!motivo.empty()) return rifiuta(4, motivo);
  const std::string tipo = tipo_mezzo_stato_simulazione(letto.file[3]);
  if (tipo.empty() || voci_mezzo_di_tipo(tipo) == nullptr) {
    errore = testo(582) + "\r\n" + platform::host_path(percorso_file_slot(4, k));
    return false;
  }

  // The chart recorded up to the save; a slot saved while recording whose copy is gone goes on with
  // an empty chart, as does one whose save wrote none.
  if (registrazione_in_stato(letto.file[3]) && (!marca.letto || marca.presente[4])) {
    if (platform::file_kind(percorso_file_slot(5, k)) != platform::FileKind::none &&
        !platform::read_file(percorso_file_slot(5, k), letto.file[4]))
      return illeggibile(5, "il file non si pu\xF2 leggere");
    if (!di_un_salvataggio(5)) return false;
  }

  const size_t massimo_documenti = numero_documenti_treno * (2 + 65535);
  if (!platform::read_file(percorso_file_slot(6, k), letto.file[5], massimo_documenti))
    return illeggibile(6, "l'elenco dei documenti \xE8 danneggiato");
  if (!decodifica_documenti_treno(letto.file[5], nullptr))
    return rifiuta(6, "l'elenco dei documenti \xE8 danneggiato");
  if (!di_un_salvataggio(6)) return false;

  letto.numero = k;
  slot = std::move(letto);
  // Objects of a kind the program does not know are told of as the load tells of them.
  if (sconosciuti > 0)
    nota_caricamento(nota_oggetti_sconosciuti(sconosciuti, percorso_file_slot(3, k)));
  return true;
}

bool slot_in_apertura_pronto() {
  StatoDocumenti& d = stato_documenti;
  if (d.slot_in_apertura.numero == d.scenario_salvato_numero) return true;
  std::string errore;
  if (leggi_slot_salvato(d.scenario_salvato_numero, d.slot_in_apertura, errore)) return true;
  segnala_slot_danneggiato(errore);
  stato_corsa.richiesta_scenario_salvato = 0;
  return false;
}

bool file_slot_della_corsa(std::array<std::string, 6>& file) {
  const StatoLinea& l = stato_linea;
  file[0] = codifica_scenario(l.scenario);
  file[1] = codifica_punti_linea(l.punti_linea);
  file[2] = codifica_tratte(l.tratte);
  file[5] = codifica_documenti_treno();
  return salva_stato_simulazione(file);
}

void salva_Click(int k) {
  StatoDocumenti& d = stato_documenti;
  d.scenario_salvato_numero = k;
  d.slot_in_apertura = slot_salvato{};
  menu_disattiva();
  menu_attiva();
  if (platform::message_box(testo(54), platform::BoxButtons::YesNo, platform::BoxIcon::Question, 2, testo(0)) ==
      platform::kBoxNo)
    return;
  disegna_una_volta();
  scrivi_finestra_centro(testo(56), 50);

  std::array<std::string, 6> file;
  const bool con_zona = file_slot_della_corsa(file);
  std::string non_scritto;
  bool pronto = false;
  if (!scrivi_slot_salvato(k, file, con_zona, non_scritto, &pronto))
    segnala_salvataggio_non_riuscito(non_scritto, pronto);

  disegna_una_volta();
  scrivi_finestra_centro(testo(92), 50);
  scrivi_finestra_basso(testo(134), 12);
}

void apri_Click(int k) {
  if (platform::message_box(testo(16), platform::BoxButtons::YesNo, platform::BoxIcon::Question, 2, testo(0)) ==
      platform::kBoxNo)
    return;
  // A save that stopped once its files were ready is completed now, as its box said, or the
  // opening says which file keeps it from being completed.
  std::string errore;
  if (!completa_slot_salvato(k, &errore)) {
    segnala_slot_danneggiato(errore);
    return;
  }
  if (!slot_con_salvataggio(k)) {
    platform::message_box(testo(18), platform::BoxButtons::Ok, platform::BoxIcon::None, 1, testo(0));
    return;
  }
  // Every file of the slot is read and checked before the run is left: a damaged slot is refused
  // and the run goes on.
  slot_salvato slot;
  if (!leggi_slot_salvato(k, slot, errore)) {
    segnala_slot_danneggiato(errore);
    return;
  }
  // The chart of the run being left is offered first, as on every other way out of a run.
  int32_t modo = 0;
  visualizza_zona_prima_di_uscire(modo);

  menu_disattiva();
  StatoDocumenti& d = stato_documenti;
  d.scenario_salvato_numero = k;
  d.slot_in_apertura = std::move(slot);
  stato_corsa.richiesta_carica_scenario = 0;
  stato_corsa.richiesta_scenario_salvato = -1;
  stato_corsa.fine_ciclo_guida = 1;
}

void carica_scenario_salvato() {
  StatoDocumenti& d = stato_documenti;
  StatoLinea& l = stato_linea;
  StatoCorsa& c = stato_corsa;
  if (!slot_in_apertura_pronto()) return;
  slot_salvato& slot = d.slot_in_apertura;

  carica_immagine_iniziale();
  {
    auto record = std::make_unique<record_scenario>();
    decodifica_scenario(slot.file[0], *record);
    l.scenario = std::move(*record);
  }
  // The sizes follow from the route length, checked when the slot was read.
  dimensiona_linea();
  c.nome_percorso = l.scenario.nome_linea;
  c.nome_treno = l.scenario.nome_scenario;
  decodifica_punti_linea(slot.file[1], l.punti_linea);
  decodifica_tratte(slot.file[2], l.tratte);
  libera_bivi();
  configurazione_treno_inizializza();
  int32_t dallo_scenario = 1;
  configurazione_treno_aggiorna(dallo_scenario);

  // First reading of the run state; the driving loop reads it once more after its start-up.
  carica_stato_simulazione();
  c.richiesta_scenario_salvato = -1;
  const platform::ComboBox& mezzi = controlli_configurazione().Combo_mezzo_di_trazione;
  c.tipo_mezzo = mezzi.list(mezzi.list_index());
  platform::form1().set_caption("     Scenario     " + l.scenario.nome_linea + "_" + l.scenario.nome_scenario);

  c.orologio_ore = l.scenario.ora_inizio;
  c.orologio_minuti = l.scenario.minuti_inizio;
  c.orologio_secondi = l.scenario.secondi_inizio;
  stato_mezzo.sabbia_residua = l.scenario.sabbia_iniziale;
  c.orologio = c.orologio_ore * 3600.0 + c.orologio_minuti * 60.0 + c.orologio_secondi;

  memorizza_velocita_deviate();
  memorizza_velocita_rallentamenti();
  memorizza_posizione_montagne();
  memorizza_altri_file(c.nome_percorso, c.nome_treno);
  memorizza_documenti();
  decodifica_documenti_treno(slot.file[5], &d.documenti_treno);
  memorizza_suolo();
  menu_attiva();
  inizializza_tetti_velocita();

  // The scenario part is restored: only the run state stays for the second reading.
  slot.file[0].clear();
  slot.file[1].clear();
  slot.file[2].clear();
  slot.file[5].clear();
}
