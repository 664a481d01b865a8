#include "line/file_scenario.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/messaggi.h"
#include "line/forme_vecchie.h"
#include "line/linea.h"
#include "line/record_codifica.h"
#include "line/tipi_oggetto.h"
#include "line/valori_iniziali.h"
#include "line/stato_linea.h"
#include "platform/boxes.h"
#include "platform/files.h"

namespace {

constexpr size_t testo_massimo = 2 + 65535;

constexpr size_t calcola_massimo_scenario() {
  return numero_stazioni * (dimensione_stazione_senza_nome + 65535) + numero_testi_oggetti * testo_massimo +
         numero_progressive * 12 + numero_tratti_rs * 9 + testo_massimo +
         numero_gruppi_rotabili * 11 * testo_massimo + 5 + numero_zone_sfondo * 8 + 8 + 2 * testo_massimo +
         4 * 5 + 1 + 4 + 4 + 1 + dimensione_stato_iniziale + numero_dati_sfondi * testo_massimo;
}

// The panorama orientation of every zone in use (the first, then each with a start above 0) within
// 0..359 degrees, when the orientation codes are given (string 0 longer than 896 characters): three
// characters a zone, blanks skipped, value less 400.
bool orientamenti_accettabili(const record_scenario& s) {
  const std::string& codici = s.dati_sfondi[0];
  if (codici.size() <= 896) return true;
  for (size_t z = 0; z < s.zone_sfondo.size() && (z == 0 || s.zone_sfondo[z].posizione > 0); ++z) {
    int valore = 0;
    for (size_t k = z * 3; k < z * 3 + 3 && k < codici.size(); ++k) {
      if (codici[k] == ' ') continue;
      if (codici[k] < '0' || codici[k] > '9') break;
      valore = valore * 10 + (codici[k] - '0');
    }
    if (valore - 400 < 0 || valore - 400 > 359) return false;
  }
  return true;
}

// A record the run can start from: every start value in the range the load takes it in (the
// values on the line's points up to `ultimo_punto`), each station's reference inside its zone, and
// the panorama's orientations in range.
bool scenario_accettabile(const record_scenario& s, int32_t ultimo_punto) {
  if (!valori_iniziali_accettabili(s, ultimo_punto)) return false;
  for (size_t i = 1; i < s.stazioni.size() && s.stazioni[i].tipo != 0; ++i) {
    const record_stazione& st = s.stazioni[i];
    if (st.riferimento < st.inizio || st.fine < st.riferimento) return false;
  }
  return orientamenti_accettabili(s);
}

// Every track point a finite position within a million kilometres of the origin, so that the view
// can take differences of points and project them.
bool punti_accettabili(const std::vector<record_punto_linea>& punti) {
  constexpr double lontano = 1e9;  // m
  for (const record_punto_linea& p : punti)
    if (!(std::abs(p.x) <= lontano) || !(std::abs(p.y) <= lontano)) return false;
  return true;
}

// The parameters of object kinds whose rules cannot run with some of their values, and the values
// they run with (1 to 4: p1 to p4, 5: p5); every other parameter is taken whatever its value. A row
// may hold only while another parameter of the object is above 0 (its rule reads the parameter only
// then), and may take the parameter's remainder of a division by 100, with its sign, where that
// remainder is what the rule reads.
struct campo_accettato {
  int32_t minimo, massimo;
};
struct campo_oggetto {
  uint8_t tipo;
  int parametro;
  campo_accettato campo;
  // The parameter (1 to 4) that must be above 0 for the row to hold; 0: always.
  int se_positivo = 0;
  bool resto_100 = false;
};
constexpr campo_oggetto campi_oggetti[] = {
    // A supply interruption's dead times are p1^1.5 and p2^1.5 s: a negative code has no power 1.5,
    // and the interruption would have no end.
    {oggetto_evento_circuito, 1, {0, 32767}},
    {oggetto_evento_circuito, 2, {0, 32767}},
    // A sudden closure's phase lasts p1^1.5 s: with no power 1.5 of a negative code it never ends.
    // Its order's delay, p4^1.5 s, is worked out when it has an order (p3 above 0).
    {oggetto_chiusura_improvvisa, 1, {0, 32767}},
    {oggetto_chiusura_improvvisa, 4, {0, 32767}, 3},
    // A train ahead's performance k gives its acceleration 0.02 + 0.05 k and braking 0.1 + 0.06 k
    // m/s^2: below 0 they are rates of the wrong sign, and its braking curves the square roots of
    // negative numbers. A start by time takes k as p4's remainder by 100 (its hundreds are the lead
    // it needs, of either sign).
    {oggetto_partenza_treno_avanti, 4, {0, 32767}},
    {oggetto_distanza_treno_avanti, 4, {0, 99}, 0, true},
};

int32_t valore_parametro(const record_oggetto_linea& o, int parametro) {
  switch (parametro) {
    case 1:
      return o.p1;
    case 2:
      return o.p2;
    case 3:
      return o.p3;
    case 4:
      return o.p4;
    default:
      return o.p5;
  }
}

// A load error at `file`: the file is kept for the error box, with what in it was refused.
int32_t errore_in(const std::string& file, int32_t errore, const std::string& motivo = "") {
  stato_linea.file_errore_caricamento = file;
  stato_linea.motivo_errore_caricamento = motivo;
  return errore;
}

}  // namespace

const size_t dimensione_massima_scenario = calcola_massimo_scenario();
const size_t dimensione_massima_sim = numero_voci_sim * (dimensione_voce_sim_senza_nome + 65535);

bool nome_file_sicuro(std::string_view nome) {
  if (nome.find("..") != std::string_view::npos) return false;
  for (char c : nome) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?') return false;
  }
  return true;
}

std::string percorso_scenari() { return platform::program_folder() + "\\scenari\\"; }

std::string percorso_file_scenario(std::string_view linea, std::string_view scenario,
                                   std::string_view estensione) {
  return percorso_scenari() + std::string(linea) + "_" + std::string(scenario) + std::string(estensione);
}

std::string percorso_file_punti(std::string_view linea, std::string_view estensione) {
  return percorso_scenari() + std::string(linea) + "_linea" + std::string(estensione);
}

bool leggi_inizio_file(const std::string& percorso, size_t massimo, std::string& dati) {
  dati.clear();
  std::ifstream in(platform::host_path(percorso), std::ios::binary);
  if (!in) return false;
  std::string letti;
  char blocco[65536];
  while (letti.size() < massimo && in) {
    const size_t voluti = std::min(sizeof blocco, massimo - letti.size());
    in.read(blocco, static_cast<std::streamsize>(voluti));
    letti.append(blocco, static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) return false;
  dati = std::move(letti);
  return true;
}

int32_t leggi_file_scenario(const std::string& linea, const std::string& scenario, bool* forma_vecchia) {
  stato_linea.file_errore_caricamento.clear();
  stato_linea.motivo_errore_caricamento.clear();
  if (!nome_file_sicuro(linea) || !nome_file_sicuro(scenario)) return errore_file_scenario;
  auto nuovo = std::make_unique<record_scenario>();
  const std::string si3 = percorso_file_scenario(linea, scenario, ".si3");
  const std::string sim = percorso_file_scenario(linea, scenario, ".sim");
  const std::string& letto = platform::file_exists(si3) || !platform::file_exists(sim) ? si3 : sim;
  std::string dati;
  if (platform::file_exists(si3)) {
    if (!leggi_inizio_file(si3, dimensione_massima_scenario, dati)) return errore_in(si3, errore_file_scenario);
    if (!decodifica_scenario(dati, *nuovo)) return errore_in(si3, errore_file_scenario);
  } else if (platform::file_exists(sim)) {
    if (!leggi_inizio_file(sim, dimensione_massima_sim, dati)) return errore_in(sim, errore_file_scenario);
    converti_scenario_sim(dati, *nuovo);
  } else {
    return errore_in(si3, errore_file_scenario);
  }
  int32_t punti = 0, blocchi = 0;
  const bool lunghezza = limiti_linea(nuovo->lunghezza_linea, punti, blocchi);
  // The values first, those on the line's points as far as any line reaches.
  if (!scenario_accettabile(*nuovo, lunghezza ? punti : std::numeric_limits<int32_t>::max()))
    return errore_in(letto, errore_file_scenario);
  if (!lunghezza) return errore_in(letto, errore_lunghezza_linea);
  const std::string limitati = limita_valori_iniziali(*nuovo, punti);
  if (!limitati.empty())
    nota_caricamento("Scenario con valori fuori campo, limitati:" + limitati + ": " + platform::host_path(letto));
  stato_linea.scenario = std::move(*nuovo);
  if (forma_vecchia) *forma_vecchia = !platform::file_exists(si3);
  return 0;
}

int32_t leggi_file_punti() {
  const std::string& linea = stato_linea.scenario.nome_linea;
  if (!nome_file_sicuro(linea)) return errore_file_punti;
  const std::string da3 = percorso_file_punti(linea, ".da3");
  const std::string dat = percorso_file_punti(linea, ".dat");
  if (platform::file_exists(da3)) {
    std::string dati;
    const size_t dimensione = stato_linea.punti_linea.size() * dimensione_punto_linea;
    if (!leggi_inizio_file(da3, dimensione, dati)) return errore_in(da3, errore_file_punti);
    if (!decodifica_punti_linea(dati, stato_linea.punti_linea)) return errore_in(da3, errore_file_punti);
  } else if (platform::file_exists(dat)) {
    if (!carica_linea_dat(dat)) return errore_in(dat, errore_file_punti);
  } else {
    return errore_in(da3, errore_file_punti);
  }
  if (!punti_accettabili(stato_linea.punti_linea))
    return errore_in(platform::file_exists(da3) ? da3 : dat, errore_file_punti);
  return 0;
}

int32_t leggi_file_tratte() {
  const std::string& linea = stato_linea.scenario.nome_linea;
  const std::string& scenario = stato_linea.scenario.nome_scenario;
  if (!nome_file_sicuro(linea) || !nome_file_sicuro(scenario)) return errore_file_tratte;
  const std::string da3 = percorso_file_scenario(linea, scenario, ".da3");
  const std::string dat = percorso_file_scenario(linea, scenario, ".dat");
  if (platform::file_exists(da3)) {
    std::string dati;
    const size_t dimensione = stato_linea.tratte.size() * dimensione_tratta;
    if (!leggi_inizio_file(da3, dimensione, dati)) return errore_in(da3, errore_file_tratte);
    if (!decodifica_tratte(dati, stato_linea.tratte)) return errore_in(da3, errore_file_tratte);
  } else if (!platform::file_exists(dat) || !carica_oggetti_dat(dat)) {
    return errore_in(platform::file_exists(dat) ? dat : da3, errore_file_tratte);
  }
  const std::string& letto = platform::file_exists(da3) ? da3 : dat;
  const std::string motivo = oggetto_non_accettato(stato_linea.tratte);
  if (!motivo.empty()) return errore_in(letto, errore_file_tratte, motivo);
  // Objects of a kind the run does not know are left where they are and do nothing.
  if (const int sconosciuti = oggetti_sconosciuti(stato_linea.tratte); sconosciuti > 0)
    nota_caricamento(nota_oggetti_sconosciuti(sconosciuti, letto));
  return 0;
}

int32_t leggi_file_percorso(const std::string& linea, const std::string& scenario) {
  if (int32_t e = leggi_file_scenario(linea, scenario)) return e;
  if (!dimensiona_linea()) return errore_lunghezza_linea;
  if (int32_t e = leggi_file_punti()) return e;
  return leggi_file_tratte();
}

bool scrivi_file_percorso() {
  const record_scenario& s = stato_linea.scenario;
  if (!nome_file_sicuro(s.nome_linea) || !nome_file_sicuro(s.nome_scenario)) return false;
  if (!platform::make_folder(percorso_scenari())) return false;
  return platform::write_file_atomic(percorso_file_scenario(s.nome_linea, s.nome_scenario, ".si3"),
                                     codifica_scenario(s)) &&
         platform::write_file_atomic(percorso_file_punti(s.nome_linea, ".da3"),
                                     codifica_punti_linea(stato_linea.punti_linea)) &&
         platform::write_file_atomic(percorso_file_scenario(s.nome_linea, s.nome_scenario, ".da3"),
                                     codifica_tratte(stato_linea.tratte));
}

bool record_scenario_accettabile(const record_scenario& s) {
  int32_t limite_punti = 0, limite_blocchi = 0;
  return limiti_linea(s.lunghezza_linea, limite_punti, limite_blocchi) && scenario_accettabile(s, limite_punti) &&
         nome_file_sicuro(s.nome_linea) && nome_file_sicuro(s.nome_scenario);
}

bool punti_linea_accettabili(const std::vector<record_punto_linea>& punti) { return punti_accettabili(punti); }

std::string oggetto_non_accettato(const std::vector<record_tratta>& tratte) {
  for (size_t k = 0; k < tratte.size(); ++k)
    for (size_t i = 0; i < tratte[k].oggetti.size(); ++i) {
      const record_oggetto_linea& o = tratte[k].oggetti[i];
      for (const campo_oggetto& c : campi_oggetti) {
        if (c.tipo != o.tipo || (c.se_positivo != 0 && valore_parametro(o, c.se_positivo) <= 0))
          continue;
        const int32_t x =
            c.resto_100 ? valore_parametro(o, c.parametro) % 100 : valore_parametro(o, c.parametro);
        if (x >= c.campo.minimo && x <= c.campo.massimo) continue;
        std::string motivo = "sezione " + std::to_string(k) + ", posto " + std::to_string(i) +
                             ", oggetto di tipo " + std::to_string(o.tipo) + ": il valore di p" +
                             std::to_string(c.parametro);
        if (c.resto_100) motivo += " mod 100";
        motivo += " (" + std::to_string(x) + ") \xE8 fuori dal suo campo, da " +
                  std::to_string(c.campo.minimo);
        motivo += " a " + std::to_string(c.campo.massimo);
        if (c.se_positivo != 0) motivo += ", con p" + std::to_string(c.se_positivo) + " sopra 0";
        return motivo;
      }
    }
  return "";
}

int oggetti_sconosciuti(const std::vector<record_tratta>& tratte) {
  int n = 0;
  for (const record_tratta& t : tratte)
    for (const record_oggetto_linea& o : t.oggetti)
      if (o.tipo != oggetto_vuoto && nome_tipo_oggetto(o.tipo).empty()) ++n;
  return n;
}

std::string nota_oggetti_sconosciuti(int numero, const std::string& file) {
  return "Oggetti di tipo sconosciuto, senza effetto: " + std::to_string(numero) + ": " +
         platform::host_path(file);
}
