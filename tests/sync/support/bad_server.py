# A calendar server that answers badly, for the sync's failure tests: on 127.0.0.1 at the port
# given, every request gets the answer of MODE:
#   500        status 500
#   malformed  a 207 whose XML is cut off
#   entities   a 207 that declares entities in a DTD (an entity expansion attack)
#   huge       a 207 of about 100 MB, sent in pieces
#   redirect   a 307 to another host
#   tls        a good answer, over https with a certificate no one signed (CERT.pem, KEY.pem)
# Usage: python3 bad_server.py PORT MODE [CERT KEY]
import http.server
import sys

port, mode = int(sys.argv[1]), sys.argv[2]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length:
            self.rfile.read(length)
        if mode == "500":
            body = b"broken"
            self.send_response(500)
        elif mode == "redirect":
            self.send_response(307)
            self.send_header("Location", "http://127.0.0.2:%d%s" % (port, self.path))
            body = b""
        else:
            self.send_response(207)
            if mode == "tls":
                body = b'<?xml version="1.0"?><d:multistatus xmlns:d="DAV:"></d:multistatus>'
            elif mode == "malformed":
                body = b'<?xml version="1.0"?><d:multistatus xmlns:d="DAV:"><d:response><d:href>/x'
            elif mode == "entities":
                body = (b'<?xml version="1.0"?><!DOCTYPE d [<!ENTITY a "aaaaaaaaaa">'
                        b'<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>'
                        b'<d:multistatus xmlns:d="DAV:"><d:sync-token>&b;</d:sync-token>'
                        b'</d:multistatus>')
            else:
                piece = b"<d:response><d:href>/cal/x.ics</d:href></d:response>" * 20000
                self.send_header("Content-Type", "application/xml")
                self.send_header("Transfer-Encoding", "chunked")
                self.end_headers()
                self.wfile.write(b'%x\r\n<?xml version="1.0"?><d:multistatus xmlns:d="DAV:">\r\n'
                                 % len(b'<?xml version="1.0"?><d:multistatus xmlns:d="DAV:">'))
                sent = 0
                try:
                    while sent < 100 * 1024 * 1024:
                        self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
                        sent += len(piece)
                    self.wfile.write(b"0\r\n\r\n")
                except (BrokenPipeError, ConnectionResetError):
                    pass
                return
        self.send_header("Content-Type", "application/xml")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    do_GET = do_PUT = do_DELETE = do_PROPFIND = do_REPORT = do_OPTIONS = answer


server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
if mode == "tls":
    import ssl
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[3], sys.argv[4])
    server.socket = context.wrap_socket(server.socket, server_side=True)
server.serve_forever()
