// Owns an X selection the way a program that quits right after copying does: it answers the first
// request (the list of formats: TARGETS, UTF8_STRING, STRING) and at once gives the selection
// up, so whoever asks next finds no owner and gets no text.
// usage: vanishing_owner PRIMARY|CLIPBOARD
// Prints "owned" once it owns the selection; ends after its one answer, or after 30 s unasked.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/select.h>

#include <cstdio>
#include <cstring>

namespace {

// The first request, answered: the format list for TARGETS, a refusal for anything else.
void answer(Display *display, const XSelectionRequestEvent &request, Atom targets, Atom utf8)
{
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None;
    if (request.target == targets) {
        const Atom formats[] = {targets, utf8, XA_STRING};
        const Atom property = request.property != None ? request.property : request.target;
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(formats), 3);
        reply.property = property;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent *>(&reply));
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2 || (std::strcmp(argv[1], "PRIMARY") != 0 && std::strcmp(argv[1], "CLIPBOARD") != 0)) {
        std::fprintf(stderr, "usage: vanishing_owner PRIMARY|CLIPBOARD\n");
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "vanishing_owner: cannot open the display\n");
        return 1;
    }
    const Atom selection = XInternAtom(display, argv[1], False);
    const Atom targets = XInternAtom(display, "TARGETS", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, selection, window, CurrentTime);
    if (XGetSelectionOwner(display, selection) != window) {
        std::fprintf(stderr, "vanishing_owner: could not own %s\n", argv[1]);
        return 1;
    }
    std::printf("owned\n");
    std::fflush(stdout);

    const int connection = ConnectionNumber(display);
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionClear)
                return 0;  // someone else took it: nothing left to give up
            if (event.type != SelectionRequest)
                continue;
            answer(display, event.xselectionrequest, targets, utf8);
            XSetSelectionOwner(display, selection, None, event.xselectionrequest.time);
            XSync(display, False);
            XCloseDisplay(display);
            return 0;
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(connection, &readable);
        timeval patience{30, 0};
        if (select(connection + 1, &readable, nullptr, nullptr, &patience) <= 0) {
            std::fprintf(stderr, "vanishing_owner: nobody asked for %s\n", argv[1]);
            return 1;
        }
    }
}
