#!/usr/bin/env bash
# The real program printing on a real print system: our own cupsd with a cups-pdf queue as the default
# printer; Ctrl+P hands CUPS a job whose document reads as the certificate. With cupsd stopped, the same
# key press shows the warning box and prints nothing. Exits 77 (skipped) where cupsd cannot run.
source "$(dirname "$0")/lib.sh"

QUEUE=ovalune-test-pdf
SPOOL=/var/spool/cups
skip() { echo "IGNORÉ : $*"; exit 77; }

[ "$(id -u)" -eq 0 ] || skip "il faut être root pour démarrer cupsd"
[ -x /usr/sbin/cupsd ] || skip "cupsd n'est pas installé (paquet cups)"
[ -f /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd ] || [ -f /usr/share/cups/model/cups-pdf/CUPS-PDF_opt.ppd ] \
  || ls /usr/lib/cups/backend/cups-pdf >/dev/null 2>&1 || skip "cups-pdf n'est pas installé (paquet printer-driver-cups-pdf)"
if lpstat -r 2>/dev/null | grep -q "is running"; then
  skip "un cupsd qui n'est pas le nôtre tourne déjà ; ce test ne touche pas au service d'impression de la machine"
fi

/usr/sbin/cupsd -f >"$WORK/cupsd.log" 2>&1 &
CUPSD=$!
PIDS+=("$CUPSD")
for _ in $(seq 100); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.05; done
lpstat -r 2>/dev/null | grep -q "is running" || skip "cupsd ne démarre pas ici: $(cat "$WORK/cupsd.log")"
remove_queue() { lpadmin -x "$QUEUE" 2>/dev/null || true; }
trap 'remove_queue; cleanup' EXIT
lpadmin -p "$QUEUE" -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd || fail "lpadmin n'a pas créé la file"
lpadmin -d "$QUEUE"

start_display
start_program
keys ctrl+a D u p o n t
keys Tab Tab 1 0 1 2 2 0 0 2   # DT_DDR 10/12/2002: conception 24/12/2002, due 24/09/2003
before=$(ls "$SPOOL"/d*-001 2>/dev/null | sort || true)
keys ctrl+p
job=""
for _ in $(seq 200); do
  job=$(comm -13 <(echo "$before") <(ls "$SPOOL"/d*-001 2>/dev/null | sort) | tail -n1)
  [ -n "$job" ] && break
  sleep 0.05
done
[ -n "$job" ] || fail "CUPS n'a reçu aucun travail"
if xdotool search --name '^Impression impossible$' >/dev/null 2>&1; then fail "un message d'erreur est apparu"; fi
sleep 0.3
pdftotext -layout "$job" "$WORK/job.txt"
text=$(grep -v '^[[:space:]]*$' "$WORK/job.txt" | sed 's/^ *//; s/ *$//')
expected="OVALUNE
NOM :Dupont
Date des Dernières Règles :10/12/2002
Date de la conception :24/12/2002
Accouchement le mercredi 24 septembre 2003"
[ "$text" = "$expected" ] || fail "le document reçu par CUPS ne se lit pas comme le certificat : $text"
bold=$(pdftohtml -xml -i -stdout "$job" | grep -o '<b>[^<]*</b>' | sed 's/<[^>]*>//g')
[ "$bold" = "OVALUNE
Accouchement le mercredi 24 septembre 2003" ] || fail "gras inattendu : $bold"
pdftoppm -r 60 -png -singlefile "$job" "$BUILD_DIR/print-e2e" || true
keys ctrl+q
expect_exit 5

# The print system stopped: the same key press says so, and nothing reaches the spool.
kill "$CUPSD"; wait "$CUPSD" 2>/dev/null || true
before=$(ls "$SPOOL"/d*-001 2>/dev/null | sort || true)
start_program
keys ctrl+p
wait_window '^Impression impossible$' >/dev/null
screenshot "$BUILD_DIR/print-e2e-no-printer.png"
keys Return
[ "$(ls "$SPOOL"/d*-001 2>/dev/null | sort || true)" = "$before" ] || fail "un travail est parti sans imprimante"
keys ctrl+q
expect_exit 5
echo "Ctrl+P : CUPS a reçu le certificat attendu (titre et date d'accouchement en gras) ; sans cupsd, message « Impression impossible »"
