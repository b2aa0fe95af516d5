#!/usr/bin/env bash
# Runs a command in a private desktop session that assistive tools can read: Xvfb, a session
# D-Bus, the AT-SPI bus and its registry, started in that order (Qt 6.4 joins an accessibility
# bus only if it is registered when the program starts). The command sees DISPLAY,
# DBUS_SESSION_BUS_ADDRESS and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1. Every process of the session
# is ended by its PID when the command ends; the command's status is the script's.
#   bash tests/a11y/session.sh COMMAND [ARGUMENTS...]
# Needs: xvfb, dbus, at-spi2-core (Debian packages).
set -euo pipefail

WORK=$(mktemp -d /tmp/ovalune-a11y.XXXXXX)
PIDS=()
BUS=""

# The launcher starts the accessibility bus and, when asked, the registry: they are found by
# the session bus address in their environment, which is this session's alone.
session_processes() {
  [ -n "$BUS" ] || return 0
  local environ
  for environ in /proc/[0-9]*/environ; do
    { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "DBUS_SESSION_BUS_ADDRESS=$BUS" || continue
    environ=${environ%/environ}
    echo "${environ#/proc/}"
  done
}

cleanup() {
  local pid
  for pid in $(session_processes) "${PIDS[@]}"; do
    [ "$pid" != "$$" ] && kill "$pid" 2>/dev/null || true
  done
  for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "session d'accessibilité : $*" >&2; exit 1; }

# Runs a command every 50 ms until it succeeds; fails once the given number of seconds has passed
# on the clock (a loaded machine makes each try slower, not the wait shorter).
wait_until() {
  local seconds=$1 what=$2 start=${EPOCHREALTIME/[.,]/}
  shift 2
  while [ $((${EPOCHREALTIME/[.,]/} - start)) -lt $((seconds * 1000000)) ]; do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  "$@" >/dev/null 2>&1 && return 0
  fail "$what (après ${seconds} s)"
}

for tool in Xvfb dbus-daemon dbus-send /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || fail "$tool manque (paquets xvfb, dbus, at-spi2-core)"
done

export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
exec 5>"$WORK/display"
Xvfb -displayfd 5 -screen 0 1280x900x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
PIDS+=($!)
wait_until 5 "Xvfb n'a pas démarré" test -s "$WORK/display"
export DISPLAY=":$(head -n1 "$WORK/display")"

dbus-daemon --session --nofork --print-address=6 6>"$WORK/bus" >"$WORK/dbus.log" 2>&1 &
PIDS+=($!)
wait_until 5 "le bus de session n'a pas démarré" test -s "$WORK/bus"
BUS=$(head -n1 "$WORK/bus")
export DBUS_SESSION_BUS_ADDRESS="$BUS"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$WORK/launcher.log" 2>&1 &
PIDS+=($!)
bus_address() { dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress; }
wait_until 10 "le bus d'accessibilité n'a pas démarré" bus_address
A11Y_BUS=$(bus_address | tr -d ' ')
registry() {
  dbus-send --bus="$A11Y_BUS" --print-reply --dest=org.a11y.atspi.Registry /org/a11y/atspi/accessible/root \
    org.freedesktop.DBus.Properties.Get string:org.a11y.atspi.Accessible string:ChildCount
}
wait_until 10 "le registre AT-SPI n'a pas démarré" registry

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=0
status=0
"$@" || status=$?
exit "$status"
