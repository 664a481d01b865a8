/*
 * Plays the attack, steady loop and tail of a machine from a single looping buffer, by rewriting
 * the buffer while it sounds. A start writes the attack at the end of the loop and plays from
 * there, so the cursor wraps straight into the steady sound. Timers 1 and 2 then put back the two
 * halves of the loop, each while the cursor is in the other half. A stop writes the tail a little
 * ahead of the cursor at a matching point of the wave, and timer 3 ends playback. The control
 * routines expect to be called on every sound update, as they count time from intervallo_tick_ms.
 */
#include "sound/suoni_ciclici.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/numbers.h"
#include "base/stato_corsa.h"

namespace {

bool suona(const buffer_suono& b) { return b && b->get_status() != 0; }

// Time counters grow on every sound update; they stop at the top instead of overflowing.
void aggiungi_tempo(int32_t& tempo, int32_t passo) {
  // Added in 64 bits, because a signed 32-bit sum past the limit would be undefined before it
  // could be clamped.
  const int64_t somma = int64_t(tempo) + passo;
  tempo = int32_t(std::clamp<int64_t>(somma, std::numeric_limits<int32_t>::min(),
                                      std::numeric_limits<int32_t>::max()));
}

// Timer 1 of a pair: once the cursor is past the middle of the loop, the first half of the loop
// goes back over whatever the buffer holds there (attack or tail) and timer 2 takes over.
void ripristina_prima_meta(buffer_suono& buffer, const dati_suono& centro, platform::Timer& timer1,
                           platform::Timer& timer2) {
  if (!buffer || centro.empty()) {
    timer1.set_enabled(false);  // nothing to restore: an emptied slot must not keep it firing
    return;
  }
  StatoSuoni& s = stato_suoni;
  s.cursori_buffer = buffer->get_current_position();
  const uint32_t meta = uint32_t(centro.size() / 2);
  // Returning with timer 1 still enabled means trying again at its next tick. The half being
  // played is never rewritten, which would be heard as a break. With a loop of 1000 bytes the
  // write waits until the cursor is beyond 500.
  if (s.cursori_buffer.play <= meta) return;
  buffer->write(0, centro.data(), meta);
  timer1.set_enabled(false);
  timer2.set_enabled(true);
}

// Timer 2: once the cursor is back in the first half, the second half of the loop is restored.
void ripristina_seconda_meta(buffer_suono& buffer, const dati_suono& centro,
                             platform::Timer& timer2) {
  if (!buffer || centro.empty()) {
    timer2.set_enabled(false);
    return;
  }
  StatoSuoni& s = stato_suoni;
  s.cursori_buffer = buffer->get_current_position();
  const uint32_t meta = uint32_t(centro.size() / 2);
  if (s.cursori_buffer.play >= meta) return;
  // Takes the odd byte when the size is odd: 1001 bytes split into 500 and 501.
  buffer->write(meta, centro.data() + meta, uint32_t(centro.size() - meta));
  timer2.set_enabled(false);
}

// Stop timer: the tail has been heard.
void ferma_dopo_coda(buffer_suono& buffer, platform::Timer& timer3) {
  // The buffer plays as a loop, so it would repeat the tail if it were not stopped here.
  if (suona(buffer)) buffer->stop();
  timer3.set_enabled(false);
}

// The tail steps shared by the horn, the whistle and the first-raise compressor.
void scrivi_coda(buffer_suono& buffer, const dati_suono& centro, const dati_suono& fine,
                 int64_t anticipo, double durata_fine, platform::Timer& timer3) {
  StatoSuoni& s = stato_suoni;
  // With no buffer nothing sounds, so timer 3 is not armed either.
  if (!buffer) return;
  s.cursori_buffer = buffer->get_current_position();
  s.formato_buffer = buffer->get_format();
  // The cursor and the format are read just before this, since the search starts from where
  // playback is now and depends on the sample width.
  const int32_t inizio =
      suoni_punto_coda(centro, s.cursori_buffer.play, anticipo, s.formato_buffer.bits_per_sample);
  // The byte count is the tail's upper bound: its length less one byte.
  if (fine.size() > 1) buffer->write(uint32_t(inizio), fine.data(), uint32_t(fine.size() - 1));
  // The interval is set before the timer is enabled, so the first wait already has the length of
  // this tail.
  timer3.set_interval(suoni_intervallo_fine(durata_fine));
  timer3.set_enabled(true);
}

}  // namespace

void suoni_ciclo_avvia(buffer_suono& buffer, const dati_suono& inizio, const dati_suono& centro,
                       platform::Timer& timer1, platform::Timer* timer3) {
  if (buffer) {
    // An attack longer than the loop is cut at its end. With a centre of 1000 bytes, an attack of
    // 300 is written at 700 and played from there; one of 1200 is written from 0 and loses its
    // last 200.
    const size_t lunghezza = std::min(inizio.size(), centro.size());
    const uint32_t o = uint32_t(centro.size() - lunghezza);
    if (lunghezza > 0) buffer->write(o, inizio.data(), uint32_t(lunghezza));
    buffer->set_current_position(o);
    buffer->play(true);
  }
  // Enabled even without a buffer: the first tick of timer 1 then finds nothing to restore and
  // switches itself off.
  timer1.set_enabled(true);
  // A tail from the previous stop may still be running out; its pending timer 3 would cut off the
  // loop just started.
  if (timer3 != nullptr) timer3->set_enabled(false);
}

// Finds the byte offset at which the tail is to be written. From the point anticipo bytes past the
// cursor it looks for a rising stretch and then for the crest after it, so that tails join the
// loop at a similar phase wherever the cursor happens to be. Each search is limited to one turn of
// the loop, so data with no crest cannot hang it.
int32_t suoni_punto_coda(const dati_suono& centro, int64_t cursore, int64_t anticipo,
                         int bit_per_campione) {
  // The last two bytes stay out of the search, which keeps the second byte of a 16-bit sample
  // inside the data. A loop of two bytes or fewer gives 0.
  const int64_t m = int64_t(centro.size()) - 2;
  if (m <= 0) return 0;
  // The remainder keeps the sign of the dividend in C++, so m is added and reduced again. With m =
  // 998, a sum of -200 becomes 798.
  const int64_t partenza = (((cursore + anticipo) % m) + m) % m;
  int64_t s = partenza;
  const uint8_t* d = centro.data();
  if (bit_per_campione == 16) {
    // v(x): the signed little-endian sample at byte x (x < m, so x + 1 lies inside the loop).
    auto v = [d](int64_t x) { return int16_t(uint16_t(d[x] | d[x + 1] << 8)); };
    auto dopo = [m](int64_t x) { return (x + 2) % m; };
    // Stepping by 2 modulo m visits every even byte in m / 2 steps, every byte in m when m is odd.
    const int64_t giro = m % 2 == 0 ? m / 2 : m;
    bool trovato = false;
    for (int64_t k = 0; k < giro && !trovato; ++k) {
      // Steps before it tests, so the starting sample itself is looked at last.
      s = dopo(s);
      trovato = v(s) < v(dopo(s)) && v(s) <= 0;
    }
    // The second search goes on from the rise just found. For samples -100, 50, 80, 60 at bytes 10
    // to 16 and a start at 8, the rise is found at 10 and the crest at 14.
    if (trovato) {
      trovato = false;
      for (int64_t k = 0; k < giro && !trovato; ++k) {
        s = dopo(s);
        trovato = v(s) > v(dopo(s)) && v(s) >= 0;
      }
    }
    // Silence or a flat wave has no crest, so the tail goes at the plain lead position.
    if (!trovato) return int32_t(partenza);
    // One sample before the crest, wrapped round the loop: a crest at 14 gives 12, and one at 0
    // gives m - 2.
    return int32_t((s - 2 + m) % m);
  }
  auto dopo = [m](int64_t x) { return (x + 1) % m; };
  bool trovato = false;
  // Other widths are compared as unsigned bytes, where zero is not the middle of the wave, so
  // there is no sign test: a rise followed by a fall is enough. The crest itself is returned,
  // without the step back.
  for (int64_t k = 0; k < m && !trovato; ++k) {
    s = dopo(s);
    trovato = d[s] < d[dopo(s)];
  }
  if (trovato) {
    trovato = false;
    for (int64_t k = 0; k < m && !trovato; ++k) {
      s = dopo(s);
      trovato = d[s] > d[dopo(s)];
    }
  }
  if (!trovato) return int32_t(partenza);
  return int32_t(s);
}

// Two thirds of the tail's length: 900 ms gives 600, and a length of 0 gives 1.
int32_t suoni_intervallo_fine(double durata_ms) {
  // An interval of 0 would never fire and leave the loop sounding for ever.
  return std::max<int32_t>(1, platform::round_i32(durata_ms * 2 / 3));
}

// --- horn, whistle, first-raise compressor ----------------------------------------------------

void suoni_tromba_fine() {
  StatoSuoni& s = stato_suoni;
  int64_t anticipo = s.tromba_byte_anticipo;
  // A short blast has a shorter lead, so its tail comes sooner.
  if (s.tempo_tromba < 200) {
    // Subtracting twice a quotient keeps the lead's parity, so an even lead stays on a 16-bit
    // sample boundary. A lead of 1000 becomes 750 here and 668 in the next case.
    anticipo -= 2 * (anticipo / 8);
  } else if (s.tempo_tromba < 400) {
    anticipo -= 2 * (anticipo / 6);
  }
  scrivi_coda(s.buffer_tromba, s.dati_tromba_centro, s.dati_tromba_fine, anticipo,
              s.tromba_durata_fine, s.Timer_tromba3);
}

void suoni_fischio_fine() {
  StatoSuoni& s = stato_suoni;
  scrivi_coda(s.buffer_fischio, s.dati_fischio_centro, s.dati_fischio_fine,
              s.fischio_byte_anticipo, s.fischio_durata_fine, s.Timer_fischio3);
}

void suoni_cpa_fine() {
  StatoSuoni& s = stato_suoni;
  scrivi_coda(s.buffer_cpa, s.dati_cpa_centro, s.dati_cpa_fine, s.cpa_byte_anticipo,
              s.cpa_durata_fine, s.Timer_cpa3);
}

void suoni_tromba_fischio() {
  StatoSuoni& s = stato_suoni;

  // Horn.
  if (s.comando_tromba > 0 && stato_corsa.pressione_serbatoi_principali > 4 &&
      s.tensione_batterie > 16 && s.tromba_avviata == 0) {
    // Starting asks for more than 16 V while stopping waits for less than 14, so at 15 V a
    // sounding horn goes on and a silent one stays silent. Pressure is checked only at the start.
    suoni_ciclo_avvia(s.buffer_tromba, s.dati_tromba_inizio, s.dati_tromba_centro, s.Timer_tromba1,
                      &s.Timer_tromba3);
    s.tromba_avviata = 1;
    s.tempo_tromba = 0;
    // With a short attack the cursor may already be past the middle.
    ripristina_prima_meta(s.buffer_tromba, s.dati_tromba_centro, s.Timer_tromba1, s.Timer_tromba2);
  }
  aggiungi_tempo(s.tempo_tromba, s.intervallo_tick_ms);
  // A tap is stretched to just over 100 ms: if the command ends sooner, the stop is made by a
  // later call, once the counter has passed that value.
  if ((s.comando_tromba == 0 || s.tensione_batterie < 14) && s.tromba_avviata == 1 &&
      s.tempo_tromba > 100) {
    // The restore timers must be off before the tail is written, or they would put loop data back
    // over it. The whistle and the compressor keep the same order.
    s.Timer_tromba1.set_enabled(false);
    s.Timer_tromba2.set_enabled(false);
    suoni_tromba_fine();
    s.tromba_avviata = 0;
  }

  // Whistle: low reservoirs make it weaker and let the air release be heard.
  const double p = stato_corsa.pressione_serbatoi_principali;
  if (p >= 4) {
    s.attenuazione_fischio = 0;
    s.attenuazione_fis_bp = 0;
  } else {
    // Fades from no attenuation at 4 to 40 dB at 3, then drops to 90 dB. At 3.5 the whistle gets
    // 2000, which is 20 dB down.
    s.attenuazione_fischio = p < 3 ? 9000 : platform::round_i32(4000 - (p - 3) * 4000);
    // The release is loudest around 3.3 and weakens on both sides: 3.5 gives 1140 and 2 gives
    // 1560. Beyond 3500 it is made practically silent, as at 3.95, where 3705 becomes 9000.
    int32_t f = p >= 3.3 ? platform::round_i32((p - 3.3) * 5700)
                         : platform::round_i32((3.3 - p) * 1200);
    if (f > 3500) f = 9000;
    // The floor of 300 also keeps the value above 0, which the start below reads as no air release
    // at all.
    s.attenuazione_fis_bp = std::max(300, f);
  }
  if (s.fischio_attivo > 0 && s.fischio_avviato == 0) {
    // The steps of suoni_ciclo_avvia written out, so the volume can be set before playback begins.
    // The level is chosen here for the whole blast; later pressure changes act on the next one.
    if (s.buffer_fischio) {
      const size_t lunghezza = std::min(s.dati_fischio_inizio.size(), s.dati_fischio_centro.size());
      const uint32_t o = uint32_t(s.dati_fischio_centro.size() - lunghezza);
      if (lunghezza > 0)
        s.buffer_fischio->write(o, s.dati_fischio_inizio.data(), uint32_t(lunghezza));
      s.buffer_fischio->set_volume(-s.attenuazione_fischio);
      s.buffer_fischio->set_current_position(o);
      s.buffer_fischio->play(true);
    }
    s.Timer_fischio1.set_enabled(true);
    s.Timer_fischio3.set_enabled(false);
    s.fischio_avviato = 1;
    s.tempo_fischio = 0;
    if (s.attenuazione_fis_bp > 0 && s.buffer_fis_bp) {
      s.buffer_fis_bp->set_volume(-s.attenuazione_fis_bp);
      s.buffer_fis_bp->play(true);
    }
    ripristina_prima_meta(s.buffer_fischio, s.dati_fischio_centro, s.Timer_fischio1,
                          s.Timer_fischio2);
  }
  aggiungi_tempo(s.tempo_fischio, s.intervallo_tick_ms);
  // A minimum of just over 200 ms, kept in the same way as the horn's.
  if (s.fischio_attivo == 0 && s.fischio_avviato == 1 && s.tempo_fischio > 200) {
    s.Timer_fischio1.set_enabled(false);
    s.Timer_fischio2.set_enabled(false);
    suoni_fischio_fine();
    s.fischio_avviato = 0;
  }
}

void suoni_compressore_primo_alzamento() {
  StatoSuoni& s = stato_suoni;
  if (s.compressore_ausiliario_in_moto > 0 && s.suono_compressore_ausiliario == 0) {
    suoni_ciclo_avvia(s.buffer_cpa, s.dati_cpa_inizio, s.dati_cpa_centro, s.Timer_cpa1,
                      &s.Timer_cpa3);
    s.suono_compressore_ausiliario = 1;
    s.durata_suono_compressore_ausiliario = 0;
  }
  aggiungi_tempo(s.durata_suono_compressore_ausiliario, s.intervallo_tick_ms);
  // Both running states keep the loop going; only 0 ends it, and not before a full second has been
  // counted.
  if (s.compressore_ausiliario_in_moto == 0 && s.suono_compressore_ausiliario == 1 &&
      s.durata_suono_compressore_ausiliario > 1000) {
    s.Timer_cpa1.set_enabled(false);
    s.Timer_cpa2.set_enabled(false);
    suoni_cpa_fine();
    s.suono_compressore_ausiliario = 0;
  }
  // The exhaust puff repeats for as long as the compressor runs with exhaust.
  if (s.compressore_ausiliario_in_moto == 2 && s.buffer_cpa_sfiato && !suona(s.buffer_cpa_sfiato)) {
    // Played once and started again only after it has fallen silent, so a puff is never cut short
    // by the next.
    s.buffer_cpa_sfiato->set_current_position(0);
    s.buffer_cpa_sfiato->play(false);
  }
}

// --- timer events ------------------------------------------------------------------------------

void Timer_tromba1_Timer() {
  StatoSuoni& s = stato_suoni;
  ripristina_prima_meta(s.buffer_tromba, s.dati_tromba_centro, s.Timer_tromba1, s.Timer_tromba2);
}
void Timer_tromba2_Timer() {
  StatoSuoni& s = stato_suoni;
  ripristina_seconda_meta(s.buffer_tromba, s.dati_tromba_centro, s.Timer_tromba2);
}
void Timer_tromba3_Timer() {
  StatoSuoni& s = stato_suoni;
  ferma_dopo_coda(s.buffer_tromba, s.Timer_tromba3);
}

void Timer_fischio1_Timer() {
  StatoSuoni& s = stato_suoni;
  ripristina_prima_meta(s.buffer_fischio, s.dati_fischio_centro, s.Timer_fischio1,
                        s.Timer_fischio2);
}
void Timer_fischio2_Timer() {
  StatoSuoni& s = stato_suoni;
  ripristina_seconda_meta(s.buffer_fischio, s.dati_fischio_centro, s.Timer_fischio2);
}
void Timer_fischio3_Timer() {
  StatoSuoni& s = stato_suoni;
  // The air release was started as a loop and needs its own stop; doing it here lets it last as
  // long as the whistle's tail.
  if (suona(s.buffer_fis_bp)) s.buffer_fis_bp->stop();
  ferma_dopo_coda(s.buffer_fischio, s.Timer_fischio3);
}

void Timer_cpa1_Timer() {
  StatoSuoni& s = stato_suoni;
  ripristina_prima_meta(s.buffer_cpa, s.dati_cpa_centro, s.Timer_cpa1, s.Timer_cpa2);
}
void Timer_cpa2_Timer() {
  StatoSuoni& s = stato_suoni;
  ripristina_seconda_meta(s.buffer_cpa, s.dati_cpa_centro, s.Timer_cpa2);
}
void Timer_cpa3_Timer() {
  StatoSuoni& s = stato_suoni;
  ferma_dopo_coda(s.buffer_cpa, s.Timer_cpa3);
}

// The compressors and the vm loop use only the two restore steps; no timer 3 is tied to them.
void Timer_compressori11_Timer() {
  StatoSuoni& s = stato_suoni;
  ripristina_prima_meta(s.buffer_compressore1, s.dati_compressore1_centro, s.Timer_compressori11,
                        s.Timer_compressori12);
}
void Timer_compressori12_Timer() {
  StatoSuoni& s = stato_suoni;
  ripristina_seconda_meta(s.buffer_compressore1, s.dati_compressore1_centro, s.Timer_compressori12);
}
void Timer_compressori21_Timer() {
  StatoSuoni& s = stato_suoni;
  ripristina_prima_meta(s.buffer_compressore2, s.dati_compressore2_centro, s.Timer_compressori21,
                        s.Timer_compressori22);
}
void Timer_compressori22_Timer() {
  StatoSuoni& s = stato_suoni;
  ripristina_seconda_meta(s.buffer_compressore2, s.dati_compressore2_centro, s.Timer_compressori22);
}

void Timer_vm1_Timer() {
  StatoSuoni& s = stato_suoni;
  ripristina_prima_meta(s.buffer_vm, s.dati_vm_centro, s.Timer_vm1, s.Timer_vm2);
}
void Timer_vm2_Timer() {
  StatoSuoni& s = stato_suoni;
  ripristina_seconda_meta(s.buffer_vm, s.dati_vm_centro, s.Timer_vm2);
}

// dati_galleria serves as the centre, so it has to hold the same loop that buffer_galleria is
// playing when timer 1 is enabled.
void Timer_gall_1_Timer() {
  StatoSuoni& s = stato_suoni;
  ripristina_prima_meta(s.buffer_galleria, s.dati_galleria, s.Timer_gall_1, s.Timer_gall_2);
}
void Timer_gall_2_Timer() {
  StatoSuoni& s = stato_suoni;
  ripristina_seconda_meta(s.buffer_galleria, s.dati_galleria, s.Timer_gall_2);
}
