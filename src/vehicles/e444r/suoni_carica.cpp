// The E.444R's sound set: every buffer made from its WAV file at the start of a run, the sample
// data of the streamed machines read back beside the slots, the values the running sounds need;
// and the restore of the sound flags and of the motor blowers after a pause.
#include <cmath>
#include <string>

#include "platform/files.h"
#include "base/form1_controlli.h"
#include "base/messaggi.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "sound/stato_suoni.h"
#include "sound/suoni.h"
#include "vehicles/e444r/e444r_interno.h"

namespace e444r {

namespace {

std::string percorso_suono(const std::string& nome) {
  return stato_corsa.cartella_programma + "\\444r\\suoni\\444_" + nome + ".wav";
}

void carica(buffer_suono& slot, const std::string& nome) {
  suoni_carica_wav(slot, percorso_suono(nome), 0);
}

[[noreturn]] void file_errato(const char* codice) {
  errore_fatale(std::string(codice) + "\r\n" + testo(90));
}

// Loads one file of a streamed set into the slot and reads the whole buffer back into `dati`.
void carica_e_leggi(buffer_suono& slot, const std::string& nome, dati_suono& dati) {
  carica(slot, nome);
  StatoSuoni& s = stato_suoni;
  s.caratteristiche_buffer = slot->get_caps();
  dati.assign(s.caratteristiche_buffer.buffer_bytes, 0);
  slot->read(0, dati.data(), uint32_t(dati.size()));
}

// Milliseconds of a buffer of `byte` bytes at `byte_al_secondo`, rounded half to even.
int32_t durata_ms(uint32_t byte, uint32_t byte_al_secondo) {
  if (byte_al_secondo == 0) return 0;
  return int32_t(std::nearbyint(double(byte) * 1000.0 / double(byte_al_secondo)));
}

// A machine with a start, a tail and a sustain in one slot: the tail's lead and length come from
// the tail file, the sustain must outlast the start and be at least 500 ms longer than the tail.
void carica_macchina(buffer_suono& slot, const std::string& inizio, const std::string& fine,
                     const std::string& centro, dati_suono& dati_inizio, dati_suono& dati_fine,
                     dati_suono& dati_centro, int32_t& byte_anticipo, double& durata_fine,
                     int32_t* frequenza) {
  StatoSuoni& s = stato_suoni;
  carica_e_leggi(slot, inizio, dati_inizio);
  carica_e_leggi(slot, fine, dati_fine);
  s.formato_buffer = slot->get_format();
  byte_anticipo = 2 * int32_t(0.1 * s.formato_buffer.average_bytes_per_second);
  durata_fine = durata_ms(s.caratteristiche_buffer.buffer_bytes,
                          s.formato_buffer.average_bytes_per_second);
  if (frequenza) *frequenza = int32_t(slot->get_frequency());
  carica_e_leggi(slot, centro, dati_centro);
  if (dati_centro.size() < dati_inizio.size()) file_errato("  6F");
  // Durations against durations: the sustain's length in ms, not its last byte index.
  s.formato_buffer = slot->get_format();
  const int32_t durata_centro =
      durata_ms(uint32_t(dati_centro.size()), s.formato_buffer.average_bytes_per_second);
  if (durata_centro < durata_fine + 500) file_errato("  7F");
}

}  // namespace

void suoni_carica_mezzo() {
  StatoSuoni& s = stato_suoni;
  const std::string& cartella = stato_corsa.cartella_programma;
  suoni_rilascia();

  carica(s.buffer_fondo, "fondo_1");
  s.fondo_frequenza = int32_t(s.buffer_fondo->get_frequency());
  s.suono_fondo_codici = {1, 5, 5};

  // The speed recorder is optional, and lives in the folder of the E.444 family.
  const std::string tachigrafo = cartella + "\\444\\suoni\\444_tachigrafo.wav";
  if (platform::file_exists(tachigrafo)) suoni_carica_wav(s.buffer_tachigrafo, tachigrafo, 0);

  carica(s.buffer_freno, "freno");
  carica(s.buffer_sfreno, "sfreno");
  carica(s.buffer_rapida, "rapida");
  carica(s.buffer_freno_m, "freno_m");
  carica(s.buffer_sfreno_m, "sfreno_m");
  carica(s.buffer_pantografo1_on, "pantografo_on");
  carica(s.buffer_pantografo1_off, "pantografo_off");
  carica(s.buffer_pantografo2_on, "pantografo_on");
  carica(s.buffer_pantografo2_off, "pantografo_off");
  carica(s.buffer_chiave_banco_off, "chiave_banco_off");
  carica(s.buffer_chiave_banco_on, "chiave_banco_on");

  carica_e_leggi(s.buffer_vm, "vminizio", s.dati_vm_inizio);
  carica_e_leggi(s.buffer_vm, "vmcentro", s.dati_vm_centro);
  if (s.dati_vm_centro.size() < s.dati_vm_inizio.size()) file_errato("  6C");

  carica(s.buffer_vm_fine, "vmfine");
  carica(s.buffer_ic, "ic");
  carica(s.buffer_dis1, "dis1");
  carica(s.buffer_dis2, "dis2");
  carica(s.buffer_dis3, "dis3");

  carica(s.buffer_motori, "motori");
  s.caratteristiche_buffer = s.buffer_motori->get_caps();
  s.formato_buffer = s.buffer_motori->get_format();
  const uint32_t dimensione = s.caratteristiche_buffer.buffer_bytes;
  s.dati_motori.assign(dimensione, 0);
  s.motori_byte_buffer = int32_t(dimensione);
  s.motori_byte_anticipo = 2 * int32_t(0.15 * s.formato_buffer.average_bytes_per_second);
  if (int64_t(dimensione) < int64_t(s.motori_byte_anticipo) + 300 ||
      s.formato_buffer.bits_per_sample != 16)
    file_errato("  6D");
  s.motori_frequenza = int32_t(s.buffer_motori->get_frequency());

  carica(s.buffer_apri, "apri");
  carica(s.buffer_apri2, "apri");
  carica(s.buffer_apri_a, "apri_a");
  carica(s.buffer_chiudi, "chiudi");
  carica(s.buffer_chiudi_apri, "chiudi_apri");

  carica_e_leggi(s.buffer_galleria, "gall_i", s.dati_galleria_i);
  carica_e_leggi(s.buffer_galleria, "gall_iv", s.dati_galleria_iv);
  carica_e_leggi(s.buffer_galleria, "gall", s.dati_galleria);
  if (s.dati_galleria.size() < s.dati_galleria_i.size() ||
      s.dati_galleria.size() < s.dati_galleria_iv.size())
    file_errato("  6C");

  carica(s.buffer_sl_nota, "sl_nota");
  carica(s.buffer_sabbia, "sabbia");
  carica(s.buffer_rs_chiave_on, "rs_chiave_on");
  carica(s.buffer_rs_chiave_off, "rs_chiave_off");
  carica(s.buffer_rs, "rs");
  carica(s.buffer_rsins, "rsins");
  {
    const platform::SoundFormat f = s.buffer_rsins->get_format();
    controlli_form2().Timer_rs_scarica_iniziale.set_interval(
        durata_ms(s.buffer_rsins->get_caps().buffer_bytes, f.average_bytes_per_second));
  }
  carica(s.buffer_bipolare, "bipolare");
  carica(s.buffer_freno_a_mano, "freno_a_mano");
  carica(s.buffer_int_on_banco, "int_on_banco");
  carica(s.buffer_int_off_banco, "int_off_banco");
  carica(s.buffer_ir_apertura, "ir_apertura");
  carica(s.buffer_gs, "gs");
  s.gs_frequenza = s.buffer_gs->get_frequency();
  carica(s.buffer_fis_bp, "fis_bp");

  carica_macchina(s.buffer_fischio, "fiinizio", "fifine", "ficentro", s.dati_fischio_inizio,
                  s.dati_fischio_fine, s.dati_fischio_centro, s.fischio_byte_anticipo,
                  s.fischio_durata_fine, nullptr);
  carica_macchina(s.buffer_tromba, "trinizio", "trfine", "trcentro", s.dati_tromba_inizio,
                  s.dati_tromba_fine, s.dati_tromba_centro, s.tromba_byte_anticipo,
                  s.tromba_durata_fine, nullptr);
  carica_macchina(s.buffer_cpa, "comp_painizio", "comp_pafine", "comp_pacentro",
                  s.dati_cpa_inizio, s.dati_cpa_fine, s.dati_cpa_centro, s.cpa_byte_anticipo,
                  s.cpa_durata_fine, &s.cpa_frequenza);
  carica(s.buffer_cpa_sfiato, "comp_pasfiato");
  carica(s.buffer_valvola_sp, "valvola_sp");

  // Placeholders until the running sounds re-create them from their own files.
  carica(s.buffer_scambi, "chiudi");
  carica(s.buffer_giunzioni1, "chiudi");
  carica(s.buffer_giunzioni2, "chiudi");
  carica(s.buffer_stridio, "chiudi");

  carica(s.buffer_pl_campana, "pl_campana");
  s.pl_campana_frequenza = int32_t(s.buffer_pl_campana->get_frequency());
  carica(s.buffer_ponte, "ponte");
  s.ponte_frequenza = int32_t(s.buffer_ponte->get_frequency());
  carica(s.buffer_aggancio_maglia, "agganciomaglia");
  carica(s.buffer_aggancio_scarica, "aggancioscarica");
  carica(s.buffer_aggancio_respingenti, "agganciorespingenti");
  carica(s.buffer_taglio_maglia, "tagliomaglia");
  carica(s.buffer_taglio_scarica, "taglioscarica");
  carica(s.buffer_pioggia, "pioggia");
  s.pioggia_frequenza = int32_t(s.buffer_pioggia->get_frequency());
}

void suoni_ripristina_mezzo() {
  StatoSuoni& s = stato_suoni;
  StatoMezzo& m = stato_mezzo;
  s.stato_suono_freno = 0;
  s.suono_slittamento_attivo = 0;
  m.suono_sabbia_attivo = 0;
  s.suono_rs_avviato = 0;
  s.suono_compressore_ausiliario = 0;
  if (m.invertitore == 0 || stato_corsa.stadio_servizi_ausiliari < 3) {
    m.ventilazione_motori = 0;
    if (s.buffer_vm) s.buffer_vm->stop();
    return;
  }
  m.ventilazione_motori = 1;
  s.Timer_vm1.set_enabled(false);
  s.Timer_vm2.set_enabled(false);
  if (!s.buffer_vm) return;
  s.buffer_vm->write(0, s.dati_vm_centro.data(), uint32_t(s.dati_vm_centro.size()));
  s.buffer_vm->play(true);
}

}  // namespace e444r
