// Plays the web page in the system's Chromium (headless) through
// playwright-core: launching the browser, reading the game's report, and
// touching the screen as a player does. No browser is downloaded: Chromium is
// found on PATH (or BULWARK_CHROMIUM names it).
import { chromium } from "playwright-core";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "./serve.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));

// The built page's folder: BULWARK_WEB_DIR, or build/web of this checkout.
// Fails (as a test failure) when the page has not been built.
export function builtPage() {
  const folder = process.env.BULWARK_WEB_DIR || path.join(here, "../../build/web");
  assert.ok(fs.existsSync(path.join(folder, "index.html")), `${folder}/index.html is missing: run scripts/web`);
  return folder;
}

export function findChromium() {
  const named = process.env.BULWARK_CHROMIUM;
  if (named) {
    if (!fs.existsSync(named)) throw new Error(`BULWARK_CHROMIUM=${named} does not exist`);
    return named;
  }
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no Chromium on PATH: scripts/setup installs Debian's chromium");
}

// A phone: 390 x 844 CSS pixels at device scale 3, touch.
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

export async function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    // Chromium refuses to start its sandbox as root; anyone else keeps it.
    chromiumSandbox: process.getuid?.() !== 0,
    args: [
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-quic",
      // No GPU here: WebGL 2 runs on Chromium's software renderer.
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
      "--ignore-gpu-blocklist",
    ],
  });
}

// Serves `folder`, opens one page in a new browser context (a phone unless
// `contextOptions` says otherwise; `initScript` runs in the page before its
// own scripts, on every load) and calls body({ page, context, server,
// problems }), where `problems` collects the page's uncaught errors for the
// body to check. The browser and the server are closed whatever happens;
// resolves to what the body resolves to.
export async function withPage(folder, body, { contextOptions = PHONE, initScript } = {}) {
  const server = await serve(folder);
  let browser;
  try {
    browser = await launch();
    const context = await browser.newContext(contextOptions);
    if (initScript) await context.addInitScript(initScript);
    const page = await context.newPage();
    const problems = [];
    page.on("pageerror", (e) => problems.push(String(e)));
    const result = await body({ page, context, server, problems });
    await context.close();
    return result;
  } finally {
    await browser?.close();
    await server.close();
  }
}

export async function report(page) {
  return page.evaluate(() => window.Module.report());
}

export function shows(seen, window) {
  return (seen.shownWindows || []).includes(window);
}

// Waits (polling every animation frame) until the game is in battle with its
// screen up; resolves to the page's time of that frame (ms since navigation).
export async function waitForBattle(page, timeout = 120000) {
  const handle = await page.waitForFunction(
    () => {
      const M = window.Module;
      if (!M || !M.calledRun || !window.bulwarkFirstFrameAt) return false;
      const seen = M.report();
      return seen.gameState === "Battle" && seen.shownWindows.includes("UIPlay") ? performance.now() : false;
    },
    null,
    { polling: "raf", timeout },
  );
  return handle.jsonValue();
}

async function centre(page, name) {
  const p = await page.evaluate((n) => window.Module.nodeCenter(n), name);
  if (!p) throw new Error(`no active UI node "${name}" on the screen`);
  return p;
}

export async function hasNode(page, name) {
  return (await page.evaluate((n) => window.Module.nodeCenter(n), name)) !== null;
}

// Game time passes in the page's own frames.
export function wait(page, ms) {
  return page.waitForTimeout(ms);
}

// Waits until the game has run n more frames: on a loaded machine the page
// may draw only a few frames a second, and a finger's moves must each be
// seen by a frame, as on a phone.
export async function waitFrames(page, n) {
  const start = await page.evaluate(() => window.Module.report().frames);
  await page.waitForFunction((target) => window.Module.report().frames >= target, start + n, {
    polling: "raf",
    timeout: 60000,
  });
}

export async function tap(page, name) {
  const p = await centre(page, name);
  await page.touchscreen.tap(p.x, p.y);
}

// One finger from one node to another, over `steps` moves (touch events).
export async function drag(page, from, to, steps = 12) {
  const a = await centre(page, from);
  const b = await centre(page, to);
  const cdp = await page.context().newCDPSession(page);
  const point = (x, y) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(a.x, a.y) });
  await wait(page, 100);
  await waitFrames(page, 2);
  for (let i = 1; i <= steps; ++i) {
    const t = i / steps;
    await cdp.send("Input.dispatchTouchEvent", {
      type: "touchMove",
      touchPoints: point(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t),
    });
    await wait(page, 30);
    await waitFrames(page, 1);
  }
  await wait(page, 100);
  await waitFrames(page, 2);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

// Waits until check(report) holds, reading the report every 100 ms.
export async function until(page, check, what, timeout = 60000) {
  const end = Date.now() + timeout;
  let seen;
  while (Date.now() < end) {
    seen = await report(page);
    if (check(seen)) return seen;
    await wait(page, 100);
  }
  throw new Error(`timed out waiting for ${what}; the game shows ${JSON.stringify(seen)}`);
}

// Dismisses a popup if one is open.
export async function tapIf(page, name) {
  if (await hasNode(page, name)) await tap(page, name);
}

// How busy a PNG screenshot is, decoded by the page itself: the share of
// pixels that are not black and the number of distinct colours (4 bits a
// channel).
export async function pictureStats(page, png) {
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = "data:image/png;base64," + base64;
    await image.decode();
    const c = document.createElement("canvas");
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext("2d");
    g.drawImage(image, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let lit = 0;
    for (let i = 0; i < d.length; i += 4) {
      if (d[i] + d[i + 1] + d[i + 2] > 24) ++lit;
      colours.add(((d[i] >> 4) << 8) | ((d[i + 1] >> 4) << 4) | (d[i + 2] >> 4));
    }
    return { width: c.width, height: c.height, litShare: lit / (d.length / 4), colours: colours.size };
  }, png.toString("base64"));
}
