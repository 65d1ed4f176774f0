#!/usr/bin/python3
# Prints, for each object named NAME... in the program PROGRAM on the desktop's accessibility
# bus, "NAME=TEXT" with the text its text interface gives (as a screen reader reviewing it
# reads it), one a line, in the order found.
# Usage: atspi_texts.py PROGRAM NAME...
import sys

import pyatspi

program, names = sys.argv[1], set(sys.argv[2:])


def walk(node, depth=0):
    if depth > 30:
        return
    try:
        if node.name in names:
            print("%s=%s" % (node.name, node.queryText().getText(0, -1)))
        for child in node:
            walk(child, depth + 1)
    except Exception:  # an object that went while it was read, or one without text
        pass


for app in pyatspi.Registry.getDesktop(0):
    if app and app.name == program:
        walk(app)
        break
