#!/usr/bin/env bash
# Serves the browser build (build-web/, made by scripts/web.sh) on this
# machine only, with the types browsers insist on (a .wasm must come as
# application/wasm to be compiled while it downloads).
#
#   bash scripts/serve_web.sh [PORT]     # default 8080; DOLVERE_WEB_BUILD=DIR serves another folder
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${DOLVERE_WEB_BUILD:-$root/build-web}
port=${1:-${DOLVERE_WEB_PORT:-8080}}
[ -s "$dir/dolvere.html" ] || { echo "serve_web: no $dir/dolvere.html: run scripts/web.sh first" >&2; exit 1; }
echo "serve_web: http://127.0.0.1:$port/dolvere.html"
exec python3 - "$dir" "$port" <<'PY'
import functools, http.server, sys

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        ".html": "text/html; charset=utf-8",
        ".js": "text/javascript; charset=utf-8",
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        "": "application/octet-stream",
    }

    def end_headers(self):
        # A rebuilt game must be the one a reload gets.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass

directory, port = sys.argv[1], int(sys.argv[2])
server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=directory))
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
