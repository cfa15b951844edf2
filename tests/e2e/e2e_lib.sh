# Shared steps of the end-to-end tests: a private X server, a copy of the game folder, the real
# program started in it, and ways to wait for windows, press keys and look at the screen.
#
# A test script sources this file with the program and the generated game folder as arguments:
#   source e2e_lib.sh <varnovik> <game folder> <screenshot folder> <test name>
# Everything it starts (the X server, the program) is stopped when the script ends.

set -uo pipefail

VARNOVIK=$(realpath "$1")
GAME_SOURCE=$(realpath "$2")
SHOT_DIR=$3
TEST_NAME=$4

WORK=$(mktemp -d "${TMPDIR:-/tmp}/vq-e2e-$TEST_NAME.XXXXXX")
GAME_DIR=$WORK/game
XVFB_PID=""
GAME_PID=""
GAME_STATUS=""
mkdir -p "$SHOT_DIR" "$WORK/config" "$WORK/runtime"
chmod 700 "$WORK/runtime"
cp -r "$GAME_SOURCE" "$GAME_DIR"
# The settings a fresh game folder has, whatever a player saved in the build's own.
SHIPPED_SETTINGS=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../../assets/settings.cfg")
cp "$SHIPPED_SETTINGS" "$GAME_DIR/settings.cfg"

# The program runs several times slower in the sanitizer build: every wait for it and every pause
# that lets it get somewhere is stretched by SLOWDOWN (tests/e2e/CMakeLists.txt sets
# VQ_E2E_SLOWDOWN for each build). The waits' limits are generous, since they only end a test
# that has already failed; a passing test waits no longer than the program takes.
SLOWDOWN=${VQ_E2E_SLOWDOWN:-1}

log() { echo "[$TEST_NAME] $*"; }
fail() {
  log "FAIL: $*"
  screenshot "failure" >/dev/null 2>&1 || true
  [ -s "$WORK/game.log" ] && { log "program output:"; tail -n 20 "$WORK/game.log"; }
  log "windows: $(xwininfo -root -children 2>/dev/null | grep -a '"' | cut -c1-90 | tr '\n' ';')"
  exit 1
}

cleanup() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
    kill "$GAME_PID" 2>/dev/null
    wait "$GAME_PID" 2>/dev/null
  fi
  if [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

# Milliseconds since the epoch.
now_ms() { date +%s%3N; }
# The moment $1 ms (stretched by SLOWDOWN) from now, for a wait's deadline.
deadline_in() { echo $(($(now_ms) + $1 * SLOWDOWN)); }
# Sleeps $1 seconds, stretched by SLOWDOWN: time for the program to draw or to get on.
pause() { sleep "$(awk -v s="$1" -v k="$SLOWDOWN" 'BEGIN { print s * k }')"; }
# Runs a command until it succeeds, for at most $1 ms (stretched); fails when it never does.
wait_until() {
  local deadline
  deadline=$(deadline_in "$1")
  shift
  until "$@"; do
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# Starts Xvfb on a display it picks itself among the free ones, 1920 x 1080.
start_x() {
  local fifo=$WORK/displayfd
  : >"$fifo"
  Xvfb -displayfd 9 -screen 0 1920x1080x24 -nolisten tcp -noreset 9>"$fifo" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local deadline
  deadline=$(deadline_in 10000)
  while [ ! -s "$fifo" ]; do
    kill -0 "$XVFB_PID" 2>/dev/null || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
    [ "$(now_ms)" -lt "$deadline" ] || fail "Xvfb gave no display number"
    sleep 0.02
  done
  export DISPLAY=":$(tr -d '[:space:]' <"$fifo")"
  log "X server on $DISPLAY"
}

# Starts the program in the game folder; START_MS is the moment it was started.
start_game() {
  START_MS=$(now_ms)
  (
    cd "$GAME_DIR" || exit 127
    exec env ALSOFT_DRIVERS=null XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/runtime" \
      QT_QPA_PLATFORM=xcb "$VARNOVIK" >"$WORK/game.log" 2>&1
  ) &
  GAME_PID=$!
}

game_running() { [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; }

# Waits until the program has ended; its exit status goes to GAME_STATUS.
wait_game_exit() {
  local deadline
  deadline=$(deadline_in "$1")
  while game_running; do
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
  wait "$GAME_PID"
  GAME_STATUS=$?
  GAME_PID=""
  return 0
}

# The ids of the mapped top-level windows whose title is exactly $1 (newest last).
windows_titled() {
  local title=$1
  xwininfo -root -children 2>/dev/null | grep -aF "\"$title\": (" | awk '{print $1}' | while read -r id; do
    xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" && echo "$id"
  done
}

# Waits until a window titled $1 is shown; prints its id.
wait_window() {
  local title=$1 deadline id
  deadline=$(deadline_in "${2:-10000}")
  while :; do
    id=$(windows_titled "$title" | tail -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    game_running || return 1
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.02
  done
}

# Waits until no window titled $1 is shown.
wait_no_window() {
  local title=$1 deadline
  deadline=$(deadline_in "${2:-10000}")
  while [ -n "$(windows_titled "$title")" ]; do
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# A window of the given title and size (e.g. 269x80 for a question box), if shown.
window_of_size() {
  local title=$1 size=$2
  xwininfo -root -children 2>/dev/null | grep -aF "\"$title\": (" | grep -F " ${size}+" | awk '{print $1}' |
    while read -r id; do
      xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" && echo "$id"
    done | tail -n 1
}

# Waits until a window of the given title and size is shown; prints its id.
wait_window_of_size() {
  local id deadline
  deadline=$(deadline_in "${3:-10000}")
  while :; do
    id=$(window_of_size "$1" "$2")
    [ -n "$id" ] && { echo "$id"; return 0; }
    game_running || return 1
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# The main menu, once the program has loaded (which takes longest of all its steps).
MENU="Варновик: Главное меню"
wait_menu() { wait_window "$MENU" 60000; }

# Esc in the game window $1 and "Yes" to the exit question (its picture saved as $2 when given):
# the menu comes back, MENU_ID is its window.
leave_game() {
  local question
  press "$1" Escape
  question=$(wait_window_of_size "Варновик" 269x80 10000) || fail "Esc asked nothing"
  [ -z "${2:-}" ] || screenshot "$2" >/dev/null
  press "$question" Return
  MENU_ID=$(wait_window "$MENU" 10000) || fail "the menu did not come back"
}

# Gives the window the keyboard and presses keys (xdotool key names).
press() {
  local id=$1
  shift
  xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
  xdotool key --delay 40 "$@"
}

click_at() { xdotool mousemove --sync "$1" "$2" click 1; }

# A window's place on the screen: "X Y"; its size: "WxH".
origin_of() { xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}'; }
size_of() { xwininfo -id "$1" | awk '/^  Width:/ {w = $2} /^  Height:/ {h = $2} END {print w "x" h}'; }
# The window that has the keyboard, as a decimal id.
focused_window() { xdotool getwindowfocus; }
same_window() { [ "$(($1))" -eq "$(($2))" ]; }

# Settings for a game of five computer players "Игрок 1" .. "Игрок 5" of levels 1 to 5, silent.
computer_players() {
  printf '[Global]\r\nSound=0\r\nMusic=0\r\nLastBase=main.dat\r\n[Players]\r\n' >"$GAME_DIR/settings.cfg"
  for i in 1 2 3 4 5; do printf 'Player%d=Игрок %d\r\nPlayerType%d=%d\r\n' "$i" "$i" "$i" "$i" >>"$GAME_DIR/settings.cfg"; done
}

# N in the main menu, then the round splash: GAME is the game window.
new_game() {
  local menu
  menu=$(wait_menu) || fail "no main menu"
  press "$menu" n
  wait_no_window "$MENU" 10000 || fail "N did not start a game"
  GAME=$(wait_window_of_size "Варновик" 1264x985 10000) || fail "no game screen"
  pause 6  # the round splash
}

# The opening spin, the one step of a computers' game that needs a person: start the lights and
# stop them, with keys typed into the window that has the keyboard.
opening_spin() {
  xdotool key space
  pause 1.5
  xdotool key space
}

# The host console: F10 in the game window $1 opens it; CONSOLE_ID, CX and CY tell where it is.
CONSOLE="Варновик :: Пульт для ведущего"
MENU_BAR=20  # the console's menu bar above its 762 x 600 client area
open_console() {
  press "$1" F10
  CONSOLE_ID=$(wait_window "$CONSOLE" 10000) || fail "F10 did not open the host console"
  read -r CX CY <<<"$(origin_of "$CONSOLE_ID")"
}
# Clicks the console's client area at X, Y; the console comes on top first, since the TV screen
# covers it once shown.
click_console() {
  xdotool windowraise "$CONSOLE_ID"
  click_at $((CX + $1)) $((CY + MENU_BAR + $2))
}
# The middle of the console's "Показать/скрыть ТВ-экран" button (306, 542, 162 x 33).
click_tv_button() { click_console $((306 + 81)) $((542 + 16)); }

# Saves the whole screen as <shots>/<test>-<name>.png and prints the path.
screenshot() {
  local path=$SHOT_DIR/$TEST_NAME-$1.png
  import -window root "$path" 2>/dev/null
  echo "$path"
}

# Mean brightness (0..1) of a region WxH+X+Y of a picture.
mean_of() { convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:mean]' info:; }
# Brightest value (0..1) in a region.
max_of() { convert "$1" -crop "$2" +repage -colorspace Gray -format '%[fx:maxima]' info:; }
# How many pixels of a region differ between two pictures.
pixels_differing() {
  convert "$1" -crop "$3" +repage "$WORK/a.png"
  convert "$2" -crop "$3" +repage "$WORK/b.png"
  compare -metric AE -fuzz 3% "$WORK/a.png" "$WORK/b.png" null: 2>&1 | awk '{print int($1)}'
}
# a > b for decimal numbers.
greater() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }
