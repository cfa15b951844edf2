#!/usr/bin/env bash
# N starts a game; Space sets the lights running round the ring and Space stops them; Esc and
# "Yes" to the exit question bring the menu back; Esc there ends the program.
source "$(dirname "$0")/e2e_lib.sh" "$@"

RING=400x400+432+45  # the hatch ring of the game screen at its default size

start_x
start_game
menu=$(wait_window "Варновик: Главное меню" 15000) || fail "no main menu"
press "$menu" n
wait_no_window "Варновик: Главное меню" 5000 || fail "N did not hide the menu"
game=$(window_of_size "Варновик" 1264x985)
[ -n "$game" ] || fail "no game screen"
sleep 6  # the round splash
before=$(screenshot before-spin)

press "$game" space
# The running light goes round in a fixed cycle, so two pictures may catch the same step: of a
# few pictures at uneven moments, some must differ.
sleep 0.3
first=$(screenshot spinning)
changed=0
for pause in 0.13 0.21 0.17 0.29; do
  sleep "$pause"
  next=$(screenshot "spinning-$pause")
  n=$(pixels_differing "$first" "$next" "$RING")
  [ "$n" -gt "$changed" ] && changed=$n
done
[ "$changed" -gt 500 ] || fail "the lights do not run ($changed pixels changed)"

press "$game" space
# The lights slow down and come to rest on the first asker.
deadline=$(($(now_ms) + 20000))
previous=$(screenshot stopping)
while :; do
  sleep 0.6
  current=$(screenshot stopped)
  [ "$(pixels_differing "$previous" "$current" "$RING")" -lt 50 ] && break
  [ "$(now_ms)" -lt "$deadline" ] || fail "the lights did not stop"
  cp "$current" "$previous"
done
[ "$(pixels_differing "$before" "$current" "$RING")" -gt 500 ] || fail "no hatch lit after the stop"

press "$game" Escape
question=""
for _ in $(seq 1 100); do
  question=$(window_of_size "Варновик" 269x80)
  [ -n "$question" ] && break
  sleep 0.05
done
[ -n "$question" ] || fail "Esc asked nothing"
screenshot exit-question >/dev/null
press "$question" Return
menu=$(wait_window "Варновик: Главное меню" 5000) || fail "the menu did not come back"
[ -z "$(window_of_size "Варновик" 1264x985)" ] || fail "the game screen stayed"
sleep 0.3
screenshot menu-again >/dev/null
press "$menu" Escape
wait_game_exit 5000 || fail "the program did not end after Esc"
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
log "ok"
