#!/usr/bin/env bash
# The program starts with the loading screen and brings up the main menu; the time it takes is
# printed (the budget is checked by measure_startup.sh, not here).
source "$(dirname "$0")/e2e_lib.sh" "$@"

start_x
start_game
splash=$(wait_window "Варновик" 10000) || fail "no loading screen"
# While it loads, the loading screen (800 x 600 in the middle of the screen) shows its status
# line in white above a red bar that grows. Loading is quicker than one screen grab takes, so
# grabs of the strip around the bar are started every 120 ms in the background (for five
# seconds at most, stretched in a slower build) and looked at once the menu is up. No more than
# three run at a time: more would take the processor from the loading they are to watch.
strip="$WORK/loading-strip"
mkdir -p "$strip"
(
  n=0
  while [ ! -e "$strip/stop" ] && [ $n -lt $((40 * SLOWDOWN)) ]; do
    import -window root -crop 1000x60+460+800 +repage "$strip/$(printf %03d $n).miff" 2>/dev/null &
    n=$((n + 1))
    sleep 0.12
    while [ "$(jobs -rp | wc -l)" -ge 3 ] && [ ! -e "$strip/stop" ]; do sleep 0.02; done
  done
  wait
) &
grabber=$!
menu=$(wait_menu) || fail "no main menu"
log "menu on the screen $(($(now_ms) - START_MS)) ms after the start"
touch "$strip/stop"
wait "$grabber"
loading_seen=0
for grab in "$strip"/*.miff; do
  [ -s "$grab" ] || continue
  red=$(convert "$grab" -crop 400x4+101+34 +repage -format '%[fx:mean.r - mean.g]' info: 2>/dev/null) || continue
  if greater "$red" 0.4 && greater "$(max_of "$grab" 400x14+498+15)" 0.8; then
    loading_seen=1
    convert "$grab" "$SHOT_DIR/$TEST_NAME-loading-seen.png"
    break
  fi
done
[ "$loading_seen" = 1 ] || fail "the loading screen never showed its bar and status line"
wait_no_window "Варновик" 10000 || fail "the loading screen stayed"
pause 0.3
shot=$(screenshot menu)

# The window stands at 0, 0 with the stored default size; its labels are white text on the
# right, the background picture fills the rest.
geometry=$(xwininfo -id "$menu" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
[ "$geometry" = "1264x985" ] || fail "menu window is $geometry"
greater "$(max_of "$shot" 396x58+868+0)" 0.9 || fail "no white 'Новая игра' label"
greater "$(max_of "$shot" 396x58+868+927)" 0.9 || fail "no white exit label"
greater "$(mean_of "$shot" 600x600+100+200)" 0.03 || fail "the menu background is black"
greater 0.01 "$(mean_of "$shot" 600x80+1300+1000)" || fail "something is drawn outside the menu"
game_running || fail "the program ended by itself"
log "ok"
