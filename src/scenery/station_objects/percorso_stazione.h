// The station pole walk's steps, shared by the walks of the layouts that are the seven-track walk
// with differences (760, 460, 23). Each step takes the layout it draws for.
#pragma once

#include <cstdint>

#include "line/record_scenario.h"
#include "platform/surface.h"
#include "scenery/core/stato_scenario_vista.h"

namespace percorso_stazione {

enum class disposizione { s7, s760, s460, s23 };

// Layouts whose end poles are widened and carry the zone-end anchors 16 to 19.
inline bool estremi_allargati(disposizione d) {
  return d == disposizione::s760 || d == disposizione::s460;
}

// A projected point with its horizontal and vertical pixels per metre.
struct riferimento {
  double x = 0, y = 0, s = 0, sy = 0;
  // The screen point (a; b) metres from it, b counting downwards.
  record_punto punto(double a, double b) const;
};

bool galleria(int64_t sezione);
riferimento proiezione_corrente();
void imposta_proiezione(const riferimento& r);
double poligolazione(int32_t c, int32_t c_indietro, int32_t P);
double fase_campata(double treno, int32_t fase);

// Pieces of a portal placed (a; b) metres from a reference.
void mast(double x, double y1, double s, double sy, bool barre);
void ultimo_palo_destro(const riferimento& r);
void ultimo_palo_sinistro(const riferimento& r);
void isolatore(const riferimento& r, double a, double b);
void braccio(const riferimento& r, double a, double b, double verso);
void barra(const riferimento& r, double a, double b, double lunghezza);
void tirante(const riferimento& r, double a, double b, double dx, double dy);
void sostegno(const riferimento& r, double x, double y, double altezza);
void sostegni_gruppo(const riferimento& r, int a, int b, double xa, double xb);
bool solo_palo(int32_t P);

// A departure signal's heads, arrow, discs, rappel and plates stacked down from (x, y); discs and
// rappel in tunnel colours when `in_galleria` is 1.
void segnale_partenza(const record_stazione& st, int k, double x, double y, double S, bool freccia,
                      int32_t disco, int32_t in_galleria = 0);

// The near span's laterals by the track that carries the train (the zone ends not yet applied).
void laterali_binario(int32_t P);

// The steps of the walk, told on the seven-track layout and changed by the layout given.
bool zona50();
riferimento riferimento_destro(int32_t P, bool vicino);
riferimento riferimento_sinistro(int32_t P, double base);
void fili_binari567(const riferimento& R, double h5);
riferimento palo_vicino(int32_t P, const record_stazione& st, disposizione d);
riferimento palo_lontano(int32_t P, disposizione d);
void scostamenti_stazione(const record_stazione& st, disposizione d);
void poligolazioni(int32_t P);
// The span of a pole outside the zone, the extra tracks' wires joined at the throats with
// `giunzioni`; true when it drew the plain line span.
bool campata_gola(int32_t P, bool giunzioni);
void campate(int32_t P, disposizione d);
void portale_partenza(const record_stazione& st, const riferimento& L, disposizione d);
void marmotte(int32_t P, const record_stazione& st, disposizione d);
void testa_e_cartelli(int32_t P, const record_stazione& st, disposizione d);
void oggetti_posizione(int32_t P, const record_stazione& st, disposizione d);
void laterali_vicini(int32_t P, const record_stazione& st);
bool inizio_campata_vicina(int32_t P, const record_stazione& st, disposizione d);
void campata_vicina(int32_t P, const record_stazione& st, disposizione d);
void segnali_partenza_iniziali(const record_stazione& st, disposizione d);

// The whole walk of a layout.
void percorri(disposizione d);

// Layouts 760 and 460: the end-pole values of the position, the zone-end anchors after the right
// and the left anchors, the extra pieces of a near end pole's right and left structures, and the
// near span's values at the zone ends.
void valori_palo_estremo();
void ancoraggi_estremi_destri(const riferimento& R);
void ancoraggi_estremi_sinistri(const riferimento& L, bool vicino);
void pezzi_estremi_destri(const riferimento& R, bool isolatori);
void pezzi_estremi_sinistri(const riferimento& L, bool isolatori);
void laterali_estremi(int32_t P, const record_stazione& st);

// Layout 23: its own steps where they replace the seven-track walk's.
void scostamenti_stazione23(const record_stazione& st);
void segni_estremi23();
riferimento palo_vicino23(int32_t P, const record_stazione& st);
riferimento palo_lontano23(int32_t P);
void barre_pendenti23();
void campata_vicina23(int32_t P, const record_stazione& st);

}  // namespace percorso_stazione
