#!/usr/bin/env bash
# The real program under Xvfb: a term read in a report. The last period 01/10/2024 is typed into the
# form; Ctrl+D, the "Terme d'un compte rendu" method, "12 SA + 3 j" on 05/01/2025 and Enter put the
# start of pregnancy into the form (DPA and the cycle list follow), and the save writes the method
# after the seven keys.
# 12 SA + 3 j = 87 days; start = 05/01/2025 − (87 − 14) days = 24/10/2024, nine days after the last
# period's 15/10/2024; due = 24/07/2025, a Thursday.
source "$(dirname "$0")/lib.sh"

start_display
start_program
keys Tab Tab 0 1 1 0 2 0 2 4   # from NOM: the birth date, then the last period
keys shift+Tab shift+Tab       # back to NOM
keys ctrl+d
wait_window '^Datation de la grossesse$' >/dev/null
keys Down Down                 # the first-trimester scan, the second-trimester scan, the report
keys Tab 0 5 0 1 2 0 2 5       # the report's date
keys Tab 1 2 space S A space plus space 3 space j
screenshot "$BUILD_DIR/reported-term-e2e.png"
keys Return
wait_until 5 "la fenêtre principale n'a pas repris le clavier" has_focus "$WINDOW"

keys Tab Tab Tab               # from NOM to the cycle list
kind=$(copy_field)
[ "$kind" = "Compte rendu" ] || fail "liste des cycles après la datation : « $kind »"
keys Tab Tab Tab               # DT_DDG, Age, DPA
dpa=$(copy_field)
[ "$dpa" = "Accouchement le jeudi 24 juillet 2025" ] || fail "DPA après la datation : « $dpa »"

save_and_answer
history="$WORK/app/HISTORIQUE.TXT"
grep -q $'^Conception=24/10/2024\r$' "$history" || fail "la conception enregistrée n'est pas celle du compte rendu"
grep -q $'^R\xe8gles=01/10/2024\r$' "$history" || fail "les règles enregistrées ne sont pas celles tapées"
[ "$(tail -n1 "$history")" = $'Datation=Terme 12 SA + 3 j le 05/01/2025 (compte rendu)\r' ] \
  || fail "la clé Datation manque ou diffère : $(tail -n1 "$history")"
wait_until 5 "la fenêtre principale n'a pas repris le clavier" has_focus "$WINDOW"
keys ctrl+q
expect_exit 5
echo "Ctrl+D, compte rendu 12 SA + 3 j le 05/01/2025, Entrée : DPA « $dpa », cycle « $kind » ; Datation enregistrée"
