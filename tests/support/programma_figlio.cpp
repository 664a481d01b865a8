/*
 * Runs the program as a child process in a private copy of its folder, with its output sent to
 * files. The constructor makes the copy, avvia forks and starts the child, and fine polls for its
 * end. The exit code is kept once collected, and the destructor kills a child still running.
 */
#include "support/programma_figlio.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

extern char** environ;

namespace halvico_test {

ProgrammaFiglio::ProgrammaFiglio() {
  // Tests in other processes run the staged program in its own folder meanwhile, and it writes
  // there (the pages cut from a train sheet): a file replaced under the copy is copied again.
  const auto modo = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  std::error_code errore;
  for (int prova = 0; prova < 4; ++prova) {
    errore.clear();
    fs::copy(HALVICO_PROGRAM_DIR, cartella_.path(), modo, errore);
    if (!errore) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // After four failed tries this overload, which takes no error code, throws if the copy fails
  // again.
  fs::copy(HALVICO_PROGRAM_DIR, cartella_.path(), modo);
}

// The body runs before the members are destroyed, so the child is gone before they are.
ProgrammaFiglio::~ProgrammaFiglio() { termina(); }

std::string ProgrammaFiglio::read(const std::string& relative) const {
  return leggi_file((fs::path(cartella()) / relative).string());
}

bool ProgrammaFiglio::avvia(const std::vector<std::string>& argomenti,
                            const std::vector<std::pair<std::string, std::string>>& ambiente) {
  // Everything the child needs is made before the fork: after it, only calls a child may make.
  const std::string programma = (fs::path(cartella()) / "halvico").string();
  std::vector<std::string> parole{programma};
  parole.insert(parole.end(), argomenti.begin(), argomenti.end());
  std::vector<std::string> variabili;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string v = *e;
    bool cambiata = false;
    // The "=" in the prefix keeps a change to PATH from also dropping PATHEXT.
    for (const auto& [nome, valore] : ambiente) cambiata = cambiata || v.rfind(nome + "=", 0) == 0;
    if (!cambiata) variabili.push_back(v);
  }
  // An empty value removes the variable from the child's environment.
  for (const auto& [nome, valore] : ambiente)
    if (!valore.empty()) variabili.push_back(nome + "=" + valore);
  // These pointers refer into the strings of parole and variabili, so neither vector may change
  // from here until execve.
  std::vector<char*> argv, envp;
  for (std::string& p : parole) argv.push_back(p.data());
  argv.push_back(nullptr);
  for (std::string& v : variabili) envp.push_back(v.data());
  envp.push_back(nullptr);
  const std::string out = flussi_.path() + "/uscita", err = flussi_.path() + "/errori";
  const std::string dove = cartella();

  codice_.reset();
  pid_ = fork();
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int nulla = open("/dev/null", O_RDONLY);
    // Code 127 tells the parent that the setup or execve failed; _exit skips the exit handlers and
    // buffered output inherited from the parent.
    if (o < 0 || e < 0 || nulla < 0 || dup2(nulla, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 ||
        chdir(dove.c_str()) != 0)
      _exit(127);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  return true;
}

std::optional<int> ProgrammaFiglio::fine() {
  if (codice_ || pid_ <= 0) return codice_;
  int stato = 0;
  // With WNOHANG the call returns 0 while the child runs. A child can be collected only once,
  // hence the stored code; an end by signal becomes -1.
  if (waitpid(pid_, &stato, WNOHANG) != pid_) return std::nullopt;
  codice_ = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
  return codice_;
}

std::optional<int> ProgrammaFiglio::attendi_fine(double secondi) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::duration<double>(secondi);
  while (!fine() && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return fine();
}

void ProgrammaFiglio::termina() {
  // Asking fine() first avoids signalling a process already collected, whose number the system may
  // have reused.
  if (pid_ <= 0 || fine()) return;
  kill(pid_, SIGKILL);
  int stato = 0;
  // This wait blocks until the killed child is collected, leaving no zombie.
  waitpid(pid_, &stato, 0);
  codice_ = -1;
}

std::string ProgrammaFiglio::uscita() const { return leggi_file(flussi_.path() + "/uscita"); }
std::string ProgrammaFiglio::errori() const { return leggi_file(flussi_.path() + "/errori"); }

std::vector<std::pair<std::string, std::string>> ambiente_senza_schermo() {
  return {{"QT_QPA_PLATFORM", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"HALVICO_RIQUADRI_AUTOMATICI", "1"}};
}

}  // namespace halvico_test
