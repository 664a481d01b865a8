/*
 * Builds older scenario and track files, and one current scenario record, in memory for tests. The
 * file builders share one pattern: a local RecordWriter takes the fields in file order and take()
 * gives the bytes back as a string, so nothing here touches the disk. Whole records are written
 * through campi, while tagged values have their tag and payload written one by one. The entries
 * from voci_sim_minime can be changed by a test and then passed to file_sim.
 */
#include "support/file_linea.h"

#include "platform/records.h"

namespace halvico_test {

std::string file_sim(const std::vector<record_voce_sim>& voci) {
  platform::RecordWriter w;
  // The loop runs over the table's size, not the vector's: a short vector is filled up with
  // default entries, and surplus entries are dropped.
  for (int i = 0; i < numero_voci_sim; ++i) {
    const record_voce_sim v = i < static_cast<int>(voci.size()) ? voci[static_cast<size_t>(i)] : record_voce_sim{};
    campi(v, w);
  }
  return w.take();
}

std::vector<record_voce_sim> voci_sim_minime(const std::string& linea, const std::string& scenario,
                                             int32_t lunghezza) {
  std::vector<record_voce_sim> voci(numero_voci_sim);
  voci[84].intero_2 = lunghezza;
  voci[85].nome = linea;
  voci[85].breve_1 = 610;
  voci[86].nome = scenario;
  return voci;
}

std::string file_linea_dat(const std::vector<double>& x, const std::vector<double>& y) {
  platform::RecordWriter w;
  for (const auto* asse : {&x, &y}) {
    for (double v : *asse) {
      w.u16(5);
      w.f64(v);
    }
  }
  return w.take();
}

std::string file_linea_dat_valori(const std::vector<valore_variante>& valori) {
  platform::RecordWriter w;
  for (const auto& v : valori) {
    w.u16(v.tipo);
    // The tag picks the payload's width, and the casts to integers cut the fraction: 3.7 under tag
    // 3 is written as 3. A tag not listed is written alone, with no payload after it.
    switch (v.tipo) {
      case 2: case 11: w.i16(static_cast<int16_t>(v.valore)); break;
      case 3: w.i32(static_cast<int32_t>(v.valore)); break;
      case 4: w.f32(static_cast<float>(v.valore)); break;
      case 5: case 7: w.f64(v.valore); break;
      case 17: w.u8(static_cast<uint8_t>(v.valore)); break;
      default: break;
    }
  }
  return w.take();
}

std::string file_oggetti_dat(const std::vector<tratta_dat>& tratte) {
  platform::RecordWriter w;
  for (const auto& t : tratte) campi(t, w);
  return w.take();
}

record_scenario scenario_prova(const std::string& linea, const std::string& scenario, int32_t lunghezza) {
  record_scenario s;
  s.nome_linea = linea;
  s.nome_scenario = scenario;
  s.lunghezza_linea = lunghezza;
  s.versione_formato = versione_formato_corrente;
  s.stazioni[1].tipo = 7;
  s.stazioni[1].inizio = 100;
  s.stazioni[1].fine = 500;
  s.stazioni[1].riferimento = 300;
  // The space ends the hex escape; an "A" straight after \xE0 would be read as a further hex
  // digit.
  s.stazioni[1].nome = "Citt\xE0 Alta";
  s.stazioni[1].segnali_partenza[1].luci = {2, 4, 0, 0};
  s.stazioni[1].dati_fermata[9] = 1;
  s.stazioni[1].opzione_87 = 8;
  s.stazioni[2].tipo = 111;
  s.stazioni[2].nome = "";
  s.stazioni[2].arretramento_fermata = -7;
  s.testi_oggetti[0] = "uno";
  s.testi_oggetti[299] = "Linea_Successivo";
  s.progressive[0] = {0, 12000, 1};
  s.tratti_rs[0] = {0, 900, 4};
  s.mezzo_di_trazione = "444R";
  s.gruppi_rotabili[0].tipo = "UIC-X 2cl";
  s.gruppi_rotabili[0].numero = std::string("3");
  s.zone_sfondo[0] = {0, 101, -12, 1};
  s.ora_inizio = 7;
  s.minuti_inizio = 42;
  s.secondi_inizio = 5;
  s.stato_iniziale.posizione_iniziale = 250.5;
  s.stato_iniziale.chiave_rs = 2;
  s.stato_iniziale.capacita_batterie = 70;
  s.stato_iniziale.parametri[250] = -1.25;
  s.dati_sfondi[0] = "NNE";
  s.dati_sfondi[99] = "fine";
  return s;
}

}  // namespace halvico_test
