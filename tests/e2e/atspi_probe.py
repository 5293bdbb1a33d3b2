#!/usr/bin/python3
"""Reads the running program's window as a screen reader does, through AT-SPI.

Usage (the program runs with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on the same session bus):
  atspi_probe.py items LIST_NAME          the item names of the list, one a line
  atspi_probe.py name ROLE DESCRIPTION    the name of the control with that description
  atspi_probe.py description ROLE NAME    the description of the control with that name
  atspi_probe.py text ROLE NAME           the text of the control with that name
  atspi_probe.py checked ROLE NAME        1 when the control with that name is checked, else 0
  atspi_probe.py press ROLE NAME          presses the control with that name (a button)
  atspi_probe.py find ROLE NAME           nothing: exits 0 when the control is there
Exits 1 when the program or the control is not found.
"""
import sys

import pyatspi

APP = "tavrel"


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == APP:
            return app
    return None


def walk(node, depth=0):
    yield node
    if depth > 8:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find(root, role, key, value):
    for node in walk(root):
        try:
            if node.getRoleName() == role and getattr(node, key) == value:
                return node
        except Exception:  # a node that went away while walking
            continue
    return None


def main(argv):
    app = application()
    if app is None:
        return 1
    command = argv[1]
    if command == "items":
        node = find(app, "list", "name", argv[2])
        if node is None:
            return 1
        for i in range(node.childCount):
            print(node.getChildAtIndex(i).name)
        return 0
    role, value = argv[2], argv[3]
    if command == "name":
        node = find(app, role, "description", value)
        field = "name"
    else:
        node = find(app, role, "name", value)
        field = command
    if node is None:
        return 1
    if field == "find":
        return 0
    if field == "text":
        text = node.queryText()
        print(text.getText(0, -1))
    elif field == "checked":
        print(1 if node.getState().contains(pyatspi.STATE_CHECKED) else 0)
    elif field == "press":
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names:
            return 1
        action.doAction(names.index("Press"))
    else:
        print(getattr(node, field))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
