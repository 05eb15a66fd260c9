"""Chromium's trace of a few page loads, read through the DevTools protocol
on the port that ChromeDriver opened: enough WebSocket (RFC 6455) for that
protocol's text frames, so that the speed measurement needs no more than
Debian's python3-selenium. What the trace says is split into the steps of a
page's start (speed.py)."""

import base64
import json
import os
import socket
import struct
import urllib.request


class Connection:
    """The browser's own DevTools target: commands out, messages in order."""

    def __init__(self, address):
        with urllib.request.urlopen(f"http://{address}/json/version") as r:
            url = json.load(r)["webSocketDebuggerUrl"]
        host, _, path = url.removeprefix("ws://").partition("/")
        name, _, port = host.rpartition(":")
        self.sock = socket.create_connection((name, int(port)), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET /{path} HTTP/1.1\r\nHost: {host}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                           f"Sec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n").encode())
        head = b""
        while not head.endswith(b"\r\n\r\n"):
            head += self._exactly(1)
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise RuntimeError("DevTools refused the connection: " + head.decode(errors="replace"))
        self.last_id = 0

    def _exactly(self, n):
        data = bytearray()
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                raise EOFError("DevTools closed the connection")
            data += chunk
        return bytes(data)

    def send(self, method, **params):
        self.last_id += 1
        data = json.dumps({"id": self.last_id, "method": method, "params": params}).encode()
        n, mask = len(data), os.urandom(4)  # a client's frames are masked
        size = bytes([0x80 | n]) if n < 126 else struct.pack("!BH", 0x80 | 126, n) if n < 1 << 16 \
            else struct.pack("!BQ", 0x80 | 127, n)
        self.sock.sendall(b"\x81" + size + mask + bytes(b ^ mask[i & 3] for i, b in enumerate(data)))
        return self.last_id

    def receive(self):
        message = b""
        while True:
            first, second = self._exactly(2)
            n = second & 0x7F
            if n >= 126:
                n = struct.unpack("!H" if n == 126 else "!Q", self._exactly(2 if n == 126 else 8))[0]
            message += self._exactly(n)
            if first & 0x80:  # the message's last frame
                return json.loads(message)

    def call(self, method, **params):
        sent = self.send(method, **params)
        while (m := self.receive()).get("id") != sent:
            pass
        if "error" in m:
            raise RuntimeError(f"{method}: {m['error']}")
        return m["result"]


# The trace's categories: the main thread's timeline (parsing, scripts and
# their compiling, style, layout, paint), WebAssembly's compiling, and the
# navigation's start, which the page's performance.now() counts from.
CATEGORIES = ["devtools.timeline", "v8.wasm", "blink.user_timing"]


def trace(driver, run):
    """The trace events of run(), which loads pages in driver's browser."""
    c = Connection(driver.capabilities["goog:chromeOptions"]["debuggerAddress"])
    c.call("Tracing.start", traceConfig={"includedCategories": CATEGORIES}, transferMode="ReportEvents")
    result = run()
    c.send("Tracing.end")
    events = []
    while (m := c.receive()).get("method") != "Tracing.tracingComplete":
        if m.get("method") == "Tracing.dataCollected":
            events += m["params"]["value"]
    c.sock.close()
    return events, result


# A step of the start by the trace event doing the work, counted by its own
# time (less that of the events inside it).
STEPS = [
    ("HTML and CSS parsing", ("ParseHTML", "ParseAuthorStyleSheet")),
    ("scripts' parse and compile", ("v8.compile", "v8.produceCache", "v8.parseOnBackground", "V8.CompileCode")),
    ("scripts' run", ("EvaluateScript", "v8.run", "FunctionCall", "v8.callFunction", "RunMicrotasks", "EventDispatch",
                      "TimerFire", "FireAnimationFrame", "V8.GCScavenger", "MajorGC", "MinorGC")),
    ("WebAssembly compile", ("wasm.",)),  # every wasm. event but instantiating
    ("WebAssembly instantiate", ("wasm.SyncInstantiate", "wasm.AsyncInstantiate", "wasm.InstantiateModule")),
    ("style and layout", ("UpdateLayoutTree", "Layout", "RecalculateStyles", "UpdateLayerTree", "PrePaint", "Paint",
                          "Layerize", "HitTest")),
]


def step_of(name):
    best = None
    for step, names in STEPS:
        for n in names:
            if name == n or (n.endswith(".") and name.startswith(n)):
                if best is None or len(n) > len(best[1]):
                    best = (step, n)
    return best[0] if best else "other work of the page's thread"


def steps(events, url, ready):
    """The page's start, load by load: its main thread's work by step, from
    the navigation's start (the origin of performance.now()) to ready, each
    load's ready in ready[i] (ms); what the main thread did not do (idle:
    the browser reading the file and handing it over, background compiling)
    is the rest. Then the first frame after ready (style, layout and paint)."""
    starts = sorted((e for e in events if e["name"] == "navigationStart"
                     and e["args"].get("data", {}).get("documentLoaderURL", "").split("#")[0] == url),
                    key=lambda e: e["ts"])
    loads = []
    for start, r in zip(starts, ready):
        thread, t0 = (start["pid"], start["tid"]), start["ts"]
        t1 = t0 + r * 1000
        spans = sorted((e for e in events if (e["pid"], e["tid"]) == thread and e["ph"] == "X" and "dur" in e
                        and t0 <= e["ts"] < t1 + 200_000), key=lambda e: (e["ts"], -e["dur"]))
        found, stack, busy = {}, [], 0.0
        painted = False
        for e in spans:
            while stack and stack[-1][0]["ts"] + stack[-1][0]["dur"] <= e["ts"]:
                stack.pop()
            if e["ts"] >= t1:  # after ready: the first frame's style, layout and paint, up to its paint
                if not painted and e["name"] in ("UpdateLayoutTree", "Layout", "PrePaint", "Paint"):
                    found["first frame after ready"] = found.get("first frame after ready", 0) + e["dur"] / 1000
                    painted = e["name"] == "Paint"
                continue
            dur = min(e["dur"], t1 - e["ts"])  # cut at ready
            step = step_of(e["name"])
            if stack:
                parent_step, _ = stack[-1][1], None
                found[parent_step] = found.get(parent_step, 0) - dur / 1000
            else:
                busy += dur / 1000
            found[step] = found.get(step, 0) + dur / 1000
            stack.append((e, step))
        found["idle: the browser's own work, background threads"] = r - busy
        loads.append(found)
    return loads
