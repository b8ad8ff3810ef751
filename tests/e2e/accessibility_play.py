"""Plays the running game over AT-SPI alone, as a screen reader user would: reads the whole
board from the accessible table and compares it with the screen, steps to a 6 x 6 board, finds
its solution in the catalogue by the black cells and clues the table names, follows the focus
over the board as the keyboard moves it and hears the board told as F6 brings the keyboard onto
it, puts every lamp through the cells' press action, and
sees the congratulation box in the tree, the last move told together with the solved board and
no notification left showing.

usage: accessibility_play.py PID CATALOGUE   (the AT-SPI bus must be up, DISPLAY the game's)
Exit status 0 when everything holds; the failures are printed otherwise.
"""
import os
import re
import subprocess
import sys
import tempfile

import pyatspi

from atspi_reader import check, do_action, failures, find_game, pump, walk

# The board's colours at a cell's inner corner: white, lit (lamps stand on lit cells), black.
WHITE, LIT, BLACK = (255, 255, 255), (255, 255, 176), (0, 0, 0)


def read_board(board):
    """The table as a reader gets it: rows of (name, extents), row by row."""
    table = board.queryTable()
    rows = []
    for row in range(table.nRows):
        rows.append([])
        for column in range(table.nColumns):
            cell = table.getAccessibleAt(row, column)
            check(cell.getRole() == pyatspi.ROLE_TABLE_CELL, f"cell {row},{column} is a {cell.getRoleName()}")
            rows[-1].append((cell.name, cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)))
    return rows


def position(row, column):
    return f"{chr(ord('A') + column)}{row + 1}"


# What a name says a sighted player sees: "s" black, a digit a clue, "x" white, "+" lit, "L" lamp.
NAME = re.compile(r"^([A-N])(\d+), (weiß|beleuchtet|Lampe|schwarz(?:, ([0-4]))?)$")


def letter(name):
    match = NAME.match(name)
    if not match:
        return None
    look = match.group(3)
    if look.startswith("schwarz"):
        return match.group(4) or "s"
    return {"weiß": "x", "beleuchtet": "+", "Lampe": "L"}[look]


def screenshot():
    """The root window's pixels as rows of RGB triples."""
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "screen.ppm")
        subprocess.run(["import", "-window", "root", "-depth", "8", path], check=True)
        with open(path, "rb") as file:
            data = file.read()
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    width = int(header.group(1))
    pixels = data[header.end():]
    return lambda x, y: tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3])


def compare_with_screen(rows, size):
    """Names, positions and extents against each other and against the pixels on the screen."""
    check(len(rows) == size and all(len(r) == size for r in rows), f"the table is not {size} x {size}")
    pixel = screenshot()
    first = rows[0][0][1]
    for r, row in enumerate(rows):
        for c, (name, (x, y, w, h)) in enumerate(row):
            where = position(r, c)
            kind = letter(name)
            if not check(kind is not None and name.startswith(where + ","), f"cell {where} is named {name!r}"):
                continue
            check((w, h) == (first.width, first.height) and (x, y) == (first.x + c * w, first.y + r * h),
                  f"{where}'s extents {(x, y, w, h)} are out of the grid")
            colour = pixel(x + 3, y + 3)
            expected = BLACK if kind in "s01234" else WHITE if kind == "x" else LIT
            check(colour == expected, f"{name!r} shows {colour} on the screen")


def catalogue_puzzles(path, size):
    """The catalogue's puzzles of size as lists of row strings."""
    puzzles, current = [], None
    for line in open(path, encoding="utf-8").read().split("\n"):
        line = line.strip()
        if line.startswith(f"[{size}-"):
            current = []
            puzzles.append(current)
        elif current is not None and len(current) < size and len(line) == size:
            current.append(line)
        else:
            current = None
    return [p for p in puzzles if len(p) == size]


def symmetries(grid):
    """The eight symmetries of the square applied to a list of row strings."""
    def rotate(g):
        return ["".join(g[len(g) - 1 - r][c] for r in range(len(g))) for c in range(len(g))]

    def mirror(g):
        return [row[::-1] for row in g]

    for turned in (grid, mirror(grid)):
        for _ in range(4):
            yield turned
            turned = rotate(turned)


def solution_for(letters, catalogue, size):
    """Where the solution's lamps stand on a board whose cells read as letters."""
    blacks = [["x" if ch in "x+L" else ch for ch in row] for row in letters]
    for puzzle in catalogue_puzzles(catalogue, size):
        for turned in symmetries(puzzle):
            plain = [["x" if ch in "xo" else ch for ch in row] for row in turned]
            if plain == blacks:
                return [(r, c) for r in range(size) for c in range(size) if turned[r][c] == "o"]
    return None


def told(event):
    """What an event has a reader say, if it is a message: before Qt 6.8 a notification that
    starts showing, from 6.8 on an announcement."""
    if event.type == "object:announcement":
        return event.any_data
    if event.detail1 and event.source is not None and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
        return event.source.name
    return None


def follow_the_keyboard(board):
    """F6 and the arrows: the focused object is the board, then its current cell, then each
    cell the arrows reach; the board, its size and state are told once, after the cell's focus
    (a reader speaks the focused cell, and of the table at most its name and size; Orca 48 cuts
    short what it is saying when the focus moves); Escape takes the focus off the board again."""
    heard = []  # ("focus", name) and ("told", message), in the order they came

    def note(event):
        if event.detail1:
            heard.append(("focus", event.source.name))

    def note_message(event):
        message = told(event)
        if message is not None:
            heard.append(("told", message))

    listeners = [(note, "object:state-changed:focused"), (note_message, "object:state-changed:showing"),
                 (note_message, "object:announcement")]
    for listener, kind in listeners:
        pyatspi.Registry.registerEventListener(listener, kind)
    try:
        pump(1.0)  # the game learns over the bus that someone listens
        subprocess.run(["xdotool", "key", "--delay", "50", "F6", "Right", "Down", "Down"], check=True)
        table = board.queryTable()
        cells = [table.getAccessibleAt(r, c).name for r, c in ((0, 0), (0, 1), (1, 1), (2, 1))]
        wanted = [("focus", board.name), ("focus", cells[0]),
                  ("told", "Spielfeld, 6 × 6 Felder, nicht gelöst")] + [("focus", c) for c in cells[1:]]
        check(pump(10, lambda: heard[-len(wanted):] == wanted),
              f"F6 and the arrows were followed by {heard}, not {wanted}")
        cell = table.getAccessibleAt(2, 1)
        check(cell.getState().contains(pyatspi.STATE_FOCUSED), f"{cell.name!r} does not say it has the focus")
        subprocess.run(["xdotool", "key", "Escape"], check=True)
        check(pump(10, lambda: heard and heard[-1] != ("focus", cell.name)), "Escape left the focus on the board")
        pump(0.5)
        check([m for kind, m in heard if kind == "told"] == [wanted[2][1]], f"told: {heard}")
    finally:
        for listener, kind in listeners:
            pyatspi.Registry.deregisterEventListener(listener, kind)


def main():
    pid, catalogue = int(sys.argv[1]), sys.argv[2]
    game = find_game(pid)
    if game is None:
        print("the game never showed up on the accessibility bus")
        return 1
    nodes = list(walk(game))
    frames = [n for n in nodes if n.getRole() == pyatspi.ROLE_FRAME]
    check([f.name for f in frames] == ["Lampiro"], f"the frames are {[f.name for f in frames]}")
    boards = [n for n in nodes if n.name == "Spielfeld" and n.getRole() == pyatspi.ROLE_TABLE]
    fields = [n for n in nodes if n.getRole() == pyatspi.ROLE_SPIN_BUTTON]
    if not check(len(boards) == 1 and len(fields) == 1, "no single table 'Spielfeld' and size field"):
        return report()
    board = boards[0]

    compare_with_screen(read_board(board), 10)

    # Two steps down to a 6 x 6 board.
    for size in (8, 6):
        do_action(fields[0], "decrease")
        check(pump(10, lambda: board.description == f"{size} × {size} Felder, nicht gelöst. F6: Spielfeld mit den Pfeiltasten spielen"),
              f"no {size} x {size} board after 'decrease': {board.description!r}")
    rows = read_board(board)
    compare_with_screen(rows, 6)
    letters = [[letter(name) or "?" for name, _ in row] for row in rows]
    lamps = solution_for(letters, catalogue, 6)
    if not check(lamps, f"no catalogue puzzle reads as {letters}"):
        return report()

    follow_the_keyboard(board)

    # What a reader is told: before Qt 6.8 each message is a notification that starts showing,
    # from 6.8 on an announcement.
    messages = []

    def on_message(event):
        message = told(event)
        if message is not None:
            messages.append(message)

    pyatspi.Registry.registerEventListener(on_message, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(on_message, "object:announcement")
    pump(1.0)  # the game learns over the bus that someone listens

    # Every lamp put by the cells' action alone; the last one solves the board.
    table = board.queryTable()
    for row, column in lamps:
        cell = table.getAccessibleAt(row, column)
        check(do_action(cell, "press"), f"{cell.name!r} could not be pressed")
        check(pump(5, lambda: cell.name.endswith(", Lampe")), f"{position(row, column)} took no lamp: {cell.name!r}")

    def congratulation():
        return [n for n in walk(game) if n.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)
                and any("Gratulation" in (m.name or "") for m in walk(n))]

    pump(10, lambda: bool(congratulation()))
    check(len(congratulation()) == 1, "no single congratulation box in the tree")
    check(board.description == "6 × 6 Felder, gelöst. F6: Spielfeld mit den Pfeiltasten spielen", f"the solved board is described as {board.description!r}")
    # A reader drops a message that follows another within moments: the solving move and the
    # solved board come as one.
    last = f"{position(*lamps[-1])}, Lampe. Spielfeld gelöst"
    check(messages[-1:] == [last] and "Spielfeld gelöst" not in messages, f"the last messages told: {messages[-3:]}")

    def showing_notifications():
        return [n.name for n in walk(game) if n.getRole() == pyatspi.ROLE_NOTIFICATION
                and n.getState().contains(pyatspi.STATE_SHOWING)]

    check(pump(10, lambda: not showing_notifications()), f"still showing: {showing_notifications()}")
    return report()


def report():
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
