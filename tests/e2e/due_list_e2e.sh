#!/usr/bin/env bash
# The real program under Xvfb: Ctrl+E from the name field opens "Échéancier de la semaine" on the
# current week; a patient whose declaration's legal limit (start of pregnancy + 97 days) is today
# is listed; Ctrl+S saves the list through Qt's file dialog at a typed path, and the PDF reads back
# with her name; Enter on her line puts her back into the form.
source "$(dirname "$0")/lib.sh"

start_display
mkdir -p "$WORK/app"
start=$(date -d "-97 days" +%d/%m/%Y)
printf '[Quintavalle Aurore (14/03/1992)]\r\nDATE=01/12/2026\r\nConception=%s\r\n' "$start" >"$WORK/app/HISTORIQUE.TXT"
start_program
keys ctrl+e   # the name field has the keyboard: its own Ctrl+E (end of line) must not take it
wait_window '^Échéancier de la semaine$' >/dev/null
screenshot "$BUILD_DIR/due-list-e2e.png"
save_pdf_as "Enregistrer l'échéancier en PDF" "$WORK/echeancier.pdf" "$WORK/echeancier.txt"
text=$(tr -s ' \n' ' ' <"$WORK/echeancier.txt")
for expected in "Échéancier de la semaine" "Quintavalle Aurore" "14/03/1992" "Limite légale" "$(date +%d/%m/%Y)"; do
  grep -qF "$expected" <<<"$text" || fail "le PDF ne contient pas « $expected » : $text"
done
keys ctrl+Home Return   # the first line, recalled into the form
screenshot "$BUILD_DIR/due-list-e2e-recall.png"
keys Escape
xdotool windowfocus --sync "$WINDOW"
wait_until 5 "la fenêtre principale n'a pas repris le clavier" has_focus "$WINDOW"
xdotool key --clearmodifiers shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab \
  shift+Tab shift+Tab shift+Tab shift+Tab   # round to NOM
[ "$(copy_field)" = "Quintavalle Aurore" ] || fail "la patiente n'a pas été reprise dans le formulaire"
keys ctrl+q
expect_exit 5
echo "Ctrl+E depuis le nom : l'échéancier de la semaine, sa patiente, son PDF, sa reprise par Entrée"
