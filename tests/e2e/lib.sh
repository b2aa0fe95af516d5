# Shared by the end-to-end tests: a private X display, the program copied into a scratch folder.
# Every process started here is ended by its PID on exit.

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

start_display() {
  command -v Xvfb >/dev/null || fail "Xvfb manque (paquet xvfb)"
  exec 5>"$WORK/display"
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  PIDS+=($!)
  for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
  [ -s "$WORK/display" ] || fail "Xvfb n'a pas démarré: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$(head -n1 "$WORK/display")"
}

# Copies the program into $WORK/app so that its history file lands there.
start_program() {
  mkdir -p "$WORK/app"
  cp "$BUILD_DIR/ovalune" "$WORK/app/ovalune"
  "$WORK/app/ovalune" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  PIDS+=("$APP_PID")
  WINDOW=$(timeout 10 xdotool search --sync --onlyvisible --name '^Ovalune v\.1$' | head -n1) \
    || fail "la fenêtre « Ovalune v.1 » n'est pas apparue: $(cat "$WORK/app.log")"
  sleep 0.3
}

# Waits for the program to end; fails if it is still running after N seconds.
expect_exit() {
  local seconds=$1
  for _ in $(seq $((seconds * 20))); do
    kill -0 "$APP_PID" 2>/dev/null || { wait "$APP_PID"; return $?; }
    sleep 0.05
  done
  fail "le programme tourne encore après ${seconds} s"
}

# Waits for a window whose title matches, and returns its id.
wait_window() {
  timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -n1 || fail "pas de fenêtre « $1 »"
}

screenshot() { import -window root "$1"; }

keys() { xdotool key --clearmodifiers --delay 60 "$@"; sleep 0.3; }
