#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with Clang (ASan + UBSan) and runs them all at once, each
# for MINUTES minutes (default 1; FUZZ_SECONDS=N sets seconds instead, as CI does).
#
#   scripts/fuzz.sh 10          ten minutes per target
#   FUZZ_SECONDS=20 scripts/fuzz.sh
#
# New inputs found are kept in build-fuzz/corpus/<target>; a crash is saved as
# build-fuzz/artifacts/<target>/crash-*, and the script exits non-zero. Replay one with
#   build-fuzz/fuzz_<target> build-fuzz/artifacts/<target>/crash-...
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

minutes="${1:-1}"
seconds="${FUZZ_SECONDS:-$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 }')}"
jobs="$(nproc)"
[ "$jobs" -gt 8 ] && jobs=8
compiler="$(command -v clang++-14 || command -v clang++)"

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$compiler" \
    -DTD_FUZZ=ON -DTD_BUILD_TESTS=OFF -DTD_BUILD_BENCH=OFF \
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_targets

targets=(script text_resource json_data store)
pids=()
for target in "${targets[@]}"; do
    mkdir -p "build-fuzz/corpus/$target" "build-fuzz/artifacts/$target"
    # The first folder collects what the run finds; the seeds are only read.
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "build-fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$target/" \
        "build-fuzz/corpus/$target" "fuzz/corpus/$target" >"build-fuzz/$target.log" 2>&1 &
    pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
    if wait "${pids[$i]}"; then
        runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/${targets[$i]}.log" |
            grep -o '[0-9]*$' || echo '?')"
        echo "fuzz ${targets[$i]}: clean, $runs inputs in ${seconds} s"
    else
        echo "fuzz ${targets[$i]}: FAILED (see build-fuzz/${targets[$i]}.log)" >&2
        tail -n 40 "build-fuzz/${targets[$i]}.log" >&2
        status=1
    fi
done
exit "$status"
