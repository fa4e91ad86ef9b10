#!/usr/bin/env bash
# Runs a test program on a display of its own (Xvfb, X11 platform), for what
# only shows where the windowing system answers: the lock keys, for one.
# Skipped (exit code 77) where Xvfb or xdotool is missing.
# Usage: RunUnderXvfb.sh <test program> [arguments...]
set -euo pipefail
source "$(dirname "$0")/XvfbSession.sh"

start_display
export QT_QPA_PLATFORM=xcb
"$@"
