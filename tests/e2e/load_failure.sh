#!/usr/bin/env bash
# A file that passes the required-files check but cannot be loaded (the thirteenth lever frame,
# which the check does not cover): the error dialog names it, and after OK the program ends;
# the loading screen does not stay and nothing is written.
source "$(dirname "$0")/e2e_lib.sh" "$@"

rm "$GAME_DIR/data/рычаг_12.png"
start_x
start_game
box=$(wait_window "Ошибка" 30000) || fail "no error dialog"
pause 0.3
screenshot error-dialog >/dev/null
[ -z "$(windows_titled "Варновик: Главное меню")" ] || fail "the menu is shown"
press "$box" Return
wait_game_exit 10000 || fail "the program did not end after the dialog (the loading screen stays)"
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
cmp -s "$SHIPPED_SETTINGS" "$GAME_DIR/settings.cfg" || fail "settings were written"
[ ! -e "$GAME_DIR/nonExistent.txt" ] || fail "a missing-files report was written"
log "ok"
