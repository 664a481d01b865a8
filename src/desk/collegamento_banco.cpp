// The desk's serial link: the port, the lamp frame sent every 150 ms, the desk's frames taken out
// of the received bytes, and the watchdog that declares the link lost and connected again.
//
// The lamp frame (14 bytes): STX, ten lamp groups, the two halves of their sum, ETX. A group holds
// four lamps n to n + 3 as 48 + L(n) + 2 L(n+1) + 4 L(n+2) + 8 L(n+3).
//
// The desk frame (19 bytes): STX, the eight high bits of potentiometers 8, 7, 6, 5, 1, 2, 3, 4,
// five bytes of switches (a bit is 0 while its switch is active), two bytes with the two low bits
// of the potentiometers, a reserved byte, the sum of bytes 2 to 17 and ETX.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/form1_controlli.h"
#include "base/stato_corsa.h"
#include "base/testi.h"
#include "desk/banco.h"
#include "platform/boxes.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/serial.h"
#include "platform/text.h"

namespace {

constexpr char STX = 2;
constexpr char ETX = 3;
constexpr size_t lunghezza_trama_banco = 19;

uint8_t byte_a(std::string_view t, size_t carattere) {
  return static_cast<uint8_t>(t[carattere - 1]);  // characters are numbered from 1
}

// The first lamp of each group, in the order the frame sends them.
constexpr std::array<size_t, 10> gruppi_spie = {5, 1, 21, 17, 13, 9, 29, 25, 37, 33};

// The potentiometers by their high byte: channel, character of the high bits, character and shift
// of the two low bits.
struct posto_potenziometro {
  size_t canale, alto, basso, spostamento;
};
constexpr std::array<posto_potenziometro, 8> potenziometri = {{{8, 2, 15, 6},
                                                               {7, 3, 15, 4},
                                                               {6, 4, 15, 2},
                                                               {5, 5, 15, 0},
                                                               {1, 6, 16, 6},
                                                               {2, 7, 16, 4},
                                                               {3, 8, 16, 2},
                                                               {4, 9, 16, 0}}};

// The switch bytes: character, first switch, first bit.
struct posto_interruttori {
  size_t carattere, primo, primo_bit;
};
constexpr std::array<posto_interruttori, 5> interruttori = {
    {{10, 17, 0}, {11, 1, 0}, {12, 9, 0}, {13, 32, 0}, {14, 25, 1}}};

// The channels in the order they are filtered: the filter's shared ring position moves with
// channel 1.
constexpr std::array<size_t, 8> ordine_filtro = {8, 7, 6, 5, 1, 2, 3, 4};

// Whether the desk card has given every channel its averaging window.
bool scheda_letta() {
  for (size_t c = 1; c <= 8; ++c) {
    const int16_t n = stato_banco.canali_potenziometri[c].campioni;
    if (n < 1 || n > 20) return false;
  }
  return true;
}

// Whether the desk has a combination lever to calibrate: the desk card of the vehicle gives it a
// channel (only the vehicle that drives from the desk reads a card).
bool leva_combinazione_sul_banco() {
  const int32_t c = stato_banco.mappa_banco.p28;
  return c >= 1 && c <= 8;
}

std::vector<platform::MenuItem*> menu_taratura() {
  ControlliForm1& f = controlli_form1();
  return {&f.taratura_comandi_progressivi_, &f.taratura_comando_freno_continuo_,
          &f.taratura_leva_combinazioni_, &f.chiave_ripetizione_segnali_};
}

// The link lost: the warning over the view and the calibration menus off.
void collegamento_perso() {
  StatoBanco& b = stato_banco;
  ControlliForm1& f = controlli_form1();
  b.banco_connesso = 0;
  b.banco_trame_valide = 0;
  f.Text3.move(10, stato_corsa.scorrimento_cabina + 80, 580, 80);
  f.Text3.set_text(testo(623));
  f.Text3.set_visible(true);
  for (platform::MenuItem* m : menu_taratura()) m->set_enabled(false);
}

// The link connected: the warning gone and the calibration menus on.
void collegamento_ripristinato() {
  stato_banco.banco_connesso = -1;
  controlli_form1().Text3.set_visible(false);
  banco_attiva_menu();
}

// The devices of the port numbers, from "\help\porte seriali.txt" when it is there.
void imposta_dispositivi_porte() {
  const std::string file = stato_corsa.cartella_programma + "\\help\\porte seriali.txt";
  std::string testo_file;
  if (!platform::file_exists(file) || !platform::read_file(file, testo_file)) {
    platform::set_serial_port_devices({});
    return;
  }
  std::vector<std::string> rifiutate;
  platform::set_serial_port_devices(leggi_porte_seriali(testo_file, rifiutate));
  if (rifiutate.empty()) return;
  std::string messaggio = "Righe non valide nel file " + platform::host_path(file) + " (ignorate):";
  for (const std::string& r : rifiutate) messaggio += "\r\n" + r;
  platform::message_box(messaggio);
}

}  // namespace

std::vector<std::string> leggi_porte_seriali(std::string_view testo,
                                             std::vector<std::string>& rifiutate) {
  std::vector<std::string> dispositivi(4);
  for (const std::string& riga : platform::split_lines(testo)) {
    const std::string r = platform::trim(riga);
    if (r.empty() || r[0] == '#') continue;
    const size_t uguale = r.find('=');
    const std::string porta =
        uguale == std::string::npos ? r : platform::to_upper(platform::trim(r.substr(0, uguale)));
    const std::string dispositivo =
        uguale == std::string::npos ? "" : platform::trim(r.substr(uguale + 1));
    if (porta.size() == 4 && porta.compare(0, 3, "COM") == 0 && porta[3] >= '1' &&
        porta[3] <= '4' && !dispositivo.empty()) {
      dispositivi[static_cast<size_t>(porta[3] - '1')] = dispositivo;
    } else {
      rifiutate.push_back(r);
    }
  }
  return dispositivi;
}

void banco_apri_porta_seriale() {
  StatoBanco& b = stato_banco;
  ControlliForm2& f2 = controlli_form2();
  platform::SerialPort& porta = f2.MSComm1;
  const int32_t numero = stato_corsa.porta_seriale_banco;
  f2.Timer_banco_trasmissione_dati.set_enabled(false);
  // Nothing reads the number back: a file that cannot be written changes nothing.
  platform::write_file_atomic(stato_corsa.cartella_programma + "\\help\\porta seriale.dat",
                              std::to_string(numero) + "\r\n");
  // A port opened again has not been silent yet.
  b.banco_tempo_senza_dati = 0;
  if (porta.port_open()) porta.close();
  imposta_dispositivi_porte();
  porta.set_comm_port(numero);
  porta.set_settings("57600,N,8,1");
  porta.set_dtr_enable(true);
  porta.set_rts_enable(true);
  if (!porta.open()) {
    collegamento_perso();
    platform::message_box(testo(621) + platform::number_text(numero));
    return;
  }
  porta.set_rthreshold(1);
  f2.Timer_banco_trasmissione_dati.set_enabled(true);
  collegamento_ripristinato();
}

void banco_chiudi_porta_seriale() {
  platform::SerialPort& porta = controlli_form2().MSComm1;
  if (porta.port_open()) porta.close();
}

void banco_invia_seriale() {
  const StatoBanco& b = stato_banco;
  std::string trama(1, STX);
  unsigned somma = 0;
  for (size_t primo : gruppi_spie) {
    unsigned codice = 48;
    for (size_t k = 0; k < 4; ++k) codice += (b.uscite_banco[primo + k] != 0 ? 1u : 0u) << k;
    somma += codice;
    trama += static_cast<char>(codice);
  }
  somma %= 256;
  trama += static_cast<char>(48 + somma / 16);
  trama += static_cast<char>(48 + somma % 16);
  trama += ETX;
  controlli_form2().MSComm1.output(trama);
}

bool banco_seriale_comando_ricevuto(const std::string& buffer) {
  if (buffer.size() < lunghezza_trama_banco) return false;
  for (size_t i = 0; i + lunghezza_trama_banco <= buffer.size(); ++i) {
    if (buffer[i] != STX || buffer[i + lunghezza_trama_banco - 1] != ETX) continue;
    if (banco_test_chksum_e_assegnazione(std::string_view(buffer).substr(i, lunghezza_trama_banco)))
      return true;
  }
  return false;
}

bool banco_test_chksum_e_assegnazione(std::string_view t) {
  if (t.size() != lunghezza_trama_banco) return false;
  unsigned somma = 0;
  for (size_t c = 2; c <= 17; ++c) somma += byte_a(t, c);
  if (somma % 256 != byte_a(t, 18)) return false;
  StatoBanco& b = stato_banco;
  b.banco_trame_valide += 1;
  b.banco_tempo_senza_dati = 0;
  // Until the desk card has given the channels their windows the frame proves the link, but its
  // values mean nothing yet: they are left alone.
  if (!scheda_letta()) return true;
  for (const posto_potenziometro& p : potenziometri)
    b.canali_potenziometri[p.canale].grezzo =
        static_cast<int16_t>(4 * byte_a(t, p.alto) + ((byte_a(t, p.basso) >> p.spostamento) & 3));
  // A capture under way widens the ends with the values that arrive, whether or not the run is
  // paused, and the channels are normalised with the ends so widened.
  banco_taratura_comandi_progressivi();
  for (size_t c : ordine_filtro) {
    record_potenziometro& r = b.canali_potenziometri[c];
    const double valore = (r.grezzo - r.minimo) / ((r.massimo + 0.00000001) - r.minimo);
    r.uscita = banco_potenziometro_filtro(static_cast<int32_t>(c), valore);
  }
  for (const posto_interruttori& g : interruttori) {
    const uint8_t bits = byte_a(t, g.carattere);
    for (size_t bit = g.primo_bit; bit < 8; ++bit)
      b.ingressi_banco[g.primo + bit - g.primo_bit] = 1 - ((bits >> bit) & 1);
  }
  return true;
}

void banco_attiva_menu() {
  if (stato_banco.banco_connesso != -1) return;
  ControlliForm1& f = controlli_form1();
  f.taratura_comandi_progressivi_.set_enabled(true);
  f.taratura_comando_freno_continuo_.set_enabled(true);
  f.chiave_ripetizione_segnali_.set_enabled(true);
  if (leva_combinazione_sul_banco()) f.taratura_leva_combinazioni_.set_enabled(true);
}

void MSComm1_OnComm() {
  platform::SerialPort& porta = controlli_form2().MSComm1;
  if (porta.comm_event() != platform::kCommEventReceive) return;
  std::string& buffer = stato_banco.buffer_ricezione_banco;
  buffer += porta.input();
  if (banco_seriale_comando_ricevuto(buffer) || buffer.size() > 150) buffer.clear();
}

void Timer_banco_trasmissione_dati_Timer() { banco_invia_seriale(); }

void Timer_banco_controllo_connessione_Timer() {
  StatoBanco& b = stato_banco;
  b.banco_tempo_senza_dati +=
      controlli_form2().Timer_banco_controllo_connessione.interval() / 1000.0;
  if (b.banco_connesso != -1) {
    if (b.banco_trame_valide >= 10) collegamento_ripristinato();
  } else if (b.banco_tempo_senza_dati > 4.0) {
    collegamento_perso();
  }
}

void com_Click(int32_t porta) {
  ControlliForm1& f = controlli_form1();
  platform::MenuItem* voci[] = {&f.com1_, &f.com2_, &f.com3_, &f.com4_};
  if (porta < 1 || porta > 4) return;
  for (int32_t i = 0; i < 4; ++i) voci[i]->set_checked(i + 1 == porta);
  stato_corsa.porta_seriale_banco = porta;
  banco_apri_porta_seriale();
}
