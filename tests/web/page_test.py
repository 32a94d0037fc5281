#!/usr/bin/python3
"""The program's page end to end, as a user meets it, in headless Chromium, Firefox or WebKitGTK.

page_test.py PAGES ENGINE [TEST...]: PAGES is the browser build (tellumbra.html with its .js,
.wasm and tellumbra_data), served on 127.0.0.1 for each test; ENGINE (chromium, firefox or
webkit) is the browser the cases that every engine runs are run in. The cases that need
Chromium's DevTools (a phone, a zoom, a slow line, installability) open Chromium whatever ENGINE
says. The views are read as the page shows them, in the browser's own screenshots of the main
view's canvas.
"""

import contextlib
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import browsers

PAGES = None
ENGINE = "chromium"
VIEW = 'canvas[id^="tellumbra-gl-"]'
ORBIT = ".tellumbra-window input[type=checkbox]"
FULL_SCREEN = ".tellumbra-window img[title=Vollbild]"

# The designed client area and where the main view lies in it: 10 larger, from (-3, -1).
CLIENT_W, CLIENT_H = 782, 577
VIEW_W, VIEW_H = CLIENT_W + 10, CLIENT_H + 10

def project(x, y, z, view_w=VIEW_W, view_h=VIEW_H):
    """Where a point of the scene frame shows on the main view's canvas of view_w x view_h, in
    its pixels: the frame 40 in front of the eye and 5 up, tipped 25 degrees, 60 degrees of
    view."""
    t = math.radians(25)
    ye = y * math.cos(t) - z * math.sin(t) + 5
    ze = y * math.sin(t) + z * math.cos(t) - 40
    f = 1 / math.tan(math.radians(30))
    nx, ny = f / (view_w / view_h) * x / -ze, f * ye / -ze
    return (nx + 1) / 2 * view_w, view_h - (ny + 1) / 2 * view_h


class View:
    """A part of the main view as the page shows it, from the browser's own screenshot: the
    canvas pixels (x0, y0) to (x0 + w, y0 + h)."""

    def __init__(self, browser, x0, y0, w, h):
        self.x0, self.y0 = x0, y0
        self.w, self.h, self.rgb = browser.pixels(VIEW, x0, y0, w, h)

    def at(self, x, y):
        i = ((int(y) - self.y0) * self.w + (int(x) - self.x0)) * 3
        return tuple(self.rgb[i:i + 3])

    def ink_near(self, p, radius=1):
        """Whether any pixel within radius of p is not the empty view's grey."""
        return any(max(abs(c - 25) for c in self.at(p[0] + dx, p[1] + dy)) > 3
                   for dx in range(-radius, radius + 1) for dy in range(-radius, radius + 1))


def around(browser, p, radius):
    return View(browser, int(p[0]) - radius, int(p[1]) - radius, 2 * radius + 1, 2 * radius + 1)


class PageTest(unittest.TestCase):
    def setUp(self):
        self.folder = PAGES
        self.server = None
        self.browser = None

    def serve(self, folder=None):
        """Serves the build (or `folder`) for this test, at self.address."""
        self.server = browsers.serve(folder or self.folder)
        self.address = self.server.__enter__()

    def start(self, folder=None):
        """The page served for this test, open in the engine under test."""
        self.serve(folder)
        self.browser = browsers.started(ENGINE)
        self.browser.open(self.address + "/tellumbra.html")

    def start_in_chromium(self, pixel_ratio=None):
        """The page served for this test, open in Chromium, for what only its DevTools do."""
        self.serve()
        self.browser = browsers.Chromium(pixel_ratio=pixel_ratio)
        self.browser.open(self.address + "/tellumbra.html")

    def tearDown(self):
        if self.browser:
            self.browser.close()
        if self.server:
            self.server.__exit__(None, None, None)

    def script(self, text, *args):
        return self.browser.script(text, *args)

    def wait(self, condition, what, timeout=20):
        return browsers.wait_until(condition, timeout, what)

    def drawn(self):
        """Once the program draws: the main view as last shown."""
        self.wait(lambda: self.script("return !!document.querySelector(arguments[0])", VIEW), "a view")
        sun = project(0, -2.5, 0)
        self.wait(lambda: around(self.browser, sun, 0).at(*sun)[0] > 150, "the Sun")

    def read_out(self):
        return self.script("""
            for (const e of document.querySelectorAll('.tellumbra-window div'))
              if (e.textContent.startsWith('FPS')) return e.textContent;
            return null;""")

    def dialog_text(self):
        return self.script("const d = document.querySelector('dialog[open]'); return d ? d.textContent : null;")

    def test_it_draws_the_sun_and_the_earth_where_the_projection_puts_them_and_the_read_out_changes(self):
        self.start()
        self.drawn()  # the Sun where the projection puts it
        # The Earth starts in front of the Sun, 20 towards the eye, and goes round a degree a
        # second: in the first ten its disc (70 pixels across) crosses the row through its
        # centre within the part of the row that ten degrees either way put it.
        side = [project(20 * math.sin(math.radians(a)), 0, 20 * math.cos(math.radians(a)))[0] for a in (-10, 10)]
        centre = project(0, 0, 20)
        x0, x1 = int(min(side)) - 40, int(max(side)) + 40
        view = View(self.browser, x0, int(centre[1]), x1 - x0, 1)
        row = [view.at(x, centre[1]) for x in range(x0, x1)]
        runs, start = [], None
        for i, p in enumerate(row + [(25, 25, 25)]):
            ink = max(abs(c - 25) for c in p) > 3
            if ink and start is None:
                start = i
            elif not ink and start is not None:
                runs.append((start, i))
                start = None
        wide = [r for r in runs if r[1] - r[0] >= 50 and x0 + r[0] <= max(side) and x0 + r[1] >= min(side)]
        self.assertTrue(wide, "no Earth where it starts: %s" % runs)
        disc = row[wide[0][0]:wide[0][1]]
        self.assertGreater(max(p[1] for p in disc) - min(p[1] for p in disc), 10, "the Earth has no texture")
        first = self.wait(self.read_out, "the read-out")
        self.assertTrue(first.startswith("FPS  "), first)
        # Held to the display's 60 frames a second the rate can read the same for seconds: a page
        # kept busy (the main thread held for most of a second) draws fewer, and the read-out
        # says so.
        def busy_then_read():
            self.script("const t = performance.now(); while (performance.now() - t < 700) {}")
            return self.read_out() != first
        self.wait(busy_then_read, "the read-out to change", 15)

    def test_orbit_by_click_and_by_tab_and_space_draws_the_ring(self):
        self.start()
        on_ring = project(20, 0, 0)
        self.drawn()
        ring = lambda: around(self.browser, on_ring, 1).ink_near(on_ring)
        self.assertFalse(ring(), "a ring before Orbit")
        self.browser.click(ORBIT)
        self.wait(ring, "the ring")
        self.browser.click(ORBIT)
        self.wait(lambda: not ring(), "no ring")

        # After a click the focus is back on the covered button: Tab comes to "Orbit" and Space
        # ticks it; then the focus is on the button again, and a second Space changes nothing.
        self.wait(lambda: self.script("return document.activeElement.tagName") == "BUTTON", "the focus on the button")
        self.browser.press("Tab")
        self.assertEqual(self.script("return document.activeElement.type"), "checkbox")
        self.browser.press("Space")
        self.wait(ring, "the ring by Space")
        self.wait(lambda: self.script("return document.activeElement.tagName") == "BUTTON", "the focus on the button")
        self.browser.press("Space")
        self.assertTrue(self.script("return document.querySelector(arguments[0]).checked", ORBIT))

    def test_from_the_first_key_tab_and_space_tick_orbit(self):
        # As on the desktop, the covered button holds the focus from the start: the first Tab
        # comes to "Orbit", and Space ticks it.
        self.start()
        self.drawn()
        self.assertEqual(self.script("return document.activeElement.tagName"), "BUTTON")
        self.browser.press("Tab", "Space")
        on_ring = project(20, 0, 0)
        self.wait(lambda: around(self.browser, on_ring, 1).ink_near(on_ring), "the ring")
        self.assertTrue(self.script("return document.querySelector(arguments[0]).checked", ORBIT))

    def test_the_full_screen_button_enters_and_leaves(self):
        self.start()
        self.drawn()
        self.browser.click(FULL_SCREEN)
        self.wait(lambda: self.script("return !!document.fullscreenElement"), "full screen")
        full = lambda: self.script("const r = document.fullscreenElement.getBoundingClientRect();"
                                   "return [r.width, r.height, window.innerWidth, window.innerHeight];")
        self.wait(lambda: (lambda f: f[:2] == f[2:])(full()), "the window as large as the screen", 5)
        at_its_size = lambda: self.script(
            "const r = document.querySelector('.tellumbra-window').getBoundingClientRect();"
            "return Math.round(r.width * devicePixelRatio) == 782 && Math.round(r.height * devicePixelRatio) == 577;")
        self.browser.click(FULL_SCREEN)
        self.wait(lambda: self.script("return !document.fullscreenElement"), "back from full screen")
        self.wait(at_its_size, "the window back at its size")
        # The browser's own end of full screen (its Escape, which the page never hears): the
        # window back at its size, and one click enters again.
        self.browser.click(FULL_SCREEN)
        self.wait(lambda: self.script("return !!document.fullscreenElement"), "full screen again")
        self.script("window.tellumbraEnded = false; document.addEventListener('fullscreenchange',"
                    " () => { window.tellumbraEnded = window.tellumbraFrames; }, {once: true});"
                    "document.exitFullscreen();")
        # The browser tells the page at a frame after the change: the program has heard it once
        # it has drawn frames since.
        ended = self.wait(lambda: self.script("return window.tellumbraEnded"), "the browser's end of full screen")
        self.wait(lambda: self.script("return window.tellumbraFrames") > ended + 2, "frames since")
        self.wait(at_its_size, "the window back at its size after the browser's end")
        self.browser.click(FULL_SCREEN)
        self.wait(lambda: self.script("return !!document.fullscreenElement"), "full screen by one click")

    def test_its_view_and_controls_have_the_roles_and_names_a_reader_reads(self):
        self.start()
        self.drawn()
        # The view is an image: "img" in ARIA's first words, "image" in its later ones.
        role, name = self.browser.role_and_name(VIEW)
        self.assertIn(role, ("img", "image"))
        self.assertEqual(name, "Sonne, Erde und Mond")
        self.assertEqual(self.browser.role_and_name(FULL_SCREEN), ("button", "Vollbild"))
        self.assertEqual(self.browser.role_and_name(ORBIT), ("checkbox", "Orbit"))

    def test_a_screen_reader_meets_a_named_view_and_a_button_it_can_press(self):
        # Chromium's accessibility tree, and a press as assistive technology gives it.
        self.start_in_chromium()
        self.drawn()
        driver = self.browser.driver
        driver.execute_cdp_cmd("Accessibility.enable", {})
        nodes = [n for n in driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"] if not n.get("ignored")]
        role = lambda n: n.get("role", {}).get("value")
        name = lambda n: n.get("name", {}).get("value", "")
        views = [n for n in nodes if role(n) in ("image", "img") and name(n) == "Sonne, Erde und Mond"]
        self.assertEqual(len(views), 1, [(role(n), name(n)) for n in nodes])
        buttons = [n for n in nodes if role(n) == "button" and name(n) == "Vollbild"]
        self.assertEqual(len(buttons), 1, [(role(n), name(n)) for n in nodes])
        self.assertTrue(any(role(n) == "checkbox" and name(n) == "Orbit" for n in nodes))
        # Pressed as assistive technology presses it: the element's own click, as a user's act.
        element = driver.execute_cdp_cmd("DOM.resolveNode", {"backendNodeId": buttons[0]["backendDOMNodeId"]})
        driver.execute_cdp_cmd("Runtime.callFunctionOn", {"objectId": element["object"]["objectId"],
                                                          "functionDeclaration": "function() { this.click(); }",
                                                          "userGesture": True})
        self.wait(lambda: self.script("return !!document.fullscreenElement"), "full screen")

    def test_at_any_zoom_it_is_laid_out_and_drawn_at_the_screens_resolution(self):
        # At a device pixel ratio of 1.5 from the start, the designed window at 144 dpi; zoomed
        # to 2, at 192 dpi: the same size on the page, the view's canvas at the screen's pixels.
        self.start_in_chromium(pixel_ratio=1.5)
        sizes = """const window_element = document.querySelector('.tellumbra-window');
                   const c = document.querySelector('canvas[id^="tellumbra-gl-"]');
                   if (!window_element || !c) return null;
                   const w = window_element.getBoundingClientRect(), r = c.getBoundingClientRect();
                   return [devicePixelRatio, Math.round(w.width * devicePixelRatio), Math.round(w.height * devicePixelRatio),
                           c.width, Math.round(r.width * devicePixelRatio), c.height, Math.round(r.height * devicePixelRatio)];"""
        got = self.wait(lambda: (lambda s: s if s and s[3] > 300 else None)(self.script(sizes)), "the view")
        self.assertEqual(got[:3], [1.5, 1173, 866])
        self.assertEqual(got[3], got[4], "the canvas is stretched across")
        self.assertEqual(got[5], got[6], "the canvas is stretched down")
        self.browser.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                            {"width": 0, "height": 0, "deviceScaleFactor": 2, "mobile": False})
        got = self.wait(lambda: (lambda s: s if s and abs(s[0] - 2) < 1e-3 and s[3] == s[4] and s[3] > 1500 else None)(
            self.script(sizes)), "the view at the new resolution")
        # 866 pixels at 1.5 are 577.3 of the page's: the height comes back within a pixel.
        self.assertEqual(got[1], 1564)
        self.assertLessEqual(abs(got[2] - 1154), 1)
        self.assertEqual(got[5], got[6])

    def test_a_missing_picture_is_told_in_a_modal_dialog_with_its_address(self):
        folder = tempfile.mkdtemp(prefix="tellumbra-page-")
        try:
            shutil.copytree(self.folder, folder, dirs_exist_ok=True)
            os.remove(os.path.join(folder, "tellumbra_data", "mond.bmp"))
            self.start(folder)
            text = self.wait(self.dialog_text, "the box")
            self.assertIn("Tellumbra", text)
            self.assertIn("Fehler beim Laden:" + self.address + "/tellumbra_data/mond.bmp", text)
            self.assertTrue(self.script("return document.querySelector('dialog[open]').matches(':modal')"))
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def test_it_says_it_is_loading_until_the_window_shows(self):
        self.start()
        import urllib.request
        with urllib.request.urlopen(self.address + "/tellumbra.html") as page:
            self.assertIn("Tellumbra wird geladen", page.read().decode("utf-8"), "nothing to show before the code")
        self.drawn()
        self.assertTrue(self.script("return document.getElementById('tellumbra-status').hidden"))

    def test_opened_from_disk_it_runs_or_says_why_not(self):
        # The archive's page opened as a file: where the browser fetches no code for a file, the
        # page says so in words, and what to do, instead of staying black.
        self.browser = browsers.started(ENGINE)
        self.browser.open("file://" + os.path.abspath(os.path.join(self.folder, "tellumbra.html")))
        said = self.wait(lambda: self.script(
            "const s = document.getElementById('tellumbra-status');"
            "if (s && !s.hidden && s.textContent.includes('aus einer Datei')) return s.textContent;"
            "return (window.tellumbraFrames || 0) > 30 ? 'runs' : null;"), "the page's words or its frames")
        if said != "runs":
            self.assertIn("http.server", said)

    # Where the window lies and how it is drawn, in the document the script runs in: its shown
    # rectangle, the page's size, how far the page scrolls, and the main view's canvas, its
    # buffer and its shown size.
    LAYOUT = """const w = document.querySelector('.tellumbra-window');
                const c = document.querySelector('canvas[id^="tellumbra-gl-"]');
                if (!w || !c || getComputedStyle(w).visibility !== 'visible') return null;
                const r = w.getBoundingClientRect(), v = c.getBoundingClientRect(), d = document.documentElement;
                return {left: r.left, top: r.top, right: r.right, bottom: r.bottom,
                        page_w: d.clientWidth, page_h: d.clientHeight,
                        scroll_w: d.scrollWidth, scroll_h: d.scrollHeight, ratio: devicePixelRatio,
                        canvas_w: c.width, canvas_h: c.height, shown_w: v.width, shown_h: v.height};"""

    def laid_out(self, what="the window"):
        """The window's layout once it shows with its view and has settled: the same in two
        readings a quarter of a second apart (a frame's page may take its size, and the window
        its fit, a moment after the window first shows)."""
        last = [None]

        def settled():
            now = self.script(self.LAYOUT)
            same = now is not None and now["canvas_w"] > 100 and now == last[0]
            last[0] = now
            if not same:
                time.sleep(0.25)
            return now if same else None
        return self.wait(settled, what)

    @contextlib.contextmanager
    def in_a_frame(self, width, height, allow=' allow="fullscreen"'):
        """The page served for this test, in a frame of width x height in a page of another origin
        (the same server by another name), the driver in the frame."""
        self.serve()
        self.browser = browsers.Chromium()
        outer = tempfile.mkdtemp(prefix="tellumbra-frames-")
        try:
            with open(os.path.join(outer, "frame.html"), "w") as page:
                page.write('<!doctype html><body style="margin:0"><iframe src="%s/tellumbra.html" width="%d" '
                           'height="%d" style="border:0"%s></iframe>' % (self.address, width, height, allow))
            with browsers.serve(outer) as other:
                self.browser.open(other.replace("127.0.0.1", "localhost") + "/frame.html")
                driver = self.browser.driver
                driver.switch_to.frame(driver.find_element("css selector", "iframe"))
                yield driver
                driver.switch_to.default_content()
        finally:
            shutil.rmtree(outer, ignore_errors=True)

    def assert_whole_and_sharp(self, got):
        """All of the window in the page, nothing to scroll, the view's canvas at the screen's
        pixels."""
        self.assertGreaterEqual(got["left"], -0.5, got)
        self.assertGreaterEqual(got["top"], -0.5, got)
        self.assertLessEqual(got["right"], got["page_w"] + 0.5, got)
        self.assertLessEqual(got["bottom"], got["page_h"] + 0.5, got)
        self.assertLessEqual(got["scroll_w"], got["page_w"], got)
        self.assertLessEqual(got["scroll_h"], got["page_h"], got)
        self.assertLessEqual(abs(got["canvas_w"] - got["shown_w"] * got["ratio"]), 2, got)
        self.assertLessEqual(abs(got["canvas_h"] - got["shown_h"] * got["ratio"]), 2, got)

    def test_on_a_phone_upright_and_on_its_side_all_of_it_shows_and_a_tap_ticks_orbit(self):
        for width, height in ((390, 844), (844, 390)):
            with self.subTest(width=width, height=height):
                self.serve()
                self.browser = browsers.Chromium()
                driver = self.browser.driver
                driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                       {"width": width, "height": height, "deviceScaleFactor": 3, "mobile": True})
                driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
                self.browser.open(self.address + "/tellumbra.html")
                got = self.laid_out()
                self.assert_whole_and_sharp(got)
                self.assertEqual(got["ratio"], 3)
                # The Sun where the projection puts it on this view's canvas.
                sun = project(0, -2.5, 0, got["canvas_w"], got["canvas_h"])
                self.wait(lambda: around(self.browser, sun, 0).at(*sun)[0] > 150, "the Sun")
                # A tap on "Orbit", as a finger gives it, draws the ring.
                on_ring = project(20, 0, 0, got["canvas_w"], got["canvas_h"])
                ring = lambda: around(self.browser, on_ring, 2).ink_near(on_ring, 2)
                self.assertFalse(ring(), "a ring before Orbit")
                box = self.script("""const r = document.querySelector(arguments[0]).getBoundingClientRect();
                                     return [r.left + r.width / 2, r.top + r.height / 2];""", ORBIT)
                for kind in ("touchStart", "touchEnd"):
                    points = [{"x": box[0], "y": box[1]}] if kind == "touchStart" else []
                    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
                self.wait(ring, "the ring")
                self.tearDown()
                self.browser = self.server = None

    def test_in_frames_on_another_origin_all_of_it_lies_in_the_frame(self):
        for width, height in ((700, 560), (480, 360)):
            with self.subTest(width=width, height=height), self.in_a_frame(width, height):
                got = self.laid_out("the window in the frame")
                self.assertEqual((got["page_w"], got["page_h"]), (width, height))
                self.assert_whole_and_sharp(got)
            self.tearDown()
            self.browser = self.server = None

    def test_at_10_mbits_from_the_archive_it_shows_at_once_and_draws_within_a_second_and_a_half(self):
        # The page's folder as the archive holds it, served by Python's own server, which
        # compresses nothing; the network as a slow line.
        with browsers.archive_layout(self.folder) as folder:
            self.serve(folder)
            self.browser = browsers.Chromium()
            driver = self.browser.driver
            browsers.on_a_slow_line(driver)
            # Everything the page says while it loads, from its first moment.
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
                window.tellumbraSaid = [];
                new MutationObserver(() => {
                  const s = document.getElementById('tellumbra-status');
                  if (s) window.tellumbraSaid.push(s.textContent);
                }).observe(document, {subtree: true, childList: true, characterData: true});"""})
            self.browser.open(self.address + "/tellumbra.html")
            self.drawn()
            said = self.script("return window.tellumbraSaid")
            self.assertTrue(any(t.startswith("Tellumbra wird geladen … ") and t.endswith(" %") for t in said), said)
            got = self.script("""const paint = performance.getEntriesByName('first-contentful-paint')[0];
                                 let bytes = 0;
                                 for (const r of performance.getEntriesByType('resource')) bytes += r.transferSize;
                                 return [paint ? paint.startTime : null, window.tellumbraFirstFrame, bytes];""")
            self.assertIsNotNone(got[0], "nothing painted")
            self.assertLessEqual(got[0], 500, "first words at %s ms" % got[0])
            self.assertLessEqual(got[1], 1500, "first frame at %s ms, %d bytes" % (got[1], got[2]))

    def reload_offline(self):
        """The server stopped, the network gone, the page reloaded: what was kept draws."""
        self.server.__exit__(None, None, None)
        self.server = None
        browsers.offline(self.browser.driver)
        self.browser.driver.refresh()
        self.drawn()

    def rewrite(self, path, old, new):
        """The file at `path` with its first `old` replaced by `new`."""
        with open(path, encoding="utf-8") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace(old, new, 1))

    def test_after_one_visit_it_opens_offline_and_chromium_can_install_it(self):
        self.start_in_chromium()
        self.drawn()
        driver = self.browser.driver
        self.wait(lambda: driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"] == [],
                  "no installability error")
        icons = driver.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertIn('"512x512"', icons.get("data", ""), icons)
        # Kept once its service worker has every file: then no server, no network.
        kept = """return caches.keys().then(names => Promise.all(names.map(n => caches.open(n).then(c => c.keys()))))
                         .then(lists => lists.reduce((n, l) => n + l.length, 0));"""
        self.wait(lambda: self.script(kept) >= 12, "the files kept", 30)
        self.reload_offline()

    def test_a_new_version_met_online_replaces_the_kept_one(self):
        folder = tempfile.mkdtemp(prefix="tellumbra-page-")
        self.addCleanup(shutil.rmtree, folder, True)
        shutil.copytree(self.folder, folder, dirs_exist_ok=True)
        self.serve(folder)
        self.browser = browsers.Chromium()
        driver = self.browser.driver
        self.browser.open(self.address + "/tellumbra.html")
        self.drawn()
        kept = "return caches.keys()"
        first = self.wait(lambda: self.script(kept), "a kept copy", 30)
        # The next version on the server: its page marked, its worker keeping under its own name.
        self.rewrite(os.path.join(folder, "tellumbra.html"), "<head>", '<head><meta name="tellumbra-version" content="next">')
        with open(os.path.join(folder, "tellumbra-sw.js"), encoding="utf-8") as f:
            self.assertIn("'%s'" % first[0], f.read())
        self.rewrite(os.path.join(folder, "tellumbra-sw.js"), "'%s'" % first[0], "'tellumbra-next'")
        marked = "return !!document.querySelector('meta[name=tellumbra-version]')"
        driver.refresh()
        self.drawn()
        self.assertTrue(self.script(marked), "the new page not shown online")
        # Only the new version's copy is kept, and it holds the new page.
        self.wait(lambda: self.script("""return caches.keys().then(names => names.length == 1 && names[0] == 'tellumbra-next' &&
                                           caches.open(names[0]).then(c => c.match('tellumbra.html'))
                                             .then(r => r ? r.text() : '').then(t => t.includes('tellumbra-version')));"""),
                  "the new version kept in place of the old", 30)
        self.reload_offline()
        self.assertTrue(self.script(marked), "the kept copy not the new page")

    def standalone_page(self):
        """The self-contained page made from the build as the package makes it, alone in a folder
        of its own: its path."""
        alone = tempfile.mkdtemp(prefix="tellumbra-alone-")
        self.addCleanup(shutil.rmtree, alone, True)
        page = os.path.join(alone, "tellumbra-standalone.html")
        with browsers.archive_layout(self.folder) as stage:
            subprocess.run([os.path.join(browsers.ROOT, "scripts", "lib", "standalone-page"), stage, page], check=True)
        return page

    def test_the_self_contained_page_draws_from_disk(self):
        page = self.standalone_page()
        self.browser = browsers.started(ENGINE)
        self.browser.open("file://" + page)
        self.drawn()
        # Frames presented, the frame rate read out, and no word of a failure.
        self.wait(lambda: (self.script("return window.tellumbraFrames || 0") or 0) > 30, "frames", 60)
        self.assertTrue(self.wait(self.read_out, "the read-out").startswith("FPS"))
        self.assertEqual(self.script("const s = document.getElementById('tellumbra-status');"
                                     "return [s.hidden, s.textContent.startsWith('Tellumbra wird geladen …')];"), [True, True])

    def test_in_a_frame_that_may_not_go_full_screen_the_button_leaves_the_window_as_it_was(self):
        with self.in_a_frame(800, 600, allow="") as driver:
            place = "const r = document.querySelector('.tellumbra-window').getBoundingClientRect(); return [r.left, r.top, r.width, r.height];"
            self.laid_out()
            before = self.script(place)
            for _ in range(2):
                self.browser.click(FULL_SCREEN)
                # The browser refuses: nothing goes full screen, and the window stays where it was.
                with self.assertRaises(TimeoutError):
                    self.wait(lambda: self.script("return !!document.fullscreenElement") or self.script(place) != before,
                              "a change", 1.5)

    def test_a_lost_webgl_context_ends_it_with_a_message(self):
        self.start()
        self.drawn()
        self.script("document.querySelector(arguments[0]).getContext('webgl').getExtension('WEBGL_lose_context')"
                    ".loseContext();", VIEW)
        text = self.wait(self.dialog_text, "the message")
        self.assertIn("WebGL context was lost", text)


if __name__ == "__main__":
    PAGES = sys.argv.pop(1)
    ENGINE = sys.argv.pop(1)
    unittest.main(verbosity=2)
