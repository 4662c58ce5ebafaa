// A save code moves between the desktop game and the web page both ways: the
// page's code imports into a desktop save file and comes out of it byte for
// byte the same, and a desktop game's code replaces the page's game (the
// replaced one kept beside it). A damaged code changes nothing. The desktop
// program is BULWARK_PATH, the page folder BULWARK_WEB_DIR.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { PHONE, builtPage, report, shows, tap, tapIf, until, wait, waitForBattle, withPage } from "./player.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const desktop = process.env.BULWARK_PATH || path.join(here, "../../build/release/app/bulwark");

// Runs the desktop game; its messages (standard error) as text.
function bulwark(...args) {
  const run = spawnSync(desktop, args, { encoding: "utf8", timeout: 120000 });
  assert.equal(run.status, 0, `bulwark ${args.join(" ")} failed: ${run.stderr}`);
  return run.stderr;
}

// The built page in the browser (withPage) beside a new folder for the
// desktop game's files, removed afterwards: body({ page, server, problems, dir }).
async function withPageAndFolder(prefix, body, options) {
  const folder = builtPage();
  assert.ok(fs.existsSync(desktop), `${desktop} is missing: build the release preset`);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  try {
    return await withPage(folder, (opened) => body({ ...opened, dir }), options);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Taps a node until the game shows what the tap should bring: on a busy
// machine the software-drawn page may take a tap between two slow frames
// while the window before it is still closing.
async function tapFor(page, name, check, what) {
  for (let attempt = 0; attempt < 4; ++attempt) {
    await tap(page, name);
    try {
      return await until(page, check, what, 5000);
    } catch (e) {
      if (attempt === 3) throw e;
    }
  }
}

test("a save code moves between the desktop and the page both ways", { timeout: 300000 }, async () => {
  await withPageAndFolder("bulwark-codes-", async ({ page, server, problems, dir }) => {
    // A page game with an arrow on its board.
    await page.goto(server.url);
    await waitForBattle(page);
    await wait(page, 1500);
    await tap(page, "btn_Create");
    const played = await until(page, (s) => s.seats.some((level) => level > 0), "an arrow on the board");
    await wait(page, 500);
    await tapIf(page, "btnOK");
    await wait(page, 1500); // the store commits a second after a change

    // Page to desktop: the desktop reads the page's code and writes it back
    // out as the very same text.
    const pageCode = await page.evaluate(() => window.Module.exportSave());
    assert.match(pageCode, /^BW1\.[A-Za-z0-9_-]+\.[0-9a-f]{8}$/);
    fs.writeFileSync(path.join(dir, "page.txt"), pageCode + "\n");
    const imported = bulwark("--save", path.join(dir, "from-page.db"), "--import-save", path.join(dir, "page.txt"));
    assert.match(imported, /imported into an empty save/);
    bulwark("--save", path.join(dir, "from-page.db"), "--export-save", path.join(dir, "again.txt"));
    assert.equal(fs.readFileSync(path.join(dir, "again.txt"), "utf8").trim(), pageCode);

    // Desktop to page: a new desktop game (nothing on its board) replaces
    // the page's game.
    bulwark("--headless", "--frames", "120", "--save", path.join(dir, "desk.db"));
    const exported = bulwark("--save", path.join(dir, "desk.db"), "--export-save", path.join(dir, "desk.txt"));
    const holds = exported.match(/exported the save \((.*)\) as a code/)[1];
    const deskCode = fs.readFileSync(path.join(dir, "desk.txt"), "utf8").trim();

    // A damaged code is refused and the game goes on untouched.
    const flipped = deskCode.slice(0, 20) + (deskCode[20] === "A" ? "B" : "A") + deskCode.slice(21);
    const refused = await page.evaluate((c) => window.Module.importSave(c), flipped);
    assert.equal(refused.ok, false);
    assert.match(refused.error, /damaged/);
    const framesBefore = (await report(page)).frames;
    await wait(page, 500);
    assert.ok((await report(page)).frames > framesBefore, "the game goes on after a refused code");
    assert.equal(await page.evaluate(() => localStorage.getItem("bulwark.save.before-import")), null);

    const result = await page.evaluate((c) => {
      const r = window.Module.importSave(c);
      // The game has stopped: the store holds exactly the imported save.
      return { r, now: window.Module.exportSave() };
    }, deskCode + "\n");
    assert.equal(result.r.ok, true, result.r.error);
    assert.equal(result.r.holds, holds, "the page reads the code as the desktop does");
    assert.equal(result.now, deskCode, "the page writes the imported save as the same code");
    assert.equal(result.r.backup, "bulwark.save.before-import");

    // The page loads again and plays the desktop's game; the replaced one is kept.
    await page.waitForEvent("load");
    await waitForBattle(page);
    const after = await report(page);
    assert.deepEqual(after.seats, [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], "the desktop game's empty board");
    const kept = await page.evaluate(() => JSON.parse(localStorage.getItem("bulwark.save.before-import")));
    const seat = played.seats.findIndex((level) => level > 0);
    assert.deepEqual(kept.values[`LimitComplex_PosInfo_${seat}_posItemLevel`], [1, played.seats[seat]]);

    assert.deepEqual(problems, [], "no page errors");
  });
});

// The settings window's buttons, in the page: EXPORT puts the code on the
// browser's clipboard, and IMPORT asks for a pasted code in the browser's own
// text box, then replaces the game with it once REPLACE is pressed.
test("the settings window copies a code to the browser's clipboard and imports a pasted one", { timeout: 300000 }, async () => {
  // A player who has finished the tutorial, whose finger would hold every other tap.
  const finishedTutorial = () => {
    if (localStorage.getItem("bulwark.save") !== null) return;
    const values = {};
    for (const key of ["q508", "q508_complex", "q508_touch", "spinGuide"])
      values["GuideInfo_GuideType_" + key] = [3, "End"];
    localStorage.setItem("bulwark.save", JSON.stringify({ format: 1, values }));
  };
  const contextOptions = { ...PHONE, permissions: ["clipboard-read", "clipboard-write"] };
  await withPageAndFolder("bulwark-paste-", async ({ page, server, problems, dir }) => {
    await page.goto(server.url);
    await waitForBattle(page);
    await wait(page, 1500);
    await tap(page, "btn_Create");
    await until(page, (s) => s.seats.some((level) => level > 0) && shows(s, "UILock"), "an arrow and its window");
    await wait(page, 800); // the window grows in
    await tapFor(page, "btnOK", (s) => !shows(s, "UILock"), "the arrow's window to close");

    await tapFor(page, "btn_setting", (s) => shows(s, "UISetting"), "the settings window");
    await wait(page, 800); // the window grows in
    await tapFor(page, "btn_export", (s) => shows(s, "UISaveCode"), "the save code");
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.match(copied, /^BW1\.[A-Za-z0-9_-]+\.[0-9a-f]{8}$/, "the code is on the browser's clipboard");
    fs.writeFileSync(path.join(dir, "copied.txt"), copied + "\n");
    assert.match(bulwark("--save", path.join(dir, "copied.db"), "--import-save", path.join(dir, "copied.txt")),
      /imported into an empty save/);
    await wait(page, 800);
    await tapFor(page, "btn_ok", (s) => !shows(s, "UISaveCode"), "the save code window to close");

    // A new desktop game (nothing on its board) comes in through a paste.
    bulwark("--headless", "--frames", "120", "--save", path.join(dir, "desk.db"));
    bulwark("--save", path.join(dir, "desk.db"), "--export-save", path.join(dir, "desk.txt"));
    const deskCode = fs.readFileSync(path.join(dir, "desk.txt"), "utf8").trim();
    let asked = "";
    page.on("dialog", (d) => { asked = d.message(); d.accept(deskCode); });
    await wait(page, 800);
    await tapFor(page, "btn_import", (s) => shows(s, "UISaveCode"), "what the pasted code holds");
    assert.match(asked, /Paste a save code/);
    await wait(page, 800);
    // REPLACE: the game starts again on the pasted save, the desktop game's empty board.
    const after = await tapFor(page, "btn_ok",
      (s) => s.gameState === "Battle" && Array.isArray(s.seats) && s.seats.every((level) => level === 0), "the imported game");
    assert.equal(after.seats.length, 12);
    assert.notEqual(await page.evaluate(() => localStorage.getItem("bulwark.save.before-import")), null,
      "the replaced game is kept");

    assert.deepEqual(problems, [], "no page errors");
  }, { contextOptions, initScript: finishedTutorial });
});
