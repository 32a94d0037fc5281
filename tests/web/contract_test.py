#!/usr/bin/python3
"""The backend contract on the page, in headless Chromium.

contract_test.py PAGES: loads PAGES/contract_page.html (the contract's cases built for the
browser) and gives the input its driver asks for as a user gives it, through DevTools: trusted
presses and releases of the mouse's buttons, and a user's activation where the browser wants one
(full screen). Prints what the cases print; the status is theirs.
"""

import sys

import browsers

BUTTONS = {1: "left", 2: "middle", 3: "right"}


def give(driver, ask):
    what = ask["what"]
    if what in ("press", "release"):
        driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": "mousePressed" if what == "press" else "mouseReleased", "x": ask["x"], "y": ask["y"],
            "button": BUTTONS.get(ask["button"], "left"), "clickCount": 1})
    elif what == "activate":
        driver.execute_cdp_cmd("Runtime.evaluate", {"expression": "0", "userGesture": True})
    else:
        raise RuntimeError("the driver asked for %r" % what)


def main():
    pages = sys.argv[1]
    with browsers.serve(pages) as address, browsers.Chromium() as b:
        b.open(address + "/contract_page.html")
        given = printed = 0

        def step():
            nonlocal given, printed
            state = b.script("""return {asks: (window.tellumbraDriverAsks || []).slice(arguments[0]),
                                        out: window.tellumbraOut.slice(arguments[1]),
                                        done: window.tellumbraContractDone || null};""", given, printed)
            for line in state["out"]:
                print(line, flush=True)
            printed += len(state["out"])
            for ask in state["asks"]:
                give(b.driver, ask)
                given = ask["id"]
                b.script("window.tellumbraDriverDone = arguments[0];", given)
            return state["done"]

        done = browsers.wait_until(step, 150, "the cases to end")
        step()
        return done["status"]


if __name__ == "__main__":
    sys.exit(main())
