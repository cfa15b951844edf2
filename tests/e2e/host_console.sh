#!/usr/bin/env bash
# Host mode: N starts a game showing the host-mode hint; F10 in the game window opens the host
# console, which hides the hint; after the opening spin (Space, Space) the console's "Следующее
# действие" button, clicked where it stands in the window, brings the first question onto the
# console; closing the console (Alt+F4) brings the hint back.
source "$(dirname "$0")/e2e_lib.sh" "$@"


printf '[Global]\r\nHostMode=1\r\nSound=0\r\nMusic=0\r\n' >"$GAME_DIR/settings.cfg"

# Darkest value (0..1) in a region: enabled button text is black, disabled text grey.
min_of() { convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:minima]' info:; }
# A region W x H at X, Y of the console's client area, in screen coordinates.
console_region() { echo "$1x$2+$((CX + $3))+$((CY + MENU_BAR + $4))"; }

start_x
start_game
menu=$(wait_menu) || fail "no main menu"
press "$menu" n
wait_no_window "$MENU" 10000 || fail "N did not hide the menu"
game=$(wait_window_of_size "Варновик" 1264x985 10000) || fail "no game screen"
read -r GX GY <<<"$(origin_of "$game")"
HINT="700x26+$((GX + 282))+$((GY + 985 - 26))"  # the host-mode hint, centred along the bottom edge
pause 6  # the round splash
with_hint=$(screenshot with-hint)
greater "$(max_of "$with_hint" "$HINT")" 0.3 || fail "no host-mode hint on the game screen"

open_console "$game"
console=$CONSOLE_ID
[ "$(size_of "$console")" = "762x$((600 + MENU_BAR))" ] || fail "the console is $(size_of "$console")"
NEXT=$(console_region 369 41 4 424)         # "Следующее действие"
QUESTION=$(console_region 538 33 24 79)     # the question line of the question block
pause 0.5
opened=$(screenshot console-open)
[ "$(pixels_differing "$with_hint" "$opened" "$HINT")" -gt 200 ] || fail "the hint stayed under the open console"
greater "$(min_of "$opened" "$NEXT")" 0.3 || fail "the next-action button is enabled before the show waits"

# The opening spin; its landing waits for the host's next action.
press "$game" space
pause 1.5
press "$game" space
deadline=$(deadline_in 30000)
while :; do
  waiting=$(screenshot waiting-for-host)
  greater 0.2 "$(min_of "$waiting" "$NEXT")" && break
  [ "$(now_ms)" -lt "$deadline" ] || fail "the next-action button never became enabled"
  pause 0.3
done

click_console $((4 + 184)) $((424 + 20))
deadline=$(deadline_in 20000)
while :; do
  pause 0.3
  moved=$(screenshot question-on-console)
  [ "$(pixels_differing "$waiting" "$moved" "$QUESTION")" -gt 150 ] && break
  [ "$(now_ms)" -lt "$deadline" ] || fail "the next action did not bring the first question"
done

press "$console" alt+F4
wait_no_window "$CONSOLE" 10000 || fail "Alt+F4 did not close the console"
pause 0.5
closed=$(screenshot console-closed)
[ "$(pixels_differing "$with_hint" "$closed" "$HINT")" -lt 200 ] || fail "the hint did not come back"
game_running || fail "the program ended with the console"

leave_game "$game"
press "$MENU_ID" Escape
wait_game_exit 10000 || fail "the program did not end after Esc"
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
log "ok"
