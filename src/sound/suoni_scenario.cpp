// The scenario's own sounds: the entries the scenario objects queue start at once or after their
// delay, play in the first of three free buffers, once or for a given time; and the check, at the
// scenario's load, that every sound file the scenario names is there.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/sound_mixer.h"
#include "platform/text.h"
#include "base/stato_corsa.h"
#include "sound/suoni.h"
#include "sound/suoni_linea.h"
#include "vehicles/mezzi.h"

namespace {

bool suona(const buffer_suono& b) { return b && b->get_status() != 0; }

// The scenario's sound files are numbered 1 to 99.
bool numero_valido(int32_t numero) { return numero >= 1 && numero < numero_file_suoni; }

buffer_suono& buffer_scenario(int k) {
  StatoSuoni& s = stato_suoni;
  return k == 1 ? s.buffer_scenario1 : (k == 2 ? s.buffer_scenario2 : s.buffer_scenario3);
}

std::string percorso_suono_scenario(int32_t numero) {
  const StatoCorsa& c = stato_corsa;
  return c.cartella_programma + "\\scenari\\" + c.nome_percorso + "_" + c.nome_treno + "_" +
         stato_linea.file_suoni_scenario[size_t(numero)];
}

}  // namespace

void suoni_riproduci_buffer_scenario_attivazione(int32_t indice) {
  if (indice < 1 || indice > numero_suoni_scenario) return;
  StatoSuoni& s = stato_suoni;
  record_suono_scenario& voce = s.suoni_scenario[size_t(indice)];
  if (!numero_valido(voce.numero)) {
    voce = {};
    return;
  }
  if (voce.ritardo != 0) {
    platform::Timer& t = *s.Timer_suono_scenario_start[size_t(indice)];
    if (t.enabled()) return;
    t.set_interval(voce.ritardo);
    t.set_enabled(true);
    return;
  }
  suoni_riproduci_buffer_scenario(voce, voce.durata, voce.volume);
  voce.numero = 0;
}

void suoni_riproduci_buffer_scenario(const record_suono_scenario& voce, int32_t durata,
                                     int32_t volume) {
  int k = 1;
  while (k <= numero_buffer_scenario && suona(buffer_scenario(k))) ++k;
  if (k > numero_buffer_scenario || !numero_valido(voce.numero)) return;
  buffer_suono& b = buffer_scenario(k);
  if (!suoni_carica_wav_in_corsa(b, percorso_suono_scenario(voce.numero))) return;
  b->set_volume(std::clamp(-volume, platform::kVolumeMin, platform::kVolumeMax));
  b->set_current_position(0);
  if (durata == 0) {
    b->play(false);
    return;
  }
  b->play(true);
  platform::Timer& t = *stato_suoni.Timer_suono_scenario_stop[size_t(k)];
  t.set_interval(durata);
  t.set_enabled(true);
}

void Timer_suono_scenario_start_Timer(int32_t indice) {
  if (stato_corsa.pausa == -1) return;
  StatoSuoni& s = stato_suoni;
  s.Timer_suono_scenario_start[size_t(indice)]->set_enabled(false);
  record_suono_scenario& voce = s.suoni_scenario[size_t(indice)];
  if (voce.numero == 0) return;
  suoni_riproduci_buffer_scenario(voce, voce.durata, voce.volume);
  voce.numero = 0;
}

void Timer_suono_scenario_stop_Timer(int32_t indice) {
  stato_suoni.Timer_suono_scenario_stop[size_t(indice)]->set_enabled(false);
  buffer_suono& b = buffer_scenario(indice);
  if (suona(b)) b->stop();
}

void suoni_scenario_ferma() {
  StatoSuoni& s = stato_suoni;
  for (int i = 1; i <= numero_suoni_scenario; ++i) {
    s.suoni_scenario[size_t(i)].numero = 0;
    s.Timer_suono_scenario_start[size_t(i)]->set_enabled(false);
  }
  for (int k = 1; k <= numero_buffer_scenario; ++k) {
    buffer_suono& b = buffer_scenario(k);
    if (suona(b)) b->stop();
    s.Timer_suono_scenario_stop[size_t(k)]->set_enabled(false);
  }
}

std::vector<std::string> suoni_scenario_mancanti() {
  const StatoCorsa& c = stato_corsa;
  std::vector<std::string> mancanti;
  // A line names the same recordings at many objects (a joint every rail length): each file is
  // looked at once.
  std::set<std::string> visti;
  auto controlla = [&](const std::string& percorso) {
    if (visti.insert(percorso).second && !file_suono_presente(percorso)) mancanti.push_back(percorso);
  };
  // the vehicle the scenario names (its variant in brackets aside), else the one of the run
  std::string tipo = platform::to_upper(platform::trim(
      stato_linea.scenario.mezzo_di_trazione.substr(0, stato_linea.scenario.mezzo_di_trazione.find('('))));
  if (tipo.empty()) tipo = c.tipo_mezzo;
  const std::string fondo = prefisso_suoni_fondo(tipo);
  const voci_mezzo* mezzo = voci_mezzo_di_tipo(tipo);
  // The points and rail-joint recordings of a number, one per speed band (and the joints' single
  // click): the running sounds load them as the train passes.
  auto registrazioni = [&](const std::string& nome, bool clic) {
    const std::string base = c.cartella_programma + mezzo->prefisso_suoni + nome;
    for (int fascia : {5, 10, 15, 20, 25, 35, 45, 60, 75, 95, 120, 150, 185, 225})
      controlla(base + "_" + std::to_string(fascia) + ".wav");
    if (clic) controlla(base + "_0.wav");
  };
  for (const record_tratta& t : stato_linea.tratte) {
    for (const record_oggetto_linea& o : t.oggetti) {
      if (o.tipo == oggetto_suono && numero_valido(o.p1)) {
        // a number no side file was found for is reported by the name it would have
        if (stato_linea.file_suoni_scenario[size_t(o.p1)].empty())
          controlla(percorso_suono_scenario(o.p1) + "suono" + std::to_string(o.p1));
        else
          controlla(percorso_suono_scenario(o.p1));
      } else if (o.tipo == oggetto_zona_suono_fondo && !fondo.empty()) {
        controlla(c.cartella_programma + fondo + std::to_string(o.p1) + ".wav");
      } else if ((o.tipo == oggetto_scambio || o.tipo == oggetto_zona_tipo_rotaia) && mezzo) {
        const bool giunzione = o.tipo == oggetto_zona_tipo_rotaia;
        registrazioni((giunzione ? "rotaie_giunzioni_" : "scambi_") + std::to_string(o.p1), giunzione);
      } else if (o.tipo == oggetto_zona_stridio && !fondo.empty()) {
        for (const char* fascia : {"_vb.wav", "_vm.wav", "_va.wav"})
          controlla(c.cartella_programma + prefisso_suoni_stridio() +
                    std::to_string(o.p1) + fascia);
      }
    }
  }
  return mancanti;
}
