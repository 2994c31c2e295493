#!/bin/sh
# Plays all 100 minigame levels headless with the bot, twice: drawing each
# level's hint (every glass should fill) and with one short stroke in a corner
# (none should). Prints one line per run and the two totals.
#   scripts/minigame_sweep.sh [path/to/gulpreef] [jobs]
set -eu
bin=${1:-build/rel/src/gulpreef}
jobs=${2:-3}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for pass in hint corner; do
  seq 1 100 | xargs -P "$jobs" -I{} sh -c '
    d=$(mktemp -d)
    GULPREEF_MINIGAME_STROKE='"$pass"' "$0" --headless --data-dir "$d" --scene {} --autoplay 2>/dev/null | grep "^minigame level" > "$1/'"$pass"'-{}.txt" || echo "minigame level {}: no result" > "$1/'"$pass"'-{}.txt"
    rm -rf "$d"' "$bin" "$out"
  for n in $(seq 1 100); do cat "$out/$pass-$n.txt"; done > "$out/$pass.txt"
  filled=$(grep -c ": filled" "$out/$pass.txt" || true)
  cat "$out/$pass.txt"
  echo "$pass pass: $filled of 100 filled"
done
