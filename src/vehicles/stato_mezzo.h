// The state the three vehicle families share: each driving loop writes it for the vehicle of the
// run, and the shell, the rules of the line, the scenery and the documents read it. Also the table
// of the vehicle families. One instance, `stato_mezzo`.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A place on the cab or on the other-controls panel, pixels; (0, 0) when the layout lacks it.
struct posizione_cabina {
  int32_t x = 0, y = 0;
  bool presente() const { return x != 0 || y != 0; }
};

// One colour of the cab's needles, hands, digits and handles: its components and the colour in
// use, r + 256 g + 65536 b.
struct record_colore_cabina {
  uint8_t r = 0, g = 0, b = 0;
  int32_t colore = 0;
};
constexpr int numero_colori_cabina = 41;

// A point of the cab, pixels.
struct punto_cabina {
  int32_t x = 0, y = 0;
};

// A lever's knob as last drawn: its top and bottom rows (cab pixels), hit-tested by the mouse.
struct estensione_manopola {
  int32_t alto = 0, basso = 0;
};

// One run of a row of the view that the cab's edge changes: where it lies, whether the edge covers
// the view there whatever it was (its own bits alone), and where its pixels start in the bit tables.
struct tratto_sagoma {
  int32_t y = 0, x0 = 0, x1 = 0;
  bool pieno = false;
  size_t inizio = 0;
};

// What reaches a vehicle from the main window.
enum class evento_input { tasto_premuto, tasto_rilasciato, mouse_premuto, mouse_rilasciato };

// A control that moves while its key is held, timed by the key events: the rate (or command) its
// keys set, as it stood over the time since the last control step left it, at the times the keys
// went down and up (tick counts, ms). Kept beside the rate by its family; not part of a saved run,
// and let go at a drive's start, at a pause and by every control step.
struct tempo_comando {
  bool attivo = false;  // counted from the control step whose tick is `inizio_ms`
  double inizio_ms = 0;
  double da_ms = 0;      // the last change the keys made, counted up to there
  double integrale = 0;  // the rate times the time it stood, summed (rate x s)
  double in_moto = 0;    // s the rate was not 0
  double ultima = 0;     // the last rate not 0 (0: none)
  // Where the time counted begins: that step's tick, or the keys' last reading before it, when the
  // step left the time after that reading to the next.
  double contato_da_ms = 0;
};

// A small air cylinder fed from the pantograph reservoir: its volume, its air quantity ((pressure
// + 1) x volume) and its fill, leak and exhaust coefficients.
struct record_cilindro_aria {
  double volume = 0;
  double aria = 0;
  double coeff_riempimento = 0;
  double coeff_perdita = 0;
  double coeff_scarico = 0;
};

struct StatoMezzo;

// One vehicle family: the vehicle types it drives, its folder and the prefixes of its files below
// the program folder, and every entry point another subsystem calls. An entry a family does not
// have is null, and its callers then do nothing.
struct voci_mezzo {
  std::vector<std::string> tipi{};  // the vehicle types it drives ("TAF" and "642")
  std::string cartella{};           // "\444r\": its pictures, layouts, colours, keys and desk card
  std::string prefisso_suoni{};     // "\444r\suoni\444_", the start of every sound file's path
  std::string file_tasti{};         // its key file, in its folder
  std::string file_tasti_banco{};   // the key file shown instead while the desk is in use ("": none)
  // The speed recorder's paper of the family ("\bmp\Zona220.bmp" or "\bmp\Zona180.bmp"): its speed
  // scale is the family's.
  std::string carta_zona{};
  // How many rows higher than the bands' own the pause lines are written over the view, clear of
  // what the family's cab lays over the view's lower part.
  int32_t rialzo_righe_pausa = 0;
  // What a box or dialog over the family's cab leaves in sight besides what every cab has (the
  // cab-signal panel's key, buttons and lamps RS to 270, the clock's window, the speedometer, the
  // duplex gauge and the brake cylinders' and main reservoirs' gauges), as places of its layout:
  // further lamps of the panel (their corners) and further dials of clocks and brake gauges (their
  // centres).
  std::vector<posizione_cabina StatoMezzo::*> spie_rs_in_vista{}, quadranti_in_vista{};

  // The driving loop, run by the main loop for one drive.
  void (*ciclo_guida)() = nullptr;
  // The whole cab and the view drawn once.
  void (*ridisegna_cabina_completa)() = nullptr;
  // The fast sound tick, called many times a frame; the looping sounds restored after a pause.
  void (*suoni_aggiorna)() = nullptr;
  void (*suoni_ripristina_mezzo)() = nullptr;
  // A key (codice: key code, maiuscole: shift state) or a mouse button (codice: button bits, with
  // the position x, y) on the main window.
  void (*gestisci_input)(evento_input evento, int16_t codice, int16_t maiuscole, float x, float y) =
      nullptr;
  // The checks of the stabling and cab-change exercises, once a frame while one is in force.
  void (*controllo_stazionamento)() = nullptr;
  void (*controllo_cambio_banco)() = nullptr;
  // The cab layout and pictures read again after the full cab and the reduced desk-view cab were
  // swapped (stato_mezzo.cabina_completa).
  void (*ricarica_cabina)() = nullptr;
  // The driving desk: the start state read from it, its inputs read and its lamps written.
  void (*banco_leggi_stato_iniziale)() = nullptr;
  void (*banco_leggi_ingressi)() = nullptr;
  void (*banco_scrivi_uscite)() = nullptr;
  // Whether the driver has traction engaged (the stops' supervision reads it).
  bool (*trazione_inserita)() = nullptr;
  // The values of stato_mezzo that this family's desk sets at its start and not every family's
  // does, back as at program start; called for every family as a scenario loads, so that a run of
  // another family finds none this one left.
  void (*azzera_valori_caricamento)() = nullptr;
};

// The records of the three families, E.444R, E.646 and TAF, in this order.
std::vector<voci_mezzo> voci_mezzi();

struct StatoMezzo {
  // The vehicle families; a test may add its own.
  std::vector<voci_mezzo> voci = voci_mezzi();
  // The family chosen for the vehicle type `tipo_scelto` (an index of voci; -1: none drives it).
  std::string tipo_scelto;
  int32_t famiglia_scelta = -1;

  // --- cab and diagnostics
  int32_t cabina_completa = -1;                  // -1 full cab, 0 reduced desk-view cab

  // --- the cab's edge over the view, made when the cab's pictures load: the runs of each row where
  // the edge or its mask changes the view, with per pixel the bits or-ed in (the mask's) and the
  // bits and-ed with (the edge's); the two pictures' sizes they were made from (0 none made)
  std::vector<tratto_sagoma> tratti_sagoma;
  std::vector<uint32_t> bit_or_sagoma, bit_and_sagoma;
  int32_t larghezza_maschera_sagoma = 0, altezza_maschera_sagoma = 0;
  int32_t larghezza_sagoma = 0, altezza_sagoma = 0;
  int32_t blocco_trazione_frenatura_attivo = 0;  // -1: the brake and traction interlock is on
  double velocita_consentita_rs_disegnata = 0;   // -1.0 forces the ceiling needle's redraw

  // --- cab layout of the vehicle of the run (each family loads its own into these places):
  // gauge centres, lever anchors, the clock, and the other-controls panel's elements (panel pixels)
  posizione_cabina posizione_tachimetro, posizione_doppio_manometro, posizione_amperometro_linea,
      posizione_amperometro_linea_2, posizione_manometro_cilindri, posizione_manometro_cilindri_2,
      posizione_manometro_serbatoi, posizione_voltmetro_linea, posizione_voltmetro_batterie,
      posizione_amperometro_batterie, posizione_voltmetro_gs1, posizione_voltmetro_gs2;
  posizione_cabina posizione_freno_continuo, posizione_freno_moderabile, posizione_leva_invertitore,
      posizione_leva_regolazione_avviamento, posizione_leva_combinazione,
      posizione_leva_indebolimento_campi, posizione_leva_comando_manuale;
  posizione_cabina posizione_orologio, posizione_orologio_lancette;
  posizione_cabina posizione_bipolare, posizione_interruttore_primo_alzamento,
      posizione_selettore_pmf, posizione_freno_a_mano, posizione_esclusione_motori;
  // The rest of the cab layout: the view's left edge in the cab, the display and the set-current
  // read-out, lamps, push-buttons, switches and keys (top-left corners of their sprites), the
  // anti-slip lamps (element 0 the test button and the active lamp, 1 to 4 the axles), the four
  // braked-weight lamps (135, 130, 125, 105), the corner of the repeated signal's picture. The
  // repeater key's y stays empty until a layout names it.
  int32_t posizione_finestra_esterna_x = 0;
  std::string file_posizioni_cabina;  // the layout file the places were last read from
  posizione_cabina posizione_display, posizione_corrente_impostata;
  posizione_cabina posizione_fischio, posizione_tromba, posizione_sabbiere, posizione_chiave_banco,
      posizione_ir_comando_chiusura, posizione_ir_comando_apertura, posizione_interruttore_cc,
      posizione_interruttore_t1, posizione_interruttore_t2, posizione_interruttore_cd,
      posizione_interruttore_gs, posizione_interruttore_vr, posizione_interruttore_fari_bassi,
      posizione_interruttore_fari_alti, posizione_rec_comando, posizione_rec_spia,
      posizione_spia_ir_aperto, posizione_spia_fari, posizione_altri_comandi,
      posizione_ridisegna_segnale;
  posizione_cabina posizione_rs_riconoscimento, posizione_rs_prericonoscimento,
      posizione_rs_riarmo_freno, posizione_rs_spia_ripetizione_accesa,
      posizione_rs_spia_supero_rosso, posizione_rs_spia_ac, posizione_rs_spia_75,
      posizione_rs_spia_120, posizione_rs_spia_180, posizione_rs_spia_270, posizione_rs_spia_vm,
      posizione_rs_spia_sv;
  int32_t posizione_rs_chiave_x = 0;
  std::optional<int32_t> posizione_rs_chiave_y;
  std::array<int32_t, 5> posizioni_antislittante_x{}, posizioni_antislittante_y{};
  std::array<int32_t, 5> posizioni_antislittante_intervento_x{},
      posizioni_antislittante_intervento_y{};
  std::array<int32_t, 4> posizioni_spie_pmf_x{}, posizioni_spie_pmf_y{};

  // --- colours of the cab, slot by slot (each family's colour file fills the slots it names)
  std::array<record_colore_cabina, numero_colori_cabina> colori_cabina{};

  // --- instruments and levers: the live value and the value as its drawer drew it last (-1
  // forces one redraw). Speed, brake pipe, main reservoirs, automatic brake handle and line
  // voltmeter live with the run (base/stato_corsa.h), the battery voltage with the sounds.
  // Every 25th frame is an aligning frame: it draws again each instrument that stands off its value
  // at all, not only past its threshold, so that a value come to rest short of a threshold from its
  // last drawing is shown where it stands. The frames counted, and 1 during an aligning frame.
  int32_t fotogrammi_allineamento = 0, fotogramma_allineamento = 0;
  double velocita_treno_disegnata = 0;
  double pressione_barilotto = 0, pressione_barilotto_disegnata = 0;  // bar
  double pressione_condotta_disegnata = 0;
  double pressione_cilindri_1 = 0, pressione_cilindri_1_disegnata = 0;  // bar
  double pressione_serbatoi_principali_disegnata = 0;
  double corrente_linea = 0, corrente_linea_disegnata = 0;        // A
  double tensione_linea_disegnata = 0;
  double tensione_batterie_disegnata = 0;
  double corrente_batterie = 0, corrente_batterie_disegnata = 0;  // A
  double tensione_gs1 = 0, tensione_gs1_disegnata = 0;            // V
  double tensione_gs2 = 0, tensione_gs2_disegnata = 0;            // V
  double leva_freno_continuo_disegnata = 0;
  // Fractions of their travel.
  double leva_freno_moderabile = 0, leva_freno_moderabile_disegnata = 0;
  double leva_invertitore = 0, leva_invertitore_disegnata = 0;
  double leva_regolazione_avviamento = 0, leva_regolazione_avviamento_disegnata = 0;
  double leva_combinazione = 0, leva_combinazione_disegnata = 0;
  double leva_indebolimento_campo = 0, leva_indebolimento_campo_disegnata = 0;
  double leva_comando_manuale = 0, leva_comando_manuale_disegnata = 0;
  // The hand-brake wheel: 0 released to 1 applied.
  double volantino_freno_a_mano = 0, volantino_freno_a_mano_disegnato = 0;
  // The clock as last drawn (hours, minutes, seconds).
  int32_t orologio_disegnato_ore = -1, orologio_disegnato_minuti = -1,
          orologio_disegnato_secondi = -1;

  // --- traction: the master controller's notch, traction engaged (1), the effort acting against
  // the motion (1, the locomotives')
  int32_t posizione_combinatore = 0;
  int32_t trazione_inserita = 0;
  int32_t trazione_contro_moto = 0;

  // --- motion: acceleration (m/s2) and speed change of this frame (m/s), the couplings' stretch
  // change (m, the locomotives'), the deceleration in excess at the last hard stop
  double accelerazione_treno = 0, incremento_velocita = 0, incremento_allungamento = 0;
  double eccesso_decelerazione = 0;

  // --- the brake handles as last drawn, hit-tested by the mouse: the continuous brake's knob
  // centre and the independent brake's tip (cab pixels)
  punto_cabina manopola_freno_continuo, punta_freno_moderabile;

  // --- cab-signal equipment: the key (0 off, 1 on, 2 passing-at-danger position) and the number
  // of codes of the repeater (9 on the E.444R, 0 on the others)
  int32_t chiave_rs = 0;
  int32_t chiave_rs_precedente = 0;  // as the repeater's lamps last showed it
  int32_t numero_codici_rs = 9;

  // --- sand (m of sanding left, and what was loaded at the start of the run)
  double sabbia_residua = 0, sabbia_caricata = 0;

  // --- headlights: 0 off
  double luce_fari = 0;

  // --- brake pipe overcharge and main reservoir pipe pressure (bar)
  double sovraccarico_condotta = 0;
  double pressione_condotta_principale = 0;

  // --- points, rail joints and squeal zones met by the sounds (0: free entry)
  int32_t tipo_rotaie = 0;
  int32_t tipo_rotaie_zona_inizio = 0;
  int32_t tipo_rotaie_successivo_tipo = 0, tipo_rotaie_successivo_inizio = 0;
  std::array<int32_t, 2> scambi_posizione{}, scambi_tipo{};
  int32_t stridio_numero = 0;
  std::array<int32_t, 2> stridio_zona{};

  // --- brake valve: the pressure the valve feeds during a filling stroke (bar), the simulated
  // time since the handle last stood above 5 bar with the pipe full (s; long ago at the start),
  // and the margin of the filling threshold over 5.2 bar (0 or 0.06)
  double pressione_colpo_riempimento = 0;
  double tempo_da_fine_riempimento = 1e9;
  double margine_riempimento = 0;

  // --- main reservoirs and compressors: air quantity ((p + 1) x volume) and volume, the main
  // pipe's use per metre of train and second, the compressors' delivery (air/s at 0 bar), the two
  // compressors (0/1, moved together) and the safety valve (1 blowing)
  double aria_serbatoi_principali = 0, volume_serbatoi_principali = 0;
  double consumo_condotta_principale = 0;
  double portata_compressori = 0;
  int32_t compressore1_in_moto = 0, compressore2_in_moto = 0;
  int32_t valvola_sicurezza_aperta = 0;

  // --- cab switches and commands (1 on), the whistle and sanders (0 off), the sand sound (1
  // playing), the notch before this frame's
  int32_t interruttore_cd = 0, interruttore_cc = 0, interruttore_gs = 0;
  int32_t interruttore_t1 = 0, interruttore_t2 = 0, comando_rec = 0, comando_chiusura_ir = 0;
  int32_t interruttore_fari_bassi = 0, interruttore_fari_alti = 0;
  int32_t comando_fischio = 0, comando_sabbiere = 0, suono_sabbia_attivo = 0;
  int32_t posizione_combinatore_precedente = 0;

  // --- battery: the contactor (1 closed) and its value before this frame's battery step, the
  // state of charge (%), the capacity (Ah), the voltage of the battery-fed circuits (V), the
  // contactor's opening threshold (V), the fans (1 while the auxiliary converter runs)
  int32_t interruttore_batterie = 0, interruttore_batterie_precedente = 0;
  double carica_batterie = 0;
  int32_t capacita_batterie = 0;
  double tensione_circuito_batterie = 0;
  double soglia_batterie = 0;
  int32_t ventilatori_in_moto = 0;

  // --- the locomotives' first-raise switch (1 on) and its copy as last drawn (-1 forces a redraw)
  int32_t interruttore_primo_alzamento = 0, interruttore_primo_alzamento_disegnato = -1;

  // --- pantograph reservoir (air quantity, volume, bar) and its three cylinders
  double aria_serbatoio_pantografo = 0, volume_serbatoio_pantografo = 0;
  double pressione_serbatoio_pantografo = 0;
  record_cilindro_aria cilindro_pantografo1, cilindro_pantografo2, cilindro_ir;

  // --- E.444R running sounds and their restore: the last section whose sound objects were picked
  // up, the speeds (km/h) of the joint entries, the joint waiting for a free channel, the squeal
  // zone's speed window (m/s), the direction in force of the reverser (-1/0/+1) and the motor
  // blowers (1 running)
  int32_t scambi_ricerca = 0;
  int32_t tipo_rotaie_zona_velocita = 0, tipo_rotaie_successivo_velocita = 0;
  int32_t tipo_rotaie_in_attesa_tipo = 0, tipo_rotaie_in_attesa_inizio = 0,
          tipo_rotaie_in_attesa_velocita = 0;
  std::array<double, 2> stridio_velocita{};
  int32_t ventilazione_motori = 0;

  // --- brake cylinders, brake forces and wheel lock: the brake model's values, read by the motion
  // step, the gauges and the sounds. The distributor's reference (bar, at most 5); the train's
  // cylinder filling and its value a frame before; the train's disc-braked and block-braked
  // brake states and the locomotive's automatic brake application (0..1.4); the high-speed brake
  // step (-1 on) and the factor it moves (0.7..1); the train's automatic brake force (N); -1 snaps
  // the train brake states to their targets once
  double pressione_riferimento_distributore = 0;
  double riempimento_cilindri = 0, riempimento_cilindri_precedente = 0;
  double frenatura_dischi = 0, frenatura_ceppi = 0, frenatura_locomotiva = 0;
  int32_t freno_alta_velocita = 0;
  double fattore_freno_velocita = 0;
  double forza_frenatura = 0;
  int32_t ricalcola_freni = 0;
  // The independent brake's application level and its faster follower (0..1); the locomotive's
  // brake force beyond its automatic brake, plus the hand brake, and its size a frame before; the
  // brake force on the driven axles (N)
  double livello_freno_moderabile = 0, livello_freno_moderabile_rapido = 0;
  double forza_freno_moderabile = 0, forza_freno_moderabile_precedente = 0;
  double forza_frenante_motrice = 0;
  // Wheel lock: locked (1), found in this frame (1), how long (s), traction cut for it (1); the
  // clock of the last lock penalty (s)
  int32_t pattinamento = 0, pattinamento_inizio = 0, taglio_trazione_pattinamento = 0;
  double tempo_pattinamento = 0;
  double ultimo_addebito_pattinamento = 0;
  // The adhesion step's axles (1 to 6 used): slip alarm and wheel-lock lamp
  std::array<int32_t, 7> stato_assi{}, pattinamento_assi{};
  // The motion step's forces (N): gradient, running resistance, and the net force of a standing
  // train that starts to slide
  double forza_pendenza = 0, forza_resistenza = 0, forza_risultante = 0;
  // --- driver's controls and main breaker: the open button held (1); the reverser's direction in
  // force (-1 back, 0 neutral, +1 forward)
  int32_t comando_apertura_ir = 0;
  int32_t invertitore = 0;

  // --- cab lamps, switches and buttons, line supply, pantographs, adhesion and wheel slip
  // The cab elements not kept above (1 on; the horn's 0 off is in the sounds), and each element as
  // last drawn (-1 forces its redraw; the line supply also reads the pantograph switches' copies).
  int32_t interruttore_vr = 0, chiave_banco = 0;
  int32_t pulsante_prova_antislittante = 0;  // 1 while the anti-slip lamp test is held
  int32_t interruttore_t1_disegnato = -1, interruttore_t2_disegnato = -1,
          interruttore_gs_disegnato = -1, interruttore_cd_disegnato = -1,
          interruttore_vr_disegnato = -1, interruttore_cc_disegnato = -1,
          comando_apertura_ir_disegnato = -1, comando_chiusura_ir_disegnato = -1,
          ir_chiuso_disegnato = -1, comando_rec_disegnato = -1, spia_rec_disegnato = -1,
          chiave_banco_disegnato = -1, interruttore_fari_alti_disegnato = -1,
          comando_tromba_disegnato = -1, comando_sabbiere_disegnato = -1,
          comando_fischio_disegnato = -1, interruttore_fari_bassi_disegnato = -1,
          pulsante_prova_antislittante_disegnato = -1;
  // Pantograph movement commanded in this frame (0 none, 1 raise, 2 lower; the event sounds clear
  // it), the voltage at the pantographs at the end of the previous frame (V), the distance run with
  // both pantographs raised (m).
  int32_t movimento_pantografo1 = 0, movimento_pantografo2 = 0;
  double tensione_pantografo_precedente = 0;
  double distanza_due_pantografi = 0;
  // The traction circuit as the line supply reads it: the motors' current (A); a restored run
  // whose line current must be taken at once (element 0, 1) and, on the TAF, whose bogie-2
  // independent brake must be taken from bogie 1's (element 1, 1).
  double corrente_motori = 0;
  std::array<int32_t, 2> ripristino_circuito_pendente{};
  // Adhesion: the limit and the brake's addition to it (N), the time the addition still lasts (s).
  double limite_aderenza = 0, aderenza_aggiunta = 0, tempo_aderenza_aumentata = 0;
  // The E.444R's axles 1..4, beside stato_assi (slipping; element 0: the anti-slip device powered)
  // and pattinamento_assi above: the slip lamps as last drawn (element 0 the device lamp), slip
  // intensity, uninterrupted and total slipping time (s), the device acting (1) and its lamps as
  // last drawn, the delay before it follows the slip lamp (s; 1,000,000 idle).
  std::array<int32_t, 9> stato_assi_disegnato{};
  std::array<double, 9> grandezze_assi{}, durate_slittamento_assi{}, tempo_totale_slittamento_assi{};
  std::array<int32_t, 9> intervento_assi{}, intervento_assi_disegnato{};
  std::array<double, 9> tempi_assi{}, riserva_assi{};
  // The slip-onset cycle (s, opens the test once a second) and the time near the adhesion limit (s,
  // folded back by 25 s).
  double tempo_slittamento_1 = 0, tempo_slittamento_2 = 0;
  // --- the doors' closing buttons (1 pressed), read by the door supervision of the stops
  int32_t comando_chiusura_porte_sinistre = 0, comando_chiusura_porte_destre = 0;

  // --- doors, for their sounds: open (1) on each side, and the state the cab's door display last
  // took (-1 none yet); the doors-closed lamp as the cab last drew it (-1: to be drawn again)
  int32_t porte_sinistre_aperte = 0, porte_destre_aperte = 0;
  int32_t porte_sinistre_disegnate = -1, porte_destre_disegnate = -1;
  int32_t spia_porte_chiuse_disegnata = -1;

  // --- kept by a saved run: three values that the pre-run settling sets (to 0, 0 and 1)
  int32_t stato_prerun_b40 = 0, stato_prerun_cb0 = 0, stato_prerun_cf4 = 0;

  void reset() { *this = StatoMezzo{}; }
};

extern StatoMezzo stato_mezzo;
