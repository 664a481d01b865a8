// The state of the documents, the speed recorder and the saved runs. One instance,
// `stato_documenti`.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "line/stato_linea.h"
#include "platform/surface.h"

// The six files of a saved run as read from its slot: the scenario record, the track points, the
// sections, the run state, the recorder's copy (empty when the state says it was not recording)
// and the train document list; `numero` -1 when none is held.
struct slot_salvato {
  int32_t numero = -1;
  std::array<std::string, 6> file;
};

struct StatoDocumenti {
  std::array<std::string, 60> documenti_treno;  // an empty first entry: no train documents
  std::array<std::string, 30> documenti_linea;
  std::array<std::string, 20> documenti_mezzo;
  int32_t gruppo_documenti = 0;  // 0 train, 1 line, 2 traction unit
  int32_t indice_documento_treno = 0, indice_documento_linea = 0, indice_documento_mezzo = 0;
  int32_t zona_modo = 0;  // 0 documents, 1 the chart just taken, 2 charts of the archive
  int32_t documento_aperto = 0;          // -1 while the document viewer is shown
  int32_t stato_inserimento_orario = 0;  // 0 while the time entry waits, 1 confirmed, 2 cancelled
  // 1: the speed recorder goes on into the next scenario of a series
  int32_t zona_continua = 0;
  double zona_offset_carta = 0;  // m of chart paper before the run's start
  // --- the start of a run: 1 marks the next record of the speed recorder; 1 after a saved run was
  // restored for this run (the vehicle's start takes it and clears it)
  int32_t zona_marca = 0;
  int32_t scenario_ripristinato = 0;
  // --- speed recorder: the sampling into "\scenari\zona.tmp"
  double zona_ultimo_istante = 0;     // s, clock of the last 2-s step
  double zona_ultima_posizione = 0;   // m, train position at the last sample
  record_zona registrazione_zona{};   // the sample being written
  bool zona_file_aperto = false;      // the recorder file is open (file 10)
  // --- the recorder's chart: the name offered when the taken chart is kept; 1 once the viewer of a
  // taken chart has been left through its exit; the record before the one read in the chart's
  // first pass; the pictures of the hidden form: the chart being drawn, a second copy of the paper
  // (for widening), the scratch square of the hour labels
  std::string zona_nome_proposto;
  int32_t zona_chiusa = 0;
  record_zona registrazione_zona_precedente{};
  platform::Surface Zona, Zona_copia, Picture1;
  // --- saved runs: the slot (0..2) last saved or opened, and the files of the slot being opened,
  // read and checked whole before the run was left (empty once restored)
  int32_t scenario_salvato_numero = 0;
  slot_salvato slot_in_apertura;
  void reset() { *this = StatoDocumenti{}; }
};

extern StatoDocumenti stato_documenti;
