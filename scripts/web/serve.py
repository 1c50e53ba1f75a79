#!/usr/bin/env python3
"""Serves the web build with cross-origin isolation, which the game's threads need.

Without Cross-Origin-Opener-Policy and Cross-Origin-Embedder-Policy the browser gives the page
no SharedArrayBuffer and the game never starts. Listens on 127.0.0.1 unless told otherwise.
"""
import argparse
import functools
import http.server
import ssl
import sys


class IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
    }

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("directory", nargs="?", default="build-web")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1",
                        help="address to listen on (0.0.0.0 to reach it from a phone)")
    # A phone reaches the page by the computer's address, which browsers let run threads only
    # over https.
    parser.add_argument("--cert", help="PEM certificate: serve https instead of http")
    parser.add_argument("--key", help="PEM private key of --cert (if not in the same file)")
    a = parser.parse_args()
    handler = functools.partial(IsolatedHandler, directory=a.directory)
    with http.server.ThreadingHTTPServer((a.bind, a.port), handler) as server:
        # The port bound, which --port 0 leaves to the system.
        host, port = server.server_address[:2]
        scheme = "http"
        if a.cert:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(a.cert, a.key)
            server.socket = context.wrap_socket(server.socket, server_side=True)
            scheme = "https"
        print(f"serving {a.directory} on {scheme}://{host}:{port}/index.html", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            return 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
