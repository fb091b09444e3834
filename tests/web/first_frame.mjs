// The page's first frame in headless chromium: navigation start to the
// introduction drawn (window.planetariumFirstFrame), each run in a fresh
// profile (nothing cached, no service worker yet); prints every run and the
// median. A measurement, not a test.
// Usage: node first_frame.mjs WEB_DIR [RUNS]   (from tests/web, after run.sh
// installed playwright-core)
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

const [webDir, runs = "7"] = process.argv.slice(2);
if (!webDir) {
  console.error("usage: node first_frame.mjs WEB_DIR [RUNS]");
  process.exit(2);
}
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript",
                ".wasm": "application/wasm", ".png": "image/png",
                ".webmanifest": "application/manifest+json" };
const root = path.resolve(webDir);
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
  const file = path.join(root, name === "/" ? "index.html" : name);
  if (!file.startsWith(root) || !fs.existsSync(file)) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
  response.end(fs.readFileSync(file));
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const origin = `http://127.0.0.1:${server.address().port}`;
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
