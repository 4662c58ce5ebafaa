// A broken content file in the page's asset package is reported by name and
// the game plays without it, as on the desktop; the page does not stop. The
// page is served from a copy of BULWARK_WEB_DIR whose Config/Sound.json no
// longer parses.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "./serve.mjs";
import { PHONE, launch, report, waitForBattle } from "./player.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const folder = process.env.BULWARK_WEB_DIR || path.join(here, "../../build/web");

// A copy of the page with the first "{" of one packaged file made a "#".
function pageWithBrokenFile(file) {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), "bulwark-broken-"));
  fs.cpSync(folder, copy, { recursive: true });
  const loader = fs.readFileSync(path.join(copy, "bulwark.js"), "utf8");
  const entry = loader.match(new RegExp(`"filename":"/assets/${file}","start":(\\d+),"end":(\\d+)`));
  assert.ok(entry, `${file} is not in the page's asset package`);
  const data = fs.readFileSync(path.join(copy, "bulwark.data"));
  const start = Number(entry[1]);
  const brace = data.indexOf("{", start);
  assert.ok(brace >= 0 && brace < Number(entry[2]), `${file} has no "{"`);
  data[brace] = "#".charCodeAt(0);
  fs.writeFileSync(path.join(copy, "bulwark.data"), data);
  return copy;
}

test("a table that does not parse is reported and the game plays on", { timeout: 300000 }, async () => {
  assert.ok(fs.existsSync(path.join(folder, "index.html")), `${folder}/index.html is missing: run scripts/web`);
  const copy = pageWithBrokenFile("Config/Sound.json");
  const server = await serve(copy);
  const browser = await launch();
  try {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    const problems = [];
    const console = [];
    page.on("pageerror", (e) => problems.push(String(e)));
    page.on("console", (m) => console.push(m.text()));

    await page.goto(server.url);
    await waitForBattle(page);
    const seen = await report(page);
    assert.equal(seen.configErrors, 1, "the one broken table");
    assert.equal(seen.gameState, "Battle");
    assert.ok(console.some((t) => t.includes("Config/Sound.json: malformed JSON")), console.join("\n"));
    const stopped = await page.evaluate(() => document.getElementById("message").classList.contains("fatal"));
    assert.equal(stopped, false, "the page did not stop");
    assert.deepEqual(problems, [], "no page errors");
    await context.close();
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
});
