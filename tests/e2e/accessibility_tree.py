"""Reads the running game's accessible tree over AT-SPI, as a screen reader does, before any
pointer move, and checks what a player who cannot see the window gets: every control named in
German, the size field as a spin button with its range, the rules' text, the board's name and
state, one focus, and the size stepped through the spin button's action, announced once.

usage: accessibility_tree.py PID   (the game's process; the AT-SPI bus must be up)
Exit status 0 when everything holds; the failures are printed otherwise.
"""
import sys

import pyatspi

from atspi_reader import check, do_action, failures, find_game, pump, walk


def named(nodes, role, name):
    return [n for n in nodes if n.getRole() == role and n.name == name]


def action_names(node):
    try:
        actions = node.queryAction()
    except NotImplementedError:
        return []
    return [actions.getName(i).lower() for i in range(actions.nActions)]


def value_of(node):
    value = node.queryValue()
    return value.currentValue, value.minimumValue, value.maximumValue


def main():
    pid = int(sys.argv[1])
    game = find_game(pid)
    if game is None:
        print("the game never showed up on the accessibility bus")
        return 1
    nodes = list(walk(game))

    for name in ("Neues Spiel", "Hilfe geben", "Spielstufe erhöhen", "Spielstufe verringern"):
        buttons = named(nodes, pyatspi.ROLE_PUSH_BUTTON, name)
        check(len(buttons) == 1, f"no single push button named {name!r}")
        if buttons:
            check(action_names(buttons[0]), f"{name!r} cannot be pressed")

    fields = named(nodes, pyatspi.ROLE_SPIN_BUTTON, "Spielstufe")
    check(len(fields) == 1, "no single spin button named 'Spielstufe'")
    if fields:
        check(value_of(fields[0]) == (10, 6, 14), f"the size field's value and range: {value_of(fields[0])}")
        names = action_names(fields[0])
        check("increase" in names and "decrease" in names, f"the size field's actions: {names}")

    rules = [n for n in nodes if n.name == "Spielregeln"]
    check(len(rules) == 1, "no single object named 'Spielregeln'")
    if rules:
        text = rules[0].queryText()
        content = text.getText(0, text.characterCount)
        check(content.startswith("Platzieren (linker ") and "müssen." in content,
              f"the rules read {content[:40]!r}...")

    boards = [n for n in nodes if n.name == "Spielfeld"]
    check(len(boards) == 1, "no single object named 'Spielfeld'")
    if boards:
        check(boards[0].description == "10 × 10 Felder, nicht gelöst. F6: Spielfeld mit den Pfeiltasten spielen",
              f"the board is described as {boards[0].description!r}")

    focused = [(n.getRole(), n.name) for n in nodes if n.getState().contains(pyatspi.STATE_FOCUSED)]
    check(focused == [(pyatspi.ROLE_PUSH_BUTTON, "Neues Spiel")],
          f"the focus is reported by {[(str(role), name) for role, name in focused]}")

    # The spin button's action starts a game of the next size, and a screen reader hears of
    # the new value once: it says it because of that announcement.
    if fields and boards:
        announced = []
        def on_value(event):
            if event.source is not None and event.source.getRole() == pyatspi.ROLE_SPIN_BUTTON:
                announced.append(event.source.name)
        pyatspi.Registry.registerEventListener(on_value, "object:property-change:accessible-value")
        pump(1.0)  # the game learns over the bus that someone listens
        do_action(fields[0], "increase")
        pump(10, lambda: boards[0].description == "12 × 12 Felder, nicht gelöst. F6: Spielfeld mit den Pfeiltasten spielen")
        pump(0.5)  # a second announcement would arrive meanwhile
        check(announced == ["Spielstufe"], f"the size step was announced {len(announced)} times")
        check(value_of(fields[0])[0] == 12, f"after 'increase' the size is {value_of(fields[0])[0]}")
        check(boards[0].description == "12 × 12 Felder, nicht gelöst. F6: Spielfeld mit den Pfeiltasten spielen",
              f"after 'increase' the board is described as {boards[0].description!r}")

    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
