#!/usr/bin/python3
"""A local SMTP server for the mail tests: STARTTLS and AUTH on loopback, every message kept in a folder.

Run it with /usr/bin/python3 (Debian's python3-aiosmtpd lives there):

    smtp_test_server.py --dir DIR --user USER --password PASSWORD [--hold]

It makes a throwaway certificate authority and a certificate for 127.0.0.1 with the openssl command line
(DIR/ca.pem, DIR/server.pem, DIR/server.key) and a second authority that signed nothing (DIR/untrusted-ca.pem),
starts a server that requires STARTTLS before AUTH and AUTH before mail, and a second, plain server that offers
no STARTTLS at all. When both listen it prints one line "READY <port> <plainPort>" and flushes.

Every accepted message is written to DIR/messages/<n>.eml exactly as received (after the SMTP dot-unstuffing),
with DIR/messages/<n>.json beside it holding the envelope ("mailFrom", "rcptTos"); both appear by rename, so a
reader never sees half a file. With --hold the STARTTLS server takes every message but never answers it: the
session stays open until the server stops, and DIR/held/<n> appears once the n-th message is held. The server
stops when its standard input closes (its parent died or let go of it) or on SIGTERM.
"""

import argparse
import asyncio
import json
import os
import signal
import socket
import ssl
import subprocess
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def run_openssl(*args, cwd):
    subprocess.run(["openssl", *args], cwd=cwd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def make_authority(folder, name, subject):
    run_openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                "-keyout", name + ".key", "-out", name + ".pem", "-days", "2", "-subj", subject,
                "-addext", "basicConstraints=critical,CA:TRUE",
                "-addext", "keyUsage=critical,keyCertSign,cRLSign", cwd=folder)


def make_certificates(folder):
    make_authority(folder, "ca", "/CN=Pomvale mail test authority")
    make_authority(folder, "untrusted-ca", "/CN=Pomvale untrusted test authority")
    run_openssl("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1", cwd=folder)
    with open(os.path.join(folder, "server.ext"), "w", encoding="ascii") as ext:
        ext.write("subjectAltName=IP:127.0.0.1\n"
                  "basicConstraints=CA:FALSE\n"
                  "keyUsage=critical,digitalSignature\n"
                  "extendedKeyUsage=serverAuth\n")
    run_openssl("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                "-set_serial", "0x" + os.urandom(8).hex(), "-days", "2", "-extfile", "server.ext",
                "-out", "server.pem", cwd=folder)


class Numbered:
    """Numbers the messages a handler takes; the number is shared by every server the handler serves."""

    def __init__(self, folder):
        self.folder = folder
        self.lock = threading.Lock()
        self.count = 0

    def next_number(self):
        with self.lock:
            self.count += 1
            return self.count


class KeepMessages(Numbered):
    """Writes every message to the messages folder."""

    async def handle_DATA(self, server, session, envelope):
        base = os.path.join(self.folder, str(self.next_number()))
        meta = {"mailFrom": envelope.mail_from, "rcptTos": list(envelope.rcpt_tos)}
        for suffix, data in ((".eml", envelope.original_content),
                             (".json", json.dumps(meta).encode("utf-8"))):
            with open(base + suffix + ".part", "wb") as out:
                out.write(data)
            os.replace(base + suffix + ".part", base + suffix)
        return "250 Message accepted for delivery"


class HoldMessages(Numbered):
    """Takes every message and never answers it, so the client waits for the reply until it gives up."""

    async def handle_DATA(self, server, session, envelope):
        with open(os.path.join(self.folder, str(self.next_number())), "wb"):
            pass
        await asyncio.Event().wait()  # until the server stops and cancels the session


def make_authenticator(user, password):
    expected = (user.encode("utf-8"), password.encode("utf-8"))

    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and (auth_data.login, auth_data.password) == expected
        # handled=False lets the server answer a refused login with 535; handled=True would leave it unanswered.
        return AuthResult(success=ok, handled=False)

    return authenticate


def start_on_free_port(make_controller):
    # The controller cannot listen on port 0, so ask the system for a free port first; another process may
    # take it in between, so try again a few times.
    last_error = None
    for _ in range(20):
        with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
        controller = make_controller(port)
        try:
            controller.start()
            return controller, port
        except Exception as error:  # the port was taken, try another one
            last_error = error
    raise RuntimeError("no free port: %s" % last_error)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--hold", action="store_true")
    args = parser.parse_args()

    folder = os.path.abspath(args.dir)
    messages = os.path.join(folder, "messages")
    os.makedirs(messages, exist_ok=True)
    make_certificates(folder)

    tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    tls.load_cert_chain(os.path.join(folder, "server.pem"), os.path.join(folder, "server.key"))
    handler = KeepMessages(messages)
    secure_handler = handler
    if args.hold:
        held = os.path.join(folder, "held")
        os.makedirs(held, exist_ok=True)
        secure_handler = HoldMessages(held)

    secure, port = start_on_free_port(lambda p: Controller(
        secure_handler, hostname="127.0.0.1", port=p, server_hostname="localhost", tls_context=tls,
        require_starttls=True, auth_required=True, auth_require_tls=True,
        authenticator=make_authenticator(args.user, args.password), ready_timeout=5.0))
    plain, plain_port = start_on_free_port(lambda p: Controller(
        handler, hostname="127.0.0.1", port=p, server_hostname="localhost", ready_timeout=5.0))

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())

    def wait_for_stdin_to_close():
        try:
            while sys.stdin.buffer.read(4096):
                pass
        finally:
            stop.set()

    threading.Thread(target=wait_for_stdin_to_close, daemon=True).start()
    print("READY %d %d" % (port, plain_port), flush=True)
    stop.wait()
    secure.stop()
    plain.stop()


if __name__ == "__main__":
    try:
        main()
    except Exception as error:
        print("ERROR %s" % error, flush=True)
        sys.exit(1)
