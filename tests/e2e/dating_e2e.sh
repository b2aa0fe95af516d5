#!/usr/bin/env bash
# The real program under Xvfb: Ctrl+D opens "Datation de la grossesse" on the form's dates, an LCC of
# 45 mm typed with Robinson's formula and Enter put the start of pregnancy into the form (DPA follows),
# and the save writes the method after the seven keys.
# 45 mm on 26/01/2003: 8.052·√45 + 23.73 = 77.7 → 77 days = 11 SA + 0 j;
# start = 26/01/2003 − (77 − 14) days = 24/11/2002; due = 24/08/2003, a Sunday.
# The last period is typed first, 01/11/2002: an exam may not come before it.
source "$(dirname "$0")/lib.sh"

start_display
start_program
keys Tab Tab 0 1 1 1 2 0 0 2   # from NOM: the birth date, then the last period
keys shift+Tab shift+Tab       # back to NOM
keys ctrl+d
wait_window '^Datation de la grossesse$' >/dev/null
keys Tab 2 6 0 1 2 0 0 3 Tab 4 5   # from the method list: the exam date, then the LCC
screenshot "$BUILD_DIR/dating-e2e.png"
keys Return
wait_until 5 "la fenêtre principale n'a pas repris le clavier" has_focus "$WINDOW"

keys shift+Tab   # from NOM back to Command2, then the form's order backwards to DPA
for _ in 1 2 3 4 5; do keys shift+Tab; done
dpa=$(copy_field)
[ "$dpa" = "Accouchement le dimanche 24 août 2003" ] || fail "DPA après la datation : « $dpa »"

save_and_answer
grep -q $'^Conception=24/11/2002\r$' "$WORK/app/HISTORIQUE.TXT" || fail "la conception enregistrée n'est pas celle de l'échographie"
grep -q $'^R\xe8gles=01/11/2002\r$' "$WORK/app/HISTORIQUE.TXT" || fail "les règles enregistrées ne sont pas celles tapées"
[ "$(tail -n1 "$WORK/app/HISTORIQUE.TXT")" = $'Datation=Echo LCC 45 mm le 26/01/2003 (Robinson)\r' ] \
  || fail "la clé Datation manque ou diffère : $(tail -n1 "$WORK/app/HISTORIQUE.TXT")"
wait_until 5 "la fenêtre principale n'a pas repris le clavier" has_focus "$WINDOW"
keys ctrl+q
expect_exit 5
echo "Ctrl+D, LCC 45 mm, Entrée : DPA « $dpa » ; Datation enregistrée après les sept clés"
