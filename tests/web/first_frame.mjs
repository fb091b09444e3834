// The page's first frame in headless chromium: navigation start to the
// introduction drawn (window.planetariumFirstFrame), each run in a fresh
// profile (nothing cached, no service worker yet); prints every run and the
// median. A measurement, not a test.
// Usage: node first_frame.mjs WEB_DIR [RUNS]   (from tests/web, after run.sh
// installed playwright-core)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

import { servePage } from "./page_server.mjs";

const [webDir, runs = "7"] = process.argv.slice(2);
if (!webDir) {
  console.error("usage: node first_frame.mjs WEB_DIR [RUNS]");
  process.exit(2);
}
const { server, origin } = await servePage(webDir);
const times = [];
for (let i = 0; i < Number(runs); ++i) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "planetarium-frame-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || "/usr/lib/chromium/chromium",
    headless: true,
    args: ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
  const page = context.pages()[0] || (await context.newPage());
  await page.goto(origin + "/");
  await page.waitForFunction(() => window.planetariumFirstFrame !== undefined, null, { timeout: 20000 });
  times.push(await page.evaluate(() => window.planetariumFirstFrame));
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
server.close();
const sorted = [...times].sort((a, b) => a - b);
const median = sorted[Math.floor(sorted.length / 2)];
console.log(`runs (ms): ${times.map((t) => t.toFixed(0)).join(" ")}`);
console.log(`first frame: median ${median.toFixed(0)} ms (${sorted[0].toFixed(0)}-${sorted.at(-1).toFixed(0)}) of ${times.length}`);
