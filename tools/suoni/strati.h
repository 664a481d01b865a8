// Sounds described by readable parameters: a sound is a form (a one-shot, a loop, or a machine with
// its start, loop and tail) made of layers (tones, band noise, beats, random drops, strikes at
// given times), each with its level in dB.
//
// Layers ("strati", each an object with "tipo" and "livello" and, in a one-shot, an optional
// "inviluppo" of (s, dB) breakpoints):
//  "tono":    "frequenza" Hz, "armonici" (amplitudes of partials 1, 2, ...), level the RMS in dBFS;
//             optional "vibrato" and "tremolo" {"hz", "profondita"} (pitch as a fraction, level as a
//             share that the level dips by).
//  "rumore":  "banda" [low, high] Hz, or "sagoma" [[Hz, dB], ...]: the spectrum's outline, straight
//             in dB over the logarithm of the frequency between its points, falling by 24 dB an
//             octave beyond the first and the last; optional "risonanze" [[Hz, Q, dB], ...] and
//             "tremolo"; level the RMS in dBFS.
//  "battiti": strikes at "al_secondo" a second ("colpo": a strike of the catalogue by name, or one
//             given in place), optionally each beat a "schema" of strikes [{"fase" (share of the
//             beat), "colpo", "livello"}], "irregolare" {"tempo" (share of the beat), "livello" dB}
//             and "inizio" s; level the gain of the strikes in dB.
//  "gocce":   strikes at random, "al_secondo" on average, each "dispersione" dB quieter at most and
//             pitched by a factor within "variazione" [low, high].
//  "colpi":   strikes at given times: "elenco" [{"tempo", "colpo", "livello"}].
// In a machine, every layer follows the regime (0 stopped, 1 running) by its "legge" (its gain is
// the regime to that power, 1 when not given); a tone's pitch starts from "glissando" times its own
// (1 when not given); beats slow down with the regime; a noise with "scurimento" Hz is darkened
// towards that cut-off as the regime falls.
//
// A strike ("colpo"): "modi" [[Hz, decay s, dB], ...], "tonfo" [Hz, decay s, dB], "scoppio"
// [low Hz, high Hz, decay s, dB] and "variazione" (spread of the mode pitches); all optional.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "suoni/base.h"
#include "suoni/colpo.h"
#include "suoni/parametri.h"

namespace suoni {

// The named strikes of a set ("colpi": {name: strike}).
using Catalogo = std::map<std::string, Colpo>;
Catalogo leggi_catalogo(const Parametri& colpi);
Colpo leggi_colpo(const Parametri& p);
// The strike under `chiave`: a name of the catalogue or a strike given in place.
Colpo colpo_da(const Parametri& p, const char* chiave, const Catalogo& catalogo);

// How a variant of a sound differs from its description: pitches scaled, level moved.
struct Variante {
  double scala = 1;
  double guadagno_db = 0;
};

struct File {
  std::string nome;
  Segnale segnale;
};

// The files one description makes, by its "forma":
//  "singolo":  a one-shot of "durata" s, its layers in "strati"; it must die away by its end;
//  "anello":   a loop of "durata" s in file "file": tones on whole cycles, modulations and events
//              repeating with the loop, noise closed by a cross-fade, so the level holds at the seam;
//  "macchina": a loop as above, with its start or starts "inizio" running into it and its tail
//              "fine" taking over from it. Each is {"file", "durata", "regime" [(s, 0..1), ...]}
//              and may add "strati" of its own (one-shots over its length). A start's regime ends
//              at 1 and it ends where the loop begins; a tail's begins at 1 and ends at 0. With
//              "coda_innestata" (the program splices the tail into the running loop) the tail
//              starts one sample before the loop's first crest, and the loop outlasts the tail by
//              half a second; the loop outlasts every start;
//  "silenzio": "durata" s of silence.
// `nome` names a one-shot's or a silence's file. A description that breaks these rules is an error.
std::vector<File> genera(const Parametri& descrizione, const std::string& nome, const Catalogo& catalogo,
                         uint64_t seme, const Variante& variante = {});

}  // namespace suoni
