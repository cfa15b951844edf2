#!/usr/bin/env bash
# N starts a game; Space sets the lights running round the ring and Space stops them; Esc and
# "Yes" to the exit question bring the menu back; Esc there ends the program.
source "$(dirname "$0")/e2e_lib.sh" "$@"

RING=400x400+432+45  # the hatch ring of the game screen at its default size

start_x
start_game
menu=$(wait_menu) || fail "no main menu"
press "$menu" n
wait_no_window "$MENU" 10000 || fail "N did not hide the menu"
game=$(wait_window_of_size "Варновик" 1264x985 10000) || fail "no game screen"
pause 6  # the round splash
before=$(screenshot before-spin)

press "$game" space
# The running light goes round in a fixed cycle, so two pictures may catch the same step: of a
# few pictures at uneven moments, some must differ.
pause 0.3
first=$(screenshot spinning)
changed=0
for gap in 0.13 0.21 0.17 0.29; do
  pause "$gap"
  next=$(screenshot "spinning-$gap")
  n=$(pixels_differing "$first" "$next" "$RING")
  [ "$n" -gt "$changed" ] && changed=$n
done
[ "$changed" -gt 500 ] || fail "the lights do not run ($changed pixels changed)"

press "$game" space
# The lights slow down and come to rest on the first asker.
deadline=$(deadline_in 20000)
previous=$(screenshot stopping)
while :; do
  pause 0.6
  current=$(screenshot stopped)
  [ "$(pixels_differing "$previous" "$current" "$RING")" -lt 50 ] && break
  [ "$(now_ms)" -lt "$deadline" ] || fail "the lights did not stop"
  cp "$current" "$previous"
done
[ "$(pixels_differing "$before" "$current" "$RING")" -gt 500 ] || fail "no hatch lit after the stop"

leave_game "$game" exit-question
no_game_screen() { [ -z "$(window_of_size "Варновик" 1264x985)" ]; }
wait_until 5000 no_game_screen || fail "the game screen stayed"
pause 0.3
screenshot menu-again >/dev/null
press "$MENU_ID" Escape
wait_game_exit 10000 || fail "the program did not end after Esc"
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
log "ok"
