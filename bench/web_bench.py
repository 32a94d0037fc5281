#!/usr/bin/python3
"""The page's row of the benchmark: web_bench.py PAGES [SECONDS] [REPS].

In headless Chromium, the program's page (tellumbra.html) and its floor (bare_page.html: the
main view's frame alone through the same layer, its canvas where the program's view is) each
run for SECONDS after their first frame, REPS times in turn, which one first alternating.
Printed are their frames per second (both are held to the browser's animation frames) and the
CPU time per frame of all of Chromium's processes (the page's, the GPU process's SwiftShader,
the browser's), with the page's size and its time from navigation to the first frame.

SwiftShader's worker threads spin while they wait for work, so a few seconds' CPU time swings
by a tenth either way, within one browser and between browsers: the row pools every run's
time and frames, and shows how far the runs spread.
"""

import collections
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browsers  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")
Run = collections.namedtuple("Run", "frames seconds cpu_seconds first_frame")


def tree_cpu_seconds(root):
    """The CPU seconds of root and every process below it."""
    children = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            children.setdefault(int(fields[1]), []).append((int(pid), int(fields[11]) + int(fields[12])))
        except (OSError, IndexError, ValueError):
            pass
    total, todo = 0, [root]
    while todo:
        for pid, ticks in children.get(todo.pop(), []):
            total += ticks
            todo.append(pid)
    return total / TICKS


def run(address, page, seconds):
    with browsers.Chromium() as b:
        b.open(address + "/" + page)
        first = browsers.wait_until(lambda: b.script("return window.tellumbraFirstFrame || 0"), 60, "the first frame")
        time.sleep(0.5)  # past start-up
        root = b.driver.service.process.pid
        frames0, cpu0, t0 = b.script("return window.tellumbraFrames"), tree_cpu_seconds(root), time.monotonic()
        time.sleep(seconds)
        frames1, cpu1, t1 = b.script("return window.tellumbraFrames"), tree_cpu_seconds(root), time.monotonic()
        return Run(max(1, frames1 - frames0), t1 - t0, cpu1 - cpu0, first / 1000.0)


def main():
    pages = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 12
    reps = int(sys.argv[3]) if len(sys.argv) > 3 else 6
    program, floor = [], []
    with browsers.serve(pages) as address:
        for rep in range(reps):
            turn = [(program, "tellumbra.html"), (floor, "bare_page.html")]
            for rows, page in turn[::1 if rep % 2 == 0 else -1]:
                rows.append(run(address, page, seconds))
    fps = lambda runs: sum(r.frames for r in runs) / sum(r.seconds for r in runs)
    cpu = lambda runs: 1000.0 * sum(r.cpu_seconds for r in runs) / sum(r.frames for r in runs)
    each = lambda runs: [1000.0 * r.cpu_seconds / r.frames for r in runs]
    spread = lambda runs: "%.1f-%.1f" % (min(each(runs)), max(each(runs)))
    size = sum(os.path.getsize(os.path.join(pages, f)) for f in ("tellumbra.html", "tellumbra.js", "tellumbra.wasm"))
    data = sum(os.path.getsize(os.path.join(pages, "tellumbra_data", f))
               for f in os.listdir(os.path.join(pages, "tellumbra_data")) if f.endswith(".bmp"))
    print("(p) the page in headless Chromium, %d runs of %.1f s each, pooled" % (reps, seconds))
    print("    frames per second %.1f, its floor's %.1f" % (fps(program), fps(floor)))
    print("    CPU per frame %.2f ms (runs %s), its floor's %.2f ms (%s): %.3f times" % (
        cpu(program), spread(program), cpu(floor), spread(floor), cpu(program) / cpu(floor)))
    print("    page %.0f kB (html, js, wasm) and %.0f kB of pictures; navigation to first frame %.3f s" % (
        size / 1000.0, data / 1000.0, statistics.median(r.first_frame for r in program)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
