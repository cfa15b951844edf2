#!/usr/bin/env bash
# The program starts with the loading screen and brings up the main menu; the time it takes is
# printed (the budget is checked by measure_startup.sh, not here).
source "$(dirname "$0")/e2e_lib.sh" "$@"

start_x
start_game
splash=$(wait_window "Варновик" 5000) || fail "no loading screen"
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
