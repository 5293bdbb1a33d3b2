#!/usr/bin/python3
"""Goes through List1's context menu from the keyboard, as a screen reader user does:
Shift+F10 opens it (List1 must have the keyboard focus), Down moves from entry to entry
until the one read out has the name wanted, Right opens a submenu, Return chooses.

Usage (the program runs with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on the same session bus):
  atspi_menu.py choose ENTRY...    chooses the last entry, through the submenus before it
  atspi_menu.py entries ENTRY...   prints the names of the last submenu's entries, one a
                                   line, then closes the menus with Escape
Exits 1, naming the entries of the menu, when a menu has no entry of the name wanted or
the entry cannot be reached; 1 too when nothing is read out in time.
"""
import subprocess
import sys

import pyatspi
from gi.repository import GLib

# Each key is answered by an entry read out within this time, or the run fails.
KEY_TIMEOUT_MS = 5000


class MenuWalk:
    def __init__(self, mode, path):
        self.mode = mode
        self.path = path
        self.level = 0  # the index in path of the entry looked for
        self.downs = 0  # Down keys pressed in the menu at this level
        self.timer = None
        self.status = None

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)

    def press(self, *keys):
        """Presses keys that move the focus, and waits for the entry they focus."""
        self.key(*keys)
        self.timer = GLib.timeout_add(KEY_TIMEOUT_MS, self.timed_out, " ".join(keys))

    def timed_out(self, keys):
        self.finish(1, f"nothing was read out after {keys}")
        return False

    def finish(self, status, message=None):
        if self.status is not None:
            return
        if message:
            print(message, file=sys.stderr)
        self.status = status
        pyatspi.Registry.stop()

    def leave(self, levels):
        for _ in range(levels):
            self.key("Escape")

    def on_shown(self, event):
        # List1's menu is open, with no entry focused yet.
        if self.level == 0 and self.downs == 0 and event.detail1 and self.timer is not None:
            if event.source.getRoleName() == "popup menu":
                GLib.source_remove(self.timer)
                self.timer = None
                self.down()

    def down(self):
        self.downs += 1
        self.press("Down")

    def on_focus(self, event):
        entry = event.source
        if not event.detail1 or "menu item" not in entry.getRoleName() or self.status is not None:
            return
        if self.timer is not None:
            GLib.source_remove(self.timer)
            self.timer = None
        menu = entry.parent
        names = [menu.getChildAtIndex(i).name for i in range(menu.childCount)]
        names = [name for name in names if name]
        if self.level == len(self.path):  # in the submenu whose entries are wanted
            print("\n".join(names))
            self.leave(self.level + 1)
            self.finish(0)
            return
        wanted = self.path[self.level]
        if wanted not in names:
            self.leave(self.level + 1)
            self.finish(1, f"no entry {wanted!r} among: {names}")
            return
        if entry.name != wanted:
            if self.downs > len(names):
                self.leave(self.level + 1)
                self.finish(1, f"the entry {wanted!r} cannot be reached among: {names}")
            else:
                self.down()
            return
        last = self.level == len(self.path) - 1
        if last and self.mode == "choose":
            self.key("Return")
            self.finish(0)
            return
        self.level += 1
        self.downs = 0
        self.press("Right")

    def run(self):
        pyatspi.Registry.registerEventListener(self.on_focus, "object:state-changed:focused")
        pyatspi.Registry.registerEventListener(self.on_shown, "object:state-changed:showing")
        GLib.idle_add(self.open)
        pyatspi.Registry.start()
        return self.status

    def open(self):
        self.press("shift+F10")
        return False


def main(argv):
    if len(argv) < 3 or argv[1] not in ("choose", "entries"):
        print(__doc__, file=sys.stderr)
        return 2
    return MenuWalk(argv[1], argv[2:]).run()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
