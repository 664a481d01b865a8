// The sounds of the line: the background sound chosen by zones, the rumble in tunnels, under
// overpasses and on bridges, the level-crossing bell with its Doppler shift, the wheel squeal in
// marked curves and the rain, muffled under cover. Each follows the train's position (m) and speed
// (m/s); every volume is kept within -10000..0.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "line/linea.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/numbers.h"
#include "platform/sound_mixer.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "base/stato_corsa.h"
#include "sound/suoni.h"
#include "sound/suoni_ciclici.h"
#include "sound/suoni_linea.h"
#include "vehicles/mezzi.h"
#include "vehicles/stato_mezzo.h"

namespace {

int32_t R(double x) { return platform::round_i32(x); }

// Rounding comes before the clamp, and the clamp before the cast, so the int32_t conversion only
// sees a value inside the mixer's range.
int32_t volume_valido(double v) {
  return int32_t(std::clamp<double>(std::nearbyint(v), platform::kVolumeMin, platform::kVolumeMax));
}

bool suona(const buffer_suono& b) { return b && b->get_status() != 0; }

void ferma(buffer_suono& b) {
  if (suona(b)) b->stop();
}

double posizione() { return stato_corsa.posizione_treno; }
// Direction is dropped here; code that must tell forward from reverse reads
// stato_corsa.velocita_treno itself.
double velocita() { return std::fabs(stato_corsa.velocita_treno); }

// S(x): the section x m from the train is open air.
bool aperta(double x) { return !tratta_in_galleria(sezione_posizione(posizione() + x)); }

double inizio_tratta(double p) { return std::floor(p / 50) * 50; }

// The rumble's scaling near a tunnel mouth or an overpass edge, `d` m from it (below 4 m).
int32_t scala_rumore(double d, int32_t volume) {
  // The volume is zero or negative, so adding a share of it makes the rumble quieter: -1000 at d =
  // 1 gives -1750, and at d = 0 it doubles to -2000. Negative d goes on lowering it until
  // suona_rimbombo clamps the result.
  return d < 4 ? R((4 - d) * volume / 4 + volume) : volume;
}

// The rumble starts with its entry sound, then the loop comes back over it.
void avvia_rimbombo() {
  StatoSuoni& s = stato_suoni;
  if (!s.buffer_galleria) return;
  const dati_suono& ingresso = velocita() > 35 ? s.dati_galleria_iv : s.dati_galleria_i;
  // With either recording empty the splice is skipped, and suona_rimbombo starts the plain loop
  // instead. The null argument says that this machine has no tail and so no stop timer.
  if (!ingresso.empty() && !s.dati_galleria.empty())
    suoni_ciclo_avvia(s.buffer_galleria, ingresso, s.dati_galleria, s.Timer_gall_1, nullptr);
  // Keeps the entry sound from restarting at each update; suoni_cavalcavia clears it once the
  // train is out in the open.
  s.suono_galleria_attivo = 1;
}

void suona_rimbombo() {
  StatoSuoni& s = stato_suoni;
  s.volume_rimbombo = volume_valido(s.volume_rimbombo);
  if (!s.buffer_galleria) return;
  s.buffer_galleria->set_volume(s.volume_rimbombo);
  // Also the way the loop starts at low speed, where the callers set the flag without playing an
  // entry sound.
  if (!suona(s.buffer_galleria)) s.buffer_galleria->play(true);
}

}  // namespace

void suoni_fondo(int32_t sezione, int32_t slot) {
  StatoSuoni& s = stato_suoni;
  StatoCorsa& c = stato_corsa;
  if (sezione < 0 || size_t(sezione) >= stato_linea.tratte.size() || slot < 0 ||
      slot >= numero_oggetti_tratta)
    return;
  const record_oggetto_linea& o = stato_linea.tratte[size_t(sezione)].oggetti[size_t(slot)];
  // The last two digits of p4 are metres within the section: section 12 with p4 = 330 gives 630 m,
  // so the change is made once the train is past 530 m.
  const double punto = sezione * 50.0 + o.p4 % 100;
  if (c.suono_fondo_controllato == 1 || !(c.posizione_treno > punto - 100)) return;
  c.suono_fondo_controllato = 1;
  if (s.suono_fondo_codici[0] == o.p1 && s.suono_fondo_codici[1] == o.p2 &&
      s.suono_fondo_codici[2] == o.p3)
    return;
  // The codes are stored before the load, so a missing file is not tried again for a zone with the
  // same three codes.
  s.suono_fondo_codici = {o.p1, o.p2, o.p3};
  ferma(s.buffer_fondo);
  const std::string cartella = prefisso_suoni_fondo(c.tipo_mezzo);
  if (cartella.empty()) return;
  if (!suoni_carica_wav_in_corsa(s.buffer_fondo,
                                 c.cartella_programma + cartella + std::to_string(o.p1) + ".wav"))
    return;
  s.fondo_frequenza = int32_t(s.buffer_fondo->get_frequency());
  s.buffer_fondo->set_current_position(0);
}

void suoni_galleria() {
  StatoSuoni& s = stato_suoni;
  const double v = velocita(), p = posizione();
  // The two lines meet at 8 m/s, both giving -1332, so the volume does not jump there; it rises
  // from -2932 at standstill to 0 at about 71 m/s.
  s.volume_rimbombo = v < 8 ? R(std::min(0.0, v * 200 - 2932)) : R(std::min(0.0, v * 21 - 1500));
  // With both points behind the train in the open, no tunnel applies. The overpass routine then
  // works on the volume just set, which must be fresh at each call because the edge scaling is
  // written back into it.
  if (aperta(-12) && aperta(-4)) {
    suoni_cavalcavia();
    return;
  }
  // Exit side: at p = 135 the section starts at 100, d is 2 and the volume is multiplied by 1.5.
  if (aperta(+6)) s.volume_rimbombo = scala_rumore(inizio_tratta(p) + 37 - p, s.volume_rimbombo);
  if (stato_corsa.velocita_treno < 8) {
    // Setting the flag without an entry sound means that a train speeding up past 8 m/s inside the
    // tunnel does not play it late.
    s.suono_galleria_attivo = 1;
    if (aperta(-22)) s.volume_rimbombo = scala_rumore(p - inizio_tratta(p) - 29, s.volume_rimbombo);
  } else if (s.suono_galleria_attivo == 0) {
    avvia_rimbombo();
  }
  suona_rimbombo();
}

void suoni_cavalcavia() {
  StatoSuoni& s = stato_suoni;
  const StatoPaesaggio& pa = stato_paesaggio;
  const double p = posizione();
  // The overpass counts from 6 m before its start until 3 m before its end. Outside that span the
  // rumble stops for tunnels too, and the cleared flag lets the next entry sound play.
  if (pa.cavalcavia_fine <= p + 3 || pa.cavalcavia_inizio >= p + 6) {
    ferma(s.buffer_galleria);
    s.suono_galleria_attivo = 0;
    return;
  }
  s.volume_rimbombo = scala_rumore(pa.cavalcavia_fine - p - 3, s.volume_rimbombo);
  if (stato_corsa.velocita_treno < 8) {
    s.suono_galleria_attivo = 1;
    s.volume_rimbombo = scala_rumore(p + 6 - pa.cavalcavia_inizio, s.volume_rimbombo);
  } else if (s.suono_galleria_attivo == 0 && stato_corsa.velocita_treno > 8) {
    avvia_rimbombo();
  }
  suona_rimbombo();
}

void suoni_ponte() {
  StatoSuoni& s = stato_suoni;
  if (stato_corsa.ringhiera_ponte_precedente < 1) {
    ferma(s.buffer_ponte);
    return;
  }
  const double v = velocita(), avanti = posizione() + 2;
  // Both branches give -920 at 4 m/s, and the volume reaches 0 at 50 m/s.
  const double a = v < 4 ? std::min(0.0, v * 600 - 3320) : std::min(0.0, v * 20 - 1000);
  // Signed distance from the nearest multiple of 50 m to a point 2 m ahead of the train, from -25
  // to 25.
  const double e = avanti - double(platform::round_half_even(avanti / 50)) * 50;
  // A reference to the stored value, so a railing code other than 1, 2 or 3 keeps the last
  // distance.
  double& d = s.ponte_avvicinamento;
  switch (stato_corsa.ringhiera_ponte_precedente) {
    // Code 1 fades in as e goes from -4 to 6, code 3 fades out as e goes from -8 to 2, and code 2
    // dips to 6 at each multiple of 50 m.
    case 1: d = std::max(0.0, 4 + e); break;
    case 2: d = std::max(6.0, 6 + std::fabs(e)); break;
    case 3: d = std::max(0.0, 2 - e); break;
    default: break;
  }
  d = std::min(10.0, d);
  if (!s.buffer_ponte) return;
  const double f = s.ponte_frequenza;
  // Each metre short of 10 costs 300, so d = 0 lies 3000 below the speed's own volume.
  s.buffer_ponte->set_volume(volume_valido(R(a - (10 - d) * 300)));
  // Pitch falls by half a percent for each m/s away from 50, on either side: 0.9 f at 30 m/s, 0.75
  // f at standstill.
  const int32_t frequenza = R(f - f * std::fabs(stato_corsa.velocita_treno - 50) * 0.005);
  s.buffer_ponte->set_frequency(uint32_t(std::max<int32_t>(int32_t(platform::kFrequencyMin), frequenza)));
  if (!suona(s.buffer_ponte)) {
    s.buffer_ponte->set_current_position(0);
    s.buffer_ponte->play(true);
  }
}

void suoni_campana_pl() {
  StatoSuoni& s = stato_suoni;
  const double p = posizione(), v = velocita();
  bool trovato = false;
  int32_t sezione = 0, slot_scelto = 0;
  double distanza_migliore = 0;
  // Only sections of the line can hold a crossing: the range is cut to them before it is counted.
  const double ultima = double(stato_linea.tratte.size()) - 1;
  // On an empty line ultima is -1, so da is 0 and a is -1, and the loop does not run.
  const int64_t da = platform::round_half_even(std::clamp((p - 10) / 50, 0.0, ultima + 1));
  const int64_t a = platform::round_half_even(std::clamp((p + 150) / 50, -1.0, ultima));
  for (int64_t k = da; k <= a; ++k) {
    int slot = 0;
    if (!trova_oggetto_sezione(double(k), oggetto_passaggio_livello, slot)) continue;
    const double distanza = std::fabs(p - (double(k) * 50 - 20));
    if (!trovato || distanza < distanza_migliore) {
      trovato = true;
      sezione = int32_t(k);
      slot_scelto = slot;
      distanza_migliore = distanza;
    }
  }
  record_oggetto_linea o;
  double f = 0, g = 0;
  if (trovato) {
    o = stato_linea.tratte[size_t(sezione)].oggetti[size_t(slot_scelto)];
    f = sezione * 50.0 - 14;
    // The digits of p1 above the last give the length in metres: section 20 with p1 = 82 has f =
    // 986 and g = 978.
    g = R(f - std::floor(o.p1 / 10.0));
  }
  s.parametro_suono_pl = 0;
  if (trovato && g - 2 <= p && p <= f) s.parametro_suono_pl = o.p5 / 10;

  const int32_t m = o.p5 % 10;
  const double l = (f + g) / 2 - p;
  if (!trovato || m == 0 || l >= 100 || l <= -50) {
    ferma(s.buffer_pl_campana);
  } else if (s.buffer_pl_campana) {
    // The bell fades by 20 per metre ahead and 40 per metre behind, while the last digit of p5
    // raises it by 400 a step: l = 50 with m = 5 gives a volume of -1000.
    const double attenuazione = R(l >= 0 ? l * 20 : -l * 40) - m * 400 + 2000;
    // 340 is the speed of sound in m/s. At 34 m/s the pitch is 1.11 times the recording's on
    // approach and 0.91 times after passing; within 25 m of the middle the divisor changes
    // linearly, so the pitch slides without a step.
    const double t = l > 25 ? 340 - v : (l >= -25 ? 340 - v * l / 25 : 340 + v);
    const int32_t frequenza = R(s.pl_campana_frequenza * 340 / t);
    if (!suona(s.buffer_pl_campana)) s.buffer_pl_campana->play(true);
    s.buffer_pl_campana->set_volume(volume_valido(-attenuazione));
    s.buffer_pl_campana->set_frequency(uint32_t(std::max<int32_t>(int32_t(platform::kFrequencyMin), frequenza)));
  }

  // Cleared at each call, so the value holds only while the train is between g - 3 and f - 4.
  stato_linea.velocita_pl_kmh = 0;
  if (trovato && g - 3 <= p && p <= f - 4 && stato_linea.frenatura_rs == 0)
    stato_linea.velocita_pl_kmh =
        o.p1 % 10 == 2 && stato_linea.stato_pl_senza_barriere == 2 ? 4 : o.p2;
}

void suoni_stridio_rotaie() {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  const double p = posizione(), v = velocita(), dt = stato_corsa.passo_tempo;
  // A nonzero number is a pending request, taken once when the train reaches the zone's start. The
  // speed at that moment picks the recording, which later speed changes do not replace.
  if (m.stridio_numero != 0 && m.stridio_zona[0] <= p) {
    const char* fascia = v <= 35 / 3.6 ? "_vb.wav" : (v <= 70 / 3.6 ? "_vm.wav" : "_va.wav");
    const std::string file = stato_corsa.cartella_programma + prefisso_suoni_stridio() +
                             std::to_string(m.stridio_numero) + fascia;
    m.stridio_numero = 0;
    s.stridio_salita = -4000;
    if (suoni_carica_wav_in_corsa(s.buffer_stridio, file)) {
      s.buffer_stridio->set_volume(-4000);
      s.buffer_stridio->set_current_position(0);
      s.buffer_stridio->play(true);
    }
  }
  if (!suona(s.buffer_stridio)) return;
  // At 20 m/s this is 1600 per second, so the rise from -4000 to full volume takes 2.5 s.
  const double passo = (std::fabs(stato_corsa.velocita_treno * 20) + 1200) * dt;
  s.stridio_salita = std::min(0.0, s.stridio_salita + passo);
  const double basso = m.stridio_velocita[0], alto = m.stridio_velocita[1];
  double limite = 0;
  if (v < basso) limite = R((v - basso) * 10000);
  else if (v > alto) limite = R((alto - v) * 10000);
  limite = std::max(limite, -9990.0);
  // The limit is written back into the ramp, so after a spell outside the speed range the squeal
  // climbs again gradually instead of jumping back.
  s.stridio_salita = std::min(limite, s.stridio_salita);
  if (p <= m.stridio_zona[0] + m.stridio_zona[1]) {
    s.stridio_dissolvenza = 0;
  } else {
    s.stridio_dissolvenza -= passo;
    if (s.stridio_dissolvenza < -4000) s.buffer_stridio->stop();
  }
  s.stridio_dissolvenza = std::max(s.stridio_dissolvenza, -9000.0);
  s.buffer_stridio->set_volume(volume_valido(R(std::min(s.stridio_salita, s.stridio_dissolvenza))));
  if (m.stridio_zona[0] > p + 30) s.buffer_stridio->stop();
}

void suono_pioggia() {
  StatoSuoni& s = stato_suoni;
  StatoPaesaggio& pa = stato_paesaggio;
  const double p = posizione(), v = velocita(), intensita = pa.intensita_pioggia;
  if (pa.cavalcavia_inizio == 0 && pa.cavalcavia_fine == 0 && pa.cavalcavia_fine_memorizzata > p)
    pa.cavalcavia_fine_memorizzata = 0;
  double& inizio = s.pioggia_inizio_copertura;
  double& fine = s.pioggia_fine_copertura;
  inizio = pa.cavalcavia_inizio;
  // Taking the farther of the two ends keeps the cover in force until the train has cleared both.
  fine = std::max(pa.cavalcavia_fine_memorizzata, pa.cavalcavia_fine);
  if (fine + 2 < p) fine = 0;
  if (fine == 0 && (!aperta(-19) || !aperta(-4))) {
    // Deep in a tunnel the cover is placed 10 m either side of the train, which makes the exposure
    // negative and the rain silent; the next two lines move an end to the mouth when one is near.
    fine = p + 10;
    inizio = p - 10;
    if (aperta(-13)) fine = inizio_tratta(p) + 41;
    if (aperta(-22)) inizio = inizio_tratta(p) + 31;
  }
  double esposizione = inizio != 0 ? inizio - p : 10;
  // With no cover fine is 0, so this yields a large exposure and full rain. With fine = 500 and p
  // = 499 the exposure is 1 and x is 0.5.
  if (p > fine - 2) esposizione = p - fine + 2;
  else if (inizio == 0) esposizione = 0;
  const double x = std::clamp(esposizione / 2, 0.0, 1.0);
  if (s.buffer_pioggia) {
    if (x != 0) {
      const int32_t frequenza = R((1 + std::min(0.2, v * 0.006)) * s.pioggia_frequenza);
      s.buffer_pioggia->set_frequency(uint32_t(std::max<int32_t>(int32_t(platform::kFrequencyMin), frequenza)));
      // Intensity 10 in the open gives level 40 and a volume of -1810; the cap of 100 gives -10.
      const int32_t livello = R(std::min<double>(100, R(std::pow(intensita, 0.4) * 16)) * x);
      s.buffer_pioggia->set_volume(volume_valido(livello * 30 - 3010));
      if (!suona(s.buffer_pioggia) && intensita > 0.1) s.buffer_pioggia->play(true);
    } else {
      ferma(s.buffer_pioggia);
    }
  }
  if (intensita < 0.1) ferma(s.buffer_pioggia);
}
