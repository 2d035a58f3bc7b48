#!/usr/bin/env bash
# Prints a component listing through the real print spooler: a CUPS queue
# whose backend writes each job to a file, fed by `lp` as QUINDLE runs it.
# Compares what the queue received with the listing, then checks that a
# spooler that refuses the job brings up the printer handler's message.
# Needs root (to add a backend and start cupsd); skips (77) otherwise.
set -euo pipefail
quindle=$1
for tool in cupsd lpadmin lp lpstat; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
[ "$(id -u)" -eq 0 ] || { echo "skipped: needs root to set up a test printer"; exit 77; }

work=$(mktemp -d)
backend=/usr/lib/cups/backend/quindletest
queue=QUINDLETEST$$
started_cupsd=0
cleanup() {
  lpadmin -x "$queue" 2>/dev/null || true
  rm -f "$backend"
  if [ "$started_cupsd" = 1 ]; then pkill -x cupsd 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The backend appends its job (argument 6, or standard input) to the file
# named by its device URI.
cat >"$backend" <<'BACKEND'
#!/bin/sh
[ $# -eq 0 ] && { echo 'file quindletest "QUINDLE test" "QUINDLE test printer"'; exit 0; }
out=${DEVICE_URI#quindletest:}
if [ -n "$6" ]; then cat "$6" >>"$out"; else cat >>"$out"; fi
exit 0
BACKEND
chmod 0700 "$backend"

if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
  cupsd
  started_cupsd=1
  for _ in $(seq 50); do lpstat -r 2>/dev/null | grep -q 'is running' && break; sleep 0.2; done
fi
lpstat -r | grep -q 'is running' || { echo "cannot start cupsd"; exit 1; }

received="$work/received"
touch "$received"
chmod 0666 "$received"
lpadmin -p "$queue" -E -v "quindletest:$received"

cd "$work"
formula='sin(2*pi*5*t/128)+.25'
keys="<wait 3> 1 2 \"$formula\" <Enter> F <wait 1> L <Enter> <wait 1>"
PRINTER=$queue "$quindle" --headless --keys "$keys" --text screen.txt
for _ in $(seq 100); do [ -s "$received" ] && break; sleep 0.2; done
[ -s "$received" ] || { echo "the queue received nothing"; cat screen.txt; exit 1; }

"$quindle" wave "$formula" >wave.wve
# What L prints: the listing of this formula's waveform (no name: it was
# never saved), then a form feed.
expected="$work/expected"
"$quindle" list wave.wve >listed
# The batch listing names the file; the printed one has no name line.
tail -n +3 listed >"$expected"
printf '\f' >>"$expected"
if ! cmp "$received" "$expected"; then
  echo "the printed listing differs from the listing"
  diff <(od -c "$received" | head -40) <(od -c "$expected" | head -40) || true
  exit 1
fi
echo "printed listing matches ($(wc -c <"$received") bytes)"

# A queue that does not exist: lp refuses the job, the handler asks for the
# printer, and after a key it tries again (and asks again).
PRINTER=NOSUCHQUEUE$$ "$quindle" --headless --keys "$keys k" --text refused.txt
row1=$(head -n 1 refused.txt)
case "$row1" in
  *"Please turn on printer then press any key"*) echo "refused job reported: $row1" ;;
  *) echo "no printer message after a refused job: '$row1'"; exit 1 ;;
esac
