// Measures the web page in headless Chromium on a phone-sized screen and
// prints its budgets (scripts/web runs it):
//   - transfer size of everything the page loads, gzip-compressed as a web
//     server would send it;
//   - time from navigation to the first frame of the battle;
//   - frame time during a full boss wave (wave 10: twelve monsters and the boss).
// Usage: node tests/web/budgets.mjs [build/web]
import zlib from "node:zlib";
import path from "node:path";
import { serve } from "./serve.mjs";
import { PHONE, drag, launch, report, tap, tapIf, until, wait, waitForBattle } from "./player.mjs";

const folder = process.argv[2] || "build/web";
const server = await serve(folder);
const browser = await launch();
const kb = (n) => (n / 1024).toFixed(0) + " KB";
try {
  // Transfer size and time to the first battle frame, on a first visit.
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const loaded = new Map();
  page.on("response", async (response) => {
    try {
      if (response.request().method() === "GET") loaded.set(response.url(), await response.body());
    } catch {
      // a response without a body
    }
  });
  await page.goto(server.url);
  const firstBattleFrame = await waitForBattle(page);
  let raw = 0, gzip = 0;
  const rows = [];
  for (const [url, body] of loaded) {
    const packed = zlib.gzipSync(body, { level: 6 }).length;
    raw += body.length;
    gzip += packed;
    rows.push(`  ${path.basename(new URL(url).pathname) || "index.html"}: ${kb(body.length)} (${kb(packed)} gzip)`);
  }
  console.log("web budgets (headless Chromium, 390 x 844 at device scale 3, software WebGL):");
  console.log(`transfer: ${(gzip / 1048576).toFixed(2)} MB gzip (${(raw / 1048576).toFixed(2)} MB raw), budget 3 MB`);
  for (const row of rows) console.log(row);
  console.log(`first battle frame: ${(firstBattleFrame / 1000).toFixed(2)} s after navigation`);
  await context.close();

  // A boss wave: a saved game at wave 10, its first hero armed by the player.
  const bossContext = await browser.newContext(PHONE);
  await bossContext.addInitScript(() => {
    if (!localStorage.getItem("bulwark.save"))
      localStorage.setItem("bulwark.save", JSON.stringify({ format: 1, values: { WorldInfo_wave: [1, 10] } }));
  });
  const boss = await bossContext.newPage();
  await boss.goto(server.url);
  await waitForBattle(boss);
  await wait(boss, 1500);
  await tap(boss, "btn_Create");
  const seen = await until(boss, (s) => s.seats.some((level) => level > 0), "an arrow on the board");
  await wait(boss, 500);
  await tapIf(boss, "btnOK");
  await wait(boss, 500);
  await drag(boss, `hecheng/${seen.seats.findIndex((level) => level > 0)}`, "HeroContent/0");
  await wait(boss, 500);
  await tapIf(boss, "btnOK");
  await until(boss, (s) => s.battleState === "PlayWave", "the boss wave", 60000);
  // The boss comes 6.5 s in; one armed hero holds the rampart for a while.
  await wait(boss, 5000);
  await boss.evaluate(() => window.Module.frameTimes()); // from here on
  await wait(boss, 6000);
  const t = await boss.evaluate(() => window.Module.frameTimes());
  const wave = await report(boss);
  console.log(
    `boss wave ${wave.wave} (${wave.battleState}): ${t.frames} frames in 6 s, ` +
      `${(1000 / t.intervalMeanMs).toFixed(1)} fps, work ${t.workMeanMs.toFixed(1)} ms a frame ` +
      `(max ${t.workMaxMs.toFixed(1)} ms)`,
  );
  await bossContext.close();
} finally {
  await browser.close();
  await server.close();
}
