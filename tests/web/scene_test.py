#!/usr/bin/python3
"""The fixed scene through the browser's fixed-function layer against Mesa's picture of it.

scene_test.py BROWSER PAGES MESA_MAIN.ppm MESA_DETAIL.ppm: loads PAGES/scene_page.html in
BROWSER (chromium, or firefox or webkit on $DISPLAY) and compares both views pixel by pixel. A
view passes when the share of its pixels off by more than 32 levels in any channel is under the
browser's bound: 0.1 % in Chromium (SwiftShader), 0.01 % in Firefox and WebKitGTK (llvmpipe, as
Mesa).
"""

import os
import sys

import browsers

BOUNDS = {"chromium": 0.001, "firefox": 0.0001, "webkit": 0.0001}


def compare(name, mesa, page):
    w, h, expected = mesa
    if (page["w"], page["h"]) != (w, h):
        return False, "%s: %dx%d, Mesa's %dx%d" % (name, page["w"], page["h"], w, h)
    got = browsers.decoded(page["rgb"])
    far = differ = total = 0
    for i in range(0, len(expected), 3):
        d = max(abs(expected[i] - got[i]), abs(expected[i + 1] - got[i + 1]), abs(expected[i + 2] - got[i + 2]))
        differ += d > 0
        far += d > 32
        total += d
    n = w * h
    return far / n, "%s: %.4f %% off by more than 32 levels, %.2f %% differ at all, mean %.3f levels" % (
        name, 100.0 * far / n, 100.0 * differ / n, total / (3.0 * n))


def main():
    browser, pages, mesa_main, mesa_detail = sys.argv[1:5]
    with browsers.serve(pages) as address:
        opened = browsers.started(browser)
        with opened as b:
            b.open(address + "/scene_page.html")
            title = browsers.wait_until(lambda: b.title() if b.title() != "drawing" else None, 60, "the scene")
            if title != "drawn":
                print("the page says: " + title)
                return 1
            scene = b.script("return window.tellumbraScene;")
    ok = True
    for name, path in (("main", mesa_main), ("detail", mesa_detail)):
        share, said = compare(name, browsers.read_ppm(path), scene[name])
        print("%s %s" % (browser, said))
        ok = ok and share is not False and share < BOUNDS[browser]
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
