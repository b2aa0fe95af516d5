#!/usr/bin/env bash
# The real program under Xvfb: a last period typed in the form, Ctrl+K opens "Calendrier de la
# grossesse" on it, Rhésus set to "négatif" from the keyboard, Ctrl+S saves the handout through the
# file dialog at a typed path, and the PDF reads back with the patient, the dates, a row worked out
# by hand and the patient's words; back in the form, Ctrl+S saves the fact with the consultation.
# Last period 10/12/2002: start 24/12/2002, due 24/09/2003 (a Wednesday); the first-trimester scan,
# 11 SA + 0 j to 13 SA + 6 j, runs from 24/12/2002 − 14 + 77 = 25/02/2003 (a Tuesday) to
# 24/12/2002 − 14 + 97 = 17/03/2003 (a Monday).
source "$(dirname "$0")/lib.sh"

start_display
start_program
keys D u p o n t Tab Tab 1 0 1 2 2 0 0 2   # NOM, then DT_DDR 10/12/2002
keys ctrl+k
wait_window '^Calendrier de la grossesse$' >/dev/null
# From the table, back through the leave choice, the birth, Grossesse multiple, primipare and
# Toxoplasmose to Rhésus: inconnu, then positif, then négatif.
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab Up Up
screenshot "$BUILD_DIR/calendar-e2e.png"
save_pdf_as 'Enregistrer le calendrier en PDF' "$WORK/calendrier.pdf" "$WORK/calendrier.txt"
[ "$(pdfinfo "$WORK/calendrier.pdf" | sed -n 's/^Pages: *//p')" = 1 ] || fail "le calendrier tient sur plus d'une page"
text=$(tr -s ' \n' ' ' <"$WORK/calendrier.txt")
for expected in "Calendrier de grossesse" "Dupont" "mercredi 24 septembre 2003" "mardi 25 février 2003" \
                "lundi 17 mars 2003" "Dates indicatives" "SA : semaines d'aménorrhée" \
                "Injection d'anti-D (prévention de l'incompatibilité rhésus)"; do
  grep -qF "$expected" <<<"$text" || fail "le PDF ne contient pas « $expected »"
done
grep -qF "si vous êtes de rhésus négatif" <<<"$text" && fail "le PDF garde la condition d'un rhésus connu"
keys Escape   # closes the calendar; back in the form as a click on it would (no window manager here)
xdotool windowfocus --sync "$WINDOW"
save_and_answer
iconv -f WINDOWS-1252 -t UTF-8 "$WORK/app/HISTORIQUE.TXT" | grep -qx $'Rhésus=négatif\r' \
  || fail "l'historique ne garde pas « Rhésus=négatif »"
keys ctrl+q
expect_exit 5
echo "Ctrl+K, Rhésus négatif au clavier, Ctrl+S : le calendrier de Dupont en PDF d'une page, le rhésus sauvé"
