// A small static web server for the built page (build/web): files only, from
// one folder, on the loopback address. Used by the browser test and
// scripts/web; on its own it serves the page for a person to open:
//   node tests/web/serve.mjs build/web [port]
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".json": "application/json; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".ico": "image/x-icon",
};

// Serves `folder` on 127.0.0.1:`port` (0: any free port). Resolves to
// { url, close() } once it listens.
export function serve(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    // Only files inside the folder: no "..", no absolute paths, no links out.
    const file = path.resolve(root, "." + path.posix.normalize(name));
    if (name.includes("\0") || (file !== root && !file.startsWith(root + path.sep))) {
      response.writeHead(403).end();
      return;
    }
    fs.realpath(file, (error, real) => {
      if (error || (real !== root && !real.startsWith(fs.realpathSync(root) + path.sep))) {
        response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
      }
      fs.stat(real, (statError, stat) => {
        if (statError || !stat.isFile()) {
          response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
          return;
        }
        response.writeHead(200, {
          "Content-Type": TYPES[path.extname(real)] || "application/octet-stream",
          "Content-Length": stat.size,
          "Cache-Control": "no-cache",
          "X-Content-Type-Options": "nosniff",
        });
        if (request.method === "HEAD") response.end();
        else fs.createReadStream(real).pipe(response);
      });
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => {
      const { port: bound } = server.address();
      resolve({ url: `http://127.0.0.1:${bound}/`, close: () => new Promise((done) => server.close(done)) });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const folder = process.argv[2] || "build/web";
  const port = Number(process.argv[3] || 8080);
  if (!fs.existsSync(path.join(folder, "index.html"))) {
    console.error(`serve: ${folder}/index.html is missing: build the page with scripts/web first`);
    process.exit(2);
  }
  const { url } = await serve(folder, port);
  console.log(`serving ${folder} at ${url} (Ctrl+C stops)`);
}
