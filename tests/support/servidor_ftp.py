#!/usr/bin/python3
"""An FTP server for the tests, on 127.0.0.1 only.

Prints its port on the first line of stdout and serves one account on a
folder until stdin closes (the test that started it has ended) or its
lifetime runs out. Every control connection and every command but the
password goes to the log, one line each, as the server receives them.
"""

import argparse
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", default="usuario")
    parser.add_argument("--password", default="clave")
    parser.add_argument("--log", required=True)
    parser.add_argument("--no-mlsd", action="store_true", help="answer MLSD as an unknown command")
    parser.add_argument("--cut", action="append", default=[],
                        help="NAME:BYTES: after BYTES bytes of NAME the data connection is dropped")
    parser.add_argument("--lifetime", type=float, default=300.0)
    args = parser.parse_args()

    cuts = {}
    for item in args.cut:
        name, _, count = item.rpartition(":")
        cuts[name] = int(count)

    log = open(args.log, "a", buffering=1)

    class CutFile:
        def __init__(self, inner, limit):
            self.inner, self.limit, self.sent = inner, limit, 0
            self.name = inner.name
            self.closed = False

        def read(self, size=-1):
            if self.sent >= self.limit:
                raise OSError("conexión cortada a propósito")
            room = self.limit - self.sent
            data = self.inner.read(room if size is None or size < 0 else min(size, room))
            self.sent += len(data)
            return data

        def close(self):
            self.closed = True
            self.inner.close()

        def __getattr__(self, attr):
            return getattr(self.inner, attr)

    class Fs(AbstractedFS):
        def open(self, filename, mode):
            f = super().open(filename, mode)
            limit = cuts.get(os.path.basename(filename))
            if limit is not None and "r" in mode:
                return CutFile(f, limit)
            return f

    class Handler(FTPHandler):
        abstracted_fs = Fs
        use_sendfile = False
        timeout = 60
        auth_failed_timeout = 0.05

        def on_connect(self):
            log.write("CONNECT\n")

        def pre_process_command(self, line, cmd, arg):
            log.write("PASS ***\n" if cmd == "PASS" else line.rstrip("\r\n") + "\n")
            super().pre_process_command(line, cmd, arg)

    if args.no_mlsd:
        Handler.proto_cmds = {k: v for k, v in FTPHandler.proto_cmds.items() if k != "MLSD"}

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    Handler.authorizer = authorizer
    Handler.banner = "Servidor de pruebas listo."

    # The server's own trace stays out of the test's output.
    quiet = logging.getLogger("pyftpdlib")
    quiet.addHandler(logging.NullHandler())
    quiet.setLevel(logging.CRITICAL)
    quiet.propagate = False

    server = FTPServer(("127.0.0.1", 0), Handler)
    print(server.address[1], flush=True)

    def watch_stdin():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    threading.Timer(args.lifetime, lambda: os._exit(0)).start()
    server.serve_forever(timeout=0.5, blocking=True, handle_exit=False)


if __name__ == "__main__":
    main()
