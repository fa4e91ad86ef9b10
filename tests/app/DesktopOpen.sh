#!/usr/bin/env bash
# Files reaching the running program from the desktop, under Xvfb: a second
# start with file names (a file manager's "open with") hands them to the
# program already running, which opens them and comes to the front, and the
# second start ends; a second start without file names starts a program of
# its own; a file dragged from another program onto the main window opens.
# Usage: DesktopOpen.sh <path of tavrin-av> <path of desktop_drag_peer>
set -euo pipefail

program="$(realpath "$1")"
peer="$(realpath "$2")"
source "$(dirname "$0")/XvfbSession.sh"
start_display

printf 'A man walks in.\r\nHello there.\r\n' > "$work/Notes.txt"
printf 'The end.\r\n' > "$work/Closing Lines.txt"
main_windows() { xdotool search --onlyvisible --name '^Tavrin AV - ' 2> /dev/null | wc -l; }

# 1. A second start with two files: both open in the running program, the
#    last one in front, and the second start ends by itself at once.
start_program
"$program" "$work/Notes.txt" "$work/Closing Lines.txt" > "$work/second.log" 2>&1 &
second_pid=$!
wait_until 120 eval '! kill -0 $second_pid 2> /dev/null' || fail "the second start did not end"
wait "$second_pid" || fail "the second start ended with an error: $(cat "$work/second.log")"
wait_for_window '^Tavrin AV - .*Closing Lines'
[ "$(main_windows)" = 1 ] || fail "the second start showed a window of its own"
program_running

# 2. A file dragged from another program and dropped on the main window opens.
printf 'Dropped in.\r\n' > "$work/Dropped.txt"
"$peer" file "$work/Dropped.txt" > "$work/peer.log" 2>&1 &
peer_pid=$!
wait_for_peer "$work/peer.log"
drop_from_peer "$work/peer.log" 1100 200 1050 580 900 580 700 580 600 580
wait_until 60 grep -q 'drag ended' "$work/peer.log" || fail "the drag did not end"
grep -q 'drag ended: copy' "$work/peer.log" || fail "the main window refused the file: $(cat "$work/peer.log")"
wait_for_window '^Tavrin AV - .*Dropped'
kill "$peer_pid" 2> /dev/null || true

# 3. A second start without files is a program of its own.
"$program" > "$work/third.log" 2>&1 &
third_pid=$!
wait_until 180 eval '[ "$(main_windows)" = 2 ]' || fail "a start without files showed no window of its own"
kill "$third_pid"
wait "$third_pid" 2> /dev/null || true

# The imported scripts are unsaved: the program ends with the test, unasked.
echo "PASSED: a second start handed its files over and a dropped file opened"
