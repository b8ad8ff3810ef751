"""What the accessibility checks share: the game's tree over AT-SPI, as a screen reader reaches
it, and the failures collected along the way."""

import time

import pyatspi
from gi.repository import GLib

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def find_game(pid, patience=20.0):
    deadline = time.monotonic() + patience
    while time.monotonic() < deadline:
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.get_process_id() == pid and application.childCount:
                return application
        time.sleep(0.2)
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def do_action(node, wanted):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i).lower() == wanted:
            return actions.doAction(i)
    return False


def pump(seconds, done=lambda: False):
    """Delivers the bus's events to the listeners for up to `seconds`, or until done(); done()."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and not done():
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)
    return done()
