#!/usr/bin/env bash
# Builds the fuzz target in the sanitizer build (build-asan, clang) and runs every reader of outside
# input in turn for a share of a bounded time, each from a seed corpus of the program folder's own
# files: a third of the time for the scenario readers, the rest shared by the seventeen others.
#   bash tests/fuzz/run_fuzz.sh [seconds]      (default 60)
set -euo pipefail
cd "$(dirname "$0")/../.."

SECONDS_TO_RUN="${1:-60}"
JOBS="${FUZZ_JOBS:-4}"
BUILD=build-asan

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHALVICO_SANITIZE=ON -DHALVICO_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target fuzz_letture fuzz_scenari_salvati program_data

PROGRAM="$BUILD/program"
CORPORA="$BUILD/fuzz_corpus"
rm -rf "$CORPORA"
mkdir -p "$CORPORA"/{scenario,wav,testi,tasti,colori,treno,rtf,documenti,banco,taratura,scheda,porte,cabina,zona,avvio,cielo,immagine,messaggio} "$BUILD/fuzz_artifacts"

cp -f "$PROGRAM"/scenari/*.si3 "$PROGRAM"/scenari/*.da3 "$CORPORA/scenario"/
# The line's track points are large: seed with their first few kilobytes only.
for f in "$PROGRAM"/scenari/*_linea.da3; do
  head -c 4096 "$f" > "$CORPORA/scenario/$(basename "$f").inizio"
  rm -f "$CORPORA/scenario/$(basename "$f")"
done
# A short mono 16-bit WAV: RIFF header, fmt chunk, 8 samples.
printf 'RIFF\x34\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x44\xac\x00\x00\x88\x58\x01\x00\x02\x00\x10\x00data\x10\x00\x00\x00\x00\x00\x10\x00\x20\x00\x10\x00\x00\x00\xf0\xff\xe0\xff\xf0\xff' \
  > "$CORPORA/wav/breve.wav"
cp -f "$PROGRAM/help/testi.dat" "$CORPORA/testi/"
cp -f "$PROGRAM"/444r/tasti_444r.txt "$PROGRAM"/646/tasti_646.txt "$PROGRAM"/TAF/tasti_TAF.txt "$CORPORA/tasti/"
cp -f "$PROGRAM/bmp/colori.txt" "$CORPORA/colori/"
cp -f "$PROGRAM"/scenari/*_colori*.txt "$PROGRAM"/444r/colori_444r.txt "$CORPORA/colori/" 2>/dev/null || true
cp -f "$PROGRAM/help/treno.inf" "$CORPORA/treno/"
cp -f "$PROGRAM"/help/*.rtf "$PROGRAM"/scenari/*_note.rtf "$CORPORA/rtf/"
# The desk: 33 bytes of channel settings and the capture shown, then two good frames (all levers
# at 0 and at 1023, no switch active) with a bad one between.
{ printf '\x04\x14\x05\xfa%.0s' 1 2 3 4 5 6 7 8; printf '\x01'
  printf '\x02\x00\x00\x00\x00\x00\x00\x00\x00\xff\xff\xff\xff\xfe\x00\x00\x00\xfa\x03'
  printf '\x02\x01\x00\x00\x00\x00\x00\x00\x00\xff\xff\xff\xff\xfe\x00\x00\x00\xfa\x03'
  printf '\x02\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\x00\xf0\x03'; } \
  > "$CORPORA/banco/trame"
cp -f "$PROGRAM/444r/banco_444r_scheda_potenziometri.dat" "$CORPORA/taratura/"
cp -f "$PROGRAM/444r/banco_444r_scheda.txt" "$CORPORA/scheda/"
cp -f "$PROGRAM/help/porte seriali.txt" "$CORPORA/porte/"
cp -f "$PROGRAM"/scenari/*_scheda_treno.txt "$PROGRAM"/scenari/*_rallentamenti*.txt "$CORPORA/documenti/"
cp -f "$PROGRAM"/444r/cabina_444r.txt "$PROGRAM"/444r/banco_cabina_444r.txt "$PROGRAM"/444r/colori_444r.txt \
  "$PROGRAM"/646/cabina_646.txt "$PROGRAM"/646/colori_646.txt "$PROGRAM"/TAF/cabina_TAF.txt "$PROGRAM"/TAF/colori_taf.txt \
  "$CORPORA/cabina/"
# Four recorder samples: starting, the paper turning, the hour changing, the event bits.
printf '\x00\x00\xf4\x01\x07\x00\xe8\x03\x2c\x01\x07\x01\x10\x27\x90\x01\x08\x1f\x00\x00\x00\x00\x08\x0c' \
  > "$CORPORA/zona/campioni"

# A scenario record read whole, a panorama's sky points, scenario pictures and messages.
cp -f "$PROGRAM"/scenari/*.si3 "$CORPORA/avvio"/
printf '100,20,7\r\n3299,0,9\r\n-5,70000,300\r\n' > "$CORPORA/cielo/punti.txt"
cp -f "$PROGRAM"/scenari/*_immagine*.bmp "$CORPORA/immagine/" 2>/dev/null || true
cp -f "$PROGRAM/444r/bmp/"*.bmp "$CORPORA/immagine/" 2>/dev/null || true
find "$CORPORA/immagine" -type f -size +128k -delete
cp -f "$PROGRAM"/scenari/*_messaggio*.rtf "$PROGRAM"/scenari/*_messaggio*.txt "$CORPORA/messaggio/"

SCENARIO_SECONDS=$(( SECONDS_TO_RUN / 3 ))
OTHER_SECONDS=$(( (SECONDS_TO_RUN - SCENARIO_SECONDS) / 17 ))
[ "$OTHER_SECONDS" -ge 1 ] || OTHER_SECONDS=1
for lettore in scenario wav testi tasti colori treno rtf documenti banco taratura scheda porte cabina zona \
    avvio cielo immagine messaggio; do
  secondi=$OTHER_SECONDS
  [ "$lettore" = scenario ] && secondi=$SCENARIO_SECONDS
  echo "== fuzzing the $lettore reader for $secondi s"
  HALVICO_LETTORE="$lettore" ASAN_OPTIONS="detect_leaks=0:allocator_may_return_null=0" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
    "$BUILD/tests/fuzz/fuzz_letture" "$CORPORA/$lettore" \
    -max_total_time="$secondi" -rss_limit_mb=2048 -timeout=10 -max_len=131072 \
    -artifact_prefix="$BUILD/fuzz_artifacts/$lettore-" -print_final_stats=1
done

# Opening a saved run, in a copy of the program folder (its slot 0 is written by every input; the
# program starts there on the demo line and every restored slot drives a few frames). Two seeds of
# files (a first byte 0): the demo scenario's files, a run state of zeros with three empty pictures,
# no chart and sixty empty document names, each file a 32-bit length and its bytes. Seeds of values
# (a first byte 1) change the demo run's own run state in place: the scroll of the cab at byte
# 1862, the train's position at byte 1312, the star count at byte 212304 (each a 32-bit offset, a
# count less one and the bytes).
SLOT_PROGRAM="$BUILD/fuzz_slot_program"
rm -rf "$SLOT_PROGRAM" "$CORPORA/slot"
cp -r "$PROGRAM" "$SLOT_PROGRAM"
mkdir -p "$CORPORA/slot"
le32() { local n=$1; printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $((n & 255)) $((n >> 8 & 255)) $((n >> 16 & 255)) $((n >> 24 & 255)))"; }
parte() { le32 "$(stat -c %s "$1")"; cat "$1"; }
{ printf '\x00'
  parte "$PROGRAM/scenari/Prato_Vaiano_544.si3"
  parte "$PROGRAM/scenari/Prato_Vaiano_linea.da3"
  parte "$PROGRAM/scenari/Prato_Vaiano_544.da3"
  le32 $((246072 + 12)); head -c 246072 /dev/zero; printf '\xff\xff\xff\xff%.0s' 1 2 3
  le32 0
  le32 120; head -c 120 /dev/zero; } > "$CORPORA/slot/demo"
{ printf '\x01'; le32 1862; printf '\x03\x10\x00\x00\x00'; } > "$CORPORA/slot/scorrimento"
{ printf '\x01'; le32 1312; printf '\x07\x00\x00\x00\x00\x00\x40\x8f\x40'; } > "$CORPORA/slot/posizione"
{ printf '\x01'; le32 212304; printf '\x03\x10\x27\x00\x00'; } > "$CORPORA/slot/stelle"
# Seeds of edges (a first byte 3): every field of the list at the top of its domain, and at its
# bottom (each record a 16-bit index into the list and a byte, 1 top, 0 bottom).
le16() { printf "$(printf '\\%03o\\%03o' $(($1 & 255)) $(($1 >> 8 & 255)))"; }
for estremo in 0 1; do
  { printf '\x03'; for riga in $(seq 0 599); do le16 "$riga"; printf "$(printf '\\%03o' "$estremo")"; done; } \
    > "$CORPORA/slot/estremi_$estremo"
done
echo "== fuzzing the opening of a saved run for $OTHER_SECONDS s"
HALVICO_CARTELLA="$SLOT_PROGRAM" ASAN_OPTIONS="detect_leaks=0:allocator_may_return_null=0" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
  "$BUILD/tests/fuzz/fuzz_scenari_salvati" "$CORPORA/slot" \
  -max_total_time="$OTHER_SECONDS" -rss_limit_mb=2048 -timeout=20 -max_len=1048576 \
  -artifact_prefix="$BUILD/fuzz_artifacts/slot-" -print_final_stats=1
