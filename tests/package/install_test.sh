#!/usr/bin/env bash
# Installs the build into a scratch prefix, as the Debian package lays it out, and runs the
# installed game from another folder: it must find its assets under the prefix, not in the
# source tree, and the desktop entry, icon and manual page must be in place.
#   install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/usr"
fail() {
  echo "install test: $*" >&2
  exit 1
}

for built in bin/restroom-loop share/restroom-loop.png share/restroom-loop.6.gz; do
  [ -e "$build/$built" ] || fail "$build/$built is not built yet; build the game first (cmake --build $build --target restroom-loop)"
done
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in games/restroom-loop share/restroom-loop/assets/Brennick_Localization.tsv \
  share/applications/restroom-loop.desktop share/icons/hicolor/256x256/apps/restroom-loop.png \
  share/man/man6/restroom-loop.6.gz share/doc/restroom-loop/copyright \
  share/doc/restroom-loop/changelog.gz; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done
# A PNG file's signature, then its header chunk with the width and height (256 x 256 here).
icon="$(head -c 24 "$prefix/share/icons/hicolor/256x256/apps/restroom-loop.png" | od -An -tx1 | tr -d ' \n')"
[ "${icon:0:16}" = 89504e470d0a1a0a ] || fail "the icon is no PNG file"
[ "${icon:32:16}" = 0000010000000100 ] || fail "the icon is not 256 x 256 pixels"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/restroom-loop.desktop" ||
    fail "the desktop entry is not valid"
fi

mkdir "$scratch/elsewhere"
cd "$scratch/elsewhere"
unset RESTROOM_LOOP_ASSETS
export RESTROOM_LOOP_PREFS="$scratch/prefs.json"
export XDG_STATE_HOME="$scratch/state"
help="$("$prefix/games/restroom-loop" --help)"
grep -qxF "  assets    $prefix/share/restroom-loop/assets" <<<"$help" ||
  fail "the installed game does not read its assets from $prefix/share/restroom-loop/assets:
$help"

# With its assets moved away, the installed game still names its own folder: it never falls back to
# the source tree of the machine it was built on.
mv "$prefix/share/restroom-loop/assets" "$scratch/moved"
help_without="$("$prefix/games/restroom-loop" --help)"
grep -qxF "  assets    $prefix/share/restroom-loop/assets" <<<"$help_without" ||
  fail "without its assets the installed game looks elsewhere:
$help_without"
mv "$scratch/moved" "$prefix/share/restroom-loop/assets"

# Every option that --help lists is in the manual page.
manual="$(gzip -dc "$prefix/share/man/man6/restroom-loop.6.gz" | sed 's/\\-/-/g')"
for option in $(grep -oE '^  --[a-z-]+' <<<"$help"); do
  grep -qF -- "$option" <<<"$manual" || fail "the manual page does not describe $option"
done

# The game as installed, and the sample room, which runs frames while the game has no scenes.
for args in "--headless --frames 10" "--sample --headless --frames 10"; do
  # shellcheck disable=SC2086 # the options are split on purpose
  "$prefix/games/restroom-loop" $args >"$scratch/out.txt" 2>&1 ||
    fail "the installed game failed with $args: $(cat "$scratch/out.txt")"
done
