"""The programs as a person runs them: ./play, the game in a real window, and varnoth-drive.

    programs_test.py BUILD-DIRECTORY [TEST...]
"""

import contextlib
import ctypes
import json
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
BUILD = Path(sys.argv.pop(1)).resolve()
PATIENCE = 240
DESIGN_WIDTH, DESIGN_HEIGHT = 750, 1334
START_BUTTON = "900.005.png"


def talk(taps):
    return "tap-at 5 5\nwait 0.5\n" * taps


REGISTRATION = f"""# From the title to a new account.
tap {START_BUTTON}
tap はい
{talk(120)}tap とじる
{talk(20)}tap はい
{talk(30)}tap なまえ
type "とけい 職人"
tap "決 定"
tap はい
wait-for 登録がうまくいったヌプ。
shot registered
"""


def free_ports(count):
    with contextlib.ExitStack() as stack:
        return [stack.enter_context(socket.create_server(("127.0.0.1", 0))).getsockname()[1] for _ in range(count)]


def is_listening(port):
    with socket.socket() as probe:
        return probe.connect_ex(("127.0.0.1", port)) == 0


def ask_to_close(display, window):
    """Sends what a window manager sends for a click on the close button, which xdotool cannot."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XInternAtom.restype = ctypes.c_ulong
    link = ctypes.c_void_p(x11.XOpenDisplay(display.encode()))
    protocols, delete = (x11.XInternAtom(link, name, 0) for name in (b"WM_PROTOCOLS", b"WM_DELETE_WINDOW"))
    client_message, bits = 33, 32
    # An XClientMessageEvent, each of whose members takes the room of a long.
    event = (ctypes.c_long * 24)(client_message, 0, 0, 0, window, protocols, bits, delete)
    x11.XSendEvent(link, ctypes.c_ulong(window), 0, ctypes.c_long(0), event)
    x11.XCloseDisplay(link)


class XImage(ctypes.Structure):
    _fields_ = [(name, ctypes.c_int) for name in ("width", "height", "xoffset", "format")] + [
        ("data", ctypes.c_void_p)] + [(name, ctypes.c_int) for name in (
            "byte_order", "bitmap_unit", "bitmap_bit_order", "bitmap_pad", "depth", "bytes_per_line", "bits_per_pixel")]


def picture_of(display, window):
    """What the window shows, as rows of (red, green, blue); Xvfb keeps 32 bits a pixel, blue first."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    link = ctypes.c_void_p(x11.XOpenDisplay(display.encode()))
    width, height = ctypes.c_uint(), ctypes.c_uint()
    ignored = ctypes.c_uint()
    x11.XGetGeometry(link, ctypes.c_ulong(window), ctypes.byref(ctypes.c_ulong()), ctypes.byref(ctypes.c_int()),
                     ctypes.byref(ctypes.c_int()), ctypes.byref(width), ctypes.byref(height), ctypes.byref(ignored),
                     ctypes.byref(ignored))
    all_planes, z_pixmap = ctypes.c_ulong(-1), 2
    image = x11.XGetImage(link, ctypes.c_ulong(window), 0, 0, width, height, all_planes, z_pixmap)
    stride = image.contents.bytes_per_line
    data = ctypes.string_at(image.contents.data, stride * height.value)
    x11.XFree(ctypes.c_void_p(image.contents.data))
    x11.XFree(image)
    x11.XCloseDisplay(link)
    return [[(data[y * stride + x * 4 + 2], data[y * stride + x * 4 + 1], data[y * stride + x * 4])
             for x in range(width.value)] for y in range(height.value)]


def write_png(path, rows):
    pack = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + pack(b"IHDR", header) + pack(b"IDAT", zlib.compress(raw)) + pack(b"IEND", b""))


class Programs(unittest.TestCase):
    def setUp(self):
        self.scratch = Path(self.enterContext(tempfile.TemporaryDirectory(prefix="varnoth-")))
        self.api_port, self.lookup_port, battle_port = free_ports(3)
        address = f"http://127.0.0.1:{self.api_port}"
        settings = json.loads((SOURCE / "config/settings.json").read_text())
        settings.update(apiBaseUrl=address, resourceBaseUrl=address, lookupPort=self.lookup_port, battlePort=battle_port)
        self.settings = self.scratch / "settings.json"
        self.settings.write_text(json.dumps(settings, indent=2))

        self.home = self.scratch / "home"
        desktop = ("DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER")
        self.environment = {name: value for name, value in os.environ.items() if name not in desktop}
        self.environment.update(XDG_DATA_HOME=str(self.home), SDL_AUDIODRIVER="dummy")

        # The real script, in a tree whose set-up neither installs nor builds.
        tree = self.scratch / "tree"
        (tree / "tools").mkdir(parents=True)
        (tree / "tools/setup.sh").write_text(
            f"source '{SOURCE}/tools/setup.sh'\ninstall_packages() {{ :; }}\nbuild() {{ :; }}\n")
        (tree / "build").symlink_to(BUILD)
        (tree / "play").symlink_to(SOURCE / "play")
        self.play = [tree / "play", "--settings", self.settings]

    def start(self, command, **options):
        process = subprocess.Popen(command, env=self.environment, text=True, start_new_session=True, **options)

        def end():
            with contextlib.suppress(ProcessLookupError):
                os.killpg(process.pid, signal.SIGTERM)
            process.communicate()

        self.addCleanup(end)
        return process

    def run_to_end(self, command, **options):
        return subprocess.run(command, env=self.environment, text=True, capture_output=True, timeout=PATIENCE, **options)

    def start_display(self):
        xvfb = self.start(["Xvfb", "-displayfd", "1", "-noreset", "-screen", "0", "1000x700x24"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.environment["DISPLAY"] = ":" + xvfb.stdout.readline().strip()
        # The X and GL libraries never free what they allocate at start.
        self.environment["ASAN_OPTIONS"] = "detect_leaks=0"

    def start_server(self):
        server = self.start([BUILD / "bin/varnoth-server", "--data", self.home / "varnoth-server", "--settings",
                             self.settings], stdout=subprocess.PIPE)
        self.assertEqual(json.loads(server.stdout.readline())["api"], self.api_port)
        return server

    def drive(self, script, *flags):
        return self.run_to_end([BUILD / "bin/varnoth-drive", "--settings", self.settings, "--shots",
                                self.scratch / "shots", *flags], input=script)

    def xdotool(self, *words):
        return self.run_to_end(["xdotool", *map(str, words)]).stdout

    def wait_until(self, what, condition, process):
        deadline = time.monotonic() + PATIENCE
        while not (result := condition()):
            self.assertIsNone(process.poll(), f"the game ended before {what}")
            self.assertLess(time.monotonic(), deadline, f"waited in vain for {what}")
            time.sleep(0.2)
        return result

    def window_of(self, play):
        search = lambda: self.xdotool("search", "--onlyvisible", "--name", "Varnoth")
        return int(self.wait_until("its window", search, play))

    def close_and_expect_a_clean_end(self, play, window):
        """Closes the window as its close button would: the game, and the server that ./play started, end cleanly."""
        ask_to_close(self.environment["DISPLAY"], window)
        log = play.communicate(timeout=PATIENCE)[1]
        self.assertEqual(play.returncode, 0, log)
        self.assertNotRegex(log, "warning:|error:|Sanitizer")
        self.assertFalse(is_listening(self.api_port))
        with self.assertRaises(ProcessLookupError, msg="a process is left behind"):
            os.killpg(play.pid, 0)

    def assert_one_line(self, run, text):
        self.assertNotEqual(run.returncode, 0)
        self.assertRegex(run.stdout + run.stderr, rf"\A(play|varnoth): [^\n]*{text}[^\n]*\n\Z")

    def testTheWindowTakesClicksAndClosingItEndsEverything(self):
        server = self.start_server()
        player = self.home / "varnoth"
        registered = self.drive(REGISTRATION, "--data", player)
        self.assertEqual(registered.returncode, 0, registered.stderr)
        server.terminate()
        self.assertEqual(server.wait(PATIENCE), 0)
        # Each window starts from the same registered account, its login bonus not yet taken.
        world = self.home / "varnoth-server"
        registered_player, registered_world = self.scratch / "registered", self.scratch / "registered-world"
        shutil.copytree(player, registered_player)
        shutil.copytree(world, registered_world)

        self.start_display()
        # The scene lies between two bars, at the sides of a wide window and above and below a narrow one, and a
        # click must allow for them. The title takes a click anywhere in the scene and none beside it, so clicks a
        # few pixels either side of its edges tell where a click lands: a mapping that is off by a fiftieth fails.
        for width, height in (900, 400), (300, 700):
            with self.subTest(width=width, height=height):
                for copy, original in (registered_player, player), (registered_world, world):
                    shutil.rmtree(original)
                    shutil.copytree(copy, original)
                self.click_start_then_close(width, height)

    def click_start_then_close(self, width, height):
        play = self.start(self.play, stderr=subprocess.PIPE)
        window = self.window_of(play)
        shown = int(re.search(r"HEIGHT=(\d+)", self.xdotool("getwindowgeometry", "--shell", window))[1])
        self.assertLessEqual(shown, 700, "the window fits the desktop")

        scale = min(width / DESIGN_WIDTH, height / DESIGN_HEIGHT)
        left, top = (width - DESIGN_WIDTH * scale) / 2, (height - DESIGN_HEIGHT * scale) / 2
        right, bottom = width - left, height - top
        margin = 4
        if left > margin:
            beside = [(round(left) - margin, height // 2), (round(right) + margin, height // 2)]
            inside = (round(right) - margin, height // 2)
        else:
            beside = [(width // 2, round(top) - margin), (width // 2, round(bottom) + margin)]
            inside = (width // 2, round(bottom) - margin)
        download = self.home / "varnoth/002/1.pvr.ccz"
        self.assertFalse(download.exists())

        def click(place):
            # Every time, since a window that is still opening takes its first size back.
            self.xdotool("windowmove", window, 0, 0, "windowsize", window, width, height)
            self.xdotool("mousemove", "--window", window, *place, "click", 1)

        def click_beside_then_inside():
            for place in beside:
                click(place)
            time.sleep(2)
            self.assertFalse(download.exists(), f"a click beside the scene, at {beside}, reached the title")
            if left > margin and not self.sides_are_masked(window, width, height, left, right):
                return False
            click(inside)
            # Until the loading has begun, if it will, lest the next clicks beside seem to have begun it.
            deadline = time.monotonic() + 10
            while not download.exists() and time.monotonic() < deadline:
                time.sleep(0.2)
            return download.exists()

        self.wait_until(f"the loading that a click at {inside}, inside the scene, begins", click_beside_then_inside,
                        play)
        self.close_and_expect_a_clean_end(play, window)

        # The next launch finds the account, fetches the rest and logs in.
        server = self.start_server()
        logged_in = self.drive(f"tap {START_BUTTON}\n{talk(60)}wait-for ゲットしました！\n", "--data", self.home / "varnoth")
        self.assertEqual(logged_in.returncode, 0, logged_in.stderr)
        server.terminate()
        self.assertEqual(server.wait(PATIENCE), 0)

    def sides_are_masked(self, window, width, height, left, right):
        """In a wide window the scene, built when the window had the design's shape, has moved to the middle and has
        grown dark masks at its sides, where a scene that stayed as it was would leave the bare clear colour."""
        rows = picture_of(self.environment["DISPLAY"], window)
        if (len(rows[0]), len(rows)) != (width, height):
            return False  # The window has taken its first size back; the next round sizes it again.
        write_png(BUILD / "shots/Programs/wide-window.png", rows)
        mask = (10, 10, 10)
        middle = height // 2
        for x in 4, width - 5:
            self.assertEqual(rows[middle][x], mask, f"the side mask at {x}")
        for x in round(left) + 4, round(right) - 5:
            self.assertNotIn(rows[middle][x], (mask, (0, 0, 0)), f"the scene at {x}")
        return True

    def testClosingTheWindowAtOnceEndsEverything(self):
        self.start_display()
        play = self.start(self.play, stderr=subprocess.PIPE)
        self.close_and_expect_a_clean_end(play, self.window_of(play))
        self.start_server()
        title = self.drive(f"wait-for {START_BUTTON}\n", "--data", self.home / "varnoth")
        self.assertEqual(title.returncode, 0, title.stderr)

    def testASignalEndsTheGameAsClosingItsWindowDoes(self):
        """A hang-up, Ctrl-C or a terminate, even while the game is still launching, waits for its saves."""
        self.start_display()
        for name in "SIGTERM", "SIGINT", "SIGHUP":
            with self.subTest(signal=name):
                data = self.scratch / name
                game = self.start([BUILD / "bin/varnoth", "--settings", self.settings, "--data", data],
                                  stderr=subprocess.PIPE)
                self.wait_until("its data directory", data.exists, game)
                # The launch saves the preferences, which are then still on their way to the disk.
                game.send_signal(getattr(signal, name))
                log = game.communicate(timeout=PATIENCE)[1]
                self.assertEqual(game.returncode, 0, log)
                self.assertRegex((data / "preferences.plist").read_text(), "activity.pushToken")
                self.assertEqual([part.name for part in data.rglob("*.part")], [])

    def testPlayStopsOnlyWhatItStarted(self):
        self.start_display()
        play = self.start(self.play)
        self.window_of(play)
        second = self.run_to_end([*self.play, "--data", self.settings / "player"])
        self.assert_one_line(second, "cannot write to the data directory")
        self.assertTrue(is_listening(self.api_port))

        play.terminate()
        play.wait(PATIENCE)
        with self.assertRaises(ProcessLookupError, msg="a process is left behind"):
            os.killpg(play.pid, 0)

    def testPlaySaysInOneLineWhyItCannotStart(self):
        self.assert_one_line(self.run_to_end(self.play), "no display")
        self.assertFalse(is_listening(self.api_port))
        for port, text in (self.api_port, "another program uses port"), (self.lookup_port, "the server did not start"):
            with socket.create_server(("127.0.0.1", port)):
                self.assert_one_line(self.run_to_end(self.play), f"{text}.*{port}")
        self.environment["XDG_DATA_HOME"] = str(self.settings)
        self.assert_one_line(self.run_to_end(self.play), "cannot write to")
        self.settings.write_text("{}")
        self.assert_one_line(self.run_to_end(self.play), "apiBaseUrl")

    def testTheDriverRunsAScriptAndNamesTheLineThatFails(self):
        self.start_server()
        script = self.scratch / "script"
        script.write_text(f"tap {START_BUTTON}\nwait-for いいえ\nbackground\nskip 60\nforeground\nshot asked\ndump\n")
        run = self.drive("", script)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("新規データでゲームを", run.stdout)
        self.assertEqual((self.scratch / "shots/asked.png").read_bytes()[:4], b"\x89PNG")

        for line, complaint in (("dance", "unknown command"), ("tap-at 5", "a number is missing"),
                                ("wait-for そんな文はない", "waited in vain")):
            run = self.drive(f"# A comment.\n\n{line}\n")
            self.assertEqual(run.returncode, 1)
            self.assertIn(f"line 3: {complaint}", run.stderr)


if __name__ == "__main__":
    unittest.main()
