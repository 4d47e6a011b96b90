#!/usr/bin/env python3
"""Serves the browser build (build/web/site) for playing on this machine or on a phone.

    serve.py [--root DIR] [--address ADDRESS] [--port PORT] [--https] [--quiet]

By default the site is served over plain HTTP on 127.0.0.1, which only this machine reaches and
which browsers treat as a secure place. A phone on the same network needs the machine's own
address (--address) and HTTPS (--https), because browsers give motion sensors and offline copies
only to secure pages: a self-signed certificate for that address is made with openssl on first
use and kept under build/web/certificate/, and the phone's browser has to be told once to trust
it. Files go out gzip-compressed when the browser accepts that, as a static web host would send
them, and marked for revalidation so a new build is picked up at once. The first line printed is
"Serving <root> at <url>" once the server is listening (--port 0 picks a free port).
"""

import argparse
import gzip
import http.server
import ipaddress
import os
import pathlib
import socket
import ssl
import subprocess
import sys
import threading

ROOT = pathlib.Path(__file__).resolve().parents[2]
COMPRESSED_TYPES = ("text/", "application/javascript", "application/wasm", "application/json",
                    "application/manifest+json", "application/octet-stream", "image/svg+xml")


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "application/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
    }
    compressed = {}
    compressed_lock = threading.Lock()
    quiet = False

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)

    def do_GET(self):
        path = pathlib.Path(self.translate_path(self.path))
        if path.is_dir():
            if not self.path.split("?")[0].endswith("/"):
                super().do_GET()  # sends the browser to the folder's own address
                return
            path = path / "index.html"
        kind = self.guess_type(str(path))
        accepts_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (path.is_file() and accepts_gzip and kind.startswith(COMPRESSED_TYPES)):
            super().do_GET()
            return
        stat = path.stat()
        modified = self.date_time_string(stat.st_mtime)
        if self.headers.get("If-Modified-Since") == modified:
            self.send_response(304)
            self.send_header("Last-Modified", modified)
            self.end_headers()
            return
        body = self.gzipped(path, stat)
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", modified)
        self.end_headers()
        self.wfile.write(body)

    def gzipped(self, path, stat):
        key = (str(path), stat.st_mtime_ns, stat.st_size)
        with self.compressed_lock:
            body = self.compressed.get(key)
            if body is None:
                body = gzip.compress(path.read_bytes(), compresslevel=9, mtime=0)
                self.compressed[key] = body
        return body


def certificate_for(address, folder):
    """The self-signed certificate and key for the address, made with openssl when missing."""
    target = folder / address
    cert, key = target / "cert.pem", target / "key.pem"
    if cert.exists() and key.exists():
        return cert, key
    target.mkdir(parents=True, exist_ok=True)
    try:
        ipaddress.ip_address(address)
        names = f"IP:{address},IP:127.0.0.1,DNS:localhost"
    except ValueError:
        names = f"DNS:{address},IP:127.0.0.1,DNS:localhost"
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-sha256",
                    "-days", "825", "-keyout", str(key), "-out", str(cert),
                    "-subj", "/CN=Hoofstride on " + address, "-addext", "subjectAltName=" + names],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.chmod(key, 0o600)
    return cert, key


def main():
    parser = argparse.ArgumentParser(description="Serves the browser build of Hoofstride.")
    parser.add_argument("--root", type=pathlib.Path, default=ROOT / "build" / "web" / "site",
                        help="the built site (default: build/web/site)")
    parser.add_argument("--address", default="127.0.0.1",
                        help="the address to listen on (default: 127.0.0.1, this machine only)")
    parser.add_argument("--port", type=int, default=8080, help="default 8080; 0 picks a free one")
    parser.add_argument("--https", action="store_true",
                        help="serve over HTTPS with a self-signed certificate for the address")
    parser.add_argument("--certificates", type=pathlib.Path,
                        default=ROOT / "build" / "web" / "certificate",
                        help="where the certificates are kept (default: build/web/certificate)")
    parser.add_argument("--quiet", action="store_true", help="do not log each request")
    options = parser.parse_args()

    root = options.root.resolve()
    if not (root / "index.html").is_file():
        print(f"serve.py: {root} has no index.html; build it first: "
              "cmake --preset web && cmake --build --preset web", file=sys.stderr)
        return 2
    SiteHandler.quiet = options.quiet

    def handler(*args, **kwargs):
        return SiteHandler(*args, directory=str(root), **kwargs)

    server_class = http.server.ThreadingHTTPServer
    if ":" in options.address:
        class IPv6Server(http.server.ThreadingHTTPServer):
            address_family = socket.AF_INET6
        server_class = IPv6Server
    try:
        server = server_class((options.address, options.port), handler)
    except OSError as error:
        print(f"serve.py: cannot listen on {options.address} port {options.port}: {error}",
              file=sys.stderr)
        return 2
    scheme = "http"
    if options.https:
        try:
            cert, key = certificate_for(options.address, options.certificates)
        except (OSError, subprocess.CalledProcessError) as error:
            print(f"serve.py: cannot make a certificate with openssl: {error}", file=sys.stderr)
            return 2
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
        scheme = "https"
    host = options.address if ":" not in options.address else f"[{options.address}]"
    print(f"Serving {root} at {scheme}://{host}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
