"""A web and socket.io server that is none of our making, for the tests of the platform's clients.

It prints its port, and ends when its standard input does.
"""
import asyncio
import os
import struct
import sys
import zlib

import socketio
from aiohttp import web

sio = socketio.AsyncServer(async_mode="aiohttp", ping_interval=1, ping_timeout=2)
routes = web.RouteTableDef()
notes = []

PAGES = {
    "first": """<link rel="stylesheet" href="../style.css">
        <img src="/green.png" width="600" height="100" style="display: block">
        <h1>最初のページ</h1><p><a href="#end">おわりへ</a></p><p><a href="file:///etc/passwd">ファイル</a></p>
        <ul><li>ひとつ</li><li><b>ふたつ</b> &#x1F600;</li></ul><img src="/missing.png">
        <table><tr><th>名前</th><td>アレク</td></tr></table>
        <p class="box">%s</p><div style="height: 1500px"></div>
        <p id="end"><a href="second">つぎへ</a></p>""" % ("とても長い文章は、折り返されます。" * 4),
    "second": "<h1>二番目のページ</h1>",
}
STYLE = """@import "style.css"; html { background: #ffffc8 } body { margin: 0 }
    td, th { border: 1px solid #444 } .box { border: 3px solid #85c; border-radius: 16px; padding: 12px }"""


def green_png():
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0))
    return b"\x89PNG\r\n\x1a\n" + header + chunk(b"IDAT", zlib.compress(b"\0\0\xc8\0")) + chunk(b"IEND", b"")


@routes.post("/echo")
async def echo(request):
    await asyncio.sleep(float(request.query.get("delay", 0)))
    return web.Response(body=await request.read(), status=int(request.query.get("status", 200)))


@routes.post("/broken")
async def broken(request):
    notes.append("broken")
    request.transport.write(b"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhalf")
    request.transport.close()
    return web.Response()


@routes.get("/notes")
async def list_notes(request):
    return web.Response(text=",".join(notes))


@routes.get("/moved")
async def moved(request):
    raise web.HTTPFound("/pages/first")


@routes.get("/pages/{name}")
async def page(request):
    return web.Response(text=PAGES[request.match_info["name"]], content_type="text/html")


@routes.get("/style.css")
async def style(request):
    return web.Response(text=STYLE)


@routes.get("/green.png")
async def picture(request):
    return web.Response(body=green_png())


@sio.on("echo")
async def on_echo(sid, text):
    await sio.emit("echo", text, to=sid)


@sio.on("echo-late")
async def on_echo_late(sid, text):
    await sio.sleep(4)  # Longer than a client lives without answering pings.
    await sio.emit("echo", {"late": text}, to=sid)


@sio.on("note")
async def on_note(sid, text):
    notes.append(text)


@sio.on("kick")
async def on_kick(sid, text):
    await sio.disconnect(sid)


@sio.on("crash")
async def on_crash(sid, text):
    os._exit(0)


@sio.on("freeze")
async def on_freeze(sid, text):
    sys.stdin.read()


async def main():
    app = web.Application()
    app.add_routes(routes)
    sio.attach(app)
    runner = web.AppRunner(app)
    await runner.setup()
    await web.TCPSite(runner, "127.0.0.1", 0).start()
    print(runner.addresses[0][1], flush=True)
    asyncio.get_running_loop().add_reader(sys.stdin, os._exit, 0)
    await asyncio.Event().wait()


asyncio.run(main())
