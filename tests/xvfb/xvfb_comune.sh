#!/bin/bash
# What the scripts that drive the program in a window of Xvfb share: sourced, not run.
# avvia_programma copies the program folder (the copy is driven), optionally chooses the line and
# train it starts with, starts it and waits for its main window; the rest sends keys and mouse
# events to that window and reads its pixels back.
# Needs $uscita (the screenshots' folder) set by the caller.

# Starts the program in a copy of folder $1, on line $2 and train $3 when given; sets $lavoro (the
# copy), $pid and $finestra (the main window, with the keyboard focus).
avvia_programma() {
  local programma="$1" linea="${2:-}" treno="${3:-}"
  lavoro=$(mktemp -d)
  trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$lavoro"' EXIT
  cp -r "$programma"/. "$lavoro"/
  if [ -n "$linea" ]; then
    mkdir -p "$lavoro/scenari"
    printf '"%s","%s"\r\n' "$linea" "$treno" >"$lavoro/scenari/percorso_iniziale.inf"
  fi
  cd "$lavoro" || exit 1
  SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=xcb ./halvico >"$uscita/halvico.log" 2>&1 &
  pid=$!
  # The main window, by its title (the scenario's name); a loaded machine may take its time.
  finestra=""
  for _ in $(seq 1 480); do
    finestra=$(xdotool search --onlyvisible --name "Scenario" 2>/dev/null | head -1)
    [ -n "$finestra" ] && break
    sleep 0.25
  done
  [ -n "$finestra" ] || fallito "no program window"
  xdotool windowfocus --sync "$finestra" 2>/dev/null || xdotool windowfocus "$finestra"
}

fallito() { echo "FAILED: $*"; import -window root "$uscita/fallito.png"; exit 1; }

# A screenshot of the window, or of a piece of it: schermata file [WxH+X+Y].
schermata() {
  if [ -n "${2:-}" ]; then
    import -window "$finestra" -crop "$2" +repage "$1" 2>/dev/null
  else
    import -window "$finestra" "$1" 2>/dev/null
  fi
}

# How many pixels of two pictures differ.
differenza() { compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

# Waits until the piece $1 (WxH+X+Y) of the window shows the same twice in a row, at most $2 s.
attendi_fermo() {
  local fine=$((SECONDS + $2))
  schermata "$lavoro/_f0.png" "$1"
  while [ "$SECONDS" -lt "$fine" ]; do
    sleep 0.25
    schermata "$lavoro/_f1.png" "$1"
    [ "$(differenza "$lavoro/_f0.png" "$lavoro/_f1.png")" = "0" ] && return 0
    cp "$lavoro/_f1.png" "$lavoro/_f0.png"
  done
  return 1
}

premi() { xdotool key --clearmodifiers "$1"; sleep 0.15; }
tieni() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; sleep 0.1; }

# Mouse on the window's client area: clic x y [button]; trascina x1 y1 x2 y2 [button].
clic() {
  xdotool mousemove --window "$finestra" "$1" "$2" click "${3:-1}"
  sleep 0.15
}
trascina() {
  xdotool mousemove --window "$finestra" "$1" "$2" mousedown "${5:-1}"
  sleep 0.2
  xdotool mousemove --window "$finestra" "$3" "$4"
  sleep 0.2
  xdotool mouseup "${5:-1}"
  sleep 0.15
}

# One pixel of the window: its red, green and blue.
pixel() { import -window "$finestra" -crop 1x1+"$1"+"$2" +repage -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info: 2>/dev/null; }
rosso() { local v; v=$(pixel "$1" "$2" | cut -d' ' -f1); echo "${v:-999}"; }

# A copy of program folder $1 whose scenario is generated again by generator $3 from description
# $2 (a file of the source's data/scenari, whose neighbours it may take its line from) changed by
# the sed expressions that follow, as `-e 's/a/b/'`; sets $copia. avvia_programma "$copia" copies
# it again, so it can go once the program has started.
programma_con_scenario() {
  local programma="$1" descrizione="$2" generatore="$3" sorgenti
  shift 3
  copia=$(mktemp -d)
  sorgenti=$(mktemp -d)
  cp -r "$programma"/. "$copia"/
  cp "$(dirname "$descrizione")"/*.json "$sorgenti"/
  sed "$@" "$descrizione" >"$sorgenti/$(basename "$descrizione")"
  "$generatore" "$sorgenti/$(basename "$descrizione")" "$copia" >"$uscita/generatore.log" 2>&1 ||
    { rm -rf "$sorgenti"; fallito "the scenario is not generated: $(cat "$uscita/generatore.log")"; }
  rm -rf "$sorgenti"
}

# The place of an element in a layout file of "name", x, y lines: posto file name gives "x y"
# (the first line whose name is the given one, case aside; nothing when there is none).
posto() {
  awk -F',' -v nome="$2" '{
    n = $1; gsub(/^[ \t]*"|"[ \t]*$/, "", n)
    if (tolower(n) == tolower(nome)) { gsub(/[ \t\r]/, "", $2); gsub(/[ \t\r]/, "", $3); print $2, $3; exit }
  }' "$1"
}

# The mouse button held on the window's client area: tieni_clic x y seconds [button].
tieni_clic() {
  xdotool mousemove --window "$finestra" "$1" "$2" mousedown "${4:-1}"
  sleep "$3"
  xdotool mouseup "${4:-1}"
  sleep 0.15
}

# Waits until the piece $1 (WxH+X+Y) of the window differs from the picture $2 in more than $4
# pixels (20 unless given), at most $3 s; fails when it never does.
attendi_cambio() {
  local fine=$((SECONDS + $3))
  while [ "$SECONDS" -lt "$fine" ]; do
    schermata "$lavoro/_c.png" "$1"
    [ "$(differenza "$2" "$lavoro/_c.png")" -gt "${4:-20}" ] && return 0
    sleep 0.2
  done
  return 1
}

# The dwell's caption at the view's top right, below the menu bar ("SOSTA IN CORSO" while the
# dwell at a station runs): foto_sosta keeps it as it stands, attendi_fine_sosta waits until it
# changes, the dwell over and the train free to leave.
sosta="150x14+485+20"
foto_sosta() { schermata "$lavoro/sosta.png" "$sosta"; }
attendi_fine_sosta() { attendi_cambio "$sosta" "$lavoro/sosta.png" 150 || fallito "the dwell does not end"; }

# Key $2 held with modifier $1 for $3 s: the modifier goes down first and up last, so that no
# repeat of the key while it is held arrives without it.
tieni_con() {
  xdotool keydown "$1"
  sleep 0.1
  xdotool keydown "$2"
  sleep "$3"
  xdotool keyup "$2"
  sleep 0.1
  xdotool keyup "$1"
  sleep 0.1
}

# Waits until the piece $1 (WxH+X+Y) of the window shows the same $3 times in a row, half a second
# apart, at most $2 s (a slow frame rate can show two equal pictures of something still moving).
attendi_immobile() {
  local fine=$((SECONDS + $2)) uguali=0
  schermata "$lavoro/_i0.png" "$1"
  while [ "$SECONDS" -lt "$fine" ]; do
    sleep 0.5
    schermata "$lavoro/_i1.png" "$1"
    if [ "$(differenza "$lavoro/_i0.png" "$lavoro/_i1.png")" = "0" ]; then
      uguali=$((uguali + 1))
      [ "$uguali" -ge "$3" ] && return 0
    else
      uguali=0
    fi
    cp "$lavoro/_i1.png" "$lavoro/_i0.png"
  done
  return 1
}
