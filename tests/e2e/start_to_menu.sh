#!/usr/bin/env bash
# The program starts with the loading screen and brings up the main menu; the time it takes is
# printed (the budget is checked by measure_startup.sh, not here).
source "$(dirname "$0")/e2e_lib.sh" "$@"

start_x
start_game
splash=$(wait_window "Варновик" 5000) || fail "no loading screen"
# While it loads, the loading screen (800 x 600 in the middle of the screen) shows its status
# line in white above a red bar that grows.
loading_seen=0
while [ -n "$(windows_titled "Варновик")" ] && [ -z "$(windows_titled "Варновик: Главное меню")" ]; do
  shot=$(screenshot loading)
  red=$(convert "$shot" -crop 400x4+561+834 +repage -format '%[fx:mean.r - mean.g]' info:)
  if greater "$red" 0.4 && greater "$(max_of "$shot" 400x14+958+815)" 0.8; then
    loading_seen=1
    cp "$shot" "$SHOT_DIR/$TEST_NAME-loading-seen.png"
    break
  fi
done
[ "$loading_seen" = 1 ] || fail "the loading screen never showed its bar and status line"
menu=$(wait_window "Варновик: Главное меню" 15000) || fail "no main menu"
log "menu on the screen $(($(now_ms) - START_MS)) ms after the start"
wait_no_window "Варновик" 3000 || fail "the loading screen stayed"
sleep 0.3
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
