#!/usr/bin/env bash
# The real program read by a real assistive-technology client: in a private session with the
# AT-SPI bus and registry (tests/a11y/session.sh, started before the program), tests/a11y/read_form.py
# walks the form by Tab through pyatspi, checking each name and label, then chooses a patient in the
# name's completion list and checks that the focus is back on the name field alone, then opens the
# calendar and checks that it is read as a window and that its rows say where they stand.
if [ -z "${OVALUNE_A11Y_SESSION:-}" ]; then
  exec env OVALUNE_A11Y_SESSION=1 bash "$(dirname "$0")/../a11y/session.sh" bash "$0" "$@"
fi
set -euo pipefail
BUILD_DIR=${BUILD_DIR:?BUILD_DIR must name the build folder}
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d /tmp/ovalune-a11y-e2e.XXXXXX)
APP_PID=""
cleanup() {
  if [ -n "$APP_PID" ]; then
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT
[ -x /usr/bin/python3 ] && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null \
  || { echo "ÉCHEC : python3-pyatspi manque" >&2; exit 1; }

# Two saved patients whose names start with "Du", Dupont Marie seen last.
printf '%s\r\n' '[Dupont Marie (26/01/1978)]' 'DATE=09/03/2003' $'R\xe8gles=10/12/2002' 'Conception=24/12/2002' \
  '[Durand Claire (14/07/1985)]' 'DATE=02/03/2003' $'R\xe8gles=01/01/2003' 'Conception=15/01/2003' >"$WORK/HISTORIQUE.TXT"
LANG=fr_FR.UTF-8 LC_ALL= XDG_CONFIG_HOME="$WORK/config" \
  "$BUILD_DIR/ovalune" --historique "$WORK/HISTORIQUE.TXT" >"$WORK/app.log" 2>&1 &
APP_PID=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Ovalune v\.1$' | head -n1) \
  || { echo "ÉCHEC : la fenêtre « Ovalune v.1 » n'est pas apparue : $(cat "$WORK/app.log")" >&2; exit 1; }
# The keyboard on the form before reading it, within 5 s on the clock.
start=${EPOCHREALTIME/[.,]/}
until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; do
  [ $((${EPOCHREALTIME/[.,]/} - start)) -lt 5000000 ] \
    || { echo "ÉCHEC : la fenêtre « Ovalune v.1 » n'a pas reçu le clavier (après 5 s)" >&2; exit 1; }
  sleep 0.05
done
/usr/bin/python3 "$HERE/../a11y/read_form.py"
echo "le formulaire lu par Tab, chaque nom et chaque étiquette ; la patiente choisie, le focus sur le nom seul ; le calendrier, une fenêtre"
