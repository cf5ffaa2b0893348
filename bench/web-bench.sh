#!/usr/bin/env bash
# web-bench.sh: the browser build's figures beside the window's, in one run.
#   - transfer: the page's files as served (gzip-compressed), against 12 MB;
#   - start: from the page's request to the title's first frame in headless Chromium (the middle
#     of three fresh visits at a phone's 390 x 844, pixel ratio 3), against 3 s;
#   - the busiest battle's frame (a legendary hero on every node, 50 enemies, close view) at
#     720 x 1280: in headless Chromium (SwiftShader) and in the window under Xvfb (llvmpipe),
#     both software rasterizers, against twice the window's;
#   - what a drawn copy of a mesh costs the browser by itself (one-pixel triangles).
# Builds what is missing: build/ (release, with the benchmarks) and build-web/.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
scripts/web.sh build >/dev/null
cmake --build "$build" --target tdgame_bench -j"${WEB_JOBS:-4}" >/dev/null
web="$(node bench/web-bench.mjs build-web)"
native="$(LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x1400x24" "$build/tdgame_bench" \
    --benchmark_filter='BM_BattleFrameFullBoard/wholeBoard:0' --benchmark_format=json 2>/dev/null)"
WEB="$web" NATIVE="$native" node -e '
const web = JSON.parse(process.env.WEB);
const run = JSON.parse(process.env.NATIVE).benchmarks[0];
const ratio = web.battle_frame_mean_ms / run.lean_mean_ms;
const mb = (web.transfer_bytes / 1e6).toFixed(2);
console.log(`transfer as served:        ${mb} MB (budget 12 MB)`);
console.log(`start to the first frame:  ${(web.first_frame_ms / 1000).toFixed(2)} s (budget 3 s)`);
console.log(`battle frame, browser:     ${web.battle_frame_mean_ms.toFixed(2)} ms mean, ` +
            `${web.battle_frame_p95_ms.toFixed(2)} ms p95, ` +
            `${web.battle_frame_calls_ms.toFixed(2)} ms of it in the step and the calls`);
console.log(`battle frame, window:      ${run.lean_mean_ms.toFixed(2)} ms mean, ` +
            `${run.lean_p95_ms.toFixed(2)} ms p95, ` +
            `${(run.logic_mean_ms + run.lean_calls_ms).toFixed(2)} ms of it in the step and the calls`);
console.log(`browser / window:          ${ratio.toFixed(2)} (budget 2)`);
console.log(`browser, ${web.copies} one-pixel copies: ${web.copies_instanced_ms.toFixed(2)} ms in one ` +
            `instanced call, ${web.copies_one_by_one_ms.toFixed(2)} ms one call each, ` +
            `${web.copies_empty_ms.toFixed(2)} ms for none`);
'
