#!/usr/bin/python3
"""A reverse proxy for the sync tests that asks for HTTP Digest authentication (RFC 7616,
MD5, qop=auth) and passes what it lets through on to a calendar server behind it.

Usage: digest_proxy.py PORT_FILE BACKEND USER PASSWORD LOG [OTHER_PORT_FILE]

It listens on 127.0.0.1 at a free port, written to PORT_FILE. Every request is logged as one
line "METHOD PATH AUTH" to LOG, AUTH being none, basic, digest-ok or digest-bad. A request
without a valid Digest answer gets 401 with a fresh challenge. A request for a path under
/elsewhere/ is sent on (307) to a second listener at another port (written to OTHER_PORT_FILE),
which answers 404 to everything and logs "elsewhere METHOD PATH AUTH".
"""
import hashlib
import http.client
import http.server
import re
import secrets
import sys
import threading
import urllib.parse

port_file, backend, user, password, log_name = sys.argv[1:6]
other_port_file = sys.argv[6] if len(sys.argv) > 6 else None
realm = "Calendar of the tests"
backend_url = urllib.parse.urlsplit(backend)
nonces = set()
lock = threading.Lock()


def log(line):
    with lock, open(log_name, "a") as f:
        f.write(line + "\n")


def md5(text):
    return hashlib.md5(text.encode()).hexdigest()


def digest_fields(header):
    fields = {}
    for name, quoted, plain in re.findall(r'(\w+)\s*=\s*(?:"((?:[^"\\]|\\.)*)"|([^\s,]+))', header):
        fields[name.lower()] = quoted if quoted or not plain else plain
    return fields


def kind_of(header, method, path):
    if not header:
        return "none"
    scheme, _, rest = header.partition(" ")
    if scheme.lower() == "basic":
        return "basic"
    if scheme.lower() != "digest":
        return "other"
    f = digest_fields(rest)
    if (f.get("username") != user or f.get("realm") != realm or f.get("nonce") not in nonces
            or f.get("uri") != path or f.get("qop") != "auth"
            or f.get("algorithm", "MD5").upper() != "MD5"):
        return "digest-bad"
    ha1 = md5(f"{user}:{realm}:{password}")
    ha2 = md5(f"{method}:{path}")
    expected = md5(f"{ha1}:{f['nonce']}:{f.get('nc', '')}:{f.get('cnonce', '')}:auth:{ha2}")
    return "digest-ok" if secrets.compare_digest(expected, f.get("response", "")) else "digest-bad"


class Proxy(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def handle_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        kind = kind_of(self.headers.get("Authorization", ""), self.command, self.path)
        log(f"{self.command} {self.path} {kind}")
        if self.path.startswith("/elsewhere/"):
            self.send_response(307)
            self.send_header("Location", f"http://127.0.0.1:{other_port}{self.path}")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if kind != "digest-ok":
            nonce = secrets.token_hex(16)
            with lock:
                nonces.add(nonce)
            self.send_response(401)
            self.send_header("WWW-Authenticate",
                             f'Digest realm="{realm}", qop="auth", algorithm=MD5, nonce="{nonce}"')
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        headers = {k: v for k, v in self.headers.items()
                   if k.lower() not in ("authorization", "host", "connection", "content-length")}
        connection = http.client.HTTPConnection(backend_url.hostname, backend_url.port, timeout=60)
        connection.request(self.command, self.path, body=body, headers=headers)
        answer = connection.getresponse()
        data = answer.read()
        self.send_response(answer.status)
        for name, value in answer.getheaders():
            if name.lower() not in ("transfer-encoding", "connection", "content-length", "server",
                                    "date"):
                self.send_header(name, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)
        connection.close()

    do_GET = do_PUT = do_DELETE = do_POST = do_OPTIONS = do_HEAD = handle_any
    do_PROPFIND = do_REPORT = do_MKCALENDAR = do_PROPPATCH = handle_any


class Elsewhere(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def handle_any(self):
        auth = self.headers.get("Authorization", "")
        log(f"elsewhere {self.command} {self.path} {auth.split(' ')[0].lower() or 'none'}")
        self.send_response(404)
        self.send_header("Content-Length", "0")
        self.end_headers()

    do_GET = do_PUT = do_DELETE = do_POST = do_OPTIONS = do_HEAD = handle_any
    do_PROPFIND = do_REPORT = do_MKCALENDAR = do_PROPPATCH = handle_any


other = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Elsewhere)
other_port = other.server_address[1]
threading.Thread(target=other.serve_forever, daemon=True).start()
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Proxy)
if other_port_file:
    with open(other_port_file, "w") as f:
        f.write(str(other_port))
with open(port_file, "w") as f:
    f.write(str(server.server_address[1]))
server.serve_forever()
