#!/usr/bin/env bash
# Esc in the menu ends the program at once with result 0, and the settings file is not written:
# neither a new one nor the one that is there.
source "$(dirname "$0")/e2e_lib.sh" "$@"

printf '[Global]\r\nFullScreen=0\r\nWidth=1300\r\nHeight=760\r\nLeft=10\r\nTop=20\r\n[Players]\r\nPlayer1=Аня\r\n' \
  >"$GAME_DIR/settings.cfg"
before=$(sha256sum <"$GAME_DIR/settings.cfg")
start_x
start_game
menu=$(wait_menu) || fail "no main menu"
geometry=$(xwininfo -id "$menu" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print w "x" h "+" x "+" y}')
[ "$geometry" = "1284x721+10+20" ] || fail "menu window is $geometry, not the stored bounds"
screenshot menu >/dev/null
press "$menu" Escape
wait_game_exit 10000 || fail "the program did not end after Esc"
[ "$GAME_STATUS" -eq 0 ] || fail "exit status $GAME_STATUS"
[ "$(sha256sum <"$GAME_DIR/settings.cfg")" = "$before" ] || fail "settings.cfg was changed"

# And without a settings file, none is made.
rm "$GAME_DIR/settings.cfg"
start_game
menu=$(wait_menu) || fail "no main menu the second time"
press "$menu" Escape
wait_game_exit 10000 || fail "the program did not end after Esc"
[ ! -e "$GAME_DIR/settings.cfg" ] || fail "a settings file was written"
log "ok"
