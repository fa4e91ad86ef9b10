#!/usr/bin/env bash
# Text dragged between a script and another program, under Xvfb: a selected
# line dragged out of the script reaches a program that takes dropped text
# (as plain text, the script's own flavour beside it) and stays in the
# script; text dragged from another program onto the page goes into the
# script, which is saved and read back; text moved onto the page beside the
# columns goes nowhere, and its program is told so.
# Usage: DesktopTextDrag.sh <path of tavrin-av> <path of desktop_drag_peer>
set -euo pipefail

program="$(realpath "$1")"
peer="$(realpath "$2")"
source "$(dirname "$0")/XvfbSession.sh"
start_display
cd "$work"

# 1. A line typed into the first Video paragraph and selected; without a
#    window manager the main window stands at the top left of the screen,
#    and the line's start at (180, 281); the selection's dark background
#    shows below its letters, at (180, 288), when the layout is as expected.
start_program
xdotool type --delay 20 "Hello there friend"
xdotool key shift+Home
selection_shown() {
  xwd -root -silent | convert xwd:- -crop 1x1+180+288 +repage txt:- | tail -n1 | grep -q '#000000'
}
wait_until 60 selection_shown || fail "the selected line is not where the test expects it"

# 2. Dragged out onto another program's window, right of the main window.
#    Qt shows a drag's picture in a window of its own (1 x 1 without a
#    picture); none is left behind once the drag is over.
one_pixel_windows() { xwininfo -root -children | grep -c ' 1x1+' || true; }
"$peer" target > "$work/target.log" 2>&1 &
target_pid=$!
wait_for_peer "$work/target.log"
windows_before="$(one_pixel_windows)"
drag 180 281 200 281 400 250 700 200 900 200 1050 200 1100 200
wait_until 60 grep -q '^dropped:' "$work/target.log" || fail "the other program got nothing"
no_window_left() { [ "$(one_pixel_windows)" = "$windows_before" ]; }
wait_until 30 no_window_left || fail "the drag out left a window behind: $(xwininfo -root -children)"
grep -q '^dropped: Hello there friend$' "$work/target.log" || fail "the other program got: $(cat "$work/target.log")"
grep -q 'application/x-tavrin-format' "$work/target.log" || fail "the script's own flavour was not offered"
kill "$target_pid"

# 3. Text dragged from another program onto the page, below the Audio column's top.
"$peer" text "Dropped words" > "$work/source.log" 2>&1 &
source_pid=$!
wait_for_peer "$work/source.log"
drop_from_peer "$work/source.log" 1100 200 1050 560 900 560 700 560 650 560
wait_until 60 grep -q 'drag ended' "$work/source.log" || fail "the drag did not end"
grep -q 'drag ended: copy' "$work/source.log" || fail "the script refused the text: $(cat "$work/source.log")"
# The drag ends before the script reads what was dropped: the other program
# serves it on, and goes only once it has.
wait_until 60 grep -q '^served:' "$work/source.log" || fail "the script never read the dropped text"
kill "$source_pid"

#    Text another program offers only to move, as a Qt program does, which
#    takes the answer to the drag's last move for the outcome: its text, read
#    while it is dragged, all goes in, so it is told it moved, and the script
#    holds it.
"$peer" text-move "Moved words" > "$work/moved.log" 2>&1 &
moved_pid=$!
wait_for_peer "$work/moved.log"
drop_from_peer "$work/moved.log" 1100 200 1050 560 900 560 700 560 650 560
wait_until 60 grep -q 'drag ended' "$work/moved.log" || fail "the move did not end"
grep -q 'drag ended: move' "$work/moved.log" || fail "the script refused the moved text: $(cat "$work/moved.log")"
kill "$moved_pid"

# 4. Text moved (Shift held) from another program onto the page beside the
#    columns, where nothing goes in: the other program is told nothing was
#    taken, so that it keeps the text it would delete after a move.
"$peer" text "Kept words" > "$work/kept.log" 2>&1 &
kept_pid=$!
wait_for_peer "$work/kept.log"
xdotool keydown shift
drag_from_peer "$work/kept.log" 1100 200 1050 560 900 560 400 560 130 560
xdotool keyup shift
wait_until 60 grep -q 'drag ended' "$work/kept.log" || fail "the drag did not end"
grep -q 'drag ended: none' "$work/kept.log" || fail "the other program was told: $(cat "$work/kept.log")"
kill "$kept_pid"

# 5. Saved, the script holds both: the line dragged out stayed.
take_focus "$window"
xdotool key ctrl+s
wait_for_focused_window "Save As"
xdotool type --delay 10 "$work/Dropped.qvx"
xdotool key Return
wait_until 120 test -s "$work/Dropped.qvx" || fail "Ctrl+S wrote no file"
expected="$(printf 'V:Hello there friend\nD:Dropped words\nD:Moved words')"
expect_paragraphs "$work/Dropped.qvx" "$expected" "the script does not hold the line and the dropped text"
quit_program

echo "PASSED: text dragged out of a script and into one"
