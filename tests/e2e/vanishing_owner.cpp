// Owns an X selection the way a program that quits right after copying does: it answers the
// format list (TARGETS), and gives the selection up at once after its first other answer, so
// whoever asks next finds no owner and gets no text.
// usage: vanishing_owner PRIMARY|CLIPBOARD [TEXT [HTML]]
// Without TEXT it lists UTF8_STRING and STRING and quits after that first list, holding no
// data at all. With TEXT it lists UTF8_STRING (and text/html with HTML, as a browser offers a
// copied passage), and quits after handing out one of them, in the form asked for.
// Prints "owned" once it owns the selection; ends after its last answer, or after 30 s unasked.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/select.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Offer {
    Atom target;
    const char *data;
};

// Answers a request: the format list for TARGETS, the data for an offered format, a refusal
// for anything else. True when it handed out data.
bool answer(Display *display, const XSelectionRequestEvent &request, Atom targets,
            const std::vector<Atom> &formats, const std::vector<Offer> &offers)
{
    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None;
    const Atom property = request.property != None ? request.property : request.target;
    bool gaveData = false;
    if (request.target == targets) {
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(formats.data()),
                        static_cast<int>(formats.size()));
        reply.property = property;
    }
    for (const Offer &offer : offers) {
        if (request.target != offer.target)
            continue;
        XChangeProperty(display, request.requestor, property, offer.target, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(offer.data),
                        static_cast<int>(std::strlen(offer.data)));
        reply.property = property;
        gaveData = true;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent *>(&reply));
    return gaveData;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 4
        || (std::strcmp(argv[1], "PRIMARY") != 0 && std::strcmp(argv[1], "CLIPBOARD") != 0)) {
        std::fprintf(stderr, "usage: vanishing_owner PRIMARY|CLIPBOARD [TEXT [HTML]]\n");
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
    std::vector<Atom> formats{targets, utf8};
    std::vector<Offer> offers;
    if (argc == 2) {
        formats.push_back(XA_STRING);
    } else {
        offers.push_back({utf8, argv[2]});
        if (argc == 4) {
            const Atom html = XInternAtom(display, "text/html", False);
            formats.push_back(html);
            offers.push_back({html, argv[3]});
        }
    }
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
            const bool gaveData = answer(display, event.xselectionrequest, targets, formats, offers);
            if (!gaveData && !offers.empty()) {
                XFlush(display);
                continue;  // the list, or a refusal: the data is still to be asked for
            }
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
