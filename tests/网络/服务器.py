# Loopback servers for the networking programs: files over http.server, an echo of the raw request, a peer
# that closes before its headers end, and a port with no listener. Prints the ports on one line, then serves
# until killed or until the script that started it is gone.
import http.server
import os
import socket
import socketserver
import sys
import threading
import time

根 = sys.argv[1]


class 文件处理(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *参数, **键):
        super().__init__(*参数, directory=根, **键)

    def log_message(self, *参数):
        pass


class 回显处理(socketserver.BaseRequestHandler):
    """Keeps the raw request in a file, and answers with it as the body."""

    def handle(self):
        数据 = b""
        while b"\r\n\r\n" not in 数据:
            块 = self.request.recv(65536)
            if not 块:
                break
            数据 += 块
        头, _, 体 = 数据.partition(b"\r\n\r\n")
        长度 = 0
        for 行 in 头.split(b"\r\n")[1:]:
            名, _, 值 = 行.partition(b":")
            if 名.lower() == b"content-length":
                长度 = int(值)
        while len(体) < 长度:
            体 += self.request.recv(65536)
        原样 = 头 + b"\r\n\r\n" + 体
        with open(os.path.join(根, "请求.bin"), "ab") as 文件:
            文件.write(原样)
        self.request.sendall(b"HTTP/1.1 201 Created\r\nX-Echo:  \tyes  \r\n\r\n" + 原样)


class 半截处理(socketserver.BaseRequestHandler):
    def handle(self):
        self.request.recv(65536)
        self.request.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n")


class 服务(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def 开(处理):
    服务器 = 服务(("127.0.0.1", 0), 处理)
    threading.Thread(target=服务器.serve_forever, daemon=True).start()
    return 服务器.server_address[1]


空 = socket.socket()
空.bind(("127.0.0.1", 0))
空口 = 空.getsockname()[1]
空.close()
print(开(文件处理), 开(回显处理), 开(半截处理), 空口, flush=True)
父 = os.getppid()
while os.getppid() == 父:
    time.sleep(1)
