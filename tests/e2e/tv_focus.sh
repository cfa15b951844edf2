#!/usr/bin/env bash
# The TV screen shown on a real X server leaves the keyboard in the game window: the host-area
# test program's X-only cases, run under a private Xvfb.
#   tv_focus.sh <tests_host> <game folder> <screenshot folder> <test name>
source "$(dirname "$0")/e2e_lib.sh" "$@"

start_x
ALSOFT_DRIVERS=null XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/runtime" QT_QPA_PLATFORM=xcb \
  "$VARNOVIK" --gtest_filter='TVScreenOnX.*' >"$WORK/game.log" 2>&1
status=$?
grep -q '\[  PASSED  \] 1 test' "$WORK/game.log" || fail "the X-only TV screen test did not pass (status $status)"
