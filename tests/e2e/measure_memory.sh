#!/usr/bin/env bash
# Measures the program's resident memory (VmRSS, and the peak VmHWM) under a private X server: at
# the main menu, during a game of five computer players with the TV screen never shown, and then,
# after the host console's TV button (F10, then a click on the button), with the TV screen shown
# for as long again. Not a test: the figures depend on the machine.
#   tests/e2e/measure_memory.sh [<varnovik> [<game folder> [<seconds of play in each part>]]]
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=${3:-60}
source "$here/e2e_lib.sh" "${1:-$root/build/varnovik}" "${2:-$root/build/game}" "${TMPDIR:-/tmp}" measure_memory

status_kb() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$GAME_PID/status"; }
mb() { echo $(($1 / 1024)); }

# Plays on for the given seconds, sampling VmRSS twice a second; prints the figures.
play_and_sample() {
  local peak=0 kb
  for _ in $(seq 1 $(($1 * 2))); do
    game_running || fail "the program ended during the game"
    kb=$(status_kb VmRSS)
    [ "$kb" -gt "$peak" ] && peak=$kb
    sleep 0.5
  done
  echo "VmRSS now $(mb "$(status_kb VmRSS)") MB, highest sampled $(mb $peak) MB, VmHWM $(mb "$(status_kb VmHWM)") MB"
}

computer_players
start_x
start_game
wait_window "Варновик: Главное меню" 30000 >/dev/null || fail "no main menu: $(cat "$WORK/game.log")"
sleep 2
log "at the menu: VmRSS $(mb "$(status_kb VmRSS)") MB"
new_game
xdotool windowfocus --sync "$GAME"
opening_spin
log "game, TV screen never shown: $(play_and_sample "$seconds")"

open_console "$GAME"
click_tv_button
wait_window "fTVScreen" 5000 >/dev/null || fail "the TV button did not show the TV screen"
log "game, TV screen shown: $(play_and_sample "$seconds")"
log "where the show had got to: $(screenshot at-the-end)"
