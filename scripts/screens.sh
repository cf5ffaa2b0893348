#!/bin/sh
# Makes a screenshot of every screen in both languages into docs/screens/.
#
#   scripts/screens.sh [BUILD_DIR] [NAME...]
#
# Every screen is one driver script in scripts/screens/NAME.txt: a comment line saying what it
# shows, then the commands that reach it from a fresh store (see README "The headless driver").
# Its last frame becomes docs/screens/NAME.en.png and docs/screens/NAME.ko.png; the language is
# set in the store before the script's own first line. Adding a screen is adding one such file.
# With NAMEs only those screens are made again. Needs the built game, and xvfb-run when no
# display is open.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
[ $# -gt 0 ] && shift
game=$build/tdgame
[ -x "$game" ] || { echo "screens.sh: no game at $game (build it first)" >&2; exit 1; }

scripts=$root/scripts/screens
out=$root/docs/screens
size=${SCREENS_WINDOW:-450x800}  # 5/8 of the canvas: small files, texts still readable
mkdir -p "$out"

run() {
    if [ -n "${DISPLAY:-}" ]; then
        "$@"
    else
        xvfb-run -a -s "-screen 0 800x1400x24" "$@"
    fi
}

if [ $# -gt 0 ]; then
    names=$*
else
    names=$(cd "$scripts" && ls -- *.txt | sed 's/\.txt$//')
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for name in $names; do
    [ -f "$scripts/$name.txt" ] || { echo "screens.sh: no screen $name" >&2; failed=1; continue; }
    for language in en ko; do
        case $language in en) code=enEN ;; *) code=krKR ;; esac
        { echo "set Language string $code"; cat "$scripts/$name.txt"; } >"$work/$name.txt"
        if run "$game" --script "$work/$name.txt" --window "$size" \
            --screenshot "$out/$name.$language.png" >/dev/null 2>"$work/err"; then
            echo "$name.$language.png"
        else
            echo "screens.sh: $name ($language) failed:" >&2
            cat "$work/err" >&2
            failed=1
        fi
    done
done
du -sh "$out" | sed 's/\t.*//;s/^/docs\/screens: /'
exit $failed
