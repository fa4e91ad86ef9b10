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
  # A program a test stopped (kill -STOP) ends only once it runs again.
  [ -n "$app_pid" ] && kill -CONT "$app_pid" 2> /dev/null || true
  [ -n "$app_pid" ] && kill "$app_pid" 2> /dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  [ -f "$work/app.log" ] && sed -n '1,40p' "$work/app.log"
  local log
  for log in "$work"/*.log; do
    case "$log" in */app.log | */xvfb.log | "$work/*.log") continue ;; esac
    echo "$(basename "$log"):"
    sed -n '1,20p' "$log"
  done
  # What the display showed then: a failure on a loaded machine is told by
  # which window was up and which one had the keys.
  if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2> /dev/null; then
    local shown
    echo "Windows shown:"
    for shown in $(xdotool search --onlyvisible --name '.' 2> /dev/null); do
      echo "  $shown \"$(xdotool getwindowname "$shown" 2> /dev/null || true)\""
    done
    echo "The focus: $(xdotool getwindowfocus 2> /dev/null || echo none)"
    # Asked for (a folder in TAVRIN_TEST_DIAGNOSE): screenshots a few seconds
    # apart and where the program's threads stood.
    local into="${TAVRIN_TEST_DIAGNOSE:-}"
    if [ -n "$into" ]; then
      mkdir -p "$into"
      local name shot
      name="$(basename "$0" .sh)-$$"
      if [ -n "$app_pid" ] && command -v gdb > /dev/null; then
        gdb -p "$app_pid" -batch -ex "thread apply all bt" > "$into/$name-threads.txt" 2>&1 || true
      fi
      for shot in 1 2 3; do
        xwd -root -silent | convert xwd:- "$into/$name-$shot.png" 2> /dev/null || true
        sleep 3
      done
    fi
  fi
  if [ -n "$xvfb_pid" ] && ! kill -0 "$xvfb_pid" 2> /dev/null; then
    echo "Xvfb has ended:"
    tail -n 5 "$work/xvfb.log"
  fi
  exit 1
}

# Runs the command again and again until it succeeds, for at most the seconds
# given; fails when it never does. Each step waits for what it needs this way:
# the limit is only a guard, generous enough for a loaded machine.
wait_until() {  # seconds command...
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# A display of our own (Xvfb picks a free number and writes it to the pipe)
# and a private home: nothing of the user's preferences is read or written.
start_display() {
  # Without -noreset the server starts over each time its last client leaves
  # (the xdotool probes below), and a program that connects just then is
  # refused: "could not connect to display".
  # -r: no key repeat. xdotool presses a key and releases it a moment later;
  # on a busy machine that release can come after the server's repeat delay
  # (660 ms), and the server types the key again ("EXTT" for "EXT").
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp -noreset -r 5> "$work/display" 2> "$work/xvfb.log" &
  xvfb_pid=$!
  wait_until 60 test -s "$work/display" || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  wait_until 60 xdotool getmouselocation > /dev/null 2>&1 || fail "cannot reach the display $DISPLAY"
  kill -0 "$xvfb_pid" 2> /dev/null || fail "Xvfb ended: the display $DISPLAY is another's ($(tail -n1 "$work/xvfb.log"))"

  export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
  export TAVRIN_AV_HOME="$work/home" TAVRIN_AV_REGISTRY_FILE="$work/config/test.registry" TAVRIN_AV_TEMP="$work"
  # The runtime folder holds the socket through which a second start reaches
  # the running program: a test's program is reached only by its own test.
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM
  # Qt's D-Bus connection keeps a buffer to the end; a sanitizer build must not fail on that.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# Sets $found to the first shown window whose name matches.
find_window() {  # name pattern
  found="$(xdotool search --onlyvisible --name "$1" 2> /dev/null | head -n1 || true)"
  [ -n "$found" ]
}

# Succeeds when no shown window's name matches: the window closed or hid.
no_window() {  # name pattern
  ! find_window "$1"
}

program_running() {
  kill -0 "$app_pid" 2> /dev/null || fail "the program ended (at start-up or since)"
}

main_window_shown() {
  program_running
  find_window '^Tavrin AV - '
}

has_focus() {  # window
  [ "$(xdotool getwindowfocus 2> /dev/null || true)" = "$1" ]
}

focus_taken() {  # window
  xdotool windowfocus --sync "$1" > /dev/null 2>&1 || true
  has_focus "$1"
}

# Gives the keyboard focus to the window and waits until the X server has
# given it, so the keys that follow go there.
take_focus() {  # window
  wait_until 60 focus_taken "$1" || fail "the window $1 did not get the focus"
}

# Starts the program and waits for its main window ($window).
launch_program() {
  "$program" "$@" > "$work/app.log" 2>&1 &
  app_pid=$!
  wait_until 180 main_window_shown || fail "no main window appeared"
  window="$found"
}

start_program() {
  launch_program "$@"
  take_focus "$window"
}

# As a writer starts it: the program gives its main window the focus itself,
# also beside the Keyboard Shortcuts window it shows at the first start, so
# the first keys typed reach the script.
start_program_as_writer() {
  launch_program "$@"
  wait_until 60 has_focus "$window" || fail "the main window did not take the focus at start-up"
  if wait_until 60 find_window '^Keyboard Shortcuts$'; then
    has_focus "$window" || fail "the Keyboard Shortcuts window shown at start-up took the focus"
  fi
}

# The pointer through the points, a pause at each for the programs to follow it.
move_through() {  # x y ...
  while [ "$#" -ge 2 ]; do
    xdotool mousemove "$1" "$2"
    sleep 0.3
    shift 2
  done
}

# Drags with the pointer from the first point through the others, button
# held, a pause at each for the programs to follow it.
drag() {  # x y, then x y ... of the moves
  xdotool mousemove "$1" "$2"
  sleep 0.3
  xdotool mousedown 1
  shift 2
  move_through "$@"
  xdotool mouseup 1
}

# The same from the tests' drag peer (DesktopDragPeer) that writes to the log:
# the moves follow once it has taken the press and begun its drag. A drag it
# began late, after the pointer had stopped, would go nowhere.
drag_from_peer() {  # log, x y of the press, then x y ... of the moves
  drag_peer_through "$@"
  xdotool mouseup 1
}

# The same for a drag the target is to take: the button goes up once the
# target has welcomed the drag, as a writer lets go once the pointer shows it;
# released before the target has answered, the drag is cancelled.
drop_from_peer() {  # log, x y of the press, then x y ... of the moves
  drag_peer_through "$@"
  wait_until 60 grep -q '^welcomed: ' "$1" || fail "no window welcomed the drag: $(cat "$1")"
  xdotool mouseup 1
}

# The peer's drag begun and moved through the points, the button still held.
drag_peer_through() {  # log, x y of the press, then x y ... of the moves
  local log="$1"
  shift
  press_in_peer "$log" "$1" "$2"
  shift 2
  move_through "$@"
}

# Presses in the drag peer's window and waits until its drag has begun.
press_in_peer() {  # log, x y
  xdotool mousemove "$2" "$3"
  sleep 0.3
  xdotool mousedown 1
  wait_until 60 grep -q '^dragging$' "$1" || fail "the drag peer began no drag: $(cat "$1")"
}

# A test that cannot run without the command is skipped, with the way to it.
skip_without() {  # command
  if ! command -v "$1" > /dev/null; then
    echo "SKIPPED: $1 is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
}

wait_for_window() {  # name pattern
  wait_until 120 find_window "$1" || fail "no window named $1"
}

# Waits for the tests' drag peer (DesktopDragPeer) that writes to the log to
# have drawn its window: found by name alone, it may not yet take a press.
wait_for_peer() {  # log
  wait_for_window '^Drag peer$'
  wait_until 60 grep -q '^ready$' "$1" || fail "the drag peer did not show: $(cat "$1")"
}

# Waits for a window that takes the focus itself when it shows (a modal
# dialog), until it has it, so the keys that follow go there.
wait_for_focused_window() {  # name pattern
  wait_for_window "$1"
  wait_until 60 has_focus "$found" || fail "the window named $1 did not take the focus"
}

program_ended() {
  ! kill -0 "$app_pid" 2> /dev/null
}

quit_program() {
  # Without a window manager nobody gives the focus back after a dialog, so
  # the test hands it to the main window itself (a click into the page would
  # insert a paragraph where the column is empty and change the script).
  # The keys are handled in the order they come: Alt+F opens the menu before
  # its X is read.
  take_focus "$window"
  xdotool keydown alt key f keyup alt
  xdotool key x
  wait_until 120 program_ended || fail "the program did not end after File > Exit"
  wait "$app_pid" || true
  app_pid=""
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
