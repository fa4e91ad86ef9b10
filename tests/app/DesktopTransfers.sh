#!/usr/bin/env bash
# Text that comes from other programs by the X protocols, under Xvfb: drops
# from a source that speaks the drop protocol itself (the tests' peer), with
# and without a time on its drop message, that hands its text over, hands
# nothing over, or announces more than a script takes; a source that asks to
# move, told so only where its text, read while it is dragged, all goes in;
# and Ctrl+V pressed right after another program took the clipboard, before
# it said what it holds, and keys typed while the paste waits for it. A drop
# is answered accepted only when its text went in; a paste key, and a key
# typed meanwhile, is never lost. Checked by what the peer is told, the
# windows the program shows and the file it writes.
# Usage: DesktopTransfers.sh <path of tavrin-av> <path of desktop_drag_peer>
set -euo pipefail

program="$(realpath "$1")"
peer="$(realpath "$2")"
source "$(dirname "$0")/XvfbSession.sh"
skip_without xclip
start_display
cd "$work"

peer_pids=()
trap 'for p in "${peer_pids[@]}"; do kill "$p" 2> /dev/null || true; done; cleanup' EXIT

start_program
xdotool type --delay 20 "Hello"

# 1. Drops on the page below the Audio column's top (the main window stands
#    at the top left of the screen, no window manager), one after the other.
#    Each row: name, how the drop message is stamped, what the source hands
#    over, the action asked, the text, the answer the source must get, and
#    the program's message window ("-" for none).
xdnd_drop() {  # name stamped serve|withhold|"announce N" action text answer message-window
  local name="$1" stamped="$2" hands="$3" action="$4" text="$5" answer="$6" message="$7"
  local log="$work/drop-${name// /-}.log"
  # shellcheck disable=SC2086 # "announce N" is two arguments
  "$peer" xdnd 650 560 "$stamped" $hands "$action" "$text" > "$log" 2>&1 &
  peer_pids+=("$!")
  wait_until 60 grep -q '^status:' "$log" || fail "$name: the program gave no drop status: $(cat "$log")"
  grep -q '^status: accepted' "$log" || fail "$name: the drop was not welcome there: $(cat "$log")"
  if [ "$message" != "-" ]; then
    # Nothing else takes the keys while the message is up: Return closes it.
    # The source has its answer by then: it is not kept waiting on the writer.
    wait_for_window "$message" || true
    wait_until 60 has_focus "$found" || fail "$name: the message did not take the focus"
    wait_until 60 grep -q '^drop finished:' "$log" || fail "$name: the source waits for its answer while the message is up"
    xdotool key Return
    wait_until 60 no_window "$message" || fail "$name: the message did not close"
  fi
  wait_until 60 grep -q '^drop finished:' "$log" || fail "$name: the program never finished the drop: $(cat "$log")"
  grep -q "^drop finished: $answer\$" "$log" || fail "$name: the source was told: $(grep '^drop finished' "$log")"
}

xdnd_drop "stamped, handed over" stamped serve copy "Stamped words" copy -
xdnd_drop "no time, handed over" unstamped serve copy "Unstamped words" copy -
# A source that asks to move is told so only where all of its text goes in,
# which its text, read while it is dragged, shows.
xdnd_drop "asked to move, handed over" stamped serve move "Moved words" move -
grep -q '^answered: move$' "$work/drop-asked-to-move,-handed-over.log" ||
  fail "the move was not welcome while dragged: $(cat "$work/drop-asked-to-move,-handed-over.log")"
# Where the drop could still refuse its text, it is refused while it is
# dragged, the text read then: one its source withholds, and one of more
# lines than a script holds (291,778, 584 KB). No drop follows, and nothing
# to tell the writer.
refused_while_dragged() {  # name what-the-source-does text
  local log="$work/refused-$1.log"
  "$peer" xdnd 650 560 stamped "$2" move "$3" > "$log" 2>&1 &
  peer_pids+=("$!")
  wait_until 60 grep -q '^status:' "$log" || fail "$1: the program gave no drop status: $(cat "$log")"
  grep -q '^status: refused$' "$log" || fail "$1: the move was welcome: $(cat "$log")"
  grep -q -E '^(served|withheld): ' "$log" || fail "$1: the text was not asked for while dragged: $(cat "$log")"
  no_window '^Tavrin AV$' || fail "$1: a refused drag showed a message"
}
refused_while_dragged withheld withhold "Withheld moved words"
awk 'BEGIN { for (i = 0; i < 291778; ++i) print "x" }' > "$work/lines.txt"
refused_while_dragged "too many lines" serve "@$work/lines.txt"
# A source that never hands its text over: the wait's window shows, then the
# writer is told nothing could be dropped, and the source that it was not
# taken, whether or not its drop message had a time (told at once, not once
# the writer has closed the message).
for stamped in unstamped stamped; do
  log="$work/withheld-$stamped.log"
  "$peer" xdnd 650 560 "$stamped" withhold copy "Withheld words" > "$log" 2>&1 &
  peer_pids+=("$!")
  wait_until 60 grep -q '^status: accepted' "$log" || fail "withheld, $stamped: no drop: $(cat "$log")"
  wait_for_window '^Drop$'
  wait_until 60 grep -q '^withheld:' "$log" || fail "withheld, $stamped: the text was never asked for"
  wait_for_window '^Tavrin AV$'
  wait_until 60 has_focus "$found" || fail "withheld, $stamped: the message did not take the focus"
  no_window '^Drop$' || fail "withheld, $stamped: the wait's window stayed"
  wait_until 60 grep -q '^drop finished:' "$log" ||
    fail "withheld, $stamped: the source waits for its answer while the message is up"
  xdotool key Return
  wait_until 60 no_window '^Tavrin AV$' || fail "withheld, $stamped: the message did not close"
  wait_until 60 grep -q '^drop finished:' "$log" || fail "withheld, $stamped: the drop never finished"
  grep -q '^drop finished: refused$' "$log" || fail "withheld, $stamped: the source was told: $(cat "$log")"
  kill "${peer_pids[-1]}" 2> /dev/null || true
done
# More than a script takes, announced in pieces (34 MB): refused by its size
# as soon as it is told, and none of it is read.
xdnd_drop "announced too large" stamped "announce 35651584" copy "-" refused '^Tavrin AV$'
grep -q '^pieces sent by then: 0$' "$work/drop-announced-too-large.log" ||
  fail "the refused text was read: $(cat "$work/drop-announced-too-large.log")"

# 2. Ctrl+V right after another program took the clipboard. A program that
#    takes its time to say what it holds (the peer, until the test lets it):
#    the key waits for its answer and pastes. Keys typed while it waits, at
#    once and once the wait's window shows, a second Ctrl+V among them, act
#    after the paste in the order they were typed. Then xclip, the keys sent
#    as soon as it holds the clipboard, Ctrl and V a moment apart as quick
#    hands press them.
take_focus "$window"
xdotool key ctrl+End
owner_log="$work/owner.log"
"$peer" clipboard-until "$work/answer" " Slow words" > "$owner_log" 2>&1 &
peer_pids+=("$!")
wait_until 60 grep -q '^owner$' "$owner_log" || fail "the peer did not take the clipboard"
xdotool key ctrl+v
xdotool type --delay 20 " abc"
wait_for_window '^Paste$'
xdotool type --delay 20 " def"
xdotool key ctrl+v
touch "$work/answer"
wait_until 60 no_window '^Paste$' || fail "the paste's wait did not end once the owner answered"
pasted_twice() { [ "$(grep -c '^served: UTF8_STRING' "$owner_log")" -ge 2 ]; }
wait_until 60 pasted_twice || fail "the second Ctrl+V pasted nothing: $(cat "$owner_log")"

printf ' Quick words' > "$work/quick.txt"
xclip -selection clipboard -quiet -i "$work/quick.txt" > /dev/null 2>&1 &
xclip_pid=$!
peer_pids+=("$xclip_pid")
xclip_owns() { [ "$(xclip -selection clipboard -o 2> /dev/null || true)" = " Quick words" ]; }
wait_until 60 xclip_owns || fail "xclip did not take the clipboard"
xdotool keydown ctrl
sleep 0.012
xdotool key v
xdotool keyup ctrl

# 3. Saved, the script holds what went in, and nothing of what did not.
take_focus "$window"
xdotool key ctrl+s
wait_for_focused_window "Save As"
xdotool type --delay 10 "$work/Transfers.qvx"
xdotool key Return
wait_until 120 test -s "$work/Transfers.qvx" || fail "Ctrl+S wrote no file"
expected="$(printf 'V:Hello\nD:Stamped words\nD:Unstamped words\nD:Moved words Slow words abc def Slow words Quick words')"
expect_paragraphs "$work/Transfers.qvx" "$expected" "the script does not hold what went in"

# 4. Letters the script cannot hold, pasted, become "?" and a notice says so
#    once the paste is done, still inside the paste's wait: the notice takes
#    the keys typed into it. Return closes it, the letters typed while it is
#    up are nobody's, and a letter typed after it goes in after the paste.
printf ' Привет' > "$work/cyrillic.txt"
xclip -selection clipboard -quiet -i "$work/cyrillic.txt" > /dev/null 2>&1 &
peer_pids+=("$!")
xclip_owns_cyrillic() { [ "$(xclip -selection clipboard -o 2> /dev/null || true)" = " Привет" ]; }
wait_until 60 xclip_owns_cyrillic || fail "xclip did not take the clipboard"
take_focus "$window"
xdotool key ctrl+v
wait_for_window '^Tavrin AV$'
notice="$found"
wait_until 60 has_focus "$notice" || fail "the notice of replaced letters did not take the focus"
xdotool type --delay 20 "xyz"
xdotool key Return
wait_until 60 no_window '^Tavrin AV$' || fail "Return did not close the notice of replaced letters"
take_focus "$window"
xdotool type --delay 20 "!"
xdotool key ctrl+s
saved_with_notice() { grep -q 'Quick words ??????!<' "$work/Transfers.qvx"; }
wait_until 120 saved_with_notice || true
expect_paragraphs "$work/Transfers.qvx" "$expected ??????!" "keys typed into the notice of replaced letters reached the script"
quit_program

echo "PASSED: drops and pastes from other programs"
