#!/usr/bin/python3
# A pointer and a keyboard for a mutter without gnome-shell, through mutter's own remote desktop
# interface on the session bus: mutter offers none of wlroots' virtual input protocols.
#
# Each line on standard input is a batch of steps in tests/e2e/wayland/wayland_input's words,
# answered by "done" once mutter has taken them; "ready" comes first, once a keyboard and a
# pointer are on the seat (mutter adds each at its first event):
#   move X Y      the pointer to (X, Y) of the screen
#   click B       button B (1 left, 2 middle, 3 right) pressed and released
#   key K         a key by its X keysym name, modifiers before it with '+': ctrl+v
#   sleep MS
# A session's devices go when its bus connection does, so one session serves all batches and the
# game never loses its keyboard between two of them.
import sys
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

BUS_NAME = "org.gnome.Mutter.RemoteDesktop"
SESSION = "org.gnome.Mutter.RemoteDesktop.Session"
BUTTONS = {"1": 0x110, "2": 0x112, "3": 0x111}  # the kernel's BTN_LEFT, BTN_MIDDLE, BTN_RIGHT
# mutter may answer late on a busy machine; D-Bus's own 25 s were seen to run out.
TIMEOUT_MS = 300_000
KEYSYMS = {"ctrl": 0xFFE3, "shift": 0xFFE1, "alt": 0xFFE9, "Return": 0xFF0D, "Insert": 0xFF63}


def keysym(name):
    if name in KEYSYMS:
        return KEYSYMS[name]
    if len(name) == 1:
        return ord(name)
    raise ValueError("unknown key " + name)


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    path = bus.call_sync(BUS_NAME, "/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
                         "CreateSession", None, GLib.VariantType("(o)"),
                         Gio.DBusCallFlags.NONE, TIMEOUT_MS, None).unpack()[0]

    def call(method, signature=None, *args):
        bus.call_sync(BUS_NAME, path, SESSION, method,
                      GLib.Variant(signature, args) if signature else None,
                      None, Gio.DBusCallFlags.NONE, TIMEOUT_MS, None)

    # A key's press and release leave back to back, without waiting for mutter's answer in
    # between: on a busy machine that wait outlasts the delay before a key repeats.
    def send(method, signature, *args):
        message = Gio.DBusMessage.new_method_call(BUS_NAME, path, SESSION, method)
        message.set_body(GLib.Variant(signature, args))
        message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
        bus.send_message(message, Gio.DBusSendMessageFlags.NONE)

    def key(name, pressed):
        send("NotifyKeyboardKeysym", "(ub)", keysym(name), pressed)

    call("Start")
    key("shift", True)
    key("shift", False)
    # Without a stream to aim at, mutter moves the pointer only by steps; relative steps are
    # not accelerated, and the screen's edge stops them, so a long step up and left is (0, 0).
    call("NotifyPointerMotionRelative", "(dd)", -100000.0, -100000.0)
    at = (0.0, 0.0)
    print("ready", flush=True)
    for line in sys.stdin:
        words = line.split()
        while words:
            step, words = words[0], words[1:]
            if step == "move":
                to = (float(words[0]), float(words[1]))
                words = words[2:]
                send("NotifyPointerMotionRelative", "(dd)", to[0] - at[0], to[1] - at[1])
                at = to
            elif step == "click":
                button = BUTTONS[words.pop(0)]
                send("NotifyPointerButton", "(ib)", button, True)
                send("NotifyPointerButton", "(ib)", button, False)
            elif step == "key":
                names = words.pop(0).split("+")
                for name in names:
                    key(name, True)
                for name in reversed(names):
                    key(name, False)
            elif step == "sleep":
                time.sleep(int(words.pop(0)) / 1000)
            else:
                raise ValueError("unknown step " + step)
        # A round trip through mutter's main loop, which then has handled every step before it.
        bus.call_sync(BUS_NAME, path, "org.freedesktop.DBus.Properties", "Get",
                      GLib.Variant("(ss)", (SESSION, "SessionId")), None,
                      Gio.DBusCallFlags.NONE, TIMEOUT_MS, None)
        print("done", flush=True)
    call("Stop")


main()
