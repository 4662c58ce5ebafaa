// The web page played as a person would, on a phone-sized headless Chromium:
// the battle screen comes up, CREATE makes an arrow, a finger drags it onto
// the first hero, a wave starts, and after a reload the progress is still
// there. The game's own report (the same JSON as --report) is what the
// assertions read. The page folder is BULWARK_WEB_DIR (default build/web).
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { builtPage, drag, pictureStats, report, tap, tapIf, until, wait, waitForBattle, withPage } from "./player.mjs";

const shots = process.env.BULWARK_WEB_SHOTS || fs.mkdtempSync(path.join(process.env.TMPDIR || "/tmp", "bulwark-web-"));

test("a new player arms the first hero on a phone and finds it kept after a reload", { timeout: 300000 }, async () => {
  await withPage(builtPage(), async ({ page, server, problems }) => {
    page.on("requestfailed", (r) => problems.push(`${r.url()}: ${r.failure()?.errorText}`));
    page.on("request", (r) => {
      if (!r.url().startsWith(server.url) && !r.url().startsWith("data:")) problems.push(`left the site: ${r.url()}`);
    });

    await page.goto(server.url);
    await waitForBattle(page);
    let seen = await report(page);
    assert.equal(seen.gameState, "Battle");
    assert.equal(seen.configErrors, 0);
    assert.equal(seen.battleState, "Init", "a new game waits for the first armed hero");
    assert.deepEqual(seen.seats, [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]);

    // CREATE: a finger taps the button; the first arrow lands on the board.
    await wait(page, 1500);
    await tap(page, "btn_Create");
    seen = await until(page, (s) => s.seats.some((level) => level > 0), "an arrow on the board");
    const seat = seen.seats.findIndex((level) => level > 0);
    await wait(page, 500);
    await tapIf(page, "btnOK"); // the tutorial's word about the first arrow

    // The arrow onto the first hero slot, dragged with one finger.
    await wait(page, 500);
    await drag(page, `hecheng/${seat}`, "HeroContent/0");
    seen = await until(page, (s) => s.heroes[0].unlock && s.heroes[0].arrow > 0, "hero 1 armed");
    await tapIf(page, "btnOK");
    seen = await until(page, (s) => s.battleState !== "Init", "a wave starting", 30000);
    seen = await until(page, (s) => s.battleState === "PlayWave", "monsters on the field", 30000);
    assert.ok(seen.wave >= 1);

    // A real frame of the battle: the whole phone screen drawn, in many colours.
    await wait(page, 2000);
    const file = path.join(shots, "battle-390x844@3.png");
    const png = await page.screenshot({ path: file });
    const picture = await pictureStats(page, png);
    assert.equal(picture.width, 390 * 3);
    assert.equal(picture.height, 844 * 3);
    assert.ok(picture.litShare > 0.95, `only ${picture.litShare} of the screen is drawn (${file})`);
    assert.ok(picture.colours > 200, `only ${picture.colours} colours on the screen (${file})`);
    console.log(`screenshot: ${file}`);

    // Reload: the page closes and opens again with the same storage.
    const before = await report(page);
    await page.reload();
    await waitForBattle(page);
    const after = await report(page);
    assert.equal(after.heroes[0].unlock, true, "hero 1 is still unlocked");
    assert.equal(after.heroes[0].arrow, before.heroes[0].arrow, "hero 1 keeps its arrow");
    assert.ok(after.wave >= before.wave, `the wave went back from ${before.wave} to ${after.wave}`);
    assert.ok(after.gold >= before.gold * 0.99, `gold went from ${before.gold} to ${after.gold}`);
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem("bulwark.save")));
    assert.equal(stored.format, 1);
    // The same keys and encodings as the desktop's save file.
    assert.deepEqual(stored.values.HeroInfo_1_unlock, [1, 1]);
    assert.deepEqual(stored.values.HeroInfo_1_arrowAttackData, [1, before.heroes[0].arrow]);

    assert.deepEqual(problems, [], "no page errors, failed requests or requests elsewhere");
  });
});
