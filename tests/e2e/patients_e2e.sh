#!/usr/bin/env bash
# The real program under Xvfb: two patients saved, the program started again, "du" typed in the
# name field, the proposed patient chosen with the arrow key and Enter; her name, birth date, last
# period and conception come back, and the figures with them.
# Dupont: born 26/01/1978, last period 10/12/2002 → conception 24/12/2002, due Wednesday 24/09/2003.
# The restarted form's reference date is today and stays so; at 26/01/2003, typed then: 25 ans
# (whole years: a trailing space), 33 days of pregnancy, 33 = 4 weeks + 5 days → 4 + 2 + 0,5 = 6,5 SA.
source "$(dirname "$0")/lib.sh"

start_display
start_program
keys D u p o n t Tab 2 6 0 1 1 9 7 8 Tab 1 0 1 2 2 0 0 2
keys Tab Tab Tab Tab Tab 0 9 0 3 2 0 0 3   # Combo1, DT_DDG, Age, DPA, then DT_NOW 09/03/2003
save_and_answer
keys Tab Tab Tab Tab Tab 1 0 1 1 1 9 8 1   # round to DT_DDN: Martin, born 10/11/1981
keys shift+Tab ctrl+a M a r t i n
save_and_answer
keys ctrl+q
expect_exit 5
grep -c '^\[' "$WORK/app/HISTORIQUE.TXT" | grep -qx 2 || fail "deux patientes attendues dans l'historique"

start_program
keys d u
# The history is read on a worker thread; the list appears when it is there. Until then the
# arrow and Enter do nothing, so they are pressed again until the name comes back.
recalled() {
  keys Down Return
  [ "$(copy_field)" = "Dupont" ]
}
wait_until 10 "la patiente proposée n'a pas été reprise" recalled
screenshot "$BUILD_DIR/patients-e2e.png"

fields=()
for _ in 1 2 3 4 5 6 7 8 9; do keys Tab; fields+=("$(copy_field)"); done
# DT_DDN, DT_DDR, Combo1, DT_DDG, Age, DPA, DT_NOW, JG, SA
[ "${fields[0]}" = "26/01/1978" ] || fail "date de naissance : ${fields[0]}"
[ "${fields[1]}" = "10/12/2002" ] || fail "dernières règles : ${fields[1]}"
[ "${fields[3]}" = "24/12/2002" ] || fail "conception : ${fields[3]}"
[ "${fields[5]}" = "Accouchement le mercredi 24 septembre 2003" ] || fail "DPA : ${fields[5]}"
[ "${fields[6]}" = "$(date +%d/%m/%Y)" ] || fail "la date de référence a changé : ${fields[6]}"
keys shift+Tab shift+Tab 2 6 0 1 2 0 0 3   # back to DT_NOW: 26/01/2003
keys shift+Tab shift+Tab                   # DPA, then Age
age=$(copy_field)
keys Tab Tab Tab
jg=$(copy_field)
keys Tab
sa=$(copy_field)
[ "$age" = "25 ans " ] || fail "âge à la date de référence : « $age »"
[ "$jg" = "33 j.de grossesse" ] || fail "JG : $jg"
[ "$sa" = "6,5 Sem. d'Aménorrhée" ] || fail "SA : $sa"
keys ctrl+q
expect_exit 5
echo "deux patientes sauvées, « du » puis Bas, Entrée : Dupont reprise avec ses dates et ses chiffres"
