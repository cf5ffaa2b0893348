#!/bin/sh
# Runs every driver script in bench/dumps (or the scripts given) with two builds of the game and
# shows where their output differs. A change that should leave the game as it was (a faster
# engine, say) must print nothing but "same".
#
#   bench/compare-dumps.sh OLD_TDGAME NEW_TDGAME [SCRIPT...]
set -eu
if [ $# -lt 2 ]; then
    echo "usage: $0 OLD_TDGAME NEW_TDGAME [SCRIPT...]" >&2
    exit 2
fi
old=$1
new=$2
shift 2
if [ $# -eq 0 ]; then
    set -- "$(dirname "$0")"/dumps/*.txt
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for script in "$@"; do
    name=$(basename "$script" .txt)
    for side in old new; do
        eval binary=\$$side
        code=0
        "$binary" --headless --script "$script" >"$work/$name.$side" 2>&1 || code=$?
        echo "exit $code" >>"$work/$name.$side"
    done
    if cmp -s "$work/$name.old" "$work/$name.new"; then
        echo "$name: same ($(grep -c '^{' "$work/$name.new") dumps)"
    else
        echo "$name: DIFFERENT"
        diff "$work/$name.old" "$work/$name.new" | cut -c1-200 | head -8
        status=1
    fi
done
exit $status
