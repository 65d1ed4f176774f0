#!/usr/bin/python3
# Prints the role and the name of the object that has the focus in the program named NAME on
# the desktop's accessibility bus, as "role|name", or nothing when none of it has the focus.
# Usage: atspi_focused.py NAME
import sys

import pyatspi


def focused_in(node, depth=0):
    if depth > 30:
        return None
    try:
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
        for child in node:
            found = focused_in(child, depth + 1)
            if found:
                return found
    except Exception:  # an object that went while it was read
        return None
    return None


for app in pyatspi.Registry.getDesktop(0):
    if app and app.name == sys.argv[1]:
        found = focused_in(app)
        if found:
            print("%s|%s" % (found.getRoleName(), found.name))
        break
