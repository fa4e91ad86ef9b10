#!/usr/bin/env bash
# Installs a build into a scratch prefix and checks what a desktop needs of it:
# scripts/check-install.sh <build folder>. The program, its data beside it, the
# command in bin, a valid desktop entry and the .qvx/.qvxt file types.
set -euo pipefail
build="${1:?usage: check-install.sh <build folder>}"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "check-install: $*" >&2; exit 1; }

program="$(find "$prefix" -path '*/tavrin-av/tavrin-av' -type f | head -n 1)"
[ -x "$program" ] || fail "no program installed"
[ -d "$(dirname "$program")/Data/Resources" ] || fail "no program data beside the program"
[ -L "$prefix/bin/tavrin-av" ] || fail "no command in bin"
[ "$(readlink -f "$prefix/bin/tavrin-av")" = "$(readlink -f "$program")" ] || fail "the command does not lead to the program"

desktop="$prefix/share/applications/tavrin-av.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
grep -q '^Exec=tavrin-av %F$' "$desktop" || fail "the desktop entry does not pass the files"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop" || fail "invalid desktop entry"; fi

mime="$prefix/share/mime/packages/tavrin-av.xml"
[ -f "$mime" ] || fail "no file types"
if command -v xmllint >/dev/null; then xmllint --noout "$mime" || fail "file types are not well-formed"; fi
if command -v update-mime-database >/dev/null; then
  # The caches are made on installing in place; a script's own run shows the types resolve.
  update-mime-database "$prefix/share/mime"
  grep -q '^application/x-tavrin-av-document:\*\.qvx$' "$prefix/share/mime/globs" || fail ".qvx is not a type"
  grep -q '^application/x-tavrin-av-template:\*\.qvxt$' "$prefix/share/mime/globs" || fail ".qvxt is not a type"
fi
echo "check-install: ok"
