#!/usr/bin/env bash
# A missing required file: "nonExistent.txt" names it, the error dialog says so, and after OK
# the program ends without showing the menu.
source "$(dirname "$0")/e2e_lib.sh" "$@"

rm "$GAME_DIR/data/5sec.png" "$GAME_DIR/sounds/vq_true.ogg"
start_x
start_game
box=$(wait_window "Ошибка" 30000) || fail "no error dialog"
pause 0.3
screenshot error-dialog >/dev/null
[ "$(cat "$GAME_DIR/nonExistent.txt")" = $'data\\5sec.png\r\nsounds\\vq_true.ogg\r' ] ||
  fail "nonExistent.txt holds: $(od -c "$GAME_DIR/nonExistent.txt" | head)"
[ -z "$(windows_titled "Варновик: Главное меню")" ] || fail "the menu is shown"
press "$box" Return
wait_game_exit 10000 || fail "the program did not end after the dialog"
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
cmp -s "$SHIPPED_SETTINGS" "$GAME_DIR/settings.cfg" || fail "settings were written"
log "ok"
