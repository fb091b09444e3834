// A static server for the built page on 127.0.0.1, as `scripts/web` serves
// it, for the browser test and the first-frame measurement. `network.cut`:
// every request fails as with no network; `network.replaced`: paths served
// with other contents (a new build).
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

export const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript",
                       ".wasm": "application/wasm", ".png": "image/png",
                       ".webmanifest": "application/manifest+json" };

// Serves `webDir` on a free port: { server, origin, network }.
export async function servePage(webDir) {
  const root = path.resolve(webDir);
  const network = { cut: false, replaced: {} };
  const server = http.createServer((request, response) => {
    if (network.cut) {
      request.socket.destroy();
      return;
    }
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    if (network.replaced[name] !== undefined) {
      response.writeHead(200, { "Content-Type": types[path.extname(name)] });
      response.end(network.replaced[name]);
      return;
    }
    const file = path.join(root, name === "/" ? "index.html" : name);
    if (!file.startsWith(root) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    response.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, origin: `http://127.0.0.1:${server.address().port}`, network };
}
