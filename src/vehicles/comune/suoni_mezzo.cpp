/*
 * Loads a cab's sounds into the slots of stato_suoni and, pass by pass, turns the state of the run
 * into their starts, stops, volumes and pitches. passo_suoni decides whether a pass is due and
 * sets the interval that the volume ramps use; suoni_passi_comuni then runs the steps in a fixed
 * order, calling the family's own among them. A sound made of parts has them read one after
 * another through a single slot into byte arrays, and the slot is left holding the sustain. Points
 * and joint recordings are instead loaded during the run, where a failed load just leaves out the
 * sound.
 */
#include "vehicles/comune/suoni_mezzo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "base/form1_controlli.h"
#include "base/messaggi.h"
#include "base/stato_corsa.h"
#include "consist/stato_convoglio.h"
#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "sound/suoni.h"
#include "sound/suoni_ciclici.h"
#include "sound/suoni_linea.h"

namespace comune {

namespace {

// The parts of one sound play through one slot: they must share their sample size and channels.
bool stesso_formato(const buffer_suono& slot, const platform::SoundFormat& prima) {
  const platform::SoundFormat ora = slot->get_format();
  return ora.bits_per_sample == prima.bits_per_sample && ora.channels == prima.channels;
}

}  // namespace

// An empty slot counts as silent, so callers may ask about a sound that was not loaded.
bool suona(const buffer_suono& b) { return b && b->get_status() != 0; }

void ferma(buffer_suono& b) {
  if (suona(b)) b->stop();
}

// Rewinding first makes a sound that is still playing start over from its beginning.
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

// A refused pass leaves tick_suoni_precedente alone, so short waits add up: calls 6 ms apart are
// refused at 6 and 12 ms and accepted at 18, with the whole 18 ms as the interval. With
// annota_attesa the wait is noted even when the pass is refused.
bool passo_suoni(bool annota_attesa) {
  StatoSuoni& s = stato_suoni;
  const uint32_t t = platform::tick_count();
  // The difference is taken in 64 bits and made positive, so a tick count lower than the previous
  // one does not hold the passes back.
  const int64_t d = std::llabs(int64_t{t} - int64_t{s.tick_suoni_precedente});
  if (annota_attesa) s.intervallo_tick_ms = static_cast<int32_t>(std::min<int64_t>(d, INT32_MAX));
  if (d < 15) return false;
  s.intervallo_tick_ms = platform::round_i32(static_cast<double>(d) * stato_corsa.fattore_tempo);
  s.tick_suoni_precedente = t;
  return true;
}

// The family's five steps are called without a check, so all of them must be set. Scambi comes
// before rotaie_giunzioni because suoni_scambi is what collects the joints from the line.
void suoni_passi_comuni(const passi_suoni& p) {
  StatoSuoni& s = stato_suoni;
  suoni_galleria();
  suoni_ponte();
  p.aria_freno();
  suoni_freno_moderabile(1);
  suoni_tromba_fischio();
  suoni_compressore_primo_alzamento();
  p.volume_motori();
  p.motori();
  if (s.buffer_motori && !suona(s.buffer_motori)) s.buffer_motori->play(true);
  suoni_campana_pl();
  p.scambi();
  p.rotaie_giunzioni();
  suono_pioggia();
}

// The pieces are joined as they are: the folder and the prefix must bring their own separators,
// and the name must come without its extension.
std::string percorso_suono(const std::string& prefisso_suoni, const std::string& nome) {
  return stato_corsa.cartella_programma + prefisso_suoni + nome + ".wav";
}

// A missing file is accepted silently and leaves the slot as it was; a file that exists but cannot
// be read is noted in the log.
void carica_tachigrafo(buffer_suono& slot, const std::string& percorso) {
  if (platform::file_exists(percorso) && !suoni_carica_wav_in_corsa(slot, percorso))
    platform::log_note("Suono del tachigrafo non leggibile, la corsa prosegue senza: " + platform::host_path(percorso));
}

// caratteristiche_buffer is left describing this load, and carica_macchina reads the size of the
// ending from it. The bytes stay in `dati` when the slot is loaded again.
void carica_e_leggi(buffer_suono& slot, const std::string& percorso, dati_suono& dati) {
  suoni_carica_wav(slot, percorso, 0);
  StatoSuoni& s = stato_suoni;
  s.caratteristiche_buffer = slot->get_caps();
  dati.assign(s.caratteristiche_buffer.buffer_bytes, 0);
  slot->read(0, dati.data(), uint32_t(dati.size()));
}

// 44100 bytes at 88200 bytes a second give 500 ms; a rate of 0 gives 0 instead of a division by
// zero.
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
  // The slot now holds the sustain and has its length, so a longer beginning would not fit when
  // written into it.
  if (centro.size() < inizio.size() || !stesso_formato(slot, formato)) errore_fatale_file("  6C", percorso_centro);
}

void carica_macchina(buffer_suono& slot, const file_macchina& file, const dati_macchina& dati,
                     int32_t* frequenza) {
  StatoSuoni& s = stato_suoni;
  carica_e_leggi(slot, file.inizio, dati.inizio);
  const platform::SoundFormat formato = slot->get_format();
  carica_e_leggi(slot, file.fine, dati.fine);
  if (!stesso_formato(slot, formato)) errore_fatale_file("  6F", file.fine);
  s.formato_buffer = slot->get_format();
  // About 0.2 s of sound. Doubling after the cut to a whole number keeps it even: 44100 bytes a
  // second give 2 x 4410 = 8820.
  dati.byte_anticipo = 2 * int32_t(0.1 * s.formato_buffer.average_bytes_per_second);
  // Computed before the sustain is loaded, which overwrites caratteristiche_buffer with its own
  // size.
  dati.durata_fine =
      durata_ms(s.caratteristiche_buffer.buffer_bytes, s.formato_buffer.average_bytes_per_second);
  if (frequenza) *frequenza = int32_t(slot->get_frequency());
  // Loaded last, so that the slot is left with the sustain's length and contents.
  carica_e_leggi(slot, file.centro, dati.centro);
  if (dati.centro.size() < dati.inizio.size() || !stesso_formato(slot, formato)) errore_fatale_file("  6F", file.centro);
  // Durations against durations: the sustain's length in ms, not its last byte index.
  s.formato_buffer = slot->get_format();
  const int32_t durata_centro =
      durata_ms(uint32_t(dati.centro.size()), s.formato_buffer.average_bytes_per_second);
  // The sustain must outlast the ending by at least half a second: an ending of 1200 ms needs 1700
  // ms.
  if (durata_centro < dati.durata_fine + 500) errore_fatale_file("  7F", file.centro);
}

// The part's name is joined straight to the sound's: "fi" gives fiinizio.wav, fifine.wav and
// ficentro.wav.
void carica_macchina(buffer_suono& slot, const std::string& prefisso_suoni, const std::string& nome,
                     const dati_macchina& dati, int32_t* frequenza) {
  carica_macchina(slot,
                  {percorso_suono(prefisso_suoni, nome + "inizio"),
                   percorso_suono(prefisso_suoni, nome + "fine"),
                   percorso_suono(prefisso_suoni, nome + "centro")},
                  dati, frequenza);
}

void carica_suono(buffer_suono& slot, const std::string& prefisso_suoni, const std::string& nome) {
  suoni_carica_wav(slot, percorso_suono(prefisso_suoni, nome), 0);
}

void carica_fondo(const std::string& prefisso_suoni) {
  StatoSuoni& s = stato_suoni;
  carica_suono(s.buffer_fondo, prefisso_suoni, "fondo_1");
  s.fondo_frequenza = int32_t(s.buffer_fondo->get_frequency());
  // The second and third codes are the ones suono_fondo reads, and 5 is their neutral value,
  // leaving the speed unscaled.
  s.suono_fondo_codici = {1, 5, 5};
}

// The two pantographs share their recordings but have separate slots, so one can be started or
// stopped without touching the other.
void carica_freni_pantografi(const std::string& prefisso_suoni) {
  StatoSuoni& s = stato_suoni;
  const std::pair<buffer_suono*, const char*> file[] = {
      {&s.buffer_freno, "freno"},
      {&s.buffer_sfreno, "sfreno"},
      {&s.buffer_rapida, "rapida"},
      {&s.buffer_freno_m, "freno_m"},
      {&s.buffer_sfreno_m, "sfreno_m"},
      {&s.buffer_pantografo1_on, "pantografo_on"},
      {&s.buffer_pantografo1_off, "pantografo_off"},
      {&s.buffer_pantografo2_on, "pantografo_on"},
      {&s.buffer_pantografo2_off, "pantografo_off"}};
  for (const auto& [slot, nome] : file) carica_suono(*slot, prefisso_suoni, nome);
}

void carica_galleria_ripetizione(const std::string& prefisso_suoni) {
  StatoSuoni& s = stato_suoni;
  carica_e_leggi(s.buffer_galleria, percorso_suono(prefisso_suoni, "gall_i"), s.dati_galleria_i);
  // Kept now because the next loads replace what the slot holds, and the tunnel's loop must later
  // be compared with the entry's format.
  const platform::SoundFormat formato_ingresso = s.buffer_galleria->get_format();
  carica_attacco_ciclo(s.buffer_galleria, percorso_suono(prefisso_suoni, "gall_iv"),
                       percorso_suono(prefisso_suoni, "gall"), s.dati_galleria_iv, s.dati_galleria);
  // The entry plays into the same loop: alike in sample size and channels.
  if (s.dati_galleria.size() < s.dati_galleria_i.size() || !stesso_formato(s.buffer_galleria, formato_ingresso))
    errore_fatale_file("  6C", percorso_suono(prefisso_suoni, "gall"));
  carica_suono(s.buffer_sl_nota, prefisso_suoni, "sl_nota");
  carica_suono(s.buffer_sabbia, prefisso_suoni, "sabbia");
  carica_suono(s.buffer_rs_chiave_on, prefisso_suoni, "rs_chiave_on");
  carica_suono(s.buffer_rs_chiave_off, prefisso_suoni, "rs_chiave_off");
  carica_suono(s.buffer_rs, prefisso_suoni, "rs");
  // Has its own loader because the length of this recording also sets a timer.
  carica_scarica_iniziale_rs(percorso_suono(prefisso_suoni, "rsins"));
}

void carica_fischio_tromba_cpa(const std::string& prefisso_suoni) {
  StatoSuoni& s = stato_suoni;
  carica_macchina(s.buffer_fischio, prefisso_suoni, "fi",
                  {s.dati_fischio_inizio, s.dati_fischio_fine, s.dati_fischio_centro,
                   s.fischio_byte_anticipo, s.fischio_durata_fine},
                  nullptr);
  carica_macchina(s.buffer_tromba, prefisso_suoni, "tr",
                  {s.dati_tromba_inizio, s.dati_tromba_fine, s.dati_tromba_centro,
                   s.tromba_byte_anticipo, s.tromba_durata_fine},
                  nullptr);
  carica_macchina(s.buffer_cpa, prefisso_suoni, "comp_pa",
                  {s.dati_cpa_inizio, s.dati_cpa_fine, s.dati_cpa_centro, s.cpa_byte_anticipo,
                   s.cpa_durata_fine},
                  &s.cpa_frequenza);
}

void carica_macchine_aria(const std::string& prefisso_suoni) {
  StatoSuoni& s = stato_suoni;
  carica_fischio_tromba_cpa(prefisso_suoni);
  carica_suono(s.buffer_cpa_sfiato, prefisso_suoni, "comp_pasfiato");
  carica_suono(s.buffer_valvola_sp, prefisso_suoni, "valvola_sp");
}

void carica_suoni_linea(const std::string& prefisso_suoni, const std::string& segnaposto) {
  StatoSuoni& s = stato_suoni;
  // These slots start with a placeholder. The points' real recording depends on the type and on
  // the speed, so suoni_scambi loads it when the train gets there.
  for (buffer_suono* slot :
       {&s.buffer_scambi, &s.buffer_giunzioni1, &s.buffer_giunzioni2, &s.buffer_stridio})
    carica_suono(*slot, prefisso_suoni, segnaposto);
  const std::pair<buffer_suono*, const char*> file[] = {
      {&s.buffer_pl_campana, "pl_campana"},
      {&s.buffer_ponte, "ponte"},
      {&s.buffer_aggancio_maglia, "agganciomaglia"},
      {&s.buffer_aggancio_scarica, "aggancioscarica"},
      {&s.buffer_aggancio_respingenti, "agganciorespingenti"},
      {&s.buffer_taglio_maglia, "tagliomaglia"},
      {&s.buffer_taglio_scarica, "taglioscarica"},
      {&s.buffer_pioggia, "pioggia"}};
  for (const auto& [slot, nome] : file) carica_suono(*slot, prefisso_suoni, nome);
  s.pl_campana_frequenza = int32_t(s.buffer_pl_campana->get_frequency());
  s.ponte_frequenza = int32_t(s.buffer_ponte->get_frequency());
  s.pioggia_frequenza = int32_t(s.buffer_pioggia->get_frequency());
}

// Prepares the motor loop as a ring that scrivi_motori fills. dati_motori is sized to the buffer
// and zeroed here; the samples of the file are not copied into it.
void carica_motori(const std::string& percorso) {
  StatoSuoni& s = stato_suoni;
  suoni_carica_wav(s.buffer_motori, percorso, 0);
  s.caratteristiche_buffer = s.buffer_motori->get_caps();
  s.formato_buffer = s.buffer_motori->get_format();
  const uint32_t dimensione = s.caratteristiche_buffer.buffer_bytes;
  s.dati_motori.assign(dimensione, 0);
  s.motori_byte_buffer = int32_t(dimensione);
  // About 0.3 s of sound, kept even by doubling after the cut: 88200 bytes a second give 26460.
  s.motori_byte_anticipo = 2 * int32_t(0.15 * s.formato_buffer.average_bytes_per_second);
  // The ring must be longer than the lead, or the writer would catch up with the play cursor from
  // behind. Writing goes in steps of 2 bytes, hence the 16-bit samples.
  if (int64_t(dimensione) < int64_t(s.motori_byte_anticipo) + 300 ||
      s.formato_buffer.bits_per_sample != 16)
    errore_fatale_file("  6D", percorso);
  s.motori_frequenza = int32_t(s.buffer_motori->get_frequency());
}

void carica_scarica_iniziale_rs(const std::string& percorso) {
  StatoSuoni& s = stato_suoni;
  suoni_carica_wav(s.buffer_rsins, percorso, 0);
  const platform::SoundFormat f = s.buffer_rsins->get_format();
  // The timer lasts as long as the recording, so when suoni_aria_freno enables it together with
  // the sound it expires about as the sound ends.
  controlli_form2().Timer_rs_scarica_iniziale.set_interval(
      durata_ms(s.buffer_rsins->get_caps().buffer_bytes, f.average_bytes_per_second));
}

// Puts the sustain back over whatever part the buffer held and loops it from the present position,
// without rewinding. The sustain must not be longer than the buffer.
void riprendi_ciclo(buffer_suono& b, const dati_suono& centro) {
  if (!b) return;
  b->write(0, centro.data(), uint32_t(centro.size()));
  b->play(true);
}

// Clears the indicators alone; a buffer that is playing goes on until something stops it.
void azzera_indicatori_suoni() {
  StatoSuoni& s = stato_suoni;
  s.stato_suono_freno = 0;
  s.suono_slittamento_attivo = 0;
  stato_mezzo.suono_sabbia_attivo = 0;
  s.suono_rs_avviato = 0;
  s.suono_compressore_ausiliario = 0;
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

void suono_fondo() {
  StatoSuoni& s = stato_suoni;
  if (!s.buffer_fondo) return;
  const double v = std::fabs(stato_corsa.velocita_treno);
  const int32_t c2 = s.suono_fondo_codici[1], c3 = s.suono_fondo_codici[2];
  // A code moves the speed by 20% for each step away from 5, so 7 gives 1.4 times the speed. The
  // second code acts on the loudness and the third on the pitch.
  const double u = std::fabs(v * (1 + 0.2 * (c2 - 5)));
  const double w = std::fabs(v * (1 + 0.2 * (c3 - 5)));
  // Practically silent up to 10 m/s, then from -9000 to -2000 at 15 m/s, then 30 more for each
  // m/s: 40 m/s gives -1250. The cap of -200 is reached at 75 m/s.
  double volume = -9900;
  if (u > 15)
    volume = platform::round_i32((u - 15) * 1500 / 50 - 2000);
  else if (u > 10)
    volume = platform::round_i32((u - 10) * 7000 / 5 - 9000);
  volume = std::min(volume, -200.0);
  double k = s.parametro_suono_pl;
  // The crossing's share fades by 2% for each m/s above 30: half is left at 55 m/s and nothing
  // from 80 on.
  if (u > 31) k = std::max(0.0, k - k * (u - 30) * 0.02);
  // Each unit of k takes a tenth off the attenuation: -2000 with k at 5 becomes -1000. The limit
  // at 0 matters for k above 10.
  s.buffer_fondo->set_volume(platform::round_i32(std::min(0.0, volume - volume * k * 0.1)));
  // At 20 m/s half the recording's own frequency, and the full one from 70 m/s. The crossing's
  // rise on the next line comes after this cap, so it can go beyond the recording's frequency.
  int32_t f = std::min(platform::round_i32((w * 0.01 + 0.3) * s.fondo_frequenza), s.fondo_frequenza);
  f = platform::round_i32((k * 0.1 + 1) * f);
  s.buffer_fondo->set_frequency(static_cast<uint32_t>(std::max(0, f)));
  if (!suona(s.buffer_fondo)) s.buffer_fondo->play(true);
}

// `movimento` is a request, 1 to raise and 2 to lower, and is cleared as it is taken so that the
// sound starts once. Starting one direction stops the other's sound.
void suono_pantografo(int32_t& movimento, const record_cilindro_aria& cilindro, buffer_suono& su,
                      buffer_suono& giu) {
  if (movimento == 1) {
    movimento = 0;
    ferma(giu);
    una_volta(su, su ? su->get_volume() : 0);
  } else if (movimento == 2) {
    movimento = 0;
    // Air over volume less 1 is the pressure above the atmosphere; a cylinder without volume
    // counts as empty rather than dividing by zero.
    const double p = cilindro.volume > 0 ? cilindro.aria / cilindro.volume - 1 : 0;
    // A fuller cylinder is louder: at 3 the volume is -1000, from 5 on it is 0, and at about 0.6
    // or less the sound is not played.
    const int32_t a = platform::round_i32(2500 - 500 * std::min(p, 5.0));
    ferma(su);
    if (a < 2200) una_volta(giu, -a);
  }
}

void suono_interruttore(int32_t valore, int32_t disegnato, buffer_suono& on, int32_t volume_on,
                        buffer_suono& off, int32_t volume_off) {
  // A drawn value of -1 keeps the switch quiet whatever the live value is. The call must come
  // before the drawn copy is updated, or no change is seen.
  if (valore == disegnato || disegnato == -1) return;
  if (valore == 1)
    una_volta(on, volume_on);
  else
    una_volta(off, volume_off);
}

void suono_volantino(const std::string& prefisso_suoni) {
  StatoSuoni& s = stato_suoni;
  const StatoMezzo& m = stato_mezzo;
  const double x = m.volantino_freno_a_mano;
  if (x != m.volantino_freno_a_mano_disegnato && m.volantino_freno_a_mano_disegnato != -1) {
    // Loudest halfway and quieter towards both ends: 0 at 0.5, -500 at 0.25 and -1000 at 0 or 1.
    const int32_t a = platform::round_i32(std::min(0.0, -std::fabs(x - 0.5) * 2000));
    // The recording is loaded afresh at the start of a movement, not at each pass; while it is
    // active the volume alone follows the wheel.
    if (s.volantino_suono_attivo == 0) {
      s.volantino_suono_attivo = 1;
      ferma(s.buffer_freno_a_mano);
      s.buffer_freno_a_mano.reset();
      suoni_carica_wav(s.buffer_freno_a_mano, percorso_suono(prefisso_suoni, "freno_a_mano"), 0);
      s.buffer_freno_a_mano->set_volume(a);
      s.buffer_freno_a_mano->set_current_position(0);
      s.buffer_freno_a_mano->play(true);
    }
    if (s.buffer_freno_a_mano) s.buffer_freno_a_mano->set_volume(a);
  }
  // The loop ends when the wheel reaches either end of its travel, and the next movement then
  // loads and starts it again.
  if ((x == 0 || x == 1) && s.volantino_suono_attivo > 0) {
    s.volantino_suono_attivo = 0;
    ferma(s.buffer_freno_a_mano);
  }
}

// The state flips between 0 and -1, so two openings in a row use different slots and the second
// does not cut the first; from 0 the first to play is buffer_apri2.
void suoni_apri_alternato(int32_t volume) {
  StatoSuoni& s = stato_suoni;
  s.apri_alternanza = s.apri_alternanza == 0 ? -1 : 0;
  una_volta(s.apri_alternanza == -1 ? s.buffer_apri2 : s.buffer_apri, volume);
}

namespace {

// The application side (+1) or the release side (-1) of the brake air, state 1.
void lato_aria(buffer_suono& b, double d, int lato) {
  StatoSuoni& s = stato_suoni;
  double& V = s.volume_suono_freno;
  // The sign makes x positive on one side alone, so the caller can offer both sides in turn and at
  // most one acts.
  const double x = d * lato;  // > 0 on this side
  const double crescita = lato > 0 ? 2 : 3;
  if (x > 0.1) {
    if (V != 0) {
      // The volume closes on 10 by a fraction of the distance, so it passes 0 in finite time and
      // is then cut to 0. On the application side, -1000 after 20 ms becomes -1000 + 1010 x 0.04 =
      // -959.6.
      V -= (V - 10) * s.intervallo_tick_ms * crescita / 1000;
      if (V > 0) V = 0;
      imposta_volume(b, V);
    }
  } else if (x > 0) {
    // The root curve serves the larger differences, 0.05 giving about -842; under -2000 a straight
    // line takes over. At 0.01 application gives about -3127 and goes on, while release gives
    // -3660, under its limit of -3500, and stops.
    V = std::pow(x, 0.2) * 10300 - 6500;
    if (V < -2000) V = lato > 0 ? x * 187250 - 5000 : -6500 + x * 284000;
    if (V < (lato > 0 ? -4000 : -3500)) {
      ferma(b);
      // Back to 0, so that a later pass may start the sound again, and so that the caller skips
      // the other side in this one.
      s.stato_suono_freno = 0;
    } else {
      suoni_rampa_volume(V, s.volume_suono_freno_precedente, s.intervallo_tick_ms);
      imposta_volume(b, V);
    }
  }
}

void gioca_in_ciclo(buffer_suono& b) {
  if (b && !suona(b)) b->play(true);
}

}  // namespace

// Above 2.85 on the handle, with no repeater braking, d drives the application and release loops;
// otherwise the pipe pressure drives the emergency sound. stato_suono_freno holds the phase: 0
// silent, 1 service, 2 emergency sounding, 3 emergency faded out. `riferimento` and `ora_rs`
// belong to the caller, and ora_rs must keep its value between passes.
void suoni_aria_freno(double minimo_sovraccarico, double& riferimento, double& ora_rs,
                      bool avvio_a_se) {
  StatoSuoni& s = stato_suoni;
  StatoCorsa& c = stato_corsa;
  const StatoMezzo& m = stato_mezzo;
  const StatoLinea& l = stato_linea;
  const double pc = c.pressione_condotta, pb = m.pressione_barilotto;
  const double ausiliario = stato_convoglio.pressione_serbatoio_ausiliario;
  const double sovraccarico = m.sovraccarico_condotta, leva = c.leva_freno_continuo;

  // 1-5: the difference between the pressure the distributor heads for and the valve's chamber.
  double r = pc;
  // Near balance the pipe is replaced by overcharge plus auxiliary reservoir: with the pipe at
  // 5.0, the reservoir at 4.95, the auxiliary at 4.7 and no overcharge, r is 4.7 and d is -0.25, a
  // release.
  if (pc < 5.3 && std::fabs(pc - pb) < 0.1) r = sovraccarico + ausiliario;
  riferimento = r;
  double d = r - pb;
  if (std::fabs(d) < 0.005) d = 0;
  // With an overcharge and the handle in this narrow range, d is held at no less than the caller's
  // minimum, so that the application sound does not die out.
  if (sovraccarico > 0 && leva > 4.999 && leva < 5.1999) {
    if (pb - 0.001 < sovraccarico + ausiliario && d < minimo_sovraccarico) d = minimo_sovraccarico;
    if (pb - 0.001 < pc && d < minimo_sovraccarico) d = minimo_sovraccarico;
  }
  if (l.tempo_colpo_riempimento > 0) d = -0.3;
  // Comes after the other corrections so that nearly empty main reservoirs win over them: with d
  // at 0 both service sounds stop.
  if (c.pressione_serbatoi_principali < 0.3) d = 0;

  int32_t& stato = s.stato_suono_freno;
  const int32_t rs = l.frenatura_rs + l.intervento_velocita_rs;
  if (leva > 2.85 && rs == 0) {
    // 6: service application and release.
    if (stato > 1) stato = 0;
    // A sound whose side is over stops at once and sets the state to 0, so the opposite one can
    // start in this same pass.
    if (suona(s.buffer_freno) && d <= 0) {
      s.buffer_freno->stop();
      stato = 0;
    }
    if (suona(s.buffer_sfreno) && d >= 0) {
      s.buffer_sfreno->stop();
      stato = 0;
    }
    const bool avvia = stato == 0 && std::fabs(d) > 0.01;
    if (avvia) {
      // Starts close to silence and lets lato_aria bring the volume up, which avoids a burst.
      s.volume_suono_freno = -7000;
      avvia_in_ciclo(d > 0 ? s.buffer_freno : s.buffer_sfreno, s.volume_suono_freno);
      stato = 1;
    }
    // The pass that starts a sound does nothing more with it when avvio_a_se.
    if (!(avvia && avvio_a_se)) {
      if (stato == 1) lato_aria(s.buffer_freno, d, 1);
      if (stato == 1) lato_aria(s.buffer_sfreno, d, -1);
    }
  } else {
    // 7: emergency, by the handle or by the repeater (700 quieter).
    r = pc;
    riferimento = r;
    const bool da_rs = rs >= 1;
    // Entered once for an emergency: ora_rs notes the clock just when the repeater caused it, for
    // the wait before the warning below.
    if (stato < 2) {
      stato = 2;
      if (da_rs) ora_rs = c.orologio;
      imposta_volume(s.buffer_rapida, da_rs ? -700 : 0);
      gioca_in_ciclo(s.buffer_rapida);
      ferma(s.buffer_freno);
      ferma(s.buffer_sfreno);
    }
    if (r < 1 && stato < 3) {
      double& V = s.volume_suono_freno;
      // The two pieces meet at 0.05 bar, both at about -1858, and the upper one starts near 0 at 1
      // bar. Under 0.05 the volume drops 1000 for every 0.02 bar, passing -3000 near 0.027.
      V = r < 0.05 ? -1858 - (0.05 - r) * 50000 : 22973 - std::pow(3 - r, 0.2) * 20000;
      double limite = -3000;
      if (da_rs) {
        V -= 700;
        // The limit drops by the same 700 as the volume, so the sound ends at the same pressure
        // whoever caused the emergency.
        limite = -3700;
      }
      if (V < limite)
        stato = 3;
      else
        imposta_volume(s.buffer_rapida, V);
    }
    if (r > 0.02 && stato == 3) {
      imposta_volume(s.buffer_rapida, -8000);
      gioca_in_ciclo(s.buffer_rapida);
      stato = 2;
    }
  }
  // The one place that stops the emergency sound, both when it has faded out (3) and when the
  // handle is back in service (0 or 1).
  if (stato != 2) ferma(s.buffer_rapida);
  // Kept for the next pass, where suoni_rampa_volume measures the change from it.
  s.volume_suono_freno_precedente = s.volume_suono_freno;

  // 9: the repeater's acknowledgement warning, 0.3 s of clock after an emergency it caused.
  if (l.attesa_riconoscimento_rs != 0 && s.suono_rs_avviato == 0) {
    // ora_rs at 0 means there is no repeater emergency to wait for, and the warning starts at
    // once.
    if (ora_rs == 0 || std::fabs(ora_rs - c.orologio) > 0.3) {
      ora_rs = 0;
      if (s.buffer_rs) {
        s.buffer_rs->set_current_position(0);
        s.buffer_rs->play(true);
      }
      s.suono_rs_avviato = 1;
    }
  } else if (l.attesa_riconoscimento_rs == 0 && s.suono_rs_avviato == 1) {
    ferma(s.buffer_rs);
    s.suono_rs_avviato = 0;
  }

  // 10: the initial discharge of the repeater's brake valve.
  if (c.scarica_iniziale_rs == 1) {
    if (s.buffer_rsins && !suona(s.buffer_rsins)) {
      // Louder with a fuller pipe: 3 bar gives -1000, and from 4.4 bar on it stays at -300.
      imposta_volume(s.buffer_rsins, -std::max(300.0, (5 - r) * 500));
      s.buffer_rsins->play(false);
    }
    // Moving on to 2 keeps the discharge from starting again at the next pass. The timer is
    // enabled even when there is no recording to play.
    c.scarica_iniziale_rs = 2;
    controlli_form2().Timer_rs_scarica_iniziale.set_enabled(true);
  }
}

// Limits the change to 3 units per ms: from -3000 towards -1000 in 20 ms it gets to -2940. Targets
// of -4500 or lower are taken as they are. The previous volume is not updated here; the caller has
// to store it.
void suoni_rampa_volume(double& volume_corrente, double& volume_precedente, int32_t& intervallo) {
  // Without elapsed time there is no rate to limit, and the division below would be by zero.
  if (intervallo == 0) return;
  const double q = std::fabs(volume_corrente - volume_precedente) / intervallo;
  if (volume_corrente > -4500 && q > 3) {
    volume_corrente = volume_corrente > volume_precedente ? volume_precedente + 3.0 * intervallo
                                                          : volume_precedente - 3.0 * intervallo;
    if (volume_corrente > 0) volume_corrente = 0;
  }
}

namespace {

constexpr int32_t volume_muto = -9990;

double velocita_assoluta() { return std::fabs(stato_corsa.velocita_treno); }

// Attenuation of a joint below 5 km/h, nothing above.
int32_t volume_giunzione(double v) {
  // At 2 km/h this gives about -833.
  return v >= 5 / 3.6 ? 0 : platform::round_i32((v - 5 / 3.6) * 1000);
}

// The joint entry of a source: type, start and speed.
struct voce_giunzione {
  int32_t* numero;
  int32_t* inizio;
  int32_t* velocita;
};

// The two sources are kept in differently named fields of stato_mezzo; pointers to them let the
// same code search, fill and clear either one.
voce_giunzione voce_sorgente(int sorgente) {
  StatoMezzo& m = stato_mezzo;
  if (sorgente == 0)
    return {&m.tipo_rotaie, &m.tipo_rotaie_zona_inizio, &m.tipo_rotaie_zona_velocita};
  return {&m.tipo_rotaie_successivo_tipo, &m.tipo_rotaie_successivo_inizio,
          &m.tipo_rotaie_successivo_velocita};
}

// Puts a joint into the first free source entry; false when both are taken.
bool assegna_sorgente(int32_t numero, int32_t inizio, int32_t velocita) {
  for (int c = 0; c < 2; ++c) {
    voce_giunzione v = voce_sorgente(c);
    // Type 0 marks a free entry.
    if (*v.numero == 0) {
      *v.numero = numero;
      *v.inizio = inizio;
      *v.velocita = velocita;
      return true;
    }
  }
  return false;
}

// The sound objects of the section the train has reached. The index is clamped to the line's
// sections: past either end of the line there are no objects.
void raccogli_oggetti() {
  StatoMezzo& m = stato_mezzo;
  // Rounding to the nearest section reads it up to 25 m ahead: at 980 m the quotient 19.6 gives
  // section 20, whose objects are counted from 1000 m.
  const int32_t r = platform::round_i32(stato_corsa.posizione_treno / 50);
  // After moving back the search starts again at the section the train is in, so the next one is
  // read when the train reaches it again.
  m.scambi_ricerca = std::min(r, m.scambi_ricerca);
  // A section is read once, as the train comes to it, and just that one: sections jumped over in a
  // single step are not collected. The cap on the step in aggiorna_orologio keeps a train up to
  // 360 km/h within one section a frame.
  if (r <= m.scambi_ricerca) return;
  m.scambi_ricerca = r;
  const auto& tratte = stato_linea.tratte;
  if (r < 0 || size_t(r) >= tratte.size()) return;
  for (const record_oggetto_linea& o : tratte[size_t(r)].oggetti) {
    const int32_t posizione = r * 50 + o.p4;
    if (o.tipo == 50) {
      // Takes the first free of two places; when both are taken the points are left out.
      for (size_t e = 0; e < 2; ++e) {
        if (m.scambi_tipo[e] == 0) {
          m.scambi_tipo[e] = o.p1;
          m.scambi_posizione[e] = posizione;
          break;
        }
      }
    } else if (o.tipo == 51) {
      // The waiting joint is tried before the new one and so keeps its turn. The new one then
      // takes a free source or, with both busy, the waiting place.
      if (m.tipo_rotaie_in_attesa_tipo > 0) {
        assegna_sorgente(m.tipo_rotaie_in_attesa_tipo, m.tipo_rotaie_in_attesa_inizio,
                         m.tipo_rotaie_in_attesa_velocita);
        m.tipo_rotaie_in_attesa_tipo = m.tipo_rotaie_in_attesa_inizio =
            m.tipo_rotaie_in_attesa_velocita = 0;
      }
      if (!assegna_sorgente(o.p1, posizione, o.p2) && m.tipo_rotaie_in_attesa_tipo == 0) {
        m.tipo_rotaie_in_attesa_tipo = o.p1;
        m.tipo_rotaie_in_attesa_inizio = posizione;
        m.tipo_rotaie_in_attesa_velocita = o.p2;
      }
    } else if (o.tipo == 52) {
      m.stridio_numero = o.p1;
      m.stridio_zona = {posizione, o.p2};
      // The line gives these speeds in km/h; they are kept in m/s.
      m.stridio_velocita = {o.p5 / 3.6, o.p3 / 3.6};
    }
  }
}

}  // namespace

// Also collects the joints of the section reached, so suono_giunzioni sees a new one after this
// has run.
void suoni_scambi(const std::string& prefisso_suoni) {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  raccogli_oggetti();

  const double x = stato_corsa.posizione_treno;
  const double v = velocita_assoluta();
  int32_t da_suonare = 0;
  // Entries already passed are cleared together; if both are reached in the same pass, the second
  // one is played.
  for (size_t e = 0; e < 2; ++e) {
    if (m.scambi_tipo[e] != 0 && m.scambi_posizione[e] <= x) {
      da_suonare = m.scambi_tipo[e];
      m.scambi_tipo[e] = 0;
    }
  }
  // The band suffix carries its own ".wav".
  if (da_suonare != 0 &&
      suoni_carica_wav_in_corsa(s.buffer_scambi, stato_corsa.cartella_programma + prefisso_suoni +
                                                     "scambi_" + std::to_string(da_suonare) +
                                                     suffisso_fascia_velocita(v))) {
    s.buffer_scambi->set_current_position(0);
    s.buffer_scambi->play(false);
  }
  if (suona(s.buffer_scambi)) {
    int32_t volume = 0;
    // Set again at each pass while the recording plays, so it follows a braking train: at 6 km/h
    // about -1667, and muted under 2 km/h.
    if (v < 15 / 3.6) volume = platform::round_i32((v - 15 / 3.6) * 1000 / 1.5);
    if (v < 2 / 3.6) volume = volume_muto;
    s.buffer_scambi->set_volume(volume);
  }

  // Entries more than 150 m ahead of the train (it has moved back) are dropped.
  for (size_t e = 0; e < 2; ++e) {
    if (m.scambi_posizione[e] - 150 > x) m.scambi_posizione[e] = m.scambi_tipo[e] = 0;
  }
  for (int c = 0; c < 2; ++c) {
    voce_giunzione g = voce_sorgente(c);
    if (*g.inizio - 150 > x) *g.inizio = *g.numero = 0;
  }
  if (m.tipo_rotaie_in_attesa_inizio - 150 > x)
    m.tipo_rotaie_in_attesa_inizio = m.tipo_rotaie_in_attesa_tipo = 0;
}

// Plays a joint in one of two ways, chosen by the speed on reaching it. Below the joint's speed a
// single knock ("_0") is repeated as the axles pass; at that speed or above, one recording of the
// speed band covers the whole passage (registrazione 1). The joint stays active until its sound is
// over, and its type then goes back to 0.
void suono_giunzioni(const sorgente_giunzioni& g, const std::string& prefisso_suoni) {
  buffer_suono& buffer = g.buffer;
  const double x = stato_corsa.posizione_treno;
  const double v = velocita_assoluta();

  if (g.attiva == 0 && g.tipo != 0 && g.inizio <= x) {
    const std::string nome = stato_corsa.cartella_programma + prefisso_suoni + "rotaie_giunzioni_" +
                             std::to_string(g.tipo);
    if (v < g.velocita / 3.6) {
      // Turns the axle distances into places on the line: at 1000 m an axle 2.5 m further on
      // knocks once the train has passed 1002.5 m.
      for (size_t a = 0; a < g.numero_assi; ++a) g.assi[a] = x + g.distanze[a];
      g.fine = x + g.taglio;
      if (!suoni_carica_wav_in_corsa(buffer, nome + "_0.wav")) {
        // The places are cleared again and the type dropped, so the failed load is not repeated at
        // each pass.
        std::fill(g.assi, g.assi + g.numero_assi, 0.0);
        g.fine = 0;
        g.tipo = 0;
        return;
      }
      // The recording's own frequency, kept as the base because the axles below change the
      // buffer's.
      g.frequenza = buffer->get_frequency();
      buffer->set_volume(volume_giunzione(v));
    } else {
      g.fine = 0;
      if (!suoni_carica_wav_in_corsa(buffer, nome + suffisso_fascia_velocita(v))) {
        g.tipo = 0;
        return;
      }
      g.registrazione = 1;
    }
    buffer->set_current_position(0);
    buffer->play(false);
    g.attiva = 1;
  }
  if (g.attiva == 0) return;

  if (g.registrazione == 1) {
    if (suona(buffer)) {
      int32_t volume = 0;
      if (v < 5 / 3.6) volume = v < 2 / 3.6 ? volume_muto : volume_giunzione(v);
      buffer->set_volume(volume);
    } else {
      g.registrazione = 0;
      g.attiva = 0;
      g.tipo = 0;
    }
  }
  for (size_t a = 0; a < g.numero_assi; ++a) {
    if (g.assi[a] > 0 && x > g.assi[a]) {
      ferma(buffer);
      // Cleared before the slot is checked, so that the axles run out and the joint ends even with
      // an empty slot.
      g.assi[a] = 0;
      if (!buffer) continue;
      // The pitch falls as the speed rises: at 34 m/s it is nine tenths of the recording's.
      buffer->set_frequency(uint32_t(platform::round_i32((1 - v / 340) * g.frequenza)));
      buffer->set_volume(volume_giunzione(v) - g.attenuazioni[a]);
      buffer->set_current_position(0);
      buffer->play(false);
    }
  }
  if (g.fine > 0 && x > g.fine) {
    g.fine = 0;
    ferma(buffer);
  }
  // The last axle stands for them all, so the distances must end with the greatest, and there must
  // be at least one axle.
  if (!suona(buffer) && g.assi[g.numero_assi - 1] == 0) {
    g.attiva = 0;
    g.tipo = 0;
  }
}

// Tells how many bytes to add at `w` so that the written sound stays motori_byte_anticipo ahead of
// the play cursor. It returns 0 without a motor buffer.
int64_t byte_motori_da_scrivere(int32_t w) {
  StatoSuoni& s = stato_suoni;
  if (!s.buffer_motori || s.motori_byte_buffer <= 0) return 0;
  const int64_t dimensione = s.motori_byte_buffer;
  const int64_t anticipo = s.motori_byte_anticipo;
  s.cursori_buffer = s.buffer_motori->get_current_position();
  const int64_t p = s.cursori_buffer.play;
  // Distance from the cursor forward to the writer, round the ring's end: in 100000 bytes, with
  // the cursor at 90000 and the writer at 5000, it is 15000. A lead of 26460 then asks for 11460
  // bytes.
  const int64_t distanza = w < p ? dimensione - p + w : w - p;
  int64_t n = anticipo - distanza;
  // Exactly the lead ahead already (the cursor has not moved since the last block): nothing to add.
  // Only a cursor that overtook the writer, or a writer far ahead, writes a long block afresh.
  if (n == 0) return 0;
  // With the cursor at 10000 and the writer at 50000, the same ring and lead give 40000 + 26460 =
  // 66460 bytes, under the limit of 80000.
  if (n < 0)
    n = int64_t(std::nearbyint(std::min(double(std::llabs(p - w) + anticipo), 0.8 * dimensione)));
  // An odd count would split a 16-bit sample and put the later writes out of step.
  if (n % 2 != 0) ++n;
  // No more than dati_motori holds, rounded down to whole samples, since scrivi_motori reads that
  // many bytes from its start.
  return std::min<int64_t>(n, int64_t(s.dati_motori.size()) & ~int64_t(1));
}

void scrivi_motori(int32_t& w, int64_t n) {
  StatoSuoni& s = stato_suoni;
  if (!s.buffer_motori || n <= 0) return;
  s.buffer_motori->write(uint32_t(w), s.dati_motori.data(), uint32_t(n));
  int64_t nuova = int64_t(w) + n;
  // One subtraction is enough because `w` lies inside the buffer and `n`, from
  // byte_motori_da_scrivere, is no longer than it: 95000 + 11460 in 100000 bytes becomes 6460.
  if (nuova >= s.motori_byte_buffer) nuova -= s.motori_byte_buffer;
  w = int32_t(nuova);
}

}  // namespace comune
