#!/usr/bin/env bash
# balance.sh [RUNS]: the bot plays RUNS battles (50 by default) per difficulty at its default level
# and the balance table it makes replaces the one in README.md, between the two balance markers.
# BUILD_DIR names the build to use (build/ by default; made as a release build if missing) and
# BALANCE_JOBS how many battles run at once (by default half the cores, at most eight).
set -euo pipefail

runs="${1:-50}"
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
    echo "balance.sh: RUNS must be a whole number from 1, got: $runs" >&2
    exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
readme="$root/README.md"
begin='<!-- balance table: begin (scripts/balance.sh writes what follows) -->'
end='<!-- balance table: end -->'

if ! grep -Fxq "$begin" "$readme" || ! grep -Fxq "$end" "$readme"; then
    echo "balance.sh: $readme has lost its balance markers:" >&2
    echo "  $begin" >&2
    echo "  $end" >&2
    exit 1
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
fi
cmake --build "$build" --target tdgame -j8 > /dev/null

table="$(mktemp)"
spliced="$(mktemp)"
trap 'rm -f "$table" "$spliced"' EXIT
jobs=()
if [ -n "${BALANCE_JOBS:-}" ]; then
    jobs=(--jobs "$BALANCE_JOBS")
fi
"$build/tdgame" --balance "$runs" "${jobs[@]}" > "$table"

awk -v begin="$begin" -v end="$end" -v table="$table" \
    -v stamp="Measured on $(date +%Y-%m-%d) with \`scripts/balance.sh $runs\`." '
    $0 == begin {
        print
        print ""
        while ((getline line < table) > 0) {
            print line
        }
        print ""
        print stamp
        print ""
        skipping = 1
        next
    }
    $0 == end { skipping = 0 }
    !skipping { print }
' "$readme" > "$spliced"
cat "$spliced" > "$readme"
echo "balance.sh: the table in $readme now holds $runs runs per difficulty" >&2
