// Where this build staged the program folder, and where the sources it was built from lie. The
// paths are written once, in the one source the build generates (cartelle_build.cpp), not on the
// compile lines of the tests and benchmarks: those then read alike from any clone of the sources,
// so that a compiler cache shared by two clones serves the second from the first. Every test and
// benchmark source sees this header first (the build includes it on their compile lines).
#pragma once

namespace halvico_test {
extern const char* const cartella_programma_build;
extern const char* const cartella_sorgenti_build;
}  // namespace halvico_test

#define HALVICO_PROGRAM_DIR (::halvico_test::cartella_programma_build)
#define HALVICO_SOURCE_DIR (::halvico_test::cartella_sorgenti_build)
