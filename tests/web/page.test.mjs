// The game's page in a real browser: headless Chromium (SwiftShader's WebGL 2) driven over its
// DevTools protocol. Run by `scripts/web.sh test` after a build:
//   node tests/web/page.test.mjs BUILD_WEB_FOLDER
// TDGAME_NATIVE names the desktop game (for the screenshot comparison; build/tdgame by default),
// CHROMIUM the browser (chromium on PATH by default).
//
// The page runs with ?driven: game frames advance only when a test asks (tdgame.run("frames N")),
// so every run is the same; touches and clicks still arrive as the browser's own events.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import puppeteer from "puppeteer-core";

import { startServer } from "../../web/serve.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const folder = path.resolve(process.argv[2] || path.join(root, "build-web"));
const nativeGame = process.env.TDGAME_NATIVE || path.join(root, "build/tdgame");

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const desktop = { width: 1280, height: 800, deviceScaleFactor: 1 };

function findChromium() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      if (existsSync(path.join(dir, name))) {
        return path.join(dir, name);
      }
    }
  }
  throw new Error("no chromium on PATH (set CHROMIUM)");
}

let server;
let browser;
let origin;

before(async () => {
  server = await startServer(folder, 0);
  origin = `http://127.0.0.1:${server.address().port}`;
  const args = [
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-quic",
    "--no-first-run",
  ];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) {
    args.push("--no-sandbox");
  }
  browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args });
});

after(async () => {
  await browser?.close();
  server?.close();
});

/// A page of its own (fresh storage, as a new player's browser) at `viewport`.
async function openPage(viewport, query = "?driven") {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") {
      problems.push(message.text());
    }
  });
  await page.setViewport(viewport);
  await page.goto(`${origin}/index.html${query}`);
  await page.waitForFunction(() => window.tdgame && window.tdgame.ready, { timeout: 60000 });
  return { page, context, problems };
}

const run = (page, line) => page.evaluate((text) => window.tdgame.run(text), line);
const dump = async (page) => JSON.parse(await page.evaluate(() => window.tdgame.dump()));
const where = (page, name) => page.evaluate((text) => window.tdgame.where(text), name);

/// A finger (or, with `mouse`, the mouse button) pressed in one frame and lifted in the next, at a
/// page point, through the browser's own input events.
async function press(page, point, mouse) {
  if (mouse) {
    await page.mouse.move(point.x, point.y);
    await page.mouse.down();
    await run(page, "frames 1");
    await page.mouse.up();
  } else {
    await page.touchscreen.touchStart(point.x, point.y);
    await run(page, "frames 1");
    await page.touchscreen.touchEnd();
  }
  await run(page, "frames 1");
}

/// Runs frames until `name` is shown, then presses it.
async function pressShown(page, name, mouse, limit = 600) {
  for (let frames = 0; frames < limit; frames += 5) {
    const point = await where(page, name);
    if (point && point.shown) {
      await press(page, point, mouse);
      return;
    }
    await run(page, "frames 5");
  }
  throw new Error(`${name} was not shown within ${limit} frames`);
}

// The tutorial's lit buttons, in the order it lights them; Next once a text is typed out.
const tutorialButtons = [
  "T1TileButton", "T1SummonButton", "T4TileButton", "T4SummonButton", "T5TileButton",
  "T5ClassUpgradeButton", "T7TileButton", "T7InfoButton", "T8UpgradeButton",
  "T8LaserUpgradeButton",
];

async function followTheTutorial(page, mouse) {
  for (let step = 0; step < 4000; ++step) {
    const state = await dump(page);
    if (state.scene !== 2) {
      return;
    }
    let lit = null;
    for (const name of tutorialButtons) {
      const point = await where(page, name);
      if (point && point.shown) {
        lit = point;
        break;
      }
    }
    const next = await where(page, "NextButton");
    if (lit) {
      await press(page, lit, mouse);
    } else if (next && next.shown && state.TextTypingEffectTutorial?.done) {
      await press(page, next, mouse);
    } else {
      await run(page, "frames 10");
    }
  }
  throw new Error("the tutorial did not end");
}

async function framesUntil(page, condition, limit) {
  let state;
  for (let frames = 0; frames < limit; frames += 10) {
    state = await dump(page);
    if (condition(state)) {
      return state;
    }
    await run(page, "frames 10");
  }
  const seen = { scene: state.scene, BuildManager: state.BuildManager, alerts: state.alerts,
                 PlayerStats: state.PlayerStats, GameManager: state.GameManager };
  throw new Error(`not reached within ${limit} frames: ${JSON.stringify(seen)}`);
}

for (const [name, viewport, mouse] of [
  ["a desktop, by mouse", desktop, true],
  ["a phone, by touch", phone, false],
]) {
  test(`on ${name}, a new player plays from the title through the tutorial into a battle, ` +
       `summons a hero, and finds everything kept after a reload`, async () => {
    const { page, context, problems } = await openPage(viewport);
    try {
      await run(page, "clock 250");
      await run(page, "load 0");
      // The title, once it has faded in: a touch anywhere; the welcome window, closed; then
      // Easy and its confirmation.
      await framesUntil(page, (s) => !s.active["TitleSceneManager.fadeInScreen"], 600);
      const size = page.viewport();
      await press(page, { x: size.width / 2, y: size.height / 2 }, mouse);
      await framesUntil(page, (s) => s.active["TitleSceneManager.selectDifficultyScreen"] &&
                                     !s.active["TitleSceneManager.fadeInOutScreen"], 600);
      await pressShown(page, "PromoCloseButton", mouse);
      await framesUntil(page, (s) => !s.active["TitleSceneManager.promoPanel"], 300);
      await run(page, "frames 30");
      await pressShown(page, "EasyButton", mouse);
      await pressShown(page, "ConfirmYes", mouse);
      await framesUntil(page, (state) => state.scene === 2, 900);
      await followTheTutorial(page, mouse);
      let state = await framesUntil(page, (s) => s.scene === 1 && s.BuildManager, 1200);
      assert.equal(state.PlayerStats.difficulty, "Easy");

      // A board tile, then Summon: a diamond for a hero on that tile.
      const diamonds = state.PlayerStats.Diamond;
      // The battle's black cover lifts first; until then a tap on the board does nothing.
      for (let tries = 0; state.BuildManager.selectedNode === null; ++tries) {
        assert.ok(tries < 40, "the board never took the tap");
        await run(page, "frames 15");
        await press(page, await where(page, "node 5"), mouse);
        state = await dump(page);
      }
      await pressShown(page, "NodeActionButton", mouse);
      state = await framesUntil(page, (s) => s.nodes[5].unit !== null, 600);
      assert.equal(state.PlayerStats.Diamond, diamonds - 1);

      // Leaving the page pauses the battle; the phone's back gesture (the page's history) is
      // the back key, which closes the pause screen again.
      await page.evaluate(() => window.dispatchEvent(new Event("blur")));
      state = await framesUntil(page, (s) => s.GameManager.paused, 20);
      await page.evaluate(() => history.back());
      await page.waitForFunction(() => history.state && history.state.tdgame === "game");
      state = await framesUntil(page, (s) => !s.GameManager.paused, 60);
      // Escape is the back key too: with no window open it pauses, and again it resumes.
      await page.keyboard.press("Escape");
      state = await framesUntil(page, (s) => s.GameManager.paused, 20);
      await page.keyboard.press("Escape");
      state = await framesUntil(page, (s) => !s.GameManager.paused, 60);

      const kept = (await dump(page)).store;
      assert.equal(kept.TutorialDone?.[1], 1);
      await page.reload();
      await page.waitForFunction(() => window.tdgame && window.tdgame.ready, { timeout: 60000 });
      assert.deepEqual((await dump(page)).store, kept);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
}

/// The fullscreen button where the page put it, and what of the game's interface is shown.
async function fullscreenAndInterface(page) {
  return page.evaluate(() => {
    window.tdgame.placeControls();
    const button = document.getElementById("fullscreen");
    const { x, y, width, height } = button.getBoundingClientRect();
    return { shown: getComputedStyle(button).visibility === "visible" &&
                    getComputedStyle(button).display !== "none",
             button: { x, y, width, height }, interface: window.tdgame.interface() };
  });
}

for (const [name, viewport, mouse] of [
  ["a desktop", desktop, true],
  ["a phone", phone, false],
]) {
  test(`on ${name}, the fullscreen button covers no button or text of the title, its windows ` +
       `and the battle`, async () => {
    const { page, context, problems } = await openPage(viewport);
    const clear = async (screen, named) => {
      const { shown, button, interface: [column, ...things] } = await fullscreenAndInterface(page);
      assert.ok(shown, `${screen}: the fullscreen button is hidden`);
      for (const thing of things) {
        const apart = button.x >= thing.x + thing.width || thing.x >= button.x + button.width ||
                      button.y >= thing.y + thing.height || thing.y >= button.y + button.height;
        assert.ok(apart, `${screen}: the fullscreen button ${JSON.stringify(button)} covers a ` +
                         `${thing.kind} at ${JSON.stringify(thing)}`);
      }
      const inside = (rect) => button.x >= rect.x && button.y >= rect.y &&
                               button.x + button.width <= rect.x + rect.width &&
                               button.y + button.height <= rect.y + rect.height;
      assert.ok(inside({ x: 0, y: 0, ...page.viewport() }), `${screen}: off the page`);
      if (viewport === desktop) {
        assert.ok(button.x >= column.x + column.width, `${screen}: not beside the game's column`);
      }
      // The rectangles are where the game takes touches: each named button's touch point lies
      // in one of them.
      for (const object of named) {
        const point = await where(page, object);
        assert.ok(things.some((t) => t.kind === "button" && point.x >= t.x &&
                                     point.x <= t.x + t.width && point.y >= t.y &&
                                     point.y <= t.y + t.height),
                  `${screen}: ${object} at ${JSON.stringify(point)} is in no button's rectangle`);
      }
    };
    try {
      // A returning player (the tutorial done): title, difficulty, battle.
      await run(page, "clock 250");
      await run(page, "set TutorialDone int 1");
      await run(page, "load 0");
      await framesUntil(page, (s) => !s.active["TitleSceneManager.fadeInScreen"], 600);
      await clear("the title", []);
      const size = page.viewport();
      await press(page, { x: size.width / 2, y: size.height / 2 }, mouse);
      await framesUntil(page, (s) => s.active["TitleSceneManager.selectDifficultyScreen"] &&
                                     !s.active["TitleSceneManager.fadeInOutScreen"], 600);
      await run(page, "frames 30");
      await clear("the welcome window", ["PromoCloseButton"]);
      await pressShown(page, "PromoCloseButton", mouse);
      await framesUntil(page, (s) => !s.active["TitleSceneManager.promoPanel"], 300);
      await run(page, "frames 30");
      await clear("the difficulties", ["EasyButton"]);
      await pressShown(page, "EasyButton", mouse);
      await run(page, "frames 30");
      await clear("the confirmation", ["ConfirmYes"]);
      await pressShown(page, "ConfirmYes", mouse);
      await framesUntil(page, (state) => state.scene === 1 && state.BuildManager, 1200);
      await run(page, "frames 200");
      await clear("the battle", ["PauseButton"]);
      // A tall screen's extra height goes to the board: the bottom bar's buttons stay at the
      // bottom edge, the top bar's at the top.
      const [column, ...things] = (await fullscreenAndInterface(page)).interface;
      const buttons = things.filter((thing) => thing.kind === "button");
      const lowest = Math.max(...buttons.map((b) => b.y + b.height));
      const highest = Math.min(...buttons.map((b) => b.y));
      assert.ok(column.y + column.height - lowest < column.height * 0.05,
                `the lowest button ends at ${lowest}, the game's column at ${column.y + column.height}`);
      assert.ok(highest - column.y < column.height * 0.1, `the highest button starts at ${highest}`);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
}

test("on a phone with a notch the bars keep clear of it and of the home row", async () => {
  const { page, context, problems } = await openPage(phone);
  try {
    await run(page, "set TutorialDone int 1");
    await run(page, "load 1");
    await run(page, "frames 200");
    // The highest and the lowest button of the battle, once the page has drawn its next frames.
    const edges = async () => {
      await page.evaluate(() => new Promise((done) =>
        requestAnimationFrame(() => requestAnimationFrame(done))));
      await run(page, "frames 2");
      const [, ...things] = await page.evaluate(() => window.tdgame.interface());
      const buttons = things.filter((thing) => thing.kind === "button");
      return { top: Math.min(...buttons.map((b) => b.y)),
               bottom: Math.max(...buttons.map((b) => b.y + b.height)) };
    };
    const plain = await edges();
    // The rows a notched phone keeps, as its browser reports them to the page's measure.
    await page.evaluate(() => {
      const probe = document.getElementById("safe-area");
      probe.style.paddingTop = "47px";
      probe.style.paddingBottom = "34px";
    });
    const notched = await edges();
    assert.ok(Math.abs(notched.top - plain.top - 47) < 3,
              `the top bar's buttons start at ${notched.top}, at ${plain.top} without the notch`);
    assert.ok(Math.abs(plain.bottom - notched.bottom - 34) < 3,
              `the bottom bar's end at ${notched.bottom}, at ${plain.bottom} without the home row`);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
});

test("a damaged store in the page's storage is moved aside with a message, and play goes on " +
     "with a store that keeps what is written next", async () => {
  const { page, context } = await openPage(desktop);
  try {
    await run(page, "set PlayerName string Mina");
    await page.evaluate(() => localStorage.setItem("tdgame-file:/kept/settings.db", "not a database!"));
    const messages = [];
    page.on("console", (message) => messages.push(message.text()));
    await page.reload();
    await page.waitForFunction(() => window.tdgame && window.tdgame.ready, { timeout: 60000 });
    assert.ok(messages.some((text) => text.includes("/kept/settings.db")), messages.join("\n"));
    assert.equal((await dump(page)).store.PlayerName, undefined);
    // The damaged copy is kept aside, untouched, as on a desktop.
    const aside = await page.evaluate(() => Object.keys(localStorage)
      .filter((key) => key.includes("settings.db.corrupt-"))
      .map((key) => atob(localStorage.getItem(key))));
    assert.deepEqual(aside, ["not a database!"]);
    await run(page, "set PlayerName string Jun");
    await page.reload();
    await page.waitForFunction(() => window.tdgame && window.tdgame.ready, { timeout: 60000 });
    assert.deepEqual((await dump(page)).store.PlayerName, ["string", "Jun"]);
  } finally {
    await context.close();
  }
});

test("the first frame of a battle in the page matches the window's picture of the same script",
     async (t) => {
  const script = [
    "clock 250",
    "set Language string enEN",
    "set TutorialDone int 1",
    "load 1",
    "frames 200",  // the loading cover has lifted: the battle's first frame in view
  ];
  const work = mkdtempSync(path.join(tmpdir(), "tdgame-web-"));
  try {
    writeFileSync(path.join(work, "first.txt"), script.join("\n") + "\n");
    execFileSync("xvfb-run", ["-a", nativeGame, "--script", path.join(work, "first.txt"),
                              "--screenshot", path.join(work, "first.png"), "--window", "720x1280"],
                 { stdio: ["ignore", "ignore", "inherit"] });
    const nativePng = readFileSync(path.join(work, "first.png")).toString("base64");

    const { page, context } = await openPage({ width: 720, height: 1280, deviceScaleFactor: 1 });
    try {
      for (const line of script) {
        await run(page, line);
      }
      const difference = await page.evaluate(async (png) => {
        const image = new Image();
        image.src = "data:image/png;base64," + png;
        await image.decode();
        const board = document.createElement("canvas");
        board.width = image.width;
        board.height = image.height;
        const context2d = board.getContext("2d");
        context2d.drawImage(image, 0, 0);
        const native = context2d.getImageData(0, 0, image.width, image.height).data;
        const web = window.tdgame.readCanvas();
        if (web.width !== image.width || web.height !== image.height) {
          return { size: `${web.width}x${web.height} against ${image.width}x${image.height}` };
        }
        let total = 0;
        let far = 0;
        let light = 0;
        for (let i = 0; i < native.length; i += 4) {
          let most = 0;
          for (let c = 0; c < 3; ++c) {
            const d = Math.abs(native[i + c] - web.pixels[i + c]);
            total += d;
            most = Math.max(most, d);
          }
          if (most > 48) {
            ++far;
          }
          light += native[i] + native[i + 1] + native[i + 2];
        }
        const pixels = native.length / 4;
        return { mean: total / (pixels * 3), farShare: far / pixels, light: light / (pixels * 3) };
      }, nativePng);
      assert.equal(difference.size, undefined, difference.size);
      assert.ok(difference.light > 20, "the window's picture is all but black: nothing to compare");
      t.diagnostic(`mean difference ${difference.mean.toFixed(3)} of 255, ` +
                   `${(difference.farShare * 100).toFixed(3)} % of pixels far apart`);
      // Two software rasterizers (SwiftShader, llvmpipe) differ in the last bit of a colour and
      // in which pixels an edge covers: a small mean, and few pixels far apart.
      assert.ok(difference.mean < 2.0, `mean difference ${difference.mean}`);
      assert.ok(difference.farShare < 0.01, `share of pixels far apart ${difference.farShare}`);
    } finally {
      await context.close();
    }
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});

test("a second visit plays with no network: the service worker keeps the page and its files",
     async () => {
  const { page, context } = await openPage(phone, "");
  try {
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
    });
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                               { timeout: 30000 });
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForFunction(() => window.tdgame && window.tdgame.firstFrameAt !== null,
                               { timeout: 60000 });
    assert.equal((await dump(page)).scene, 0);
  } finally {
    await context.close();
  }
});
