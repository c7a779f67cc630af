#!/usr/bin/python3
"""Clicks a button of a VNC server's pointer (a Wayland compositor's virtual pointer).

  rfb_pointer.py SOCKET X Y BUTTON

SOCKET is the server's Unix socket, with no security. Moves the pointer to X, Y, then
presses and releases BUTTON (1 left, 2 middle, 3 right) there.
"""
import socket
import struct
import sys
import time


def read(conn, n):
    data = b""
    while len(data) < n:
        part = conn.recv(n - len(data))
        if not part:
            raise SystemExit("the server closed the connection")
        data += part
    return data


def main(argv):
    path, x, y, button = argv[1], int(argv[2]), int(argv[3]), int(argv[4])
    conn = socket.socket(socket.AF_UNIX)
    conn.connect(path)
    read(conn, 12)  # the server's version
    conn.sendall(b"RFB 003.008\n")
    kinds = read(conn, read(conn, 1)[0])
    if 1 not in kinds:
        raise SystemExit("the server asks for security: %s" % list(kinds))
    conn.sendall(b"\x01")
    if struct.unpack(">I", read(conn, 4))[0] != 0:
        raise SystemExit("the server refused the connection")
    conn.sendall(b"\x01")  # ClientInit: shared
    read(conn, 20)  # size and pixel format
    read(conn, struct.unpack(">I", read(conn, 4))[0])  # name
    mask = 1 << (button - 1)
    # PointerEvent: type 5, button mask, x, y. A move, then the press and the release.
    for buttons in (0, 0, mask, 0):
        conn.sendall(struct.pack(">BBHH", 5, buttons, x, y))
        time.sleep(0.2)
    conn.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
