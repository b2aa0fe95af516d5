#!/usr/bin/env bash
# The real program under Xvfb: it opens, a date typed by the keyboard recomputes, Ctrl+Q ends it at once.
source "$(dirname "$0")/lib.sh"

start_display
start_program
# NOM has the focus; two Tabs reach the last-period field, whose day part takes "10".
keys Tab Tab 1 0
screenshot "$BUILD_DIR/window-e2e.png"
keys ctrl+q
status=0
expect_exit 5 || status=$?
[ "$status" -eq 0 ] || fail "code de sortie $status"
if xdotool search --name '^SAUVEGARDE$' >/dev/null 2>&1; then fail "Quitter a posé la question de sauvegarde"; fi
echo "fenêtre ouverte, date saisie, Ctrl+Q : sortie immédiate ; capture dans $BUILD_DIR/window-e2e.png"
