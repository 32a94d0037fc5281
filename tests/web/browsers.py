"""The browsers the web tests drive, and the server they load pages from.

Headless Chromium through Debian's chromedriver and selenium (SwiftShader draws its WebGL);
Firefox ESR through its own Marionette protocol (Debian has no geckodriver), on an X display
of the caller's (it draws WebGL with llvmpipe only with one). The server binds 127.0.0.1 on a
free port. Every one of them ends with its `with` block, whatever happened in it.
"""

import base64
import contextlib
import functools
import http.server
import json
import os
import shutil
import socket
import subprocess
import tempfile
import threading
import time


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}

    def log_message(self, *args):
        pass


@contextlib.contextmanager
def serve(folder):
    """Serves `folder` on 127.0.0.1; yields its address, "http://127.0.0.1:PORT"."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield "http://127.0.0.1:%d" % server.server_address[1]
    finally:
        server.shutdown()
        server.server_close()


ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


@contextlib.contextmanager
def archive_layout(pages):
    """A copy of the browser build `pages` as the web archive holds it (the code and the
    pictures gzipped beside themselves, scripts/lib/compress-web); yields its folder."""
    folder = tempfile.mkdtemp(prefix="tellumbra-archive-")
    try:
        shutil.copytree(pages, folder, dirs_exist_ok=True)
        subprocess.run([os.path.join(ROOT, "scripts", "lib", "compress-web"), folder], check=True)
        yield folder
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def on_a_slow_line(driver):
    """Chromium's network for `driver` as a line of 10 Mbit/s with 40 ms of latency."""
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": False, "latency": 40, "downloadThroughput": 10e6 / 8, "uploadThroughput": 10e6 / 8})


def offline(driver):
    """Chromium's network for `driver` as none at all."""
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                           {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})


def wait_until(condition, timeout, what):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(0.05)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


# The keys the tests press, as WebDriver codes them.
KEYS = {"Tab": "\ue004", "Space": "\ue00d"}


class Driven:
    """A browser driven through WebDriver by selenium: its driver as `driver`.

    What the page tests ask of every engine: open, script, click an element, press keys, an
    element's picture as the page shows it, and its role and name as assistive technology
    reads them."""

    def open(self, url):
        self.driver.get(url)

    def script(self, text, *args):
        return self.driver.execute_script(text, *args)

    def title(self):
        return self.driver.title

    def element(self, css):
        return self.driver.find_element("css selector", css)

    def click(self, css):
        self.element(css).click()

    def press(self, *keys):
        from selenium.webdriver.common.action_chains import ActionChains
        chain = ActionChains(self.driver)
        for key in keys:
            chain.send_keys(KEYS[key])
        chain.perform()

    def element_png(self, css):
        return self.element(css).screenshot_as_png

    def role_and_name(self, css):
        e = self.element(css)
        return e.aria_role, e.accessible_name

    def pixels(self, css, x0, y0, w, h):
        """(w, h, RGB) of the part (x0, y0, w, h) of the element `css` as the page shows it, in
        the element's own pixels (as many as the screen has across it)."""
        full_w, full_h, rgb = png_rgb(self.element_png(css))
        out = bytearray()
        for y in range(y0, y0 + h):
            if 0 <= y < full_h:
                row = rgb[(y * full_w + max(x0, 0)) * 3:(y * full_w + min(x0 + w, full_w)) * 3]
                out += bytes(3 * max(0, -x0)) + row + bytes(3 * max(0, x0 + w - full_w))
            else:
                out += bytes(3 * w)
        return w, h, bytes(out)

    def close(self):
        self.driver.quit()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Chromium(Driven):
    """Headless Chromium, WebGL by SwiftShader: a selenium driver as `driver`."""

    def __init__(self, width=1280, height=1024, pixel_ratio=None):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        self.profile = tempfile.mkdtemp(prefix="tellumbra-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for arg in ("--headless=new", "--no-sandbox", "--use-gl=angle", "--use-angle=swiftshader",
                    "--enable-unsafe-swiftshader", "--disable-gpu-driver-bug-workarounds",
                    "--user-data-dir=" + self.profile, "--window-size=%d,%d" % (width, height),
                    "--disable-background-timer-throttling", "--disable-renderer-backgrounding"):
            options.add_argument(arg)
        if pixel_ratio:
            options.add_argument("--force-device-scale-factor=%g" % pixel_ratio)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(60)

    def pixels(self, css, x0, y0, w, h):
        # Only the part asked for, from DevTools: the element's pixels to the page's are as many
        # as its buffer has per shown pixel.
        r = self.script("""const c = document.querySelector(arguments[0]); const r = c.getBoundingClientRect();
                           return [r.left, r.top, c.width / r.width];""", css)
        ratio = r[2]
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png", "clip": {
            "x": r[0] + x0 / ratio, "y": r[1] + y0 / ratio, "width": w / ratio, "height": h / ratio, "scale": 1}})
        return png_rgb(decoded(shot["data"]))

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


class Firefox(Driven):
    """Firefox ESR headless on the caller's X display, through Marionette: the same calls as
    the selenium-driven engines, in Marionette's own commands."""

    def __init__(self, display, width=1280, height=1024):
        self.profile = tempfile.mkdtemp(prefix="tellumbra-firefox-")
        self.port = free_port()
        prefs = {
            "marionette.port": self.port,
            "browser.shell.checkDefaultBrowser": False,
            "browser.startup.homepage_override.mstone": "ignore",
            "datareporting.policy.dataSubmissionEnabled": False,
            "toolkit.telemetry.reportingpolicy.firstRun": False,
            "app.update.disabledForTesting": True,
            "browser.aboutwelcome.enabled": False,
            "webgl.force-enabled": True,
            "dom.min_background_timeout_value": 4,
        }
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for key, value in prefs.items():
                f.write("user_pref(%s, %s);\n" % (json.dumps(key), json.dumps(value)))
        env = dict(os.environ, DISPLAY=display, MOZ_HEADLESS="1", MOZ_HEADLESS_WIDTH=str(width),
                   MOZ_HEADLESS_HEIGHT=str(height))
        self.process = subprocess.Popen(
            ["/usr/bin/firefox-esr", "--headless", "--marionette", "--no-remote", "--profile", self.profile],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, start_new_session=True)
        self.sock = wait_until(self._connect, 60, "Firefox's Marionette port")
        self.buffer = b""
        self.next_id = 1
        self._read()  # its greeting
        self.command("WebDriver:NewSession", {"capabilities": {"alwaysMatch": {}}})

    def _connect(self):
        if self.process.poll() is not None:
            raise RuntimeError("firefox ended: " + self.process.stderr.read().decode(errors="replace")[-2000:])
        try:
            return socket.create_connection(("127.0.0.1", self.port), timeout=120)
        except OSError:
            return None

    def _read(self):
        while b":" not in self.buffer:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise RuntimeError("Marionette closed the connection")
            self.buffer += chunk
        length, rest = self.buffer.split(b":", 1)
        length = int(length)
        while len(rest) < length:
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise RuntimeError("Marionette closed the connection")
            rest += chunk
        self.buffer = rest[length:]
        return json.loads(rest[:length])

    def command(self, name, params=None):
        msg_id = self.next_id
        self.next_id += 1
        data = json.dumps([0, msg_id, name, params or {}]).encode()
        self.sock.sendall(str(len(data)).encode() + b":" + data)
        while True:
            reply = self._read()
            if reply[0] == 1 and reply[1] == msg_id:
                if reply[2]:
                    raise RuntimeError("%s: %s" % (name, reply[2]))
                return reply[3]

    def open(self, url):
        self.command("WebDriver:Navigate", {"url": url})

    def script(self, text, *args):
        return self.command("WebDriver:ExecuteScript", {"script": text, "args": list(args)}).get("value")

    def title(self):
        return self.command("WebDriver:GetTitle").get("value")

    def element(self, css):
        found = self.command("WebDriver:FindElement", {"using": "css selector", "value": css})["value"]
        return next(iter(found.values()))

    def click(self, css):
        self.command("WebDriver:ElementClick", {"id": self.element(css)})

    def press(self, *keys):
        strokes = []
        for key in keys:
            strokes += [{"type": "keyDown", "value": KEYS[key]}, {"type": "keyUp", "value": KEYS[key]}]
        self.command("WebDriver:PerformActions", {"actions": [{"type": "key", "id": "keys", "actions": strokes}]})
        self.command("WebDriver:ReleaseActions")

    def element_png(self, css):
        return decoded(self.command("WebDriver:TakeScreenshot", {
            "id": self.element(css), "full": False, "hash": False, "scroll": True})["value"])

    def role_and_name(self, css):
        e = self.element(css)
        return (self.command("WebDriver:GetComputedRole", {"id": e})["value"],
                self.command("WebDriver:GetComputedLabel", {"id": e})["value"])

    def close(self):
        try:
            with contextlib.suppress(Exception):
                self.command("WebDriver:DeleteSession")
            with contextlib.suppress(Exception):
                self.sock.close()
        finally:
            with contextlib.suppress(ProcessLookupError):
                os.killpg(self.process.pid, 15)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, 9)
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)


class WebKit(Driven):
    """WebKitGTK's MiniBrowser on the caller's X display, through WebKitWebDriver (which needs
    the browser's --automation to match capabilities)."""

    def __init__(self, display):
        from selenium import webdriver
        from selenium.webdriver.webkitgtk.options import Options
        options = Options()
        options.binary_location = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
        options.add_argument("--automation")
        previous = os.environ.get("DISPLAY")
        os.environ["DISPLAY"] = display
        try:
            self.driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options)
        finally:
            if previous is None:
                os.environ.pop("DISPLAY", None)
            else:
                os.environ["DISPLAY"] = previous
        self.driver.set_script_timeout(60)


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    magic, size, depth, pixels = data.split(b"\n", 3)
    w, h = map(int, size.split())
    assert magic == b"P6" and depth == b"255", path
    return w, h, pixels


def png_rgb(data):
    """(w, h, RGB bytes) of an 8-bit RGB or RGBA PNG."""
    import struct
    import zlib
    pos, chunks, w = 8, [], 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "PNG of depth %d, colour type %d" % (depth, colour)
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    raw = zlib.decompress(b"".join(chunks))
    stride = w * channels
    out, prev = bytearray(), bytearray(stride)
    for y in range(h):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        for x in range(w):
            out += line[x * channels:x * channels + 3]
        prev = line
    return w, h, bytes(out)


def decoded(text):
    """The bytes that base64 text holds."""
    return base64.b64decode(text)


def started(engine):
    """A new browser of the engine named: "chromium" (headless), or "firefox" or "webkit", which
    draw WebGL only on a display: the caller's $DISPLAY."""
    if engine == "chromium":
        return Chromium()
    display = os.environ.get("DISPLAY")
    if not display:
        raise RuntimeError("%s draws only on a display, and $DISPLAY is not set" % engine)
    return {"firefox": Firefox, "webkit": WebKit}[engine](display=display)
