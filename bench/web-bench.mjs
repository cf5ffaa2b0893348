// node bench/web-bench.mjs BUILD_WEB_FOLDER: the page's figures in headless Chromium (SwiftShader
// WebGL 2), printed as one JSON line: the transfer as served (gzip), the start to the title's
// first frame, and the busiest battle's frame at 720 x 1280. bench/web-bench.sh runs it beside
// the window's own benchmark.
import { existsSync, statSync } from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, "../tests/web/package.json"));
const puppeteer = require("puppeteer-core");
const { startServer } = await import("../web/serve.mjs");

const folder = path.resolve(process.argv[2] || path.join(here, "../build-web"));
const served = ["index.html", "tdgame.js", "tdgame.wasm", "tdgame.data"];
let transfer = 0;
for (const name of served) {
  const file = path.join(folder, name);
  transfer += statSync(existsSync(file + ".gz") ? file + ".gz" : file).size;
}

const server = await startServer(folder, 0);
const origin = `http://127.0.0.1:${server.address().port}`;
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader",
              "--disable-background-networking", "--disable-component-update", "--no-first-run"];
if (process.getuid?.() === 0) {
  args.push("--no-sandbox");
}
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
                                         headless: true, args });
try {
  const starts = [];
  for (let i = 0; i < 3; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                             hasTouch: true });
    await page.goto(`${origin}/index.html`);
    await page.waitForFunction(() => window.tdgame && window.tdgame.firstFrameAt !== null,
                               { timeout: 60000 });
    starts.push(await page.evaluate(() => window.tdgame.firstFrameAt));
    await context.close();
  }
  starts.sort((a, b) => a - b);

  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 720, height: 1280, deviceScaleFactor: 1 });
  await page.goto(`${origin}/index.html?driven`);
  await page.waitForFunction(() => window.tdgame && window.tdgame.ready, { timeout: 60000 });
  const reply = await page.evaluate(() => Module.ccall("td_web_bench_full_board", "string",
                                                       ["number"], [300]));
  if (reply.startsWith("!")) {
    throw new Error(reply.substring(1));
  }
  const [mean, p95, calls] = reply.split(" ").map(Number);
  console.log(JSON.stringify({ transfer_bytes: transfer, first_frame_ms: starts[1],
                               battle_frame_mean_ms: mean, battle_frame_p95_ms: p95, battle_frame_calls_ms: calls }));
  await context.close();
} finally {
  await browser.close();
  server.close();
}
