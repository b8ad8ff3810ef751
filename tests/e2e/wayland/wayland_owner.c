/* Owns a Wayland selection with HTML beside its text, as a browser offers a copied passage, so
 * that a paste can be seen to take the text and never the markup. It speaks wlroots' data
 * control, which lets a client without a window or input own the clipboard and the primary
 * selection (wl-copy offers one format only).
 *
 *   usage: wayland_owner clipboard|primary TEXT HTML
 *
 * Prints "owned" once the compositor holds the selection, writes each requested format's data,
 * and ends when another owner takes the selection (status 0), or after 30 s in which nobody
 * asked (status 1 when nobody asked at all). */
#define _GNU_SOURCE
#include "data-control-client.h"

#include <wayland-client.h>

#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static struct wl_seat *seat;
static struct zwlr_data_control_manager_v1 *manager;

static void global(void *data, struct wl_registry *registry, uint32_t name, const char *interface,
                   uint32_t version)
{
    (void)data;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0 && version >= 2)
        manager = wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, 2);
}

static void globalRemove(void *data, struct wl_registry *registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registryListener = {global, globalRemove};

/* The device reports every selection, our own included; the owner reads none of them. */
static void dataOffer(void *data, struct zwlr_data_control_device_v1 *device, struct zwlr_data_control_offer_v1 *offer)
{
    (void)data;
    (void)device;
    zwlr_data_control_offer_v1_destroy(offer);
}

static void selection(void *data, struct zwlr_data_control_device_v1 *device, struct zwlr_data_control_offer_v1 *offer)
{
    (void)data;
    (void)device;
    (void)offer;
}

static void finished(void *data, struct zwlr_data_control_device_v1 *device)
{
    (void)data;
    (void)device;
    fprintf(stderr, "wayland_owner: the seat is gone\n");
    _exit(1);
}

static const struct zwlr_data_control_device_v1_listener deviceListener = {dataOffer, selection, finished, selection};

/* The text under every name a reader may ask for it by; the X names for clients that bridge to X. */
static const char *const textFormats[] = {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING"};
static const char *text, *html;
static int asked, cancelled;

static void sendData(void *data, struct zwlr_data_control_source_v1 *source, const char *format, int fd)
{
    (void)data;
    (void)source;
    const char *answer = strcmp(format, "text/html") == 0 ? html : text;
    const size_t size = strlen(answer);
    if (write(fd, answer, size) != (ssize_t)size)
        fprintf(stderr, "wayland_owner: the reader of %s left early\n", format);
    close(fd);
    asked = 1;
}

static void cancel(void *data, struct zwlr_data_control_source_v1 *source)
{
    (void)data;
    (void)source;
    cancelled = 1;
}

static const struct zwlr_data_control_source_v1_listener sourceListener = {sendData, cancel};

int main(int argc, char **argv)
{
    if (argc != 4 || (strcmp(argv[1], "clipboard") != 0 && strcmp(argv[1], "primary") != 0)) {
        fprintf(stderr, "usage: wayland_owner clipboard|primary TEXT HTML\n");
        return 2;
    }
    text = argv[2];
    html = argv[3];
    signal(SIGPIPE, SIG_IGN);  /* a reader that closes its end must not end the owner */
    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "wayland_owner: no Wayland display\n");
        return 1;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, NULL);
    wl_display_roundtrip(display);
    if (!seat || !manager) {
        fprintf(stderr, "wayland_owner: the compositor offers no data control (version 2)\n");
        return 1;
    }
    struct zwlr_data_control_device_v1 *device = zwlr_data_control_manager_v1_get_data_device(manager, seat);
    zwlr_data_control_device_v1_add_listener(device, &deviceListener, NULL);
    struct zwlr_data_control_source_v1 *source = zwlr_data_control_manager_v1_create_data_source(manager);
    zwlr_data_control_source_v1_add_listener(source, &sourceListener, NULL);
    for (size_t i = 0; i < sizeof textFormats / sizeof *textFormats; ++i)
        zwlr_data_control_source_v1_offer(source, textFormats[i]);
    zwlr_data_control_source_v1_offer(source, "text/html");
    if (strcmp(argv[1], "primary") == 0)
        zwlr_data_control_device_v1_set_primary_selection(device, source);
    else
        zwlr_data_control_device_v1_set_selection(device, source);
    /* The round trip returns once the compositor has handled the request: a refusal would have
     * ended the connection. */
    if (wl_display_roundtrip(display) < 0 || cancelled) {
        fprintf(stderr, "wayland_owner: the compositor did not take the %s\n", argv[1]);
        return 1;
    }
    puts("owned");
    fflush(stdout);

    struct pollfd connection = {wl_display_get_fd(display), POLLIN, 0};
    while (!cancelled) {
        wl_display_flush(display);
        if (poll(&connection, 1, 30000) <= 0) {
            if (asked)
                return 0;
            fprintf(stderr, "wayland_owner: nobody asked for the %s\n", argv[1]);
            return 1;
        }
        if (wl_display_dispatch(display) < 0) {
            fprintf(stderr, "wayland_owner: the compositor closed the connection\n");
            return 1;
        }
    }
    return 0;
}
