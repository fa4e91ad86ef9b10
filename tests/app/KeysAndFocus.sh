#!/usr/bin/env bash
# The keyboard as a writer uses it from start-up on and between dialogs and
# menus, under Xvfb, with no window manager and then with one (openbox, where
# it is installed): the first keys after start-up reach the script; after a
# dialog, a message box or a menu closed with Escape the next keys reach the
# script; a modeless dialog that opens takes the keys, the Keyboard Shortcuts
# window none; Alt with a letter that is no mnemonic types nothing into a
# dialog's text box. Checked by the file the program writes.
# Usage: KeysAndFocus.sh <path of tavrin-av>
set -euo pipefail

program="$(realpath "$1")"
source "$(dirname "$0")/XvfbSession.sh"
start_display

wm_pid=""
trap '[ -n "$wm_pid" ] && kill "$wm_pid" 2> /dev/null; cleanup' EXIT

# View > Keyboard Shortcuts.
toggle_shortcuts() {
  xdotool key alt+v
  sleep 0.3
  xdotool key k
  sleep 0.5
}

# One writer's round; $1 names the run, $2 the script file it saves.
round() {
  local run="$1" script="$2"
  start_program_as_writer
  xdotool type --delay 20 "INT. PARK"

  # A modal dialog closed with Escape: Format > Change Case.
  xdotool key alt+o
  sleep 0.3
  xdotool key c
  wait_for_window "^Change Case$"
  sleep 0.5
  xdotool key Escape
  sleep 0.5
  xdotool type --delay 20 " A"

  # A menu closed with Escape: Alt+W, Escape, End.
  xdotool key alt+w
  sleep 0.5
  xdotool key Escape
  sleep 0.3
  xdotool key End
  xdotool type --delay 20 "B"

  # A modeless dialog takes the keys; Alt+Q and Alt+Z, no mnemonics of its,
  # type nothing into "Find what"; Escape closes it.
  xdotool key alt+e
  sleep 0.3
  xdotool key f
  wait_for_window "^Find and Replace$"
  sleep 0.5
  xdotool type --delay 20 "PARK"
  xdotool key alt+q alt+z
  xdotool key Escape
  sleep 0.5
  xdotool type --delay 20 "C"

  # A message box: File > Close asks to save; Escape keeps the script.
  xdotool key alt+f
  sleep 0.3
  xdotool key c
  wait_for_window '^Tavrin AV$'
  sleep 0.5
  xdotool key Escape
  sleep 0.5
  xdotool type --delay 20 "D"

  # View > Keyboard Shortcuts hides the window the first start showed and
  # shows it again; shown, it takes no key, nor when clicked: "E" and Ctrl+S
  # below reach the script.
  find_window '^Keyboard Shortcuts$' || toggle_shortcuts
  wait_for_window '^Keyboard Shortcuts$'
  toggle_shortcuts
  wait_until 60 no_window '^Keyboard Shortcuts$' || fail "$run: View > Keyboard Shortcuts did not hide the window"
  toggle_shortcuts
  wait_for_window '^Keyboard Shortcuts$'
  xdotool mousemove --window "$found" 40 40 click 1
  sleep 0.5
  xdotool type --delay 20 "E"

  # Saved with Ctrl+S; Alt+T types nothing into the file name.
  xdotool key ctrl+s
  wait_for_focused_window "Save As"
  sleep 0.5
  xdotool key ctrl+a
  xdotool type --delay 10 "$script"
  xdotool key alt+t
  sleep 0.3
  xdotool key Return
  wait_until 120 test -s "$script" || fail "$run: Ctrl+S wrote no file (found: $(ls "$work" | tr '\n' ' '))"
  expect_paragraphs "$script" "V:INT. PARK ABCDE" "$run: keys were lost between the dialogs and menus"
  quit_program
}

round "without a window manager" "$work/Bare.qvx"

if command -v openbox > /dev/null; then
  openbox > "$work/openbox.log" 2>&1 &
  wm_pid=$!
  sleep 1
  round "with openbox" "$work/Managed.qvx"
  echo "PASSED: no key lost between dialogs and menus, with and without a window manager"
else
  echo "PASSED: no key lost between dialogs and menus without a window manager (openbox is not installed)"
fi
