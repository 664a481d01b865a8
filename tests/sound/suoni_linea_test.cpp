// The sounds of the line, the train's event sounds and the scenario's own sounds, on a line in
// memory and a manual mixer: the rumble in tunnels, the bridge by its railing, the crossing bell's
// Doppler shift, the rain under cover, the independent brake's air and the scenario queue, with
// every volume kept within -10000..0 and a missing file silencing its sound without ending the run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "line/linea.h"
#include "line/stato_linea.h"
#include "line/tipi_oggetto.h"
#include "platform/clock.h"
#include "platform/timer.h"
#include "scenery/landscape/stato_paesaggio.h"
#include "base/stato_corsa.h"
#include "sound/suoni.h"
#include "sound/suoni_linea.h"
#include "support/linea_memoria.h"
#include "support/suoni_prova.h"
#include "support/wav.h"
#include "vehicles/stato_mezzo.h"

namespace {

using halvico_test::metti_oggetto;
using halvico_test::treno_a;
using halvico_test::wav_image;

constexpr int rate = 22050;

class SuoniLinea : public halvico_test::SuoniProva {
 protected:
  void SetUp() override {
    SuoniProva::SetUp();
    halvico_test::linea_vuota(20000);
    stato_mezzo.reset();
    stato_paesaggio.cavalcavia_inizio = stato_paesaggio.cavalcavia_fine = 0;
    stato_paesaggio.cavalcavia_fine_memorizzata = 0;
    stato_paesaggio.intensita_pioggia = 0;
    stato_corsa.cartella_programma = cartella.path();
    stato_corsa.tipo_mezzo = "444R";
    // a tunnel over sections 100 to 200 (4975 to 10025 m)
    for (int k = 100; k <= 200; ++k) stato_linea.tratte[size_t(k)].galleria = 1;
    for (buffer_suono* b : {&s.buffer_galleria, &s.buffer_ponte, &s.buffer_pl_campana,
                            &s.buffer_pioggia, &s.buffer_freno_m, &s.buffer_sfreno_m,
                            &s.buffer_porte_apertura, &s.buffer_porte_chiusura}) {
      carica(*b, 4410, 0x10);
    }
    s.ponte_frequenza = s.pl_campana_frequenza = s.pioggia_frequenza = rate;
    s.dati_galleria.assign(8820, 0x10);  // the loop, as the buffer holds it
    s.dati_galleria_i.assign(2000, 0x55);
    s.dati_galleria_iv.assign(2000, 0x66);
  }
  // A 16-bit mono file of `campioni` samples, every byte `byte`, loaded into the slot.
  void carica(buffer_suono& slot, int campioni, char byte) {
    suoni_carica_wav(slot, scrivi_wav("s" + std::to_string(campioni) + ".wav", 1, rate, 16,
                                      std::string(size_t(2 * campioni), byte)),
                     0);
  }
  static bool suona(const buffer_suono& b) { return b && b->get_status() != 0; }
  static bool contiene(const buffer_suono& b, uint8_t byte) {
    for (uint8_t x : contenuto(b))
      if (x == byte) return true;
    return false;
  }
  StatoSuoni& s = stato_suoni;
};

TEST_F(SuoniLinea, TunnelRumbleFollowsTheSpeedAndStartsWithItsEntrySound) {
  struct {
    double velocita;  // m/s
    int32_t volume;
    uint8_t ingresso;  // byte of the entry sound written, 0 none
  } casi[] = {{20, -1080, 0x55}, {5, -1932, 0}, {0, -2932, 0}, {40, -660, 0x66}, {71.5, 0, 0x66}};
  for (const auto& c : casi) {
    s.suono_galleria_attivo = 0;
    carica(s.buffer_galleria, 4410, 0x10);
    treno_a(7500);
    stato_corsa.velocita_treno = c.velocita;
    suoni_galleria();
    EXPECT_EQ(s.volume_rimbombo, c.volume) << c.velocita;
    EXPECT_EQ(s.buffer_galleria->get_volume(), c.volume) << c.velocita;
    EXPECT_TRUE(suona(s.buffer_galleria)) << c.velocita;
    EXPECT_EQ(s.suono_galleria_attivo, 1);
    EXPECT_FALSE(contiene(s.buffer_galleria, 0x55) && c.ingresso != 0x55) << c.velocita;
    if (c.ingresso != 0) {
      EXPECT_TRUE(contiene(s.buffer_galleria, c.ingresso)) << c.velocita;
    }
  }
}

TEST_F(SuoniLinea, RumbleEndsOutsideTunnelsAndOverpassesAndFadesAtAnOverpassEdge) {
  stato_corsa.velocita_treno = 20;
  treno_a(7500);
  suoni_galleria();
  ASSERT_TRUE(suona(s.buffer_galleria));
  treno_a(12000);  // open air, no overpass
  suoni_galleria();
  EXPECT_FALSE(suona(s.buffer_galleria));
  EXPECT_EQ(s.suono_galleria_attivo, 0);
  // under an overpass from 12000 to 12020: 2 m before its end less 3 m the volume is scaled
  stato_paesaggio.cavalcavia_inizio = 12000;
  stato_paesaggio.cavalcavia_fine = 12020;
  treno_a(12015);  // d = 12020 - 12015 - 3 = 2: 2 / 4 more
  suoni_galleria();
  EXPECT_TRUE(suona(s.buffer_galleria));
  EXPECT_EQ(s.volume_rimbombo, -1620);
  // standing just under its start (d = 1 from p + 6 - start), a deep scaling stays within range
  stato_corsa.velocita_treno = 0;
  treno_a(11995);
  suoni_galleria();
  EXPECT_EQ(s.volume_rimbombo, -5131);
}

TEST_F(SuoniLinea, BridgeVolumeByRailingVariantAndPitchBySpeed) {
  struct {
    int32_t variante;
    double avanti;  // m, the point 2 m ahead of the cab
    int32_t volume;
  } casi[] = {
      {2, 5002, -1400}, {2, 4998, -1400}, {2, 5025, -800},   // |e| = 2 -> d = 8
      {1, 4996, -3800}, {1, 4990, -3800}, {1, 5001, -2300}, {1, 5006, -800}, {1, 5020, -800},
      {3, 4992, -800},  {3, 4980, -800},  {3, 4998, -2600}, {3, 5002, -3800}, {3, 5010, -3800},
  };
  stato_corsa.velocita_treno = 10;
  for (const auto& c : casi) {
    stato_corsa.ringhiera_ponte_precedente = c.variante;
    treno_a(c.avanti - 2);
    suoni_ponte();
    EXPECT_TRUE(suona(s.buffer_ponte));
    EXPECT_EQ(s.buffer_ponte->get_volume(), c.volume) << c.variante << " at " << c.avanti;
  }
  EXPECT_EQ(s.buffer_ponte->get_frequency(), uint32_t(17640));  // 40 m/s from the top pitch
  stato_corsa.velocita_treno = 50;
  suoni_ponte();
  EXPECT_EQ(s.buffer_ponte->get_frequency(), uint32_t(rate));
  // an unknown railing keeps the approach term of the frame before
  stato_corsa.ringhiera_ponte_precedente = 4;
  suoni_ponte();
  EXPECT_EQ(s.buffer_ponte->get_volume(), -3000);  // a = 0 at 50 m/s, d = 0 from variant 3
  stato_corsa.ringhiera_ponte_precedente = 0;
  suoni_ponte();
  EXPECT_FALSE(suona(s.buffer_ponte));
}

TEST_F(SuoniLinea, CrossingBellShiftsItsPitchAheadAndBehind) {
  // crossing in section 102: reference 5080, end f = 5086, start g = 5076, middle 5081
  metti_oggetto(102, oggetto_passaggio_livello, 100, 30, 0, 0, 13);
  struct {
    double posizione, velocita;
    bool suona;
    uint32_t frequenza;
    int32_t volume;
  } casi[] = {
      {5051, 20, true, 23428, -1400},  // 30 m ahead: 22050 x 340 / 320
      {5111, 20, true, 20825, -2000},  // 30 m behind: x 340 / 360
      {5081, 20, true, 22050, -800},   // at the middle: no shift
      {5071, 20, true, 22581, -1000},  // 10 m ahead: 340 - 20 x 10 / 25
      {4982, 20, true, 23428, -2780},  // 99 m ahead
      {4981, 20, false, 0, 0},         // 100 m ahead: silent
      {5131, 20, false, 0, 0},         // 50 m behind: silent
  };
  for (const auto& c : casi) {
    treno_a(c.posizione);
    stato_corsa.velocita_treno = c.velocita;
    suoni_campana_pl();
    EXPECT_EQ(suona(s.buffer_pl_campana), c.suona) << c.posizione;
    if (!c.suona) continue;
    EXPECT_EQ(s.buffer_pl_campana->get_frequency(), c.frequenza) << c.posizione;
    EXPECT_EQ(s.buffer_pl_campana->get_volume(), c.volume) << c.posizione;
  }
  // on the crossing: its parameter and speed limit
  treno_a(5080);
  suoni_campana_pl();
  EXPECT_EQ(s.parametro_suono_pl, 1);
  EXPECT_EQ(stato_linea.velocita_pl_kmh, 30);
  treno_a(5090);
  suoni_campana_pl();
  EXPECT_EQ(s.parametro_suono_pl, 0);
  EXPECT_EQ(stato_linea.velocita_pl_kmh, 0);
}

TEST_F(SuoniLinea, LoudBellNearItsCrossingIsHeldAtFullVolume) {
  metti_oggetto(102, oggetto_passaggio_livello, 102, 30, 0, 0, 9);  // bell level 9
  stato_linea.stato_pl_senza_barriere = 2;
  treno_a(5081);
  stato_corsa.velocita_treno = 5;
  suoni_campana_pl();
  EXPECT_EQ(s.buffer_pl_campana->get_volume(), 0);  // attenuation -1600 would be above 0
  treno_a(5078);
  suoni_campana_pl();
  EXPECT_EQ(stato_linea.velocita_pl_kmh, 4);  // p1 ends in 2 and the crossing has no barriers
  // an object without a bell (level 0) stays silent
  halvico_test::linea_vuota(20000);
  metti_oggetto(102, oggetto_passaggio_livello, 100, 30, 0, 0, 10);
  suoni_campana_pl();
  EXPECT_FALSE(suona(s.buffer_pl_campana));
}

// The bell looks only at the line's sections: a train position however far off the line, or not a
// number, ends the look at once and leaves the bell silent; one at the last section still rings.
TEST_F(SuoniLinea, CrossingBellLooksOnlyAtTheLinesSections) {
  const auto ultima = static_cast<int32_t>(stato_linea.tratte.size()) - 1;
  metti_oggetto(ultima, oggetto_passaggio_livello, 100, 30, 0, 0, 13);
  stato_corsa.velocita_treno = 20;
  const double fine = ultima * 50.0;  // the crossing's middle is 19 m before
  struct {
    double posizione;
    bool suona;
  } casi[] = {
      {fine - 19, true}, {fine + 100, false}, {1e300, false}, {-1e300, false},
      {9.3e18, false},   {-9.3e18, false},    {std::nan(""), false},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.posizione);
    stato_corsa.posizione_treno = c.posizione;
    suoni_campana_pl();
    EXPECT_EQ(suona(s.buffer_pl_campana), c.suona);
  }
}

TEST_F(SuoniLinea, RainIsMuffledUnderAnOverpassAndInTunnels) {
  stato_paesaggio.cavalcavia_inizio = 12000;
  stato_paesaggio.cavalcavia_fine = 12030;
  struct {
    double posizione, intensita;
    bool suona;
    int32_t volume;
  } casi[] = {
      {11990, 100, true, -10},   // open air
      {11999, 100, true, -1510}, // 1 m before the cover: half
      {12000, 100, false, 0},    // under the overpass
      {12027, 100, false, 0},
      {12028, 100, false, 0},    // 2 m before its end
      {12029, 100, true, -1510},
      {12031, 100, true, -10},
      {11990, 20, true, -1420},  // 20^0.4 x 16 = 53
      {11990, 0.05, false, 0},   // too light to hear
  };
  for (const auto& c : casi) {
    if (suona(s.buffer_pioggia)) s.buffer_pioggia->stop();
    stato_paesaggio.intensita_pioggia = c.intensita;
    treno_a(c.posizione);
    stato_corsa.velocita_treno = 0;
    suono_pioggia();
    EXPECT_EQ(suona(s.buffer_pioggia), c.suona) << c.posizione << " " << c.intensita;
    if (c.suona) {
      EXPECT_EQ(s.buffer_pioggia->get_volume(), c.volume) << c.posizione;
    }
  }
  // deep in the tunnel: silent
  stato_paesaggio.cavalcavia_inizio = stato_paesaggio.cavalcavia_fine = 0;
  stato_paesaggio.intensita_pioggia = 100;
  treno_a(7500);
  suono_pioggia();
  EXPECT_FALSE(suona(s.buffer_pioggia));
}

TEST_F(SuoniLinea, IndependentBrakeAirByDirectionAndDifference) {
  struct {
    int32_t direzione;
    double lento, rapido;
    bool freno, sfreno;
    int32_t volume;
  } casi[] = {
      {1, 0, 0.01 + 1e-9, true, false, -3732},  // applying, just above the threshold
      {1, 0, 0.0992, true, false, 0},
      {1, 0, 0.5, true, false, 0},
      {1, 0, 0.01, false, false, 0},            // exactly 0.01: silent
      {1, 0.01, 0, false, false, 0},
      {1, 0.01 + 1e-9, 0, false, true, -3732},  // releasing
      {0, 0, 0.01 + 1e-9, false, true, -3732},  // the TAF's direction swaps the two
      {0, 0.5, 0, true, false, 0},
  };
  for (const auto& c : casi) {
    stato_mezzo.livello_freno_moderabile = c.lento;
    stato_mezzo.livello_freno_moderabile_rapido = c.rapido;
    suoni_freno_moderabile(c.direzione);
    EXPECT_EQ(suona(s.buffer_freno_m), c.freno) << c.direzione << " " << c.lento << " " << c.rapido;
    EXPECT_EQ(suona(s.buffer_sfreno_m), c.sfreno) << c.direzione << " " << c.lento << " " << c.rapido;
    if (c.freno) {
      EXPECT_EQ(s.buffer_freno_m->get_volume(), c.volume);
    }
    if (c.sfreno) {
      EXPECT_EQ(s.buffer_sfreno_m->get_volume(), c.volume);
    }
  }
}

TEST_F(SuoniLinea, DoorsSoundOnceForEachChangeTheDisplayTakes) {
  StatoMezzo& m = stato_mezzo;
  m.porte_destre_aperte = 1;  // the display has not drawn yet: no sound
  suoni_porte();
  EXPECT_FALSE(suona(s.buffer_porte_apertura));
  m.porte_destre_disegnate = 0;
  suoni_porte();
  EXPECT_TRUE(suona(s.buffer_porte_apertura));
  EXPECT_FALSE(suona(s.buffer_porte_chiusura));
  m.porte_destre_disegnate = 1;  // the display takes the open state
  m.porte_destre_aperte = 0;
  suoni_porte();
  EXPECT_TRUE(suona(s.buffer_porte_chiusura));
}

TEST_F(SuoniLinea, SquealRisesAfterItsZoneStartsAndFadesAfterItsEnd) {
  cartella.write("444r/suoni/444_rotaie_stridio_2_vb.wav",
                 wav_image(1, rate, 16, std::string(8820, '\x10')));
  StatoMezzo& m = stato_mezzo;
  m.stridio_numero = 2;
  m.stridio_zona = {5000, 100};
  m.stridio_velocita = {0, 20};
  stato_corsa.passo_tempo = 0.5;
  stato_corsa.velocita_treno = 9;
  treno_a(5000);
  suoni_stridio_rotaie();
  ASSERT_TRUE(suona(s.buffer_stridio));
  EXPECT_EQ(s.buffer_stridio->get_volume(), -3310);  // -4000 + (180 + 1200) x 0.5
  suoni_stridio_rotaie();
  EXPECT_EQ(s.buffer_stridio->get_volume(), -2620);
  treno_a(5101);  // beyond the zone: the fade goes down by the same step
  for (int i = 0; i < 3; ++i) suoni_stridio_rotaie();
  EXPECT_EQ(s.buffer_stridio->get_volume(), -2070);
  for (int i = 0; i < 3; ++i) suoni_stridio_rotaie();
  EXPECT_FALSE(suona(s.buffer_stridio));  // stopped once the fade passes -4000
  // a squeal file missing in the middle of a run leaves the squeal silent
  m.stridio_numero = 3;
  suoni_stridio_rotaie();
  EXPECT_FALSE(s.buffer_stridio);
}

// The scenario's sounds: files "L_S_suono<n>.wav" whose lengths tell them apart.
class SuoniScenario : public SuoniLinea {
 protected:
  void SetUp() override {
    SuoniLinea::SetUp();
    stato_corsa.nome_percorso = "L";
    stato_corsa.nome_treno = "S";
    for (int n = 1; n <= 5; ++n) {
      const std::string nome = "suono" + std::to_string(n) + ".wav";
      cartella.write("scenari/L_S_" + nome, wav_image(1, rate, 16, std::string(size_t(1000 * n), '\x10')));
      stato_linea.file_suoni_scenario[size_t(n)] = nome;
    }
  }
  static int campioni(const buffer_suono& b) { return b ? int(b->get_caps().buffer_bytes / 2) : 0; }
  void accoda(int indice, int numero, int durata, int ritardo, int volume = 0) {
    s.suoni_scenario[size_t(indice)] = {numero, durata, ritardo, volume};
  }
};

TEST_F(SuoniScenario, AFourthOverlappingSoundIsDropped) {
  for (int i = 1; i <= 4; ++i) {
    accoda(i, i, 5000, 0, 300);
    suoni_riproduci_buffer_scenario_attivazione(i);
    EXPECT_EQ(s.suoni_scenario[size_t(i)].numero, 0);
  }
  EXPECT_EQ(campioni(s.buffer_scenario1), 500);
  EXPECT_EQ(campioni(s.buffer_scenario2), 1000);
  EXPECT_EQ(campioni(s.buffer_scenario3), 1500);
  EXPECT_EQ(s.buffer_scenario3->get_volume(), -300);
  for (const buffer_suono* b : {&s.buffer_scenario1, &s.buffer_scenario2, &s.buffer_scenario3})
    EXPECT_TRUE(suona(*b));
}

TEST_F(SuoniScenario, TimedSoundStopsAfterItsTimeAndADelayedOneStartsOnce) {
  platform::ManualClock orologio(0);
  accoda(1, 2, 3000, 0);
  suoni_riproduci_buffer_scenario_attivazione(1);
  accoda(2, 3, 0, 1000);
  suoni_riproduci_buffer_scenario_attivazione(2);
  orologio.set_ms(500);
  platform::run_due_timers();
  suoni_riproduci_buffer_scenario_attivazione(2);  // fired again while its timer runs
  int partenze = 0;
  bool suonava = false;
  for (int ms = 500; ms <= 3500; ms += 10) {
    orologio.set_ms(uint32_t(ms));
    platform::run_due_timers();
    const bool ora = suona(s.buffer_scenario2);
    if (ora && !suonava) ++partenze;
    suonava = ora;
    if (ms == 2990) {
      EXPECT_TRUE(suona(s.buffer_scenario1));
    }
    if (ms == 3010) {
      EXPECT_FALSE(suona(s.buffer_scenario1));  // the train stands: the time ends it
    }
    avanza(441);
  }
  EXPECT_EQ(partenze, 1);
  EXPECT_EQ(campioni(s.buffer_scenario2), 1500);
  EXPECT_EQ(s.suoni_scenario[2].numero, 0);
}

TEST_F(SuoniScenario, NumbersOutsideTheFilesAndMissingFilesSoundNothingAndEndNothing) {
  for (int numero : {0, -4, 100, 300, 32000}) {
    accoda(1, numero, 0, 0);
    suoni_riproduci_buffer_scenario_attivazione(1);
    EXPECT_EQ(s.suoni_scenario[1].numero, 0) << numero;
    EXPECT_FALSE(s.buffer_scenario1) << numero;
  }
  stato_linea.file_suoni_scenario[7] = "suono7.wav";  // listed, then removed during the run
  accoda(1, 7, 0, 0);
  suoni_riproduci_buffer_scenario_attivazione(1);
  EXPECT_FALSE(s.buffer_scenario1);
  EXPECT_EQ(s.suoni_scenario[1].numero, 0);
}

TEST_F(SuoniScenario, TheLoadCheckListsEveryMissingFileTheScenarioNames) {
  cartella.write("444r/suoni/444_fondo_1.wav", wav_image(1, rate, 16, std::string(100, '\x10')));
  metti_oggetto(10, oggetto_suono, 1);
  metti_oggetto(11, oggetto_suono, 8);    // no such file
  metti_oggetto(12, oggetto_suono, 300);  // a code, not a file
  metti_oggetto(13, oggetto_zona_suono_fondo, 1, 1, 1);
  metti_oggetto(14, oggetto_zona_suono_fondo, 4, 1, 1);  // no such file
  metti_oggetto(15, oggetto_zona_stridio, 6);            // none of its three
  const std::string c = cartella.path();
  const std::vector<std::string> attesi = {
      c + "\\scenari\\L_S_suono8", c + "\\444r\\suoni\\444_fondo_4.wav",
      c + "\\444r\\suoni\\444_rotaie_stridio_6_vb.wav", c + "\\444r\\suoni\\444_rotaie_stridio_6_vm.wav",
      c + "\\444r\\suoni\\444_rotaie_stridio_6_va.wav"};
  EXPECT_EQ(suoni_scenario_mancanti(), attesi);
}

TEST_F(SuoniScenario, BackgroundZoneReloadsOnlyForNewCodes) {
  for (int n : {1, 2})
    cartella.write("444r/suoni/444_fondo_" + std::to_string(n) + ".wav",
                   wav_image(1, rate, 16, std::string(size_t(400 * n), '\x10')));
  s.suono_fondo_codici = {1, 5, 5};
  carica(s.buffer_fondo, 4410, 0x10);
  metti_oggetto(20, oggetto_zona_suono_fondo, 1, 5, 5);
  metti_oggetto(21, oggetto_zona_suono_fondo, 2, 5, 5);
  treno_a(1000);
  suoni_fondo(20, 0);  // the same codes: nothing
  EXPECT_EQ(campioni(s.buffer_fondo), 4410);
  EXPECT_EQ(stato_corsa.suono_fondo_controllato, 1);
  stato_corsa.suono_fondo_controllato = 0;
  treno_a(949);  // not yet beyond the object's point less 100 m
  suoni_fondo(21, 0);
  EXPECT_EQ(campioni(s.buffer_fondo), 4410);
  treno_a(951);
  suoni_fondo(21, 0);
  EXPECT_EQ(campioni(s.buffer_fondo), 400);
  EXPECT_EQ(s.suono_fondo_codici, (std::array<int32_t, 3>{2, 5, 5}));
}

}  // namespace
