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

// About as many mesh copies as the busiest battle's frame draws (the window's benchmark counts
// its meshes and those it leaves out).
const copiesDrawn = 260;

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
  // Where the browser's frame goes: the cost of a drawn copy of a mesh on this WebGL, measured
  // with the smallest work there is (one-pixel triangles), as many copies as the battle draws:
  // in one instanced call, and one call each.
  const copies = await page.evaluate((count) => {
    const gl = GL.currentContext.GLctx;
    const shader = (type, text) => {
      const made = gl.createShader(type);
      gl.shaderSource(made, "#version 300 es\n" + text);
      gl.compileShader(made);
      return made;
    };
    const program = gl.createProgram();
    gl.attachShader(program, shader(gl.VERTEX_SHADER, "void main() { gl_Position = vec4(" +
      "float(gl_VertexID % 2) * 0.001, float(gl_VertexID / 2) * 0.001, 0.0, 1.0); }"));
    gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
      "precision mediump float; out vec4 colour; void main() { colour = vec4(1.0); }"));
    gl.linkProgram(program);
    gl.useProgram(program);
    gl.bindVertexArray(gl.createVertexArray());
    const pixel = new Uint8Array(4);
    const time = (draw) => {
      for (let i = 0; i < 10; ++i) {
        draw();
        gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      }
      const start = performance.now();
      for (let i = 0; i < 50; ++i) {
        draw();
        gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      }
      return (performance.now() - start) / 50;
    };
    const empty = time(() => gl.clear(gl.COLOR_BUFFER_BIT));
    const instanced = time(() => {
      gl.clear(gl.COLOR_BUFFER_BIT);
      gl.drawArraysInstanced(gl.TRIANGLES, 0, 3, count);
    });
    const oneByOne = time(() => {
      gl.clear(gl.COLOR_BUFFER_BIT);
      for (let i = 0; i < count; ++i) {
        gl.drawArrays(gl.TRIANGLES, 0, 3);
      }
    });
    return { empty, instanced, oneByOne };
  }, copiesDrawn);
  console.log(JSON.stringify({ transfer_bytes: transfer, first_frame_ms: starts[1],
                               battle_frame_mean_ms: mean, battle_frame_p95_ms: p95, battle_frame_calls_ms: calls,
                               copies: copiesDrawn, copies_empty_ms: copies.empty,
                               copies_instanced_ms: copies.instanced,
                               copies_one_by_one_ms: copies.oneByOne }));
  await context.close();
} finally {
  await browser.close();
  server.close();
}
