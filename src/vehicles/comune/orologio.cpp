#include "vehicles/comune/orologio.h"

#include "vehicles/mezzi.h"

#include <cstdint>

#include "platform/clock.h"
#include "platform/numbers.h"
#include "base/funzioni_comuni.h"
#include "base/stato_corsa.h"

namespace {

// The tick count as the system reads it: a signed 32-bit value.
int32_t tick_con_segno() {
  return static_cast<int32_t>(platform::tick_count());
}

// Below this a wait is spent reading the tick count instead of asleep: a sleeping thread wakes tens
// of microseconds late, as much as such a wait lasts, and near the highest frame rate every wait of
// a frame is that short.
constexpr double kSonnoMinimoNs = 200000;

// As long as `letture` readings of the tick count: asleep, or reading it when that is too short to
// sleep. Nothing when the tick count is stepped by hand.
void attendi_letture(int64_t letture) {
  if (platform::tick_source_replaced() ||
      static_cast<double>(letture) * platform::tick_read_nanoseconds() >= kSonnoMinimoNs) {
    platform::wait_tick_reads(letture);
    return;
  }
  for (int64_t i = 0; i < letture; ++i) {
    volatile uint32_t lettura = platform::tick_count();
    (void)lettura;
  }
}

// The longest step a frame gives the run (s). A frame that took longer (a machine that slept,
// swapped or was stopped) is cut to it, and the rest of its time is lost to the run as a pause
// loses it: in half a second a train at 360 km/h runs 50 m, one line section, so in frames of at
// most this step it meets every signal, stop, buffer and terminus on its way as it does in short
// frames, and no model integrates over minutes in one step. The frame statistics take the whole
// time.
constexpr double passo_tempo_massimo = 0.5;

void suoni_aggiorna_mezzo() {
  if (const voci_mezzo* mezzo = voci_mezzo_attivo()) mezzo->suoni_aggiorna();
}

}  // namespace

void dividi_orologio(double orologio, int& ore, int& minuti, int& secondi) {
  const int64_t n = platform::round_half_even(orologio);
  // Whole parts of the quotients (rounded down) and their remainders, never negative: a clock
  // before the day's midnight shows a time of the day before.
  const auto resto = [](int64_t a, int64_t b) { return static_cast<int>((a % b + b) % b); };
  ore = resto(static_cast<int64_t>(platform::whole_part(static_cast<double>(n) / 3600)), 24);
  minuti = resto(static_cast<int64_t>(platform::whole_part(static_cast<double>(n) / 60)), 60);
  secondi = resto(n, 60);
}

void aggiorna_orologio() {
  StatoCorsa& s = stato_corsa;
  int32_t t = tick_con_segno();
  s.fattore_tempo = 1.0;
  s.passo_tempo = s.passo_tempo_suoni = (t - s.tick_precedente) / 1000.0;
  s.tempo_sistema = t / 1000.0;
  if (t < s.tick_precedente) s.passo_tempo = s.passo_tempo_suoni = 0;
  s.passo_tempo = valore_minimo(s.passo_tempo, passo_tempo_massimo);
  s.tick_precedente = t;
  s.orologio += s.passo_tempo;
  dividi_orologio(s.orologio, s.orologio_ore, s.orologio_minuti, s.orologio_secondi);
}

void limita_fotogrammi() {
  StatoCorsa& s = stato_corsa;

  s.tempo_conteggio_fotogrammi += s.passo_tempo_suoni;
  s.contatore_fotogrammi += 1;
  if (s.tempo_conteggio_fotogrammi > 1.0) {
    s.tempo_conteggio_fotogrammi -= 1.0;
    s.fotogrammi_al_secondo = s.contatore_fotogrammi;
    s.contatore_fotogrammi = 0;
    // After a long stall the count starts again instead of catching up.
    if (s.tempo_conteggio_fotogrammi > 20) s.tempo_conteggio_fotogrammi = 0;
  }

  s.tempo_finestra_fotogrammi += s.passo_tempo_suoni;
  s.contatore_fotogrammi_finestra += 1;
  if (s.tempo_finestra_fotogrammi > 0.3) {
    s.tempo_finestra_fotogrammi -= 0.3;
    s.fotogrammi_finestra = s.contatore_fotogrammi_finestra;
    s.contatore_fotogrammi_finestra = 0;
    s.cicli_attesa_fotogramma +=
        (s.fotogrammi_finestra - s.fotogrammi_richiesti * 0.3) * (s.passo_tempo_suoni * 25000);
    s.cicli_attesa_fotogramma = valore_minimo(s.cicli_attesa_fotogramma, 10000000.0);
    s.cicli_attesa_fotogramma = valore_massimo(s.cicli_attesa_fotogramma, 0.0);
  }

  if (s.cicli_attesa_fotogramma > 0) {
    for (int passata = 0; passata < 4; ++passata) {
      // As long as k + 1 readings of the tick count.
      int64_t k = platform::round_half_even(s.cicli_attesa_fotogramma);
      attendi_letture(k + 1);
      suoni_aggiorna_mezzo();
    }
  }
}

void azzera_statistiche_fotogrammi() {
  StatoCorsa& s = stato_corsa;
  s.contatore_fotogrammi = 0;
  s.fotogrammi_al_secondo = 0;
  s.tempo_conteggio_fotogrammi = 0;
  s.contatore_fotogrammi_finestra = 0;
  s.fotogrammi_finestra = 0;
  s.tempo_finestra_fotogrammi = 0;
}
