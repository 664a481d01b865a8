// The sounds of the running locomotive: the points and rail-joint sounds of the line sections as
// the train reaches them, and the traction-motor whine synthesised into the looping motor buffer
// ahead of its play cursor.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "line/stato_linea.h"
#include "base/stato_corsa.h"
#include "sound/stato_suoni.h"
#include "sound/suoni.h"
#include "vehicles/comune/suoni_mezzo.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

constexpr int32_t volume_muto = -9990;

int32_t arrotonda(double v) { return int32_t(std::nearbyint(v)); }

double velocita_assoluta() { return std::fabs(stato_corsa.velocita_treno); }

using comune::suffisso_fascia_velocita;
using comune::suona;

std::string percorso_suono(const std::string& nome) {
  return stato_corsa.cartella_programma + voci().prefisso_suoni + nome;
}

// Attenuation of a joint below 5 km/h, nothing above.
int32_t volume_giunzione(double v) { return v >= 5 / 3.6 ? 0 : arrotonda((v - 5 / 3.6) * 1000); }

// The joint entry of a channel: number, start and speed.
struct voce_giunzione {
  int32_t* numero;
  int32_t* inizio;
  int32_t* velocita;
};

voce_giunzione voce_canale(int canale) {
  StatoMezzo& m = stato_mezzo;
  if (canale == 0) return {&m.tipo_rotaie, &m.tipo_rotaie_zona_inizio, &m.tipo_rotaie_zona_velocita};
  return {&m.tipo_rotaie_successivo_tipo, &m.tipo_rotaie_successivo_inizio,
          &m.tipo_rotaie_successivo_velocita};
}

// Puts a joint into the first free channel entry; false when both are taken.
bool assegna_canale(int32_t numero, int32_t inizio, int32_t velocita) {
  for (int c = 0; c < 2; ++c) {
    voce_giunzione v = voce_canale(c);
    if (*v.numero == 0) {
      *v.numero = numero;
      *v.inizio = inizio;
      *v.velocita = velocita;
      return true;
    }
  }
  return false;
}

void raccogli_oggetti() {
  StatoMezzo& m = stato_mezzo;
  const int32_t r = arrotonda(stato_corsa.posizione_treno / 50);
  // After moving back the search starts again at the section the train is in, so the next one is
  // read when the train reaches it again.
  m.scambi_ricerca = std::min(r, m.scambi_ricerca);
  if (r <= m.scambi_ricerca) return;
  m.scambi_ricerca = r;
  const auto& tratte = stato_linea.tratte;
  if (r < 0 || size_t(r) >= tratte.size()) return;
  for (const record_oggetto_linea& o : tratte[size_t(r)].oggetti) {
    const int32_t posizione = r * 50 + o.p4;
    if (o.tipo == 50) {
      for (size_t e = 0; e < 2; ++e) {
        if (m.scambi_tipo[e] == 0) {
          m.scambi_tipo[e] = o.p1;
          m.scambi_posizione[e] = posizione;
          break;
        }
      }
    } else if (o.tipo == 51) {
      if (m.tipo_rotaie_in_attesa_tipo > 0) {
        assegna_canale(m.tipo_rotaie_in_attesa_tipo, m.tipo_rotaie_in_attesa_inizio,
                       m.tipo_rotaie_in_attesa_velocita);
        m.tipo_rotaie_in_attesa_tipo = m.tipo_rotaie_in_attesa_inizio =
            m.tipo_rotaie_in_attesa_velocita = 0;
      }
      if (!assegna_canale(o.p1, posizione, o.p2) && m.tipo_rotaie_in_attesa_tipo == 0) {
        m.tipo_rotaie_in_attesa_tipo = o.p1;
        m.tipo_rotaie_in_attesa_inizio = posizione;
        m.tipo_rotaie_in_attesa_velocita = o.p2;
      }
    } else if (o.tipo == 52) {
      m.stridio_numero = o.p1;
      m.stridio_zona = {posizione, o.p2};
      m.stridio_velocita = {o.p5 / 3.6, o.p3 / 3.6};
    }
  }
}

void canale_giunzioni(int c) {
  StatoSuoni& s = stato_suoni;
  StatoSuoni::canale_giunzioni& k = s.canali_giunzioni[size_t(c)];
  buffer_suono& buffer = c == 0 ? s.buffer_giunzioni1 : s.buffer_giunzioni2;
  voce_giunzione voce = voce_canale(c);
  const double x = stato_corsa.posizione_treno;
  const double v = velocita_assoluta();
  const std::string nome = "rotaie_giunzioni_" + std::to_string(*voce.numero);

  if (k.attivo == 0 && *voce.numero != 0 && *voce.inizio <= x) {
    if (v < *voce.velocita / 3.6) {
      k.assi = c == 0 ? std::array<double, 3>{x + 2.6, x + 9.0, x + 11.6}
                      : std::array<double, 3>{x + 2.6, x + 8.5, x + 11.1};
      k.fine = x + 20;
      suoni_carica_wav(buffer, percorso_suono(nome + "_0.wav"), 0);
      k.frequenza_base = buffer->get_frequency();
      buffer->set_volume(volume_giunzione(v));
    } else {
      k.registrazione = 1;
      k.fine = 0;
      suoni_carica_wav(buffer, percorso_suono(nome + suffisso_fascia_velocita(v)), 0);
    }
    buffer->set_current_position(0);
    buffer->play(false);
    k.attivo = 1;
  }
  if (k.attivo == 0) return;

  if (k.registrazione == 1) {
    if (suona(buffer)) {
      int32_t volume = 0;
      if (v < 5 / 3.6) volume = v < 2 / 3.6 ? volume_muto : volume_giunzione(v);
      buffer->set_volume(volume);
    } else {
      k.registrazione = 0;
      k.attivo = 0;
      *voce.numero = 0;
    }
  }
  static constexpr int32_t attenuazione_asse[3] = {400, 1000, 1400};
  for (size_t a = 0; a < 3; ++a) {
    if (k.assi[a] > 0 && x > k.assi[a]) {
      if (suona(buffer)) buffer->stop();
      k.assi[a] = 0;
      buffer->set_frequency(uint32_t(arrotonda((1 - v / 340) * k.frequenza_base)));
      buffer->set_volume(volume_giunzione(v) - attenuazione_asse[a]);
      buffer->set_current_position(0);
      buffer->play(false);
    }
  }
  if (k.fine > 0 && x > k.fine) {
    k.fine = 0;
    if (suona(buffer)) buffer->stop();
  }
  if (!suona(buffer) && k.assi[2] == 0) {
    k.attivo = 0;
    *voce.numero = 0;
  }
}

}  // namespace

int32_t volume_motori(double forza_trazione) {
  const double f = std::fabs(forza_trazione);
  if (f < 100) return volume_muto;
  return arrotonda(std::min(-300.0, f / 150 - 2200));
}

void suoni_scambi() {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  raccogli_oggetti();

  const double x = stato_corsa.posizione_treno;
  const double v = velocita_assoluta();
  int32_t da_suonare = 0;
  for (size_t e = 0; e < 2; ++e) {
    if (m.scambi_tipo[e] != 0 && m.scambi_posizione[e] <= x) {
      da_suonare = m.scambi_tipo[e];
      m.scambi_tipo[e] = 0;
    }
  }
  if (da_suonare != 0) {
    suoni_carica_wav(s.buffer_scambi,
                     percorso_suono("scambi_" + std::to_string(da_suonare) +
                                    suffisso_fascia_velocita(v)),
                     0);
    s.buffer_scambi->set_current_position(0);
    s.buffer_scambi->play(false);
  }
  if (suona(s.buffer_scambi)) {
    int32_t volume = 0;
    if (v < 15 / 3.6) volume = arrotonda((v - 15 / 3.6) * 1000 / 1.5);
    if (v < 2 / 3.6) volume = volume_muto;
    s.buffer_scambi->set_volume(volume);
  }

  // Entries more than 150 m ahead of the train (it has moved back) are dropped.
  for (size_t e = 0; e < 2; ++e) {
    if (m.scambi_posizione[e] - 150 > x) m.scambi_posizione[e] = m.scambi_tipo[e] = 0;
  }
  for (int c = 0; c < 2; ++c) {
    voce_giunzione g = voce_canale(c);
    if (*g.inizio - 150 > x) *g.inizio = *g.numero = 0;
  }
  if (m.tipo_rotaie_in_attesa_inizio - 150 > x)
    m.tipo_rotaie_in_attesa_inizio = m.tipo_rotaie_in_attesa_tipo = 0;
}

void suoni_rotaie_giunzioni() {
  canale_giunzioni(0);
  canale_giunzioni(1);
  suoni_stridio_rotaie();
}

void suoni_motori() {
  StatoSuoni& s = stato_suoni;
  if (!s.buffer_motori || s.motori_byte_buffer <= 0) return;
  const int64_t dimensione = s.motori_byte_buffer;
  const int64_t anticipo = s.motori_byte_anticipo;
  const int64_t w = s.motori_posizione_scrittura;
  s.cursori_buffer = s.buffer_motori->get_current_position();
  const int64_t p = s.cursori_buffer.play;
  const int64_t distanza = w < p ? dimensione - p + w : w - p;
  int64_t n = anticipo - distanza;
  // Exactly the lead ahead already (the cursor has not moved since the last block): nothing to add.
  // Only a cursor that overtook the writer, or a writer far ahead, writes a long block afresh.
  if (n == 0) return;
  if (n < 0)
    n = int64_t(std::nearbyint(std::min(double(std::llabs(p - w) + anticipo), 0.8 * dimensione)));
  if (n % 2 != 0) ++n;
  n = std::min<int64_t>(n, int64_t(s.dati_motori.size()) & ~int64_t(1));

  const double v = velocita_assoluta();
  const double a = v < 2 ? 0.0 : std::min(0.5, (v - 2) / 2);
  const double k1 = std::max(1.0, v / 8);
  const double k2 = std::max(1.0, v / 3);
  const double d = 300.0 * s.motori_frequenza / 11025.0;
  if (a == 0) {
    // Below 2 m/s the hum is silent: the phase runs on as it would, the samples are all nought.
    for (int64_t i = 0; i < n; i += 2) s.motori_fase += v / d;
    if (n > 0) std::fill(s.dati_motori.begin(), s.dati_motori.begin() + n, uint8_t(0));
  } else {
    for (int64_t i = 0; i < n; i += 2) {
      s.motori_fase += v / d;
      const double f = s.motori_fase;
      const double x = (std::sin(f) + std::sin(3 * f) / 3 +
                        (std::sin(5 * f) / 5 + std::sin(7 * f) / 7 + std::sin(9 * f) / 9 +
                         std::sin(11 * f) / 11) /
                            k2) *
                       a * 32700 / k1;
      int32_t campione = arrotonda(x);
      if (campione < 0) campione += 65536;
      s.dati_motori[size_t(i)] = uint8_t(campione % 256);
      s.dati_motori[size_t(i) + 1] = uint8_t(campione / 256);
    }
  }
  s.buffer_motori->write(uint32_t(w), s.dati_motori.data(), uint32_t(n));
  int64_t nuova = w + n;
  if (nuova >= dimensione) nuova -= dimensione;
  s.motori_posizione_scrittura = int32_t(nuova);
}

}  // namespace e444r
