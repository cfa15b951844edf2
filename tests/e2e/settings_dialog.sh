#!/usr/bin/env bash
# S opens the settings dialog; a changed name and OK write settings.cfg with the keys in their
# order, and the access token of an older file (kept there in plain text) only in protected form.
source "$(dirname "$0")/e2e_lib.sh" "$@"

printf '[Global]\r\nTwitchOAuth=oauth:plaintoken0123456789\r\n' >"$GAME_DIR/settings.cfg"
start_x
start_game
menu=$(wait_menu) || fail "no main menu"
press "$menu" s
dialog=$(wait_window "Варновик: Настройки" 10000) || fail "S did not open the settings dialog"
pause 0.3
shot=$(screenshot dialog)
# The token edit shows stars, not the token: its row is drawn but holds no text of the token's
# length in clear (the edit is at 11, 347 in the options box: 488, 736 on the screen).
greater "$(mean_of "$shot" 300x18+490+738)" 0.5 || fail "the token edit is not drawn"

# The first name edit (9, 36 in the players box): replace its text and press Enter for OK.
click_at 560 165
xdotool key --delay 40 ctrl+a
xdotool type --delay 40 "Tester"
pause 0.2
screenshot typed >/dev/null
xdotool key --delay 40 Return
wait_no_window "Варновик: Настройки" 10000 || fail "OK did not close the dialog"
[ -s "$GAME_DIR/settings.cfg" ] || fail "no settings.cfg"

keys=$(tr -d '\r' <"$GAME_DIR/settings.cfg" | sed -n 's/=.*//p; /^\[/p' | tr '\n' ' ')
expected="[Global] TwitchOAuth FullScreen Width Height Left Top Sound SoundVolume Music MusicVolume HostMode \
twitchMechanismEnabled twitchInteractiveEnabled LastBase TwitchNickName TwitchIrc TwitchServer [Players] Player1 PlayerType1 \
Player2 PlayerType2 Player3 PlayerType3 Player4 PlayerType4 Player5 PlayerType5 "
[ "$keys" = "$expected" ] || fail "keys in the file: $keys"
tr -d '\r' <"$GAME_DIR/settings.cfg" | grep -qx 'Player1=Tester' || fail "the new name is not in the file: $(cat "$GAME_DIR/settings.cfg")"
grep -q '^TwitchOAuth=protected:' "$GAME_DIR/settings.cfg" || fail "the token is not protected"
! grep -q 'plaintoken' "$GAME_DIR/settings.cfg" || fail "the token is in the file in clear"
[ -f "$WORK/config/varnovik/secret.key" ] || fail "no key file"
[ "$(stat -c %a "$WORK/config/varnovik/secret.key")" = "600" ] || fail "the key file is readable by others"

# The menu is back; Esc ends the program and leaves the saved file as it is.
saved=$(sha256sum <"$GAME_DIR/settings.cfg")
press "$menu" Escape
wait_game_exit 10000 || fail "the program did not end after Esc"
[ "$(sha256sum <"$GAME_DIR/settings.cfg")" = "$saved" ] || fail "the settings were written again at exit"
log "ok"
