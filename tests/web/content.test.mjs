// A broken content file in the page's asset package is reported by name and
// the game plays without it, as on the desktop; the page does not stop. The
// page is served from a copy of BULWARK_WEB_DIR whose Config/Sound.json no
// longer parses.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { builtPage, report, waitForBattle, withPage } from "./player.mjs";

// A copy of the page in `folder` with the first "{" of one packaged file made a "#".
function pageWithBrokenFile(folder, file) {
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
  const copy = pageWithBrokenFile(builtPage(), "Config/Sound.json");
  try {
    await withPage(copy, async ({ page, server, problems }) => {
      const console = [];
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
    });
  } finally {
    fs.rmSync(copy, { recursive: true, force: true });
  }
});
