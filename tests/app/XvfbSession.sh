# Sourced by the tests that run on a display of their own: a private Xvfb and
# home, and helpers that start the program, wait for its windows and quit it.
# The caller runs under `set -euo pipefail` and sets $program before
# start_program. Exits with 77 (skipped) where Xvfb or xdotool is missing.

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

# A display of our own (Xvfb picks a free number and writes it to the pipe)
# and a private home: nothing of the user's preferences is read or written.
start_display() {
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

  export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
  export TAVRIN_AV_HOME="$work/home" TAVRIN_AV_REGISTRY_FILE="$work/config/test.registry" TAVRIN_AV_TEMP="$work"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
  unset QT_QPA_PLATFORM
  # Qt's D-Bus connection keeps a buffer to the end; a sanitizer build must not fail on that.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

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
  # The main window has the focus back after the dialogs the test closed,
  # with or without a window manager.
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

# Fails unless the saved script's body paragraphs, as element:text lines in
# order, are the expected ones.
expect_paragraphs() {  # saved script, expected lines, what went wrong
  local found
  found="$(tr -d '\r' < "$1" | awk '
    /<Type>/ { gsub(/.*<Type>|<\/Type>.*/, ""); type = $0 }
    /<Data>/ { gsub(/.*<Data>|<\/Data>.*/, ""); if (type ~ /^[VCDP]$/ && $0 != "") print type ":" $0 }')"
  if [ "$found" != "$2" ]; then
    echo "expected:"; echo "$2"; echo "found:"; echo "$found"
    fail "$3"
  fi
}
