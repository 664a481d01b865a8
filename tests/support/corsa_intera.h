// A whole run of the E.444R through the running program, driven with key events only: the real
// start-up on a copy of the program folder loads a line and scenario the way a user's start does
// (the program's own start file), optionally the program's competition command restarts it, and a
// scripted driver readies the locomotive and drives it to the end of the scenario: it follows the
// line speed, the slowdowns, the signals and the cab-signal code ahead, brakes to stop at each
// station's stop point, waits for the departure (dwell, departure signal, timetable), acknowledges
// what the cab asks for and drives on. Each frame is 40 ms of an injected tick count. The run state
// is held to its domains all along (DominiInCorsa).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace halvico_test {

class CartellaProgramma;

// A key (virtual-key code and shift bits) pressed or released in the main window; with `tick`, at
// that tick count (a key that went down or up while the program stood still, read once it runs).
void tasto(int vk, int maiuscole, bool premuto, std::optional<uint32_t> tick = std::nullopt);

// A mouse button (1 left, 2 right, 4 middle) pressed or released at (x, y) of the main window's
// client area (the cab) as the client area reports it, or on the other-controls panel's window.
void clic_cabina(int pulsante, float x, float y, bool premuto);
void clic_pannello(int pulsante, float x, float y, bool premuto);

// One step of a key-driven sequence: a key pressed once, or held, until the step's goal holds; a
// step whose goal already holds is skipped. A held key is released when the goal is reached; a key
// 0 only waits. The step fails after `limite_fotogrammi` frames. A step with an `azione` presses
// and releases that (a mouse button, say) instead of a key.
struct passo_guida {
  const char* nome;
  int tasto, maiuscole;
  bool tenuto;
  std::function<bool()> fatto;
  int limite_fotogrammi;
  std::function<void(bool premuto)> azione = {};
};

// Readying the stabled E.444R with its keys: batteries, hand brake, control circuits, pantograph,
// breaker, converter, compressors, then (with `servizio`, for a run in service) the train heating
// and the cab-signal key on with its brake reset once the repeater lets it, then the automatic brake to running, the locomotive's brake
// released and the brake pipe charged.
std::vector<passo_guida> passi_preparazione_e444r(bool servizio = false);

// The steps of a run in service after the readying, the same keys on every locomotive: the train
// heating for the carriages, and the cab-signal key on with its brake reset once the repeater lets it.
std::vector<passo_guida> passi_servizio();

// The driver's hand on one family's own controls, for the whole run: the vehicle type as the
// scenario names it, the readying for a run in service, the traction taken up (`si`) or back to zero
// at frame `n`, and whether the traction stands at zero (the breaker may then be opened or closed).
// Left empty, the run is the E.444R's.
struct mano_mezzo {
  std::string tipo_mezzo;
  std::function<std::vector<passo_guida>()> preparazione;
  std::function<void(bool si, int n)> trazione;
  std::function<bool()> a_zero;
  // A breaker that closes when its held close button is let go: true once it may be let go.
  std::function<bool()> chiusura_armata;
  // A breaker worked the family's own way, once a frame: opened (`chiudi` false, before a neutral
  // section or a stretch without wire) or closed again when the line is there. Left empty, the
  // opening and closing keys are held as the E.444R's.
  std::function<void(bool chiudi, int n)> interruttore;
  // The doors, once a frame from the first key on: opened at a stop on the platform's side.
  std::function<void(int n)> porte;
  // The automatic brake handle's position that gives the brake pipe pressure asked for (bar), where
  // the family's brake valve does not give the handle's own value; running position stays.
  std::function<double(double condotta)> leva_freno;
  // At a start, the frames from the brake's release to the traction once the pipe is charged.
  int attesa_avvio = 75;
  // How fast (m/s) a start on a climb may roll back while the traction takes up.
  double arretramento_avvio = 0;
  // Called every frame with the frame's number: the auxiliaries that must not be on while the
  // breaker closes onto them, switched off while it is open and on again once it feeds them; true
  // while they let it close. Left empty, the breaker closes whenever it may.
  std::function<bool(int n)> servizi;
  // A stand closer than this to the next stop (a signal at danger that cleared) is not left: the
  // train would have to stop again at once.
  double avvio_minimo_m = 20;
};

// Runs a list of steps, one call per frame.
class SequenzaPassi {
 public:
  explicit SequenzaPassi(std::vector<passo_guida> passi) : passi_(std::move(passi)) {}
  // One frame at `secondi` of the drive; false once every step is done or one failed.
  bool fotogramma(double secondi);
  bool finita() const { return indice_ >= passi_.size(); }
  bool fallita() const { return fallita_; }
  // The step that failed or is under way.
  const char* dove() const { return indice_ < passi_.size() ? passi_[indice_].nome : ""; }
  size_t indice() const { return indice_; }
  size_t numero() const { return passi_.size(); }

 private:
  std::vector<passo_guida> passi_;
  size_t indice_ = 0;
  bool premuto_ = false, fallita_ = false;
  int fotogrammi_passo_ = 0;
};

// A stop of the train at a station: its number and name, the stop error the program noted (m), the
// train's position and the clock (s) when it stood.
struct fermata_corsa {
  int32_t numero = 0;
  std::string nome;
  double errore_m = 0;
  double posizione = 0;
  double orologio = 0;
};

// A penalty as the program counts it: which counter (0 service, 1 driving, 2 line), the points it
// added over consecutive frames, where and when it started.
struct penalita_corsa {
  int contatore = 0;
  double punti = 0;
  double posizione = 0;
  double orologio = 0;
};

struct opzioni_corsa_intera {
  std::string linea = "Prato_Vaiano";
  std::string scenario = "544";
  bool gara = false;                  // the competition command given once the run is going
  double durata_massima_s = 3600;     // simulated seconds before the drive gives up
  bool stampa = true;                 // a line per event on stdout
  // Called with the folder before the start-up (e.g. to change the scenario's files).
  std::function<void(CartellaProgramma&)> prepara_cartella;
  // Called once per driven frame, after the driver's keys, with the frame's number.
  std::function<void(int)> per_fotogramma;
  mano_mezzo mezzo;
};

struct risultato_corsa_intera {
  std::vector<fermata_corsa> fermate;
  double penalita_servizio = 0, penalita_conduzione = 0, penalita_linea = 0;
  int32_t totale_penalita = 0;  // the whole parts added, as the end-of-run report adds them
  std::vector<penalita_corsa> penalita;
  // The end of the run: "fine scenario" when the final report came (the run is then left with Escape
  // and yes to the question whether to quit), the end-of-run message when the program ended the run,
  // "bloccata: ..." when the driver got stuck or ran out of time.
  std::string esito;
  std::vector<std::string> testi_rapporto;  // the texts written over the view with the final report
  std::vector<std::string> messaggi;        // every message box shown during the run
  std::vector<std::string> file_scritti;    // files of the program folder created or changed (relative)
  std::string punteggio;                    // the content of "punteggio.txt" when written
  double durata_simulata_s = 0;             // the scenario's clock from the driver's first key to the end
  int fotogrammi = 0;                       // driven frames
  double secondi_reali = 0;                 // wall time of the start-up and the run
  double velocita_massima_kmh = 0;
  double posizione_finale = 0;
};

risultato_corsa_intera corsa_intera(const opzioni_corsa_intera& opzioni = {});

// Checks of a whole run, as gtest expectations. The stops: `numero` of them, one at every station
// after the start in line order, each inside its station's zone with an error from 0 to
// `errore_massimo` m; the points they cost (a point a metre beyond 10 m).
double verifica_fermate(const risultato_corsa_intera& r, size_t numero, double errore_massimo);
// The end-of-run report over the view (the arrival, the three counters and their total, the
// competition's closing line), the result file (the train, the line, the arrival, the penalties, the
// distance run from `partenza_m` and the result code of the score and of the names) and the
// program's end (yes to the question whether to quit).
void verifica_rapporto_e_punteggio(const risultato_corsa_intera& r, const std::string& treno,
                                   const std::string& percorso, double partenza_m);

}  // namespace halvico_test
