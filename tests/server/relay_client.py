"""Enters a room with a socket.io client that is none of our making, and expects its own messages back. Before that,
it asks for a namespace that the server does not have, and must be told so.

Arguments: the settings file, the player's pass, the player. The codings are written anew from docs/coop.md.
"""
import asyncio
import base64
import hashlib
import json
import sys

import aiohttp
import socketio

with open(sys.argv[1], encoding="utf-8") as file:
    settings = json.load(file)
ids = {"r": sys.argv[2], "ox": sys.argv[3]}
first, second, third = settings["envelopeKeys"]


def scramble(data):
    return bytes(byte ^ first ^ second ^ third for byte in data)


def seal(payload):
    text = json.dumps(payload | ids, ensure_ascii=False).encode()
    return json.dumps({"m": base64.b64encode(scramble(text)).decode(), "s": len(text)})


def unseal(text):
    envelope = json.loads(text)
    data = scramble(base64.b64decode(envelope["m"]))
    assert len(data) == envelope["s"]
    return json.loads(data)


async def refuses_another_namespace(url):
    refusals = asyncio.Queue()
    client = socketio.AsyncClient(reconnection=False)
    client.on("connect_error", refusals.put_nowait, namespace="/admin")
    await client.connect(url, namespaces=["/admin"], transports=["websocket"], wait=False)
    assert await asyncio.wait_for(refusals.get(), 10) == {"message": "Invalid namespace"}
    await client.disconnect()


async def main():
    async with aiohttp.request("POST", "%s:%d" % (settings["lookupBaseUrl"], settings["lookupPort"])) as response:
        found = unseal(await response.text())
    key = hashlib.md5((found["p"] + settings["socketSecret"] + found["t"] + settings["socketSalt"]).encode())
    url = "%s:%d" % (settings["battleHostPattern"] % found["p"], settings["battlePort"])
    await refuses_another_namespace(url)

    heard = asyncio.Queue()
    client = socketio.AsyncClient(reconnection=False)
    for name in ("evt", "act", "emo"):
        client.on(name, lambda text, name=name: heard.put_nowait((name, text)))
    await client.connect(url, transports=["websocket"], wait_timeout=60)

    await client.emit("auth", seal({"k": key.hexdigest(), "t": found["t"]}))
    name, text = await heard.get()
    assert (name, unseal(text)) == ("evt", {"s": 1})
    for message in [("evt", seal({"s": 2, "m": {"on": 'アレク "1"'}})), ("act", seal({"s": 40})), ("emo", seal({"t": 3}))]:
        await client.emit(*message)
        assert await heard.get() == message
    await client.disconnect()


asyncio.run(asyncio.wait_for(main(), 120))
