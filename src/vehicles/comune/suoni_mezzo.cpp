#include "vehicles/comune/suoni_mezzo.h"

#include <cmath>
#include <cstdlib>

#include "base/form1_controlli.h"
#include "base/messaggi.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "sound/suoni.h"

namespace comune {

namespace {

[[noreturn]] void file_errato(const char* codice, const std::string& percorso) {
  errore_fatale(std::string(codice) + "\r\n" + testo(90) + "\r\n" + percorso);
}

// The parts of one sound play through one slot: they must share their sample size and channels.
bool stesso_formato(const buffer_suono& slot, const platform::SoundFormat& prima) {
  const platform::SoundFormat ora = slot->get_format();
  return ora.bits_per_sample == prima.bits_per_sample && ora.channels == prima.channels;
}

}  // namespace

bool suona(const buffer_suono& b) { return b && b->get_status() != 0; }

void ferma(buffer_suono& b) {
  if (suona(b)) b->stop();
}

void una_volta(buffer_suono& b, int32_t volume) {
  if (!b) return;
  b->set_current_position(0);
  b->set_volume(volume);
  b->play(false);
}

void imposta_volume(buffer_suono& b, double v) {
  if (b) b->set_volume(platform::round_i32(v));
}

void avvia_in_ciclo(buffer_suono& b, double v) {
  if (!b) return;
  imposta_volume(b, v);
  b->set_current_position(0);
  b->play(true);
}

bool passo_suoni() {
  StatoSuoni& s = stato_suoni;
  const uint32_t t = platform::tick_count();
  const int64_t d = std::llabs(int64_t{t} - int64_t{s.tick_suoni_precedente});
  s.intervallo_tick_ms = static_cast<int32_t>(std::min<int64_t>(d, INT32_MAX));
  if (d < 15) return false;
  s.intervallo_tick_ms = platform::round_i32(static_cast<double>(d) * stato_corsa.fattore_tempo);
  s.tick_suoni_precedente = t;
  return true;
}

std::string percorso_suono(const std::string& prefisso_suoni, const std::string& nome) {
  return stato_corsa.cartella_programma + prefisso_suoni + nome + ".wav";
}

void carica_e_leggi(buffer_suono& slot, const std::string& percorso, dati_suono& dati) {
  suoni_carica_wav(slot, percorso, 0);
  StatoSuoni& s = stato_suoni;
  s.caratteristiche_buffer = slot->get_caps();
  dati.assign(s.caratteristiche_buffer.buffer_bytes, 0);
  slot->read(0, dati.data(), uint32_t(dati.size()));
}

int32_t durata_ms(uint32_t byte, uint32_t byte_al_secondo) {
  if (byte_al_secondo == 0) return 0;
  return int32_t(std::nearbyint(double(byte) * 1000.0 / double(byte_al_secondo)));
}

void carica_attacco_ciclo(buffer_suono& slot, const std::string& percorso_inizio,
                          const std::string& percorso_centro, dati_suono& inizio,
                          dati_suono& centro) {
  carica_e_leggi(slot, percorso_inizio, inizio);
  const platform::SoundFormat formato = slot->get_format();
  carica_e_leggi(slot, percorso_centro, centro);
  if (centro.size() < inizio.size() || !stesso_formato(slot, formato)) file_errato("  6C", percorso_centro);
}

void carica_macchina(buffer_suono& slot, const file_macchina& file, const dati_macchina& dati,
                     int32_t* frequenza) {
  StatoSuoni& s = stato_suoni;
  carica_e_leggi(slot, file.inizio, dati.inizio);
  const platform::SoundFormat formato = slot->get_format();
  carica_e_leggi(slot, file.fine, dati.fine);
  if (!stesso_formato(slot, formato)) file_errato("  6F", file.fine);
  s.formato_buffer = slot->get_format();
  dati.byte_anticipo = 2 * int32_t(0.1 * s.formato_buffer.average_bytes_per_second);
  dati.durata_fine =
      durata_ms(s.caratteristiche_buffer.buffer_bytes, s.formato_buffer.average_bytes_per_second);
  if (frequenza) *frequenza = int32_t(slot->get_frequency());
  carica_e_leggi(slot, file.centro, dati.centro);
  if (dati.centro.size() < dati.inizio.size() || !stesso_formato(slot, formato)) file_errato("  6F", file.centro);
  // Durations against durations: the sustain's length in ms, not its last byte index.
  s.formato_buffer = slot->get_format();
  const int32_t durata_centro =
      durata_ms(uint32_t(dati.centro.size()), s.formato_buffer.average_bytes_per_second);
  if (durata_centro < dati.durata_fine + 500) file_errato("  7F", file.centro);
}

void carica_motori(const std::string& percorso) {
  StatoSuoni& s = stato_suoni;
  suoni_carica_wav(s.buffer_motori, percorso, 0);
  s.caratteristiche_buffer = s.buffer_motori->get_caps();
  s.formato_buffer = s.buffer_motori->get_format();
  const uint32_t dimensione = s.caratteristiche_buffer.buffer_bytes;
  s.dati_motori.assign(dimensione, 0);
  s.motori_byte_buffer = int32_t(dimensione);
  s.motori_byte_anticipo = 2 * int32_t(0.15 * s.formato_buffer.average_bytes_per_second);
  if (int64_t(dimensione) < int64_t(s.motori_byte_anticipo) + 300 ||
      s.formato_buffer.bits_per_sample != 16)
    file_errato("  6D", percorso);
  s.motori_frequenza = int32_t(s.buffer_motori->get_frequency());
}

void carica_scarica_iniziale_rs(const std::string& percorso) {
  StatoSuoni& s = stato_suoni;
  suoni_carica_wav(s.buffer_rsins, percorso, 0);
  const platform::SoundFormat f = s.buffer_rsins->get_format();
  controlli_form2().Timer_rs_scarica_iniziale.set_interval(
      durata_ms(s.buffer_rsins->get_caps().buffer_bytes, f.average_bytes_per_second));
}

void riprendi_ciclo(buffer_suono& b, const dati_suono& centro) {
  if (!b) return;
  b->write(0, centro.data(), uint32_t(centro.size()));
  b->play(true);
}

std::string suffisso_fascia_velocita(double v) {
  static constexpr int32_t fasce[] = {225, 185, 150, 120, 95, 75, 60, 45, 35, 25, 20, 15, 10};
  for (int32_t b : fasce) {
    if (v > b / 3.6) {
      std::string suffisso = "_";
      suffisso += std::to_string(b);
      suffisso += ".wav";
      return suffisso;
    }
  }
  return "_5.wav";
}

}  // namespace comune
