#!/usr/bin/env bash
# The program as a writer uses it: started under Xvfb, a short script typed with
# real key events (Tab and Enter change the elements; Shift and Control held
# select and move), saved with the keyboard, closed, started again with the
# file; the saved XML is checked.
# Usage: EndToEnd.sh <path of tavrin-av>
set -euo pipefail

program="$1"
for tool in Xvfb xdotool; do
  if ! command -v "$tool" > /dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2> /dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  [ -f "$work/app.log" ] && sed -n '1,40p' "$work/app.log"
  exit 1
}

# A display of our own: Xvfb picks a free number and writes it to the pipe.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
for _ in $(seq 50); do
  xdotool getmouselocation > /dev/null 2>&1 && break
  sleep 0.1
done
xdotool getmouselocation > /dev/null 2>&1 || fail "cannot reach the display $DISPLAY"

# A private home: nothing of the user's preferences is read or written.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export TAVRIN_AV_HOME="$work/home" TAVRIN_AV_REGISTRY_FILE="$work/config/test.registry" TAVRIN_AV_TEMP="$work"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
unset QT_QPA_PLATFORM
# Qt's D-Bus connection keeps a buffer to the end; a sanitizer build must not fail on that.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

start_program() {
  "$program" "$@" > "$work/app.log" 2>&1 &
  app_pid=$!
  for _ in $(seq 100); do
    window="$(xdotool search --name '^Tavrin AV - ' 2> /dev/null | head -n1 || true)"
    [ -n "$window" ] && break
    kill -0 "$app_pid" 2> /dev/null || fail "the program ended at start-up"
    sleep 0.1
  done
  [ -n "$window" ] || fail "no main window appeared"
  xdotool windowfocus --sync "$window" 2> /dev/null || xdotool windowfocus "$window"
  sleep 0.5
}

wait_for_window() {  # name pattern
  for _ in $(seq 100); do
    found="$(xdotool search --name "$1" 2> /dev/null | head -n1 || true)"
    [ -n "$found" ] && return 0
    sleep 0.1
  done
  fail "no window named $1"
}

quit_program() {
  # Without a window manager nobody gives the focus back after a dialog, so
  # the test hands it to the main window itself (a click into the page would
  # insert a paragraph where the column is empty and change the script).
  xdotool windowfocus --sync "$window" 2> /dev/null || xdotool windowfocus "$window"
  sleep 0.3
  xdotool keydown alt key f keyup alt
  sleep 0.3
  xdotool key x
  for _ in $(seq 600); do
    kill -0 "$app_pid" 2> /dev/null || { wait "$app_pid" || true; app_pid=""; return 0; }
    sleep 0.1
  done
  fail "the program did not end after File > Exit"
}

script="$work/Office Scene.qvx"

# 1. Type a scene heading, a character and a line of dialogue.
start_program
xdotool type --delay 20 "INT. OFFICE - DAY"
xdotool key Tab
xdotool type --delay 20 "JOHN"
xdotool key Return
xdotool type --delay 20 "Hello there."
# Control+Home to the start of the script, Shift+Right to select "INT", typed
# over; Control+End to the end of the script.
xdotool key ctrl+Home shift+Right shift+Right shift+Right
xdotool type --delay 20 "EXT"
xdotool key ctrl+End
xdotool type --delay 20 " Bye."
sleep 0.5

# 2. Save with Ctrl+S: a new document asks for its name.
xdotool key ctrl+s
wait_for_window "Save As"
sleep 0.5
xdotool type --delay 10 "$script"
xdotool key Return
for _ in $(seq 100); do
  [ -s "$script" ] && break
  sleep 0.1
done
[ -s "$script" ] || fail "Ctrl+S wrote no file"
quit_program

# 3. The saved script: the three paragraphs, in order, each with its element.
paragraphs="$(tr -d '\r' < "$script" | awk '
  /<Type>/ { gsub(/.*<Type>|<\/Type>.*/, ""); type = $0 }
  /<Data>/ { gsub(/.*<Data>|<\/Data>.*/, ""); if (type ~ /^[VCDP]$/ && $0 != "") print type ":" $0 }')"
expected="$(printf 'V:EXT. OFFICE - DAY\nC:JOHN\nD:Hello there. Bye.')"
if [ "$paragraphs" != "$expected" ]; then
  echo "expected:"; echo "$expected"; echo "found:"; echo "$paragraphs"
  fail "the saved script does not hold what was typed"
fi

# 4. Started again with the file, it opens it, unchanged, under its name.
before="$(md5sum < "$script")"
start_program "$script"
wait_for_window "Office Scene.qvx"
quit_program
[ "$(md5sum < "$script")" = "$before" ] || fail "opening and closing the script changed it"

echo "PASSED: typed with Shift and Control, saved with Ctrl+S, reopened"
