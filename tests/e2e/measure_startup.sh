#!/usr/bin/env bash
# Measures the time from the program's start to the main menu on the screen, with the generated
# game folder, under a private X server; prints each run and the median. Not a test: the figure
# depends on the machine and on what else it is doing.
#   tests/e2e/measure_startup.sh [<varnovik> [<game folder> [<runs>]]]
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
runs=${3:-7}
source "$here/e2e_lib.sh" "${1:-$root/build/varnovik}" "${2:-$root/build/game}" "${TMPDIR:-/tmp}" measure_startup

start_x
times=()
for i in $(seq 1 "$runs"); do
  start_game
  menu=$(wait_window "Варновик: Главное меню" 30000) || fail "no main menu: $(cat "$WORK/game.log")"
  ms=$(($(now_ms) - START_MS))
  times+=("$ms")
  log "run $i: ${ms} ms"
  press "$menu" Escape
  wait_game_exit 10000 || fail "the program did not end"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}')
log "median from start to menu: ${median} ms over $runs runs (load average $(cut -d' ' -f1 /proc/loadavg))"
