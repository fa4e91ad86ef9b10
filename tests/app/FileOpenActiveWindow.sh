#!/usr/bin/env bash
# File > Open as a writer uses it, under Xvfb: a text file imported through the
# Open dialog gets the active document window and keeps the keys, so the
# Reformat dialog that follows the import and the commands after it act on the
# imported script, not on the untitled one open before.
# Usage: FileOpenActiveWindow.sh <path of tavrin-av>
set -euo pipefail

program="$(realpath "$1")"
source "$(dirname "$0")/XvfbSession.sh"
start_display

printf 'A man walks in.\r\nHello there.\r\n' > "$work/Notes.txt"
# The first Save As dialog of a run starts in the current folder.
cd "$work"

# 1. Ctrl+O, the file's name typed into the Open dialog.
start_program
xdotool key ctrl+o
wait_for_focused_window "^Open$"
xdotool type --delay 10 "$work/Notes.txt"
xdotool key Return

# 2. The Reformat dialog follows the import; the imported script keeps the
#    keys. Format > Reformat turns to the dialog: Alt+C presses "Character",
#    and the first paragraph becomes a Character; Alt+O closes the dialog. A
#    button's mnemonic clicks it only once the button has shown itself pressed
#    (a tenth of a second later), so a Ctrl+S sent at once to the main window
#    would save before the click: the test waits until the dialog has gone,
#    which its later click on Close leaves no doubt about.
wait_until 120 find_window "^Reformat$" || fail "no Reformat dialog followed the import"
reformat="$found"
sleep 1
has_focus "$reformat" && fail "the Reformat dialog took the keys from the imported script"
xdotool key alt+o
sleep 0.3
xdotool key r
wait_for_focused_window "^Reformat$"
xdotool key alt+c alt+o
wait_until 60 no_window "^Reformat$" || fail "Alt+O did not close the Reformat dialog"

# 3. Ctrl+S in the main window saves the imported script: a new document asks
#    for its name and proposes its title.
take_focus "$window"
xdotool key ctrl+s
wait_for_focused_window "Save As"
xdotool key Return
wait_until 120 test -s "$work/Notes.qvx" ||
  fail "Ctrl+S did not save the imported script (found: $(ls "$work" | tr '\n' ' '))"

expected="$(printf 'C:A man walks in.\nV:Hello there.')"
expect_paragraphs "$work/Notes.qvx" "$expected" "the Reformat did not change the imported script"
quit_program

echo "PASSED: the imported script's window was the active one"
