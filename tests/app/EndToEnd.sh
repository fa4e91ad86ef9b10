#!/usr/bin/env bash
# The program as a writer uses it: started under Xvfb, a short script typed with
# real key events (Tab and Enter change the elements; Shift and Control held
# select and move; keys typed ahead of a busy program), saved with the
# keyboard, closed, started again with the file; the saved XML is checked.
# Usage: EndToEnd.sh <path of tavrin-av>
set -euo pipefail

program="$1"
source "$(dirname "$0")/XvfbSession.sh"
start_display

script="$work/Office Scene.qvx"

# 1. Type a scene heading, a character and a line of dialogue.
start_program
xdotool type --delay 20 "INT. OFFICE - DAY"
xdotool key Tab
xdotool type --delay 20 "JOHN"
xdotool key Return
xdotool type --delay 20 "Hello there."
# Control+Home to the start of the script, Shift+Right to select "INT", typed
# over.
xdotool key ctrl+Home shift+Right shift+Right shift+Right
xdotool type --delay 20 "EXT"
# Typed ahead of a busy program (stopped here): the keys wait in its queue and
# are handled after every one of them is up, each with its own modifiers and
# in its order. Control+End to the end of the script, Shift+Left selects the
# full stop, typed over.
kill -STOP "$app_pid"
xdotool key ctrl+End shift+Left
xdotool type --delay 20 ". Bye."
kill -CONT "$app_pid"

# 2. Save with Ctrl+S: a new document asks for its name. The program reads
#    the keys in the order they come, so the typing is in before Ctrl+S.
xdotool key ctrl+s
wait_for_focused_window "Save As"
xdotool type --delay 10 "$script"
xdotool key Return
wait_until 120 test -s "$script" || fail "Ctrl+S wrote no file"
quit_program

# 3. The saved script: the three paragraphs, in order, each with its element.
expected="$(printf 'V:EXT. OFFICE - DAY\nC:JOHN\nD:Hello there. Bye.')"
expect_paragraphs "$script" "$expected" "the saved script does not hold what was typed"

# 4. Started again with the file, it opens it, unchanged, under its name.
before="$(md5sum < "$script")"
start_program "$script"
wait_for_window "Office Scene.qvx"
quit_program
[ "$(md5sum < "$script")" = "$before" ] || fail "opening and closing the script changed it"

echo "PASSED: typed with Shift and Control, saved with Ctrl+S, reopened"
