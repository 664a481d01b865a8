/*
 * Prints a line to standard output each time one of a list of watched values changes. Each watch
 * pairs a label with a function that reads the shared run, line or vehicle state when called;
 * calling the object evaluates the list in order and compares each result with the one last
 * printed.
 */
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include "base/stato_corsa.h"
#include "line/stato_linea.h"
#include "vehicles/stato_mezzo.h"
#include "line/segnali_comuni.h"
#include "consist/stato_convoglio.h"
namespace halvico_test {
struct TracciaTmp {
  /* The odd starting value makes the first call print a watch, unless it reads exactly -12345. */
  struct voce { std::string nome; std::function<double()> f; double ultimo = -12345; };
  std::vector<voce> voci;
  TracciaTmp() {
    /* The lambdas capture these references, which name global objects, so they still work after
       the constructor returns. */
    StatoLinea& l = stato_linea; StatoCorsa& c = stato_corsa;
    /* Several values are scaled and truncated so that small movements stay quiet: a pipe at 4.97
       gives cg10 = 49. */
    voci = {{"codice_rs", [&] { return (double)l.codice_rs; }},
            {"ricevuto", [&] { return (double)l.codice_rs_ricevuto; }},
            {"attesa_ric", [&] { return (double)l.attesa_riconoscimento_rs; }},
            {"frenatura_rs", [&] { return (double)l.frenatura_rs; }},
            {"interv_vel_rs", [&] { return (double)l.intervento_velocita_rs; }},
            {"scarica_ini", [&] { return (double)c.scarica_iniziale_rs; }},
            {"tetto", [&] { return (double)l.tetto_velocita_kmh; }},
            {"sosta_term", [&] { return (double)l.sosta_terminata; }},
            {"spia_porte", [&] { return (double)l.spia_porte_chiuse; }},
            {"pen_serv", [&] { return c.penalita_servizio; }},
            {"pen_cond", [&] { return c.penalita_conduzione; }},
            {"pen_linea", [&] { return c.penalita_linea; }},
            {"avanti50", [&] { return (double)(int)(l.treno_avanti_posizione / 50) * 50; }},
            {"part_aperto", [&] { return (double)segnale_partenza_aperto(0); }},
            {"attesa_term", [&] { return (double)l.attesa_terminata; }},
            {"b100", [&] { return (double)(int)(stato_mezzo.forza_frenatura / stato_convoglio.massa_treno * 100); }},
            {"moder", [&] { return (double)(int)(stato_mezzo.forza_freno_moderabile); }},
            {"cg10", [&] { return (double)(int)(c.pressione_condotta * 10); }},
            {"leva10", [&] { return (double)(int)(c.leva_freno_continuo * 10); }},
            {"vel_kmh_int", [&] { return (double)(int)(c.velocita_treno * 3.6); }},
    };
  }
  void aggiungi(const std::string& n, std::function<double()> f) { voci.push_back({n, std::move(f)}); }
  void operator()() {
    for (voce& v : voci) {
      double x = v.f();
      if (x != v.ultimo) {
        int s = (int)stato_corsa.orologio;
        /* The clock is split from whole seconds: 3725 prints as 01:02:05. */
        std::printf("[trace] %02d:%02d:%02d %-14s %g pos %.0f\n", s / 3600, s / 60 % 60, s % 60, v.nome.c_str(), x, stato_corsa.posizione_treno);
        v.ultimo = x;
      }
    }
  }
};
}
