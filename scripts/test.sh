#!/usr/bin/env bash
# Installs what is missing, then builds the game and runs every test four times: with GCC and
# with Clang, each as a release build and as a debug build under AddressSanitizer and
# UndefinedBehaviorSanitizer, so a fault one compiler hides the other shows. The four suites
# build and run side by side; each writes its log to its build folder, and a failing suite's
# log is printed at the end. Then the browser build is made and its page tested in headless
# Chromium (scripts/web.sh test). Last, each fuzz target of fuzz/ runs for 20 seconds. The suites are
# unity builds (sixteen sources compiled as one), which takes about a third of the processor time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

# The sources keep the repository's style (.clang-format); a file that strays fails at once.
if ! git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
    'fuzz/*.cpp' 'fuzz/*.h' | xargs -0 clang-format --dry-run -Werror; then
    echo "format: FAILED (run clang-format -i on the files named above)"
    exit 1
fi

cores="$(nproc)"
# Four suites share the machine; each gets a fair part of it, and at least two jobs.
jobs=$(((cores + 3) / 4))
if [ "$jobs" -lt 2 ]; then
    jobs=2
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# suite NAME C_COMPILER CXX_COMPILER BUILD_TYPE SANITIZE
suite() {
    local dir="$1" cc="$2" cxx="$3" type="$4" sanitize="$5"
    local bench=ON
    if [ "$sanitize" = ON ]; then
        bench=OFF  # benchmarks measure release builds only
    fi
    mkdir -p "$dir"
    {
        CC="$cc" CXX="$cxx" cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" \
            -DTD_SANITIZE="$sanitize" -DTD_BUILD_BENCH="$bench" \
            -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 &&
            cmake --build "$dir" -j"$jobs" &&
            ctest --test-dir "$dir" --output-on-failure -j"$jobs"
    } >"$dir/ci.log" 2>&1
}

names=(build build-sanitize build-clang build-clang-sanitize)
suite build gcc g++ Release OFF &
pids=($!)
suite build-sanitize gcc g++ Debug ON &
pids+=($!)
suite build-clang clang clang++ Release OFF &
pids+=($!)
suite build-clang-sanitize clang clang++ Debug ON &
pids+=($!)

failed=0
for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
        echo "${names[$i]}: passed ($(grep -Eo '[0-9]+% tests passed.*' "${names[$i]}/ci.log" | tail -1))"
    else
        echo "${names[$i]}: FAILED"
        failed=1
    fi
done
for i in "${!pids[@]}"; do
    if ! grep -q '100% tests passed' "${names[$i]}/ci.log"; then
        echo "----- ${names[$i]}/ci.log"
        tail -n 200 "${names[$i]}/ci.log"
    fi
done

# Then the page in a real browser, against the release build's window for its screenshot.
mkdir -p build-web
if BUILD_DIR=build WEB_JOBS="$jobs" scripts/web.sh test >build-web/test.log 2>&1; then
    echo "web: passed"
else
    echo "web: FAILED"
    echo "----- build-web/test.log"
    tail -n 200 build-web/test.log
    failed=1
fi

# Then every fuzz target for a short, fixed time (scripts/fuzz.sh MINUTES runs them for longer).
if ! FUZZ_SECONDS="${FUZZ_SECONDS:-20}" scripts/fuzz.sh; then
    failed=1
fi
exit "$failed"
