#!/usr/bin/python3
"""The page's row of the benchmark: web_bench.py PAGES [SECONDS] [REPS].

In headless Chromium, the program's page (tellumbra.html) and its floor (bare_page.html: the
main view's frame alone through the same layer, its canvas where the program's view is) run
at the same time, each in a browser of its own on its own half of the cores this script may
use, REPS times for SECONDS after their first frames, the halves swapped from run to run.
Printed are their frames per second (both are held to the browser's animation frames) and the
CPU time per frame of all of each browser's processes (the page's, the GPU process's
SwiftShader, the browser's), with the page's size and its time from navigation to the first
frame; then, on a line emulated at 10 Mbit/s and 40 ms, the bytes that came before the first
frame and the time to it, with the page's folder as the archive holds it.

Why at the same time: SwiftShader's worker threads spin while they wait for work, so their
CPU time follows the machine's scheduling as much as the work, and drifts by a tenth within a
minute. Run one after the other, the page and the floor met different drifts; side by side
they meet the same one, and the ratio of one run is good to a few hundredths instead of a
tenth. Swapping the halves takes out what differs between the cores.
"""

import collections
import contextlib
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browsers  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")
PAGES = ("tellumbra.html", "bare_page.html")  # the program's page, its floor
Run = collections.namedtuple("Run", "frames seconds cpu_seconds first_frame")
Sample = collections.namedtuple("Sample", "frames cpu_seconds time")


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


def halves():
    """Two equal sets of the cores this process may use (the same one twice on a single core)."""
    cores = sorted(os.sched_getaffinity(0))
    half = max(1, len(cores) // 2)
    return set(cores[:half]), set(cores[half:2 * half] or cores[:half])


def chromium_on(cores):
    """A browser whose every process keeps to `cores`: they inherit the affinity of the thread
    that starts chromedriver."""
    mine = os.sched_getaffinity(0)
    os.sched_setaffinity(0, cores)
    try:
        return browsers.Chromium()
    finally:
        os.sched_setaffinity(0, mine)


def sample(browser):
    return Sample(browser.script("return window.tellumbraFrames"),
                  tree_cpu_seconds(browser.driver.service.process.pid), time.monotonic())


def side_by_side(address, cores, seconds):
    """One run of the page and its floor at once, on cores[0] and cores[1]: a Run for each."""
    with contextlib.ExitStack() as stack:
        pair = [stack.enter_context(chromium_on(c)) for c in cores]
        for b, page in zip(pair, PAGES):
            b.open(address + "/" + page)
        firsts = [browsers.wait_until(lambda: b.script("return window.tellumbraFirstFrame || 0"), 60,
                                      "the first frame of " + page) for b, page in zip(pair, PAGES)]
        time.sleep(0.5)  # past start-up
        before = [sample(b) for b in pair]
        time.sleep(seconds)
        after = [sample(b) for b in pair]
        return [Run(max(1, a.frames - b.frames), a.time - b.time, a.cpu_seconds - b.cpu_seconds, first / 1000.0)
                for a, b, first in zip(after, before, firsts)]


def on_a_slow_line(pages, runs=3):
    """The page at 10 Mbit/s and 40 ms, from a folder as the archive holds it (code and pictures
    gzipped beside themselves), served by Python's server, which compresses nothing: the bytes
    that came before the first frame, and the seconds from navigation to it, the runs' medians."""
    measured = []
    with browsers.archive_layout(pages) as stage, browsers.serve(stage) as address:
        for _ in range(runs):
            with browsers.Chromium() as b:
                browsers.on_a_slow_line(b.driver)
                b.open(address + "/tellumbra.html")
                first = browsers.wait_until(lambda: b.script("return window.tellumbraFirstFrame || 0"), 60,
                                            "the first frame on a slow line")
                came = b.script("""let bytes = performance.getEntriesByType('navigation')[0].transferSize;
                                   for (const r of performance.getEntriesByType('resource'))
                                     if (r.responseEnd <= window.tellumbraFirstFrame) bytes += r.transferSize;
                                   return bytes;""")
                measured.append((came, first / 1000.0))
    return statistics.median(m[0] for m in measured), statistics.median(m[1] for m in measured)


def main():
    pages = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 12
    reps = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    program, floor = [], []
    cores = halves()
    with browsers.serve(pages) as address:
        for rep in range(reps):
            swap = rep % 2 == 1
            page_run, floor_run = side_by_side(address, cores[::-1] if swap else cores, seconds)
            program.append(page_run)
            floor.append(floor_run)
    fps = lambda runs: sum(r.frames for r in runs) / sum(r.seconds for r in runs)
    cpu = lambda runs: 1000.0 * sum(r.cpu_seconds for r in runs) / sum(r.frames for r in runs)
    ratios = [(p.cpu_seconds / p.frames) / (f.cpu_seconds / f.frames) for p, f in zip(program, floor)]
    size = sum(os.path.getsize(os.path.join(pages, f)) for f in ("tellumbra.html", "tellumbra.js", "tellumbra.wasm"))
    data = sum(os.path.getsize(os.path.join(pages, "tellumbra_data", f))
               for f in os.listdir(os.path.join(pages, "tellumbra_data")) if f.endswith(".bmp"))
    print("(p) the page in headless Chromium beside its floor, %d runs of %.1f s, both at once on %d cores each"
          % (reps, seconds, len(cores[0])))
    print("    frames per second %.1f, its floor's %.1f" % (fps(program), fps(floor)))
    print("    CPU per frame %.2f ms, its floor's %.2f ms: %.3f times (the runs %.3f-%.3f, median %.3f)" % (
        cpu(program), cpu(floor), cpu(program) / cpu(floor), min(ratios), max(ratios), statistics.median(ratios)))
    print("    page %.0f kB (html, js, wasm) and %.0f kB of pictures; navigation to first frame %.3f s" % (
        size / 1000.0, data / 1000.0, statistics.median(r.first_frame for r in program)))
    slow_bytes, slow_first = on_a_slow_line(pages)
    print("    at 10 Mbit/s and 40 ms from the archive's layout: %.0f kB before the first frame, which came %.3f s"
          " after navigation" % (slow_bytes / 1000.0, slow_first))
    print("%s the page's CPU per frame <= 1.05 times its floor's (informational)" % (
        "PASS" if cpu(program) <= 1.05 * cpu(floor) else "FAIL"))
    print("%s the first frame within 1.5 s at 10 Mbit/s and 40 ms (informational)" % (
        "PASS" if slow_first <= 1.5 else "FAIL"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
