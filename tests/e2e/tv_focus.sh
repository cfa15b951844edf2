#!/usr/bin/env bash
# The TV screen on a real X server, shown by the host console's TV button in a game of five
# computer players: it opens at its 1920 x 1061 client size, takes the keyboard from no window
# (keys typed into the game window while it shows start the game's opening spin), shows the
# audience view and follows the game to its first question; the button hides it and shows it
# again. Then the host-area test program's X-only cases.
#   tv_focus.sh <varnovik> <game folder> <screenshot folder> <test name> <tests_host>
source "$(dirname "$0")/e2e_lib.sh" "$@"
TESTS_HOST=$(realpath "$5")

TV="fTVScreen"
QUESTION_LINE="1300x40+310+631"  # where the question stands on the TV screen, on its black bar

computer_players

# Saves the TV window alone as <shots>/<test>-<name>.png and prints the path.
tv_shot() {
  local path=$SHOT_DIR/$TEST_NAME-$1.png
  import -window "$tv" "$path" 2>/dev/null
  echo "$path"
}

start_x
start_game
new_game
game=$GAME

open_console "$game"
click_tv_button
tv=$(wait_window "$TV" 10000) || fail "the TV button did not show the TV screen"
[ "$(size_of "$tv")" = "1920x1061" ] || fail "the TV screen's client area is $(size_of "$tv")"
pause 0.5
# The click gave the console the keyboard, as any click on a window does; the TV window, shown
# after it, takes none.
same_window "$(focused_window)" "$CONSOLE_ID" || fail "the TV screen took the keyboard from the console"
stage=$(tv_shot stage)
greater "$(mean_of "$stage" 1920x1061+0+0)" 0.05 || fail "the TV screen is blank"

# The host goes back to the game window; the opening spin, typed into whatever has the keyboard,
# reaches the game while the TV screen shows.
xdotool windowfocus --sync "$game"
opening_spin
deadline=$(deadline_in 60000)
while :; do
  pause 0.5
  question=$(tv_shot question)
  [ "$(pixels_differing "$stage" "$question" "$QUESTION_LINE")" -gt 500 ] && break
  [ "$(now_ms)" -lt "$deadline" ] || fail "the TV screen never showed a question: the keys missed the game"
done
same_window "$(focused_window)" "$game" || fail "the game window lost the keyboard during the show"

click_tv_button
wait_no_window "$TV" 10000 || fail "the second click did not hide the TV screen"
click_tv_button
tv=$(wait_window "$TV" 10000) || fail "the third click did not show the TV screen again"
pause 0.5
same_window "$(focused_window)" "$CONSOLE_ID" || fail "the TV screen shown again took the keyboard"
again=$(tv_shot shown-again)
greater "$(mean_of "$again" 1920x1061+0+0)" 0.05 || fail "the TV screen came back blank"
game_running || fail "the program ended during the show"
kill "$GAME_PID" 2>/dev/null
wait "$GAME_PID" 2>/dev/null
GAME_PID=""

ALSOFT_DRIVERS=null XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=xcb \
  "$TESTS_HOST" --gtest_filter='TVScreenOnX.*' >"$WORK/game.log" 2>&1
status=$?
grep -q '\[  PASSED  \] 1 test' "$WORK/game.log" || fail "the X-only TV screen test did not pass (status $status)"
log "ok"
