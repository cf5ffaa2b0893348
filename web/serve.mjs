// serve.mjs FOLDER PORT: serves the built page on 127.0.0.1 only, gzip-compressed where the
// browser accepts it (web.sh build leaves a .gz beside every file).
import { createServer } from "node:http";
import { promises as fs } from "node:fs";
import path from "node:path";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
};

/// Serves `folder` on 127.0.0.1:`port` (0: any free port); resolves to the listening server.
export function startServer(folder, port) {
  const root = path.resolve(folder);
  const server = createServer(async (request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405).end();
      return;
    }
    let name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    if (name.endsWith("/")) {
      name += "index.html";
    }
    // Only files inside the folder: a path that climbs out is not found.
    const file = path.resolve(root, "." + name);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(404).end();
      return;
    }
    const headers = {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
    };
    let body;
    try {
      if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
        try {
          body = await fs.readFile(file + ".gz");
          headers["Content-Encoding"] = "gzip";
        } catch {
          body = undefined;
        }
      }
      body = body || (await fs.readFile(file));
    } catch {
      response.writeHead(404).end();
      return;
    }
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, portText = "8080"] = process.argv.slice(2);
  const server = await startServer(folder, Number(portText));
  console.log(`serving ${path.resolve(folder)} on http://127.0.0.1:${server.address().port}/`);
}
