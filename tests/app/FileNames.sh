#!/usr/bin/env bash
# File names in any script as a writer meets them, under Xvfb, with no window
# manager and then with one (openbox, where it is installed): Save As "Привет"
# and then "Мирный" make two scripts, without a question, each titled as it is
# spelt; after a restart File > 1 and File > 2 open them again; File > Open
# opens "Мир.qvx" entered in its dialog; a second start with a name whose
# bytes are not UTF-8 hands it over, and Ctrl+S saves it under its own bytes;
# a file a file manager drags in opens; the command line opens a name whose
# accent is a combining mark.
# Usage: FileNames.sh <path of tavrin-av> <path of desktop_drag_peer>
set -euo pipefail

program="$(realpath "$1")"
peer="$(realpath "$2")"
source "$(dirname "$0")/XvfbSession.sh"
skip_without xclip
start_display

wm_pid=""
trap '[ -n "$wm_pid" ] && kill "$wm_pid" 2> /dev/null; cleanup' EXIT

title_has() {  # text
  local name
  name="$(xdotool getwindowname "$window" 2> /dev/null || true)"
  [[ "$name" == *"$1"* ]]
}

expect_title() {  # text, what went wrong
  wait_until 60 title_has "$1" || fail "$2 (the main window is titled \"$(xdotool getwindowname "$window")\")"
}

# The URL a file manager gives a file: every byte but the plain ones percent-encoded.
file_url() {  # path
  local hex out="" b i
  hex="$(printf '%s' "$1" | od -An -tx1 -v | tr -d ' \n')"
  for ((i = 0; i < ${#hex}; i += 2)); do
    b="${hex:i:2}"
    case "$b" in
      2f | 2e | 2d | 5f | 3[0-9] | 4[1-9a-f] | 5[0-9a] | 6[1-9a-f] | 7[0-9a]) out+="$(printf "\\x$b")" ;;
      *) out+="%${b^^}" ;;
    esac
  done
  printf 'file://%s' "$out"
}

files_in() { find "$1" -mindepth 1 -maxdepth 1 | wc -l; }

clipboard_holds() {  # text
  [ "$(xclip -selection clipboard -o 2> /dev/null || true)" = "$1" ]
}

# Puts the name into the dialog's name box. Pasted, not typed: xdotool types a
# letter the keyboard lacks by mapping a key to it for a moment, and a program
# that reads the keyboard's map a moment later finds another letter there.
enter_name() {  # name
  printf '%s' "$1" | xclip -selection clipboard
  wait_until 60 clipboard_holds "$1" || fail "the clipboard did not take the name $1"
  xdotool key ctrl+a ctrl+v
}

# One writer's round; $1 names the run, $2 is the folder its scripts go to.
round() {
  local run="$1" dir="$2"
  mkdir -p "$dir"
  # The first Save As dialog of a run starts in the current folder.
  cd "$dir"
  local hello="$dir/Привет.qvx" world="$dir/Мирный.qvx"

  # 1. Two scripts saved under names the code page lacks: two files, and no
  #    question whether to replace the first (both were once "??????.qvx").
  start_program
  xdotool type --delay 20 "HELLO"
  xdotool key ctrl+s
  wait_for_focused_window "Save As"
  enter_name "Привет"
  xdotool key Return
  wait_until 120 test -s "$hello" || fail "$run: Save As wrote no Привет.qvx (found: $(ls "$dir" | tr '\n' ' '))"
  expect_title "Привет.qvx" "$run: the saved script's title"
  take_focus "$window"
  xdotool key ctrl+n
  expect_title "Document2" "$run: no new script"
  xdotool type --delay 20 "WORLD"
  xdotool key ctrl+s
  wait_for_focused_window "Save As"
  enter_name "Мирный"
  xdotool key Return
  wait_until 120 test -s "$world" || fail "$run: Save As wrote no Мирный.qvx (found: $(ls "$dir" | tr '\n' ' '))"
  sleep 1
  no_window '^Tavrin AV$' || fail "$run: saving a new name asked whether to replace a file"
  expect_title "Мирный.qvx" "$run: the second script's title"
  expect_paragraphs "$hello" "V:HELLO" "$run: the first script was replaced"
  expect_paragraphs "$world" "V:WORLD" "$run: the second script holds another's text"
  [ "$(files_in "$dir")" = 2 ] || fail "$run: other files were written: $(ls "$dir" | tr '\n' ' ')"
  quit_program

  # 2. After a restart the recent files name them: File > 1 is the last saved, File > 2 the one before.
  start_program
  xdotool key alt+f
  sleep 0.5
  xdotool key 1
  expect_title "Мирный.qvx" "$run: File > 1 after a restart"
  take_focus "$window"
  xdotool key alt+f
  sleep 0.5
  xdotool key 2
  expect_title "Привет.qvx" "$run: File > 2 after a restart"

  # 3. File > Open, the name entered in its dialog.
  cp "$hello" "$dir/Мир.qvx"
  take_focus "$window"
  xdotool key ctrl+o
  wait_for_focused_window "^Open$"
  enter_name "$dir/Мир.qvx"
  xdotool key Return
  expect_title "Мир.qvx" "$run: File > Open of Мир.qvx"

  # 4. A second start with a name that is not UTF-8: the running program
  #    opens it and shows its name readably; Ctrl+S writes that very file.
  local odd
  odd="$dir/$(printf 'Sc\xe8ne \xff').qvx"
  cp "$hello" "$odd"
  "$program" "$odd" > "$work/second.log" 2>&1 || fail "$run: the second start failed: $(cat "$work/second.log")"
  expect_title "Sc�ne �.qvx" "$run: the name that is not UTF-8"
  take_focus "$window"
  xdotool key ctrl+End
  xdotool type --delay 20 "X"
  xdotool key ctrl+s
  wait_until 120 grep -q "HELLOX" "$odd" || fail "$run: Ctrl+S did not write the script's own file"
  [ "$(files_in "$dir")" = 4 ] || fail "$run: Ctrl+S wrote another file: $(ls "$dir" | tr '\n' ' ')"

  # 5. A file a file manager drags onto the main window.
  local dragged="$dir/脚本 🎬.qvx"
  cp "$hello" "$dragged"
  "$peer" url "$(file_url "$dragged")" > "$work/peer.log" 2>&1 &
  local peer_pid=$!
  wait_for_peer "$work/peer.log"
  drop_from_peer "$work/peer.log" 1100 200 1050 580 900 580 700 580 600 580
  wait_until 60 grep -q 'drag ended' "$work/peer.log" || fail "$run: the drag did not end"
  grep -q 'drag ended: copy' "$work/peer.log" || fail "$run: the main window refused the file: $(cat "$work/peer.log")"
  # The drag ends before the program reads what was dropped: the other program goes only once
  # the file has opened.
  expect_title "脚本 🎬.qvx" "$run: the dragged file (the drag peer said: $(tr '\n' ' ' < "$work/peer.log"))"
  kill "$peer_pid" 2> /dev/null || true
  quit_program

  # 6. The command line: an accent typed as a combining mark.
  local decomposed
  decomposed="$dir/Cafe$(printf '\xcc\x81').qvx"
  cp "$hello" "$decomposed"
  start_program "$decomposed"
  expect_title "Cafe$(printf '\xcc\x81').qvx" "$run: the name with a combining mark"
  quit_program
}

round "without a window manager" "$work/bare"

if command -v openbox > /dev/null; then
  openbox > "$work/openbox.log" 2>&1 &
  wm_pid=$!
  sleep 1
  round "with openbox" "$work/managed"
  echo "PASSED: names in any script saved, reopened, handed over, dropped and opened, with and without a window manager"
else
  echo "PASSED: names in any script saved, reopened, handed over, dropped and opened (openbox is not installed)"
fi
