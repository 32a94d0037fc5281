#!/usr/bin/python3
"""What a screen reader finds of one program on the accessibility bus, on standard error.

atspi_probe.py PID [--press NAME] [--listen EVENT SECONDS]

Waits (at most 20 s) for the application whose process is PID, then prints its tree: one line
per object, indented by depth, with its role, name, description, states, extents on the
screen, actions and text, separated by tabs. --press runs the first action of the first object
so named. --listen prints "listening", then each event of that kind for SECONDS as
"event<TAB>type<TAB>source's name<TAB>detail1".
"""
import sys
import time

import pyatspi
from gi.repository import GLib


def find_application(pid, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except GLib.Error:
                pass
        time.sleep(0.1)
    return None


def describe(node, depth, out):
    states = sorted(pyatspi.stateToString(s) for s in node.getState().getStates())
    try:
        e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        extents = f"{e.x},{e.y},{e.width},{e.height}"
    except NotImplementedError:
        extents = ""
    try:
        a = node.queryAction()
        actions = ",".join(a.getName(i) for i in range(a.nActions))
    except NotImplementedError:
        actions = ""
    # The name and the text as they are at one moment: each is a call of its own, and a label
    # may change between them (the read-out, every second), so the text is taken again until
    # the name is the same before and after it.
    for _ in range(5):
        name = node.name
        try:
            text = node.queryText().getText(0, -1)
        except NotImplementedError:
            text = ""
        if node.name == name:
            break
    out.append("\t".join(["  " * depth + node.getRoleName(), name, node.description,
                          ",".join(states), extents, actions, text]))
    for child in node:
        describe(child, depth + 1, out)


def find_named(node, name):
    if node.name == name:
        return node
    for child in node:
        found = find_named(child, name)
        if found is not None:
            return found
    return None


def main():
    pid = int(sys.argv[1])
    app = find_application(pid, 20)
    if app is None:
        print("no application of process %d on the accessibility bus" % pid, file=sys.stderr)
        return 1
    args = sys.argv[2:]
    if args[:1] == ["--press"]:
        target = find_named(app, args[1])
        if target is None:
            print("nothing named %r" % args[1], file=sys.stderr)
            return 1
        return 0 if target.queryAction().doAction(0) else 1
    if args[:1] == ["--listen"]:
        kind, seconds = args[1], float(args[2])
        def heard(event):
            print("event\t%s\t%s\t%d" % (event.type, event.source.name, event.detail1), file=sys.stderr, flush=True)
        pyatspi.Registry.registerEventListener(heard, kind)
        print("listening", file=sys.stderr, flush=True)
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            context.iteration(False) or time.sleep(0.01)
        pyatspi.Registry.deregisterEventListener(heard, kind)
        return 0
    out = []
    describe(app, 0, out)
    print("\n".join(out), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
