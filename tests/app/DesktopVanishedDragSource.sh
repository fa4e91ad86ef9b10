#!/usr/bin/env bash
# A program that vanishes in the middle of its drag over the script (it
# crashed, or was killed, the button still held) sends neither a drop nor a
# leave. The next program that drags its text over the script must be judged
# by its own text, under Xvfb: what the vanished one showed over a
# detailed-header cell must neither welcome another's move nor go in at
# another's drop.
# Usage: DesktopVanishedDragSource.sh <path of tavrin-av> <path of desktop_drag_peer>
set -euo pipefail

program="$(realpath "$1")"
peer="$(realpath "$2")"
source "$(dirname "$0")/XvfbSession.sh"
start_display
cd "$work"

# Without a window manager the main window stands at the top left of the
# screen: the detailed header's entry cells start at x 232, Client at y 144,
# Project at y 161, Title at y 179. The peer's window is at (1000, 100).
start_program

# 1. Offered only to move, dragged over the Client entry cell, where the
#    program reads it; the program that drags it then dies, its button held.
"$peer" text-move "Alpha Crashed" > "$work/vanished.log" 2>&1 &
vanished_pid=$!
wait_for_peer "$work/vanished.log"
press_in_peer "$work/vanished.log" 1100 200
move_through 1050 200 700 160 400 150 330 144 324 144
wait_until 60 grep -q '^served:' "$work/vanished.log" || fail "the text was not read over the cell"
# It says so as it is asked; the text itself follows a moment later.
sleep 1
kill -9 "$vanished_pid"
wait "$vanished_pid" 2> /dev/null || true
xdotool mouseup 1

# 2. Another program drops its text, offered only to move, on the Title entry
#    cell and hands nothing over: it is not welcome there, and nothing goes in.
"$peer" xdnd 324 179 stamped withhold move "Bravo" > "$work/withheld.log" 2>&1 &
withheld_pid=$!
wait_until 60 grep -q '^status:' "$work/withheld.log" || fail "no drop status: $(cat "$work/withheld.log")"
grep -q '^status: refused$' "$work/withheld.log" ||
  fail "a text never handed over was welcome over the cell: $(cat "$work/withheld.log")"
kill "$withheld_pid" 2> /dev/null || true
wait "$withheld_pid" 2> /dev/null || true

# 3. A third program moves a text longer than the Project entry row: it is
#    refused by its own length, and keeps its text.
long="Qx harbour master Nobody told me the berth was closed until the tide turned and the crane men went home"
"$peer" text-move "$long" > "$work/long.log" 2>&1 &
long_pid=$!
wait_for_peer "$work/long.log"
drag_from_peer "$work/long.log" 1100 200 1050 200 700 160 400 150 330 161 324 161
wait_until 60 grep -q 'drag ended' "$work/long.log" || fail "the drag did not end"
grep -q '^drag ended: none$' "$work/long.log" || fail "the program that moved the long text was told: $(cat "$work/long.log")"
kill "$long_pid"
wait "$long_pid" 2> /dev/null || true
no_window '^Tavrin AV$' || fail "a refused drop showed an alert"

# 4. Saved: none of the three texts is in the script.
take_focus "$window"
xdotool key ctrl+s
wait_for_focused_window "Save As"
xdotool type --delay 10 "$work/Vanished.qvx"
xdotool key Return
wait_until 120 test -s "$work/Vanished.qvx" || fail "Ctrl+S wrote no file"
! grep -q 'Alpha Crashed' "$work/Vanished.qvx" || fail "the text of the program that vanished went in"
! grep -q 'Qx harbour' "$work/Vanished.qvx" || fail "the script holds some of the text that was refused"
quit_program
