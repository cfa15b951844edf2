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

# Starts Xvfb on a display it picks itself among the free ones, 1920 x 1080.
start_x() {
  local fifo=$WORK/displayfd
  : >"$fifo"
  Xvfb -displayfd 9 -screen 0 1920x1080x24 -nolisten tcp -noreset 9>"$fifo" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local deadline=$(($(now_ms) + 10000))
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
  local timeout_ms=$1 deadline=$(($(now_ms) + $1))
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
  local title=$1 timeout_ms=${2:-10000} deadline id
  deadline=$(($(now_ms) + timeout_ms))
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
  local title=$1 timeout_ms=${2:-10000} deadline
  deadline=$(($(now_ms) + timeout_ms))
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

# Gives the window the keyboard and presses keys (xdotool key names).
press() {
  local id=$1
  shift
  xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
  xdotool key --delay 40 "$@"
}

click_at() { xdotool mousemove --sync "$1" "$2" click 1; }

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
