#!/usr/bin/env bash
# Installs what is missing, builds, and starts Ovalune on the current display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Aucun écran graphique : DISPLAY et WAYLAND_DISPLAY sont vides." >&2
  echo "Lancez-le depuis une session de bureau, ou sur un écran virtuel :" >&2
  echo "  xvfb-run -a bash scripts/run.sh" >&2
  exit 1
fi
echo "==> Démarrage de build/ovalune"
exec ./build/ovalune
