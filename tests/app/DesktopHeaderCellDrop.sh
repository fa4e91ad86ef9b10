#!/usr/bin/env bash
# Text moved onto a detailed-header cell, which keeps one row of it, under
# Xvfb: a paragraph of the script dragged onto a cell stays whole in the
# body, and the alert that the rest was cut closes with a click. Another
# program that offers its text only to move (a Qt program, which takes the
# action from the answer to the drag's last move and deletes what it was told
# moved before the drop is carried out) is welcome over a cell only where all
# of its text fits, which its text, asked for while it is dragged, shows: a
# text longer than the row is refused and stays where it was, a short one
# moves in, and one larger than a script takes is refused unread.
# Usage: DesktopHeaderCellDrop.sh <path of tavrin-av> <path of desktop_drag_peer>
set -euo pipefail

program="$(realpath "$1")"
peer="$(realpath "$2")"
source "$(dirname "$0")/XvfbSession.sh"
start_display
cd "$work"

sentence="Nobody told me the berth was closed until the tide turned and the crane men went home"

# The alert ("Tavrin AV") closed with the mouse on its OK button, bottom right.
click_alert_ok() {
  wait_for_window '^Tavrin AV$'
  local alert="$found"
  eval "$(xdotool getwindowgeometry --shell "$alert")"
  xdotool mousemove $((X + WIDTH - 52)) $((Y + HEIGHT - 23))
  sleep 0.3
  xdotool click 1
  wait_until 30 no_window '^Tavrin AV$' || fail "the alert did not close on a click of its OK button"
}

# 1. The sentence typed into the first Video paragraph and selected whole;
#    without a window manager the main window stands at the top left of the
#    screen, the sentence's first line at y 281 and the first row of the
#    detailed header (Agency) at y 127, its entry cell from x 232 to 416.
start_program
xdotool type --delay 20 "$sentence"
xdotool key ctrl+a
selection_shown() {
  xwd -root -silent | convert xwd:- -crop 1x1+180+288 +repage txt:- | tail -n1 | grep -q '#000000'
}
wait_until 60 selection_shown || fail "the selected paragraph is not where the test expects it"

# 2. Moved onto the Agency entry cell: the cell keeps its row of it and says so.
drag 209 296 220 280 260 220 300 160 320 130 324 127
click_alert_ok

# 3. Another program's drag, its first over the program, offering only to move
#    more than a script takes (announced in pieces): its text is asked for
#    over the cell and refused by the size announced, unread, and so is the drag.
"$peer" xdnd 324 144 stamped announce 35651584 move "-" > "$work/announced.log" 2>&1 &
announcer_pid=$!
wait_until 60 grep -q '^status:' "$work/announced.log" || fail "no drop status: $(cat "$work/announced.log")"
grep -q '^status: refused$' "$work/announced.log" || fail "the announced text was welcome: $(cat "$work/announced.log")"
grep -q '^announced: ' "$work/announced.log" || fail "the text was not asked for over the cell"
! grep -q 'sent in pieces' "$work/announced.log" || fail "the refused text was read: $(cat "$work/announced.log")"
kill "$announcer_pid" 2> /dev/null || true
wait "$announcer_pid" 2> /dev/null || true

#    Another program's text, offered only to move, dragged onto the Client
#    entry cell (y 144): longer than the row, it is refused and the program
#    keeps it; a short one moves in whole.
move_from_peer() {  # text, the action the program must end with
  "$peer" text-move "$1" > "$work/source.log" 2>&1 &
  source_pid=$!
  wait_for_peer "$work/source.log"
  local how=drag_from_peer
  [ "$2" = move ] && how=drop_from_peer
  "$how" "$work/source.log" 1100 200 1050 200 700 160 400 150 330 144 324 144
  wait_until 60 grep -q 'drag ended' "$work/source.log" || fail "the drag did not end"
  grep -q "^drag ended: $2\$" "$work/source.log" || fail "the program that moved \"$1\" was told: $(cat "$work/source.log")"
  # Its text was read while it was dragged, and what goes in at the drop is
  # what was read then: the other program, told it moved, may be gone by then.
  grep -q '^served:' "$work/source.log" || fail "the text was not read while it was dragged: $(cat "$work/source.log")"
  kill "$source_pid"
  wait "$source_pid" 2> /dev/null || true
}
move_from_peer "Qx harbour master $sentence" none
no_window '^Tavrin AV$' || fail "a refused drop showed an alert"
move_from_peer "Tug Seven" move

# 4. Saved: the paragraph is whole in the body, and each cell holds the start of its text.
take_focus "$window"
xdotool key ctrl+s
wait_for_focused_window "Save As"
xdotool type --delay 10 "$work/Cells.qvx"
xdotool key Return
wait_until 120 test -s "$work/Cells.qvx" || fail "Ctrl+S wrote no file"
expect_paragraphs "$work/Cells.qvx" "V:$sentence" "the paragraph moved onto the cell is not whole in the body"
grep -q '<Data>Nobody told me' <(grep -v "<Data>$sentence</Data>" "$work/Cells.qvx") ||
  fail "the Agency cell does not hold the start of the paragraph"
grep -q '<Data>Tug Seven</Data>' "$work/Cells.qvx" || fail "the Client cell does not hold the text moved in whole"
! grep -q 'Qx harbour' "$work/Cells.qvx" || fail "the script holds some of the text that was refused"
quit_program
