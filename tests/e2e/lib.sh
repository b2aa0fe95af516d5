# Shared by the end-to-end tests: a private X display, the program copied into a scratch folder.
# Every process started here is ended by its PID on exit. Nothing waits a fixed time: each step
# waits for the condition it needs (a window, the keyboard focus, a file), with a bound.

set -euo pipefail

BUILD_DIR=${BUILD_DIR:?BUILD_DIR must name the build folder}
WORK=$(mktemp -d /tmp/ovalune-e2e.XXXXXX)
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export LANG=fr_FR.UTF-8 LC_ALL= QT_QPA_PLATFORM=xcb
PIDS=()

cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "ÉCHEC : $*" >&2; exit 1; }

# Microseconds on the wall clock, without starting a program. Waits are bounded by this clock, not
# by a count of tries: on a loaded machine each try takes longer, so a count would stretch the wait.
now_us() { echo "${EPOCHREALTIME/[.,]/}"; }

# Succeeds while fewer than the given seconds have passed since the given now_us reading.
within() {
  local now=${EPOCHREALTIME/[.,]/}
  [ $((now - $2)) -lt $(($1 * 1000000)) ]
}

# Runs a command every 50 ms until it succeeds; fails once the given number of seconds has passed
# (the command is always tried once more after that).
wait_until() {
  local seconds=$1 what=$2 start
  shift 2
  start=$(now_us)
  while within "$seconds" "$start"; do
    "$@" && return 0
    sleep 0.05
  done
  "$@" && return 0
  fail "$what (après ${seconds} s)"
}

start_display() {
  command -v Xvfb >/dev/null || fail "Xvfb manque (paquet xvfb)"
  exec 5>"$WORK/display"
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  PIDS+=($!)
  wait_until 5 "Xvfb n'a pas démarré" test -s "$WORK/display"
  export DISPLAY=":$(head -n1 "$WORK/display")"
}

has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# Copies the program into $WORK/app so that its history file lands there, starts it and
# waits until its window holds the keyboard.
start_program() {
  mkdir -p "$WORK/app"
  cp "$BUILD_DIR/ovalune" "$WORK/app/ovalune"
  "$WORK/app/ovalune" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  PIDS+=("$APP_PID")
  WINDOW=$(timeout 10 xdotool search --sync --onlyvisible --name '^Ovalune v\.1$' | head -n1) \
    || fail "la fenêtre « Ovalune v.1 » n'est pas apparue: $(cat "$WORK/app.log")"
  wait_until 5 "la fenêtre n'a pas reçu le clavier" has_focus "$WINDOW"
}

is_running() { kill -0 "$APP_PID" 2>/dev/null; }

# Waits for the program to end and checks its exit status; fails if it is still running after
# N seconds. A window whose title matches the optional pattern must not appear meanwhile.
expect_exit() {
  local seconds=$1 forbidden=${2:-} start
  start=$(now_us)
  while within "$seconds" "$start"; do
    if [ -n "$forbidden" ] && xdotool search --onlyvisible --name "$forbidden" >/dev/null 2>&1; then
      fail "une fenêtre « $forbidden » est apparue"
    fi
    if ! is_running; then
      local status=0
      wait "$APP_PID" || status=$?
      [ "$status" -eq 0 ] || fail "le programme s'est terminé avec le code $status"
      return 0
    fi
    sleep 0.05
  done
  fail "le programme tourne encore après ${seconds} s"
}

# Waits for a window whose title matches and for it to hold the keyboard; prints its id.
wait_window() {
  local id
  id=$(timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -n1) || fail "pas de fenêtre « $1 »"
  wait_until 5 "la fenêtre « $1 » n'a pas reçu le clavier" has_focus "$id"
  echo "$id"
}

screenshot() { import -window root "$1"; }

# Ctrl+S in the form and Enter on both of its boxes (the confirmation, then "Sauvegarde effectuée");
# the form has the keyboard again afterwards.
save_and_answer() {
  keys ctrl+s
  wait_window '^SAUVEGARDE$' >/dev/null
  keys Return
  wait_window '^Sauvegarde effectu' >/dev/null
  keys Return
  wait_until 5 "la fenêtre principale n'a pas repris le clavier" has_focus "$WINDOW"
}

# Ctrl+S in the active window, the path typed over the name Qt's file dialog (titled as given)
# proposes, Enter; waits until the PDF reads, its text into the given text file.
save_pdf_as() {  # dialog title, PDF path, text path
  keys ctrl+s
  wait_window "$1" >/dev/null
  keys ctrl+a
  xdotool type --delay 20 "$2"
  keys Return
  wait_until 10 "le PDF « $2 » n'a pas été écrit" pdf_text "$2" "$3"
}

# The PDF's text laid out into the text file; fails, silently, while the PDF does not read.
pdf_text() { pdftotext -layout "$1" "$2" 2>/dev/null; }

keys() { xdotool key --clearmodifiers --delay 40 "$@"; }

# The text of the focused field, as the user would copy it: select all, copy, read the clipboard.
# The clipboard is emptied first, so an old text is never taken for the new one.
copy_field() {
  printf '' | xclip -selection clipboard -i
  keys ctrl+a ctrl+c
  local text="" start
  start=$(now_us)
  while within 5 "$start"; do
    text=$(xclip -selection clipboard -o 2>/dev/null || true)
    [ -n "$text" ] && break
    sleep 0.05
  done
  [ -n "$text" ] || fail "le presse-papiers reste vide"
  printf '%s' "$text"
}

# French long date of an ISO date, as the program writes it ("mercredi 24 septembre 2003").
french_long_date() {
  local days=(lundi mardi mercredi jeudi vendredi samedi dimanche)
  local months=(janvier février mars avril mai juin juillet août septembre octobre novembre décembre)
  local u d m y
  read -r u d m y < <(date -d "$1" '+%u %d %-m %Y')
  echo "${days[u - 1]} $d ${months[m - 1]} $y"
}
