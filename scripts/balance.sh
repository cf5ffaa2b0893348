#!/usr/bin/env bash
# balance.sh [RUNS]: the bot plays RUNS battles (300 by default) per difficulty at every level, on
# the held-out seeds from 10001 on (the seeds the tuning never used), and the balance tables it
# makes replace the ones in README.md, between the two balance markers.
# BUILD_DIR names the build to use (build/ by default; made as a release build if missing),
# BALANCE_JOBS how many battles run at once (by default half the cores, at most eight),
# BALANCE_SEED the first seed and BALANCE_LEVELS the levels, in their order.
set -euo pipefail

runs="${1:-300}"
seed="${BALANCE_SEED:-10001}"
levels="${BALANCE_LEVELS:-newcomer casual novice regular expert}"
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
    echo "balance.sh: RUNS must be a whole number from 1, got: $runs" >&2
    exit 2
fi
if ! [[ "$seed" =~ ^[1-9][0-9]*$ ]]; then
    echo "balance.sh: BALANCE_SEED must be a whole number from 1, got: $seed" >&2
    exit 2
fi
for level in $levels; do
    if ! [[ "$level" =~ ^[a-z]+$ ]]; then
        echo "balance.sh: BALANCE_LEVELS holds a name that is no level: $level" >&2
        exit 2
    fi
done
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
progress="$(mktemp)"
trap 'rm -f "$table" "$spliced" "$progress"' EXIT
jobs=()
if [ -n "${BALANCE_JOBS:-}" ]; then
    jobs=(--jobs "$BALANCE_JOBS")
fi
for level in $levels; do
    echo "balance.sh: the $level bot plays $runs battles per difficulty" >&2
    {
        echo "### The $level bot"
        echo ""
        if ! "$build/tdgame" --balance "$runs" --bot "$level" --seed "$seed" "${jobs[@]}" \
            2> "$progress"; then
            cat "$progress" >&2
            exit 1
        fi
        echo ""
    } >> "$table"
done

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
echo "balance.sh: the tables in $readme now hold $runs runs per difficulty and level" >&2
