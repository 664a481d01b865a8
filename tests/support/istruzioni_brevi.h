// The short instructions as a test reads and follows them: the numbered steps of one of their
// sections (the key each step names in bold after "tasto", whether it is held, the wait it
// announces), the names they write as the cab prints them, a key as the key lists write it and the
// command the running program binds to it; and a section followed to the letter in the running
// program, from the scenario's start, pressing the keys the steps name and nothing else.
#pragma once

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtf.h"
#include "platform/surface.h"

namespace halvico_test {

// A step as the instructions write it: its number, the key named after "tasto" in bold (empty for a
// step that only waits), whether the key is to be held ("tenere premuto il tasto"), and its text.
struct passo_scritto {
  int numero = 0;
  std::string tasto;
  bool tenuto = false;
  std::string testo;
};

// What a test expects of a written step: what it is about, the command its key gives (0 for a
// step that waits), what the cab shows once it took (as the screen shows it, or the cab drew it),
// and the frames it may take. A step whose goal already holds when it comes is passed over (a step
// written "se ..."). With `quando`, what the cab shows that calls for the key (a step written
// "quando ..."), the key waits for it. With `ogni` the key is pressed and let go once every `ogni`
// frames until the goal holds (a step written "una volta ogni ..."); otherwise a key is pressed
// once, or held (repeating, as a keyboard repeats it) as the reader holds a key: until the sign the
// step names, the goal, shows ("finché ..."), or for the time it gives; the step is over once the
// key is let go and the goal holds. With `sempre` the step is a rule for the rest of the drive (a
// step written "da qui, ogni volta che ..."): from the step on, the key is pressed each time
// `quando` shows, and the step itself is over when `fatto` holds and nothing calls for the key.
struct passo_atteso {
  const char* nome;
  int comando;
  std::function<bool()> fatto;
  int limite_fotogrammi;
  int ogni = 0;
  std::function<bool()> quando = {};
  bool sempre = false;
};

// What a written step says the cab shows, as the running program's picture or drawn state shows
// it: once the step took, or (`durante`) at some moment while the step runs, or (`da_qui`) once the
// step took and in every frame after it to the drive's end (a state the step says the train is in
// from then on).
struct visto_scritto {
  int passo;
  const char* cosa;
  std::function<bool()> vero;
  bool durante = false;
  bool da_qui = false;
};

// The reader who follows the steps: the quick one presses each key at the earliest moment the
// text allows (as soon as the step before took, or what calls for the key shows), the slow one at
// the latest (a reader's long pause, 2.5 s where the step says "subito", just within a written
// "entro 3 secondi"); a key held until a sign shows is let go at once by the one and 0.6 s after
// it by the other, one held for a written time alone 30 % short of it by the one and 30 % over it
// by the other. The person reacts as a person does, by a seeded chance: each key 0.5 to 2.5 s after
// what the text says to wait for shows on the screen, a key held until a sign let go 0.2 to 0.6 s
// after it shows (and not before 70 % of a time the step gives), one held for a written time alone
// 70 to 130 % of it, a key written "una volta ogni" pressed at intervals 30 % either side of the
// written one.
enum class lettore { svelto, lento, persona };

// A reader of a test's run: who, the seed of the person's chances, and whether the reader's machine
// stalls at every key: the program stands still for 0.3 s from the end of the frame the reader
// acts in, the key going down or coming up inside that time, and reads it once it runs again, with
// the time it happened (a key pressed and let go at once both go in the same stall, read together;
// a held key is let go after the same time as on a machine that does not stall). The readers every
// section is followed by (the quick one, the slow one, the person with a few seeds, the person
// whose machine stalls with two), and their names in the tests' names ("svelto", "lento",
// "persona_3", "persona_stallo_1").
struct lettore_prova {
  lettore chi = lettore::svelto;
  unsigned seme = 1;
  bool stallo = false;
};
std::vector<lettore_prova> lettori_prova();
std::string nome_lettore(const ::testing::TestParamInfo<lettore_prova>& info);
void PrintTo(const lettore_prova& l, std::ostream* os);

// The short instructions as the build stages them in the program folder, which the help menu
// shows ("help/istruzioni brevi.rtf"), read and parsed into `doc`; a test failure when they are not
// there or do not parse.
void leggi_istruzioni_brevi(platform::RtfDocument& doc);

// The text of a paragraph, its runs joined.
std::string testo_di(const platform::RtfParagraph& p);

// The numbered paragraphs ("12. ...") of the section whose heading paragraph begins with `titolo`,
// up to the first paragraph that is not numbered; with `titolo` empty, those of the first numbered
// run of the document.
std::vector<passo_scritto> passi_scritti(const platform::RtfDocument& doc,
                                         const std::string& titolo = "");

// The paragraphs of a section: from its heading up to the next heading of a section of the same
// kind (a paragraph beginning "Dalla" or "Dall'") or to the end.
std::vector<const platform::RtfParagraph*> paragrafi_sezione(const platform::RtfDocument& doc,
                                                             const std::string& titolo);

// The keys a paragraph names in bold after "tasto".
std::vector<std::string> tasti_nominati(const platform::RtfParagraph& p);

// The seconds a step announces for what it waits for ("circa 55 s", "circa 2 secondi", "circa un
// minuto", "circa due minuti"); -1 when it gives none.
double attesa_scritta(const std::string& testo);

// The seconds a step announces as a range for what it waits for ("tra 8 e 20 secondi"); none when
// it gives none.
std::optional<std::pair<double, double>> attesa_scritta_tra(const std::string& testo);

// The pressures a step gives as a range ("tra 4,8 e 4,6 bar"), the lower first; none when it gives
// none.
std::optional<std::pair<double, double>> pressioni_scritte(const std::string& testo);

// The text of the written step `numero` of the section whose heading begins with `titolo`, as the
// staged help file has it (empty when there is none).
std::string testo_del_passo(const std::string& titolo, int numero);

// The times of day a step gives as a range ("tra le 7.44.30 e le 7.45.15"), in seconds since
// midnight; none when it gives none.
std::optional<std::pair<double, double>> orari_scritti(const std::string& testo);

// A key as the key lists write it ("Ctrl+C", "Maiusc+O", "Freccia su", "Backspace", "J"): its code
// and shift bits; code 0 when the name is not a key.
struct tasto_scritto {
  int codice = 0, maiuscole = 0;
};
tasto_scritto tasto_da_nome(std::string nome);

// The command the running program binds to a key (0: none).
int comando_del_tasto(const tasto_scritto& t);

// The lettering of a cab: every text of its description (`descrizione`, relative to the sources'
// data folder: the description the staged cab pictures, panel and monitor pages are drawn from),
// each also cut into its parts where it breaks a line or leaves two blanks ("CG  BAR" gives "CG"
// and "BAR").
std::vector<std::string> scritte_cabina(const std::string& descrizione);

// The names the paragraphs write in capitals, outside the bold keys and titles (a word of two or
// more letters with no small letter, with the words, numbers and signs that follow it), that are
// not in `scritte` (UTF-8): the names the text gives that the cab does not print.
std::vector<std::string> nomi_non_scritti(
    const std::vector<const platform::RtfParagraph*>& paragrafi,
    const std::vector<std::string>& scritte);

// The menus the text names, the runs it writes in italics ("Treno, Configurazione treno...", a
// menu and its item; "Continua", a command on the bar), in UTF-8 as the reader gives them.
std::vector<std::string> menu_scritti(const platform::RtfDocument& doc);

// The menus of the main window's bar as the text writes them: each top menu's caption, and each
// item's with the captions of the menus it is in before it, joined by ", " (UTF-8).
std::vector<std::string> voci_menu();

// The colour the main window shows at (x, y) as a person sees it: the other-controls panel where it
// is shown, the view where its picture lies over the cab, the cab's picture elsewhere.
platform::Colore pixel_schermo(int x, int y);

// What a dial of the cab `descrizione` shows, read off the screen as a person reads it: the needle
// in the colour `colore` of the cab's colour table ("tachimetro lancetta") found round the dial
// `chiave`, and its place on the dial's printed scale; none when no needle shows.
std::optional<double> quadrante_letto(const std::string& descrizione, const std::string& chiave,
                                      const std::string& colore);

// The speed the speedometer of the cab shows on the screen, km/h (-1 when no needle shows).
double velocita_letta(const std::string& descrizione);

// The brake pipe as the duplex gauge of the cab shows it on the screen, bar: its needle, or where
// it lies under the equalising reservoir's red one, that one (-1000 when neither shows).
double condotta_letta(const std::string& descrizione);

// The colour a lamp of the cab shows in the running program's cab picture, at the middle of the
// lamp `chiave` of the cab's description `descrizione` (its size) placed at `x`, `y` (its place as
// the program holds it).
enum class tinta { spenta, gialla, verde, altra };
tinta tinta_spia(const std::string& descrizione, const std::string& chiave, int x, int y);

// Whether a lamp or a lit push-button of the cab shows lit on the screen: the middle of the element
// `chiave` of the cab's description `descrizione` placed at `x`, `y` near the colour the
// description gives its light.
bool spia_accesa(const std::string& descrizione, const std::string& chiave, int x, int y);

// The cab-signal code whose lamp (75, 120, 180, 270) the running program's cab picture shows lit:
// 0 when none is, -1 when more than one; its colour in `colore`.
int spia_codice_accesa(const std::string& descrizione, tinta* colore = nullptr);

// The cab-signal key on as the cab `descrizione` shows it: the lamp RS lit.
bool spia_rs_accesa(const std::string& descrizione);

// What calls for the acknowledgement, as a person in the cab `descrizione` meets it: the buzzer
// sounding, or the lamp of the button RIC. lit on the screen.
bool chiamata_riconoscimento(const std::string& descrizione);

// The two steps every section writes for the cab-signal key: the key turned, the lamps of the cab
// `descrizione` showing it, and from there on the acknowledgement of each call.
std::vector<passo_atteso> passi_chiave_rs(const std::string& descrizione);

// A section of the short instructions followed in the running program.
struct guida_scritta {
  std::string titolo;                 // the section's heading begins with it
  std::string linea, treno;           // the scenario; empty: the program's own start
  std::string tipo_mezzo;             // the vehicle type of the drive
  std::string cabina;                 // the cab's description (see scritte_cabina)
  std::vector<std::string> cartelle;  // folders of the program folder the run needs ("646/suoni")
  std::vector<passo_atteso> attesi;
  // The numbers of the written steps a reader leaves out (a test of what the steps say to do
  // then): neither pressed nor waited for.
  std::vector<int> saltati = {};
  // What the steps say the cab shows.
  std::vector<visto_scritto> visti = {};
  // Frames that stall: the frame in which the reader presses the key of written step `passo` lasts
  // `ms` more, the key going down 20 ms into the time the program stood still (read once it runs
  // again, with its own time).
  struct fotogramma_lungo {
    int passo;
    int ms;
  };
  std::vector<fotogramma_lungo> fotogrammi_lunghi = {};
};

// What following a section gave.
struct esito_guida {
  std::vector<passo_scritto> scritti;
  std::vector<std::string> tasti_sezione;  // every key the section names, steps and rules
  std::vector<int> comandi;                // the program's command for each written step's key
  std::vector<int> comandi_sezione;        // and for each key of the section
  std::vector<std::string> nomi_non_in_cabina;
  // The clock (s) at the start of each step and when its goal held (-1: not reached).
  std::vector<double> inizio, fine;
  bool fallita = false;
  std::string dove;  // the step that failed
  size_t passi_fatti = 0;
  int fotogrammi = 0;
  double massima_kmh = 0;
  double posizione_iniziale = 0, posizione_finale = 0;
  double penalita_servizio = 0, penalita_conduzione = 0, penalita_linea = 0;
  bool frenatura_rs =
      false;  // the repeater braked (for a code not acknowledged, or its speed check)
  int tetto_partenza_kmh = 0;  // the speed limit in force at the start
  bool fermo = false;          // the train stood still once the steps were done
  // What the steps say the cab shows and it did not ("step 19: the code's lamp lit").
  std::vector<std::string> non_visti;
  // The codes of the cab signalling met along the drive, in order.
  std::vector<int> codici;
};

// Follows the section: reads it from the staged help text, starts the program on the scenario and
// presses the written keys in the main window in the written order, each once its step comes, as
// the reader `chi` does, waiting after each for what the cab shows. Nothing else is pressed. With
// HALVICO_SCHERMATE set to a folder the cab and the view are saved there as PNG after each step.
// The person's chances are drawn from the reader's seed, and so are the program's own (the stops'
// lengths). Once the steps are done the drive goes on until the train has stood still for two
// seconds, its stop scored.
esito_guida segui_istruzioni(const guida_scritta& g, const lettore_prova& chi = {});

// The checks every section passes, as gtest expectations: as many steps as expected, numbered in
// order, each key a key and the program's own binding of the command the step is about, every key
// of the section bound, every name in capitals printed on the cab, every step done, each announced
// wait as long as it took from the step's start (within a third, and 3 s; within 3 s of a range
// it gives), all the cab showed what the steps say it shows, the speed the steps promise reached
// and kept 2 km/h below the start's limit (room for a reader a little slower than the slowest),
// the train moved off and stopped with no penalty of any kind and no brake of the repeater.
void verifica_guida(const guida_scritta& g, const esito_guida& e, double velocita_promessa_kmh);

}  // namespace halvico_test
