#!/usr/bin/python3
# Listens on the desktop's accessibility bus for what a screen reader hears of Horavex: the
# calendar's description changing, names changing, the focus moving and announcements (a
# notification that shows). Writes READY_FILE once
# it is listening, then ends with status 0 when the calendar's description changes to a text
# that holds EXPECTED, or with status 1 after SECONDS without that; with EXPECTED "-" it listens
# for SECONDS and ends with status 0. Every event heard is printed, one a line.
# Usage: atspi_listener.py EXPECTED SECONDS READY_FILE
import sys

import pyatspi
from gi.repository import GLib

expected, seconds, ready_file = sys.argv[1], float(sys.argv[2]), sys.argv[3]
outcome = {"status": 1}


def text_of(event):
    source = event.source
    if event.type.startswith("object:property-change:accessible-description"):
        return source.description
    if event.type.startswith("object:property-change:accessible-name"):
        return source.name
    # Focus, and a notification that shows: the object's name and description together.
    return "%s | %s" % (source.name, source.description)


def heard(event):
    try:
        text = text_of(event)
    except Exception as error:  # the object may be gone already
        text = "(unreadable: %s)" % error
    print("%s: %s" % (event.type, text), flush=True)
    try:
        from_calendar = event.source.name == "Calendar"
    except Exception:
        from_calendar = False
    if (event.type.startswith("object:property-change:accessible-description")
            and from_calendar and expected in text):
        outcome["status"] = 0
        pyatspi.Registry.stop()


def give_up():
    if expected == "-":
        outcome["status"] = 0
    else:
        print("the calendar was not described with %r within %g s" % (expected, seconds),
              flush=True)
    pyatspi.Registry.stop()
    return False


def say_ready():
    with open(ready_file, "w") as f:
        f.write("ready\n")
    return False


pyatspi.Registry.registerEventListener(
    heard,
    "object:property-change:accessible-description",
    "object:property-change:accessible-name",
    "object:state-changed:focused",
    "object:state-changed:showing",
    "focus:",
)
GLib.timeout_add(int(seconds * 1000), give_up)
GLib.idle_add(say_ready)
pyatspi.Registry.start()
sys.exit(outcome["status"])
