#!/usr/bin/env bash
# A script's own window record as a writer meets it, with no window manager:
# a Parenthetical typed with its brackets saves one pair; a script whose
# record says normal at its place opens so, though the window closed before
# it was maximised (the program's default), and saved again it records the
# state its window had.
# Usage: OwnWindowRecord.sh <path of tavrin-av>
set -euo pipefail

program="$1"
source "$(dirname "$0")/XvfbSession.sh"
start_display

script="$work/Beach.qvx"

# 1. A scene heading, a cue and a Parenthetical typed as on paper, saved.
start_program
xdotool type --delay 20 "INT. BEACH"
xdotool key Tab
xdotool type --delay 20 "BOB"
xdotool key ctrl+4
xdotool type --delay 20 "(softly)"
xdotool key ctrl+s
wait_for_focused_window "Save As"
xdotool type --delay 10 "$script"
xdotool key Return
wait_until 120 test -s "$script" || fail "Ctrl+S wrote no file"
quit_program
expected="$(printf 'V:INT. BEACH\nC:BOB\nP:softly')"
expect_paragraphs "$script" "$expected" "the typed brackets were kept as text beside the element's own"

# 2. The record made to say normal, at (30, 20), 420 x 300.
grep -q '<Mode>2</Mode>' "$script" || fail "the new script's window was not saved maximised"
sed -i -e 's|<Mode>2</Mode>|<Mode>0</Mode>|' \
  -e 's|<Location Height="[0-9]*" Left="[0-9-]*" Top="[0-9-]*" Width="[0-9]*"/>|<Location Height="300" Left="30" Top="20" Width="420"/>|' \
  "$script"

# 3. Opened alone, changed and saved again: still normal, at its place. The
#    main window's title names a script only while its window is maximised;
#    the program opens the file before it reads the first key.
"$program" "$script" > "$work/app.log" 2>&1 &
app_pid=$!
wait_until 180 find_window '^Tavrin AV( - .*)?$' || fail "no main window appeared"
window="$found"
# The program gives its window the focus itself once it has started; keys
# sent before then are lost.
wait_until 60 has_focus "$window" || take_focus "$window"
sleep 1
xdotool key ctrl+End
xdotool type --delay 20 "x"
xdotool key ctrl+s
wait_until 120 grep -q 'softlyx' "$script" || fail "Ctrl+S did not save the change"
quit_program
grep -q '<Mode>0</Mode>' "$script" || fail "the script came up maximised, not as its own record says"
grep -q '<Location Height="300" Left="30" Top="20" Width="420"/>' "$script" ||
  fail "the script did not keep its place: $(grep -o '<Location [^>]*>' "$script" | head -n1)"

echo "PASSED: typed brackets saved once; the window opened and saved as its own record says"
