#!/usr/bin/env bash
# Measures the program's resident memory (VmRSS, and the peak VmHWM) at the main menu and during a
# game of five computer players, under a private X server. Not a test: the figures depend on the
# machine. With the TV screen shown (the host console's TV button, or a build that leaves it
# shown) the same script gives the figures with the audience window on.
#   tests/e2e/measure_memory.sh [<varnovik> [<game folder> [<seconds of play>]]]
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=${3:-60}
source "$here/e2e_lib.sh" "${1:-$root/build/varnovik}" "${2:-$root/build/game}" "${TMPDIR:-/tmp}" measure_memory

printf '[Global]\r\nSound=0\r\nMusic=0\r\nLastBase=main.dat\r\n[Players]\r\n' >"$GAME_DIR/settings.cfg"
for i in 1 2 3 4 5; do printf 'Player%d=Игрок %d\r\nPlayerType%d=%d\r\n' "$i" "$i" "$i" "$i" >>"$GAME_DIR/settings.cfg"; done

status_kb() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$GAME_PID/status"; }

start_x
start_game
menu=$(wait_window "Варновик: Главное меню" 30000) || fail "no main menu: $(cat "$WORK/game.log")"
sleep 2
log "at the menu: VmRSS $(( $(status_kb VmRSS) / 1024 )) MB"
press "$menu" n
wait_no_window "Варновик: Главное меню" 5000 || fail "N did not start a game"
sleep 6  # the round splash
game=$(windows_titled "Варновик" | tail -n 1)
[ -n "$game" ] || fail "no game screen"
# The opening spin is the one step a person makes: start the lights and stop them.
press "$game" space
sleep 1.5
press "$game" space
tv=$(windows_titled "fTVScreen" | tail -n 1)
log "TV screen $([ -n "$tv" ] && echo shown || echo hidden)"
peak=0
for _ in $(seq 1 $((seconds * 2))); do
  game_running || fail "the program ended during the game"
  kb=$(status_kb VmRSS)
  [ "$kb" -gt "$peak" ] && peak=$kb
  sleep 0.5
done
log "during the game: VmRSS now $(( $(status_kb VmRSS) / 1024 )) MB, highest sampled $((peak / 1024)) MB, VmHWM $(( $(status_kb VmHWM) / 1024 )) MB"
