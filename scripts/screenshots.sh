#!/usr/bin/env bash
# Screenshots of the real program under Xvfb and openbox, one consultation typed in, in a light
# palette, a KDE Breeze Dark session and a high-contrast one; its calendar window with some of the
# patient's facts set, light and dark; and the fullest handout page, without and with a practitioner
# in the preferences, saved as PDF by the program and turned into a picture with pdftoppm. Writes PNG files into the folder given (default:
# docs/screenshots). Needs a build (bash scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
mkdir -p "$out"
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/runtime" LANG=fr_FR.UTF-8 LC_ALL= QT_QPA_PLATFORM=xcb
mkdir -m 700 "$XDG_RUNTIME_DIR"
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
openbox >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.05; done

shoot() {  # name, then the environment of the session
  local name=$1
  shift
  mkdir -p "$work/$name"
  cp build/ovalune "$work/$name/"
  env "$@" "$work/$name/ovalune" &
  local app=$!
  local window
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Ovalune v\.1$' | head -n1)
  for _ in $(seq 100); do [ "$(xdotool getwindowfocus)" = "$window" ] && break; sleep 0.05; done
  xdotool key --delay 30 D u p o n t Tab 2 6 0 1 1 9 7 8 Tab 1 0 1 2 2 0 0 2 Tab Tab Tab Tab Tab 0 9 0 3 2 0 0 3
  xdotool key --delay 30 shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab End
  sleep 0.5  # let the last repaint land before the picture
  import -frame -window "$window" "$out/$name.png"
  kill "$app"
  wait "$app" 2>/dev/null || true
  echo "==> $out/$name.png"
}

# The calendar of the same consultation: Rhésus négatif and a first child set from the keyboard
# (from the table, Shift+Tab goes back through the leave choice, the birth, Grossesse multiple,
# primipare, Toxoplasmose to Rhésus), the toxoplasmosis immunity left unknown.
shoot_calendar() {  # name, then the environment of the session
  local name=$1
  shift
  mkdir -p "$work/$name"
  cp build/ovalune "$work/$name/"
  env "$@" "$work/$name/ovalune" &
  local app=$!
  timeout 10 xdotool search --sync --onlyvisible --name '^Ovalune v\.1$' >/dev/null
  xdotool key --delay 30 D u p o n t Tab 2 6 0 1 1 9 7 8 Tab 1 0 1 2 2 0 0 2 Tab Tab Tab Tab Tab 0 9 0 3 2 0 0 3
  xdotool key --delay 30 ctrl+k
  local window
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Calendrier de la grossesse$' | head -n1)
  for _ in $(seq 100); do [ "$(xdotool getwindowfocus)" = "$window" ] && break; sleep 0.05; done
  xdotool key --delay 30 shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab Up Up Tab Tab Up
  xdotool key --delay 30 Tab Tab Tab Tab Down Down Down Down Down Down Down Down
  sleep 0.5  # let the last repaint land before the picture
  import -frame -window "$window" "$out/$name.png"
  kill "$app"
  wait "$app" 2>/dev/null || true
  echo "==> $out/$name.png"
}

# The fullest handout page (tests/calendar_handout_pdf_test.cpp finds it): DDG 30/01/2027 (last period
# 16/01/2027), every fact unknown but twins, the leave's check box, born on 25/12/2027, eight weeks
# after the due date of 30/10/2027; the consultation on 05/01/2028. Saved as PDF by the program
# (Ctrl+S in the calendar), then drawn with pdftoppm.
shoot_handout() {  # name, then the practitioner's preferences file, if any
  local name=$1
  mkdir -p "$work/$name/config/ovalune"
  cp build/ovalune "$work/$name/"
  if [ -n "${2:-}" ]; then cp "$2" "$work/$name/config/ovalune/preferences.ini"; fi
  XDG_CURRENT_DESKTOP= XDG_CONFIG_HOME="$work/$name/config" "$work/$name/ovalune" &
  local app=$!
  timeout 10 xdotool search --sync --onlyvisible --name '^Ovalune v\.1$' >/dev/null
  xdotool key --delay 30 D u p o n t Tab 2 6 0 1 1 9 7 8 Tab 1 6 0 1 2 0 2 7 Tab Tab Tab Tab Tab 0 5 0 1 2 0 2 8
  xdotool key --delay 30 ctrl+k
  local window
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Calendrier de la grossesse$' | head -n1)
  for _ in $(seq 100); do [ "$(xdotool getwindowfocus)" = "$window" ] && break; sleep 0.05; done
  # From the table: the leave's check box, the birth's, its date; then back to Grossesse multiple.
  xdotool key --delay 30 shift+Tab space shift+Tab space Tab 2 5 1 2 2 0 2 7 Tab
  xdotool key --delay 30 shift+Tab shift+Tab shift+Tab Down
  xdotool key --delay 30 ctrl+s
  timeout 10 xdotool search --sync --onlyvisible --name 'Enregistrer le calendrier en PDF' >/dev/null
  xdotool key --delay 30 ctrl+a
  xdotool type --delay 20 "$work/$name.pdf"
  xdotool key Return
  for _ in $(seq 200); do pdfinfo "$work/$name.pdf" >/dev/null 2>&1 && break; sleep 0.05; done
  pdftoppm -r 100 -png -singlefile "$work/$name.pdf" "$out/$name"
  kill "$app"
  wait "$app" 2>/dev/null || true
  echo "==> $out/$name.png ($(pdfinfo "$work/$name.pdf" | sed -n 's/^Pages: *//p') page)"
}

shoot ovalune-clair XDG_CURRENT_DESKTOP=
shoot ovalune-sombre XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 XDG_CONFIG_HOME="$PWD/tests/data/breeze-dark"
shoot ovalune-contraste XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 XDG_CONFIG_HOME="$PWD/tests/data/high-contrast"
shoot_calendar calendrier-clair XDG_CURRENT_DESKTOP=
shoot_calendar calendrier-sombre XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 XDG_CONFIG_HOME="$PWD/tests/data/breeze-dark"
shoot_handout fiche-calendrier
cat >"$work/praticienne.ini" <<'INI'
[praticien]
nom=Claire Lemoine
profession=Sage-femme
rpps=10101234567
adresse="Maison de santé des Pentes\n12 rue des Capucins\n69001 Lyon"
telephone=04 78 00 00 00
ville=Lyon
INI
shoot_handout fiche-calendrier-praticien "$work/praticienne.ini"
