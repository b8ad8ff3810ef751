/* Pointer and keyboard input for a Wayland compositor that offers wlroots' virtual pointer and
 * virtual keyboard, as xdotool gives it on X. Each word on the command line is one step:
 *
 *   move X Y        the pointer to (X, Y) of the output layout
 *   click B [N]     button B (1 left, 2 middle, 3 right, 8 back, 9 forward) N times, 60 ms apart
 *   press B, release B
 *   wheel N         N notches, downwards when positive
 *   key K           a key by its keysym name, modifiers before it with '+': ctrl+shift+Tab
 *   sleep MS
 *   token           asks for an activation token, as a launcher does when clicked, and prints
 *                   it: shows a window of its own, clicks into it and binds the token to that
 *                   click and window
 *   hold            keeps a pointer and a keyboard until standard input closes, so that the
 *                   seat never loses either between two runs and the game never its keyboard
 *
 * The extent of the layout comes from LAMPIRO_WAYLAND_EXTENT ("1280x1024"). The program ends
 * once the compositor has handled every step. */
#define _GNU_SOURCE
#include "virtual-keyboard-client.h"
#include "virtual-pointer-client.h"
#include "xdg-activation-v1-client.h"
#include "xdg-shell-client.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

static struct wl_seat *seat;
static struct zwlr_virtual_pointer_manager_v1 *pointerManager;
static struct zwp_virtual_keyboard_manager_v1 *keyboardManager;
static struct xdg_activation_v1 *activation;
static struct wl_compositor *compositor;
static struct wl_shm *shm;
static struct xdg_wm_base *windowManager;

static void global(void *data, struct wl_registry *registry, uint32_t name, const char *interface,
                   uint32_t version)
{
    (void)data;
    (void)version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        pointerManager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        keyboardManager = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
    else if (strcmp(interface, xdg_activation_v1_interface.name) == 0)
        activation = wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1);
    else if (strcmp(interface, wl_compositor_interface.name) == 0)
        compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 1);
    else if (strcmp(interface, wl_shm_interface.name) == 0)
        shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
    else if (strcmp(interface, xdg_wm_base_interface.name) == 0)
        windowManager = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
}

static void globalRemove(void *data, struct wl_registry *registry, uint32_t name)
{
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registryListener = {global, globalRemove};

static struct wl_display *display;
static struct zwlr_virtual_pointer_v1 *pointer;
static struct zwp_virtual_keyboard_v1 *keyboard;
static struct xkb_keymap *keymap;
static struct xkb_state *keyState;
static unsigned extentX = 1280, extentY = 1024;

static uint32_t now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

/* Each step reaches the compositor before the next, so that a click lands where the pointer
 * was moved and a double click's presses keep their distance in time. */
static void flush(void)
{
    if (wl_display_roundtrip(display) < 0) {
        fprintf(stderr, "wayland_input: the compositor closed the connection\n");
        exit(1);
    }
}

static void waitMs(unsigned ms)
{
    usleep(ms * 1000u);
}

/* The US layout on evdev key codes, which the client sends as it is: the compositor passes it to
 * the game. */
static void setUpKeyboard(void)
{
    struct xkb_context *context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const struct xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
    keymap = context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : NULL;
    if (!keymap) {
        fprintf(stderr, "wayland_input: no keymap (xkb-data missing?)\n");
        exit(1);
    }
    char *text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    const size_t size = strlen(text) + 1;
    const int fd = memfd_create("lampiro-keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, text, size) != (ssize_t)size) {
        perror("wayland_input: keymap");
        exit(1);
    }
    free(text);
    keyState = xkb_state_new(keymap);
    keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboardManager, seat);
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, (uint32_t)size);
    close(fd);
    flush();
}

/* The key code whose first level gives the keysym, and whether it needs Shift (second level). */
static int keyCodeOf(xkb_keysym_t wanted, int *shifted)
{
    for (int level = 0; level < 2; ++level) {
        for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap); code <= xkb_keymap_max_keycode(keymap); ++code) {
            const xkb_keysym_t *syms;
            const int count = xkb_keymap_key_get_syms_by_level(keymap, code, 0, (xkb_level_index_t)level, &syms);
            for (int i = 0; i < count; ++i) {
                if (syms[i] == wanted) {
                    *shifted = level;
                    return (int)code - 8;  /* XKB's codes are evdev's plus 8 */
                }
            }
        }
    }
    return -1;
}

/* The compositor takes a virtual keyboard's modifiers as the client states them, not from its
 * keys: they are worked out here as a keyboard's own state would have them. */
static void sendKey(int code, int pressed)
{
    zwp_virtual_keyboard_v1_key(keyboard, now(), (uint32_t)code,
                                pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    xkb_state_update_key(keyState, (xkb_keycode_t)code + 8, pressed ? XKB_KEY_DOWN : XKB_KEY_UP);
    zwp_virtual_keyboard_v1_modifiers(keyboard, xkb_state_serialize_mods(keyState, XKB_STATE_MODS_DEPRESSED),
                                      xkb_state_serialize_mods(keyState, XKB_STATE_MODS_LATCHED),
                                      xkb_state_serialize_mods(keyState, XKB_STATE_MODS_LOCKED),
                                      xkb_state_serialize_layout(keyState, XKB_STATE_LAYOUT_EFFECTIVE));
    flush();
}

static int modifierCode(const char *name)
{
    if (strcmp(name, "ctrl") == 0)
        return KEY_LEFTCTRL;
    if (strcmp(name, "shift") == 0)
        return KEY_LEFTSHIFT;
    if (strcmp(name, "alt") == 0)
        return KEY_LEFTALT;
    if (strcmp(name, "super") == 0)
        return KEY_LEFTMETA;
    return -1;
}

static void key(const char *chord)
{
    if (!keyboard)
        setUpKeyboard();
    char *copy = strdup(chord);
    int held[8];
    int count = 0;
    char *part = copy;
    for (char *plus; (plus = strchr(part, '+')) && plus[1] != '\0'; part = plus + 1) {
        *plus = '\0';
        const int code = modifierCode(part);
        if (code < 0 || count == 8) {
            fprintf(stderr, "wayland_input: no modifier %s\n", part);
            exit(2);
        }
        held[count++] = code;
    }
    const xkb_keysym_t sym = xkb_keysym_from_name(part, XKB_KEYSYM_CASE_INSENSITIVE);
    int shifted = 0;
    const int code = sym == XKB_KEY_NoSymbol ? -1 : keyCodeOf(sym, &shifted);
    if (code < 0) {
        fprintf(stderr, "wayland_input: no key %s\n", part);
        exit(2);
    }
    if (shifted && count < 8)
        held[count++] = KEY_LEFTSHIFT;
    for (int i = 0; i < count; ++i)
        sendKey(held[i], 1);
    sendKey(code, 1);
    sendKey(code, 0);
    for (int i = count - 1; i >= 0; --i)
        sendKey(held[i], 0);
    free(copy);
}

static void setUpPointer(void)
{
    pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(pointerManager, seat);
}

static void move(unsigned x, unsigned y)
{
    if (!pointer)
        setUpPointer();
    zwlr_virtual_pointer_v1_motion_absolute(pointer, now(), x, y, extentX, extentY);
    zwlr_virtual_pointer_v1_frame(pointer);
    flush();
}

static uint32_t buttonCode(int button)
{
    static const uint32_t codes[] = {BTN_LEFT, BTN_MIDDLE, BTN_RIGHT, 0, 0, 0, 0, BTN_SIDE, BTN_EXTRA};
    if (button < 1 || button > 9 || codes[button - 1] == 0) {
        fprintf(stderr, "wayland_input: no button %d\n", button);
        exit(2);
    }
    return codes[button - 1];
}

static void button(int which, int pressed)
{
    if (!pointer)
        setUpPointer();
    zwlr_virtual_pointer_v1_button(pointer, now(), buttonCode(which),
                                   pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(pointer);
    flush();
}

static void wheel(int notches)
{
    if (!pointer)
        setUpPointer();
    const int step = notches > 0 ? 1 : -1;
    for (int i = 0; i != notches; i += step) {
        zwlr_virtual_pointer_v1_axis_source(pointer, WL_POINTER_AXIS_SOURCE_WHEEL);
        zwlr_virtual_pointer_v1_axis_discrete(pointer, now(), WL_POINTER_AXIS_VERTICAL_SCROLL,
                                              wl_fixed_from_int(15 * step), step);
        zwlr_virtual_pointer_v1_frame(pointer);
        flush();
        waitMs(20);
    }
}

/* --- token: a launcher's window, a click into it, and the token bound to both --- */

static void ping(void *data, struct xdg_wm_base *base, uint32_t serial)
{
    (void)data;
    xdg_wm_base_pong(base, serial);
}

static const struct xdg_wm_base_listener windowManagerListener = {ping};

static struct wl_surface *launcher;
static int launcherWidth, launcherHeight;

/* Fills the window at the size the compositor asks for: sway places a window it has told to
 * change size only once the window has done so. */
static void surfaceConfigure(void *data, struct xdg_surface *surface, uint32_t serial)
{
    (void)data;
    xdg_surface_ack_configure(surface, serial);
    const int width = launcherWidth > 0 ? launcherWidth : 64;
    const int height = launcherHeight > 0 ? launcherHeight : 64;
    const int stride = width * 4;
    const int fd = memfd_create("lampiro-launcher", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, (off_t)stride * height) != 0) {
        perror("wayland_input: launcher window");
        exit(1);
    }
    struct wl_shm_pool *pool = wl_shm_create_pool(shm, fd, stride * height);
    struct wl_buffer *buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_surface_attach(launcher, buffer, 0, 0);
    wl_surface_damage(launcher, 0, 0, width, height);
    wl_surface_commit(launcher);  /* kept: sway 1.7 drops a window whose buffer goes at once */
}

static const struct xdg_surface_listener surfaceListener = {surfaceConfigure};

static void toplevelConfigure(void *data, struct xdg_toplevel *toplevel, int32_t width, int32_t height,
                              struct wl_array *states)
{
    (void)data;
    (void)toplevel;
    (void)states;
    launcherWidth = width;
    launcherHeight = height;
}

static void toplevelClose(void *data, struct xdg_toplevel *toplevel)
{
    (void)data;
    (void)toplevel;
}

static const struct xdg_toplevel_listener toplevelListener = {.configure = toplevelConfigure, .close = toplevelClose};

/* A window as big as the compositor makes it, tiled alone, so that the middle of the output is
 * in it. */
static void showLauncher(void)
{
    if (!compositor || !shm || !windowManager) {
        fprintf(stderr, "wayland_input: the compositor offers no windows to show\n");
        exit(1);
    }
    xdg_wm_base_add_listener(windowManager, &windowManagerListener, NULL);
    launcher = wl_compositor_create_surface(compositor);
    struct xdg_surface *xdgSurface = xdg_wm_base_get_xdg_surface(windowManager, launcher);
    xdg_surface_add_listener(xdgSurface, &surfaceListener, NULL);
    struct xdg_toplevel *toplevel = xdg_surface_get_toplevel(xdgSurface);
    xdg_toplevel_add_listener(toplevel, &toplevelListener, NULL);
    xdg_toplevel_set_title(toplevel, "Launcher");
    xdg_toplevel_set_app_id(toplevel, "launcher");  /* sway takes a rule for "lampiro" as a pattern */
    wl_surface_commit(launcher);
    flush();
}

static void pointerEnter(void *data, struct wl_pointer *p, uint32_t serial, struct wl_surface *surface,
                         wl_fixed_t x, wl_fixed_t y)
{
    (void)data, (void)p, (void)serial, (void)surface, (void)x, (void)y;
}

static void pointerLeave(void *data, struct wl_pointer *p, uint32_t serial, struct wl_surface *surface)
{
    (void)data, (void)p, (void)serial, (void)surface;
}

static void pointerMotion(void *data, struct wl_pointer *p, uint32_t time, wl_fixed_t x, wl_fixed_t y)
{
    (void)data, (void)p, (void)time, (void)x, (void)y;
}

static void pointerButton(void *data, struct wl_pointer *p, uint32_t serial, uint32_t time, uint32_t which,
                          uint32_t state)
{
    (void)p, (void)time, (void)which;
    if (state == WL_POINTER_BUTTON_STATE_PRESSED)
        *(uint32_t *)data = serial;
}

static void pointerAxis(void *data, struct wl_pointer *p, uint32_t time, uint32_t axis, wl_fixed_t value)
{
    (void)data, (void)p, (void)time, (void)axis, (void)value;
}

/* Version 1 of the seat: the pointer sends nothing newer than these. */
static const struct wl_pointer_listener pointerListener = {
    .enter = pointerEnter, .leave = pointerLeave, .motion = pointerMotion, .button = pointerButton, .axis = pointerAxis};

static void tokenDone(void *data, struct xdg_activation_token_v1 *token, const char *text)
{
    (void)token;
    *(char **)data = strdup(text);
}

static const struct xdg_activation_token_v1_listener tokenListener = {tokenDone};

/* A launcher's token as a program started from a menu finds it in XDG_ACTIVATION_TOKEN. A
 * compositor may grant a token focus only when it was asked for on the click that started the
 * program, in the window clicked (sway from 1.8): so the launcher shows a window and is clicked. */
static void printToken(void)
{
    if (!activation) {
        fprintf(stderr, "wayland_input: the compositor offers no activation\n");
        exit(1);
    }
    showLauncher();
    uint32_t clickSerial = 0;
    struct wl_pointer *seatPointer = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(seatPointer, &pointerListener, &clickSerial);
    /* Clicked until the click arrives: the window takes input once the compositor has placed it. */
    for (int attempt = 0; attempt < 100 && !clickSerial; ++attempt) {
        if (attempt > 0)
            waitMs(50);
        move(extentX / 2, extentY / 2);
        button(1, 1);
        button(1, 0);
    }
    if (!clickSerial) {
        fprintf(stderr, "wayland_input: the launcher's window was never clicked\n");
        exit(1);
    }
    char *text = NULL;
    struct xdg_activation_token_v1 *token = xdg_activation_v1_get_activation_token(activation);
    xdg_activation_token_v1_add_listener(token, &tokenListener, &text);
    xdg_activation_token_v1_set_serial(token, clickSerial, seat);
    xdg_activation_token_v1_set_surface(token, launcher);
    xdg_activation_token_v1_set_app_id(token, "lampiro");
    xdg_activation_token_v1_commit(token);
    while (!text)
        if (wl_display_dispatch(display) < 0)
            exit(1);
    puts(text);
    free(text);
    xdg_activation_token_v1_destroy(token);
    /* Out of the way of the program about to start, which a hovering pointer could focus. */
    move(extentX - 1, extentY - 1);
}

static int number(const char *word)
{
    char *end;
    const long value = word ? strtol(word, &end, 10) : 0;
    if (!word || *end != '\0') {
        fprintf(stderr, "wayland_input: not a number: %s\n", word ? word : "(none)");
        exit(2);
    }
    return (int)value;
}

int main(int argc, char **argv)
{
    const char *extent = getenv("LAMPIRO_WAYLAND_EXTENT");
    if (extent && sscanf(extent, "%ux%u", &extentX, &extentY) != 2) {
        fprintf(stderr, "wayland_input: LAMPIRO_WAYLAND_EXTENT is not WIDTHxHEIGHT\n");
        return 2;
    }
    display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "wayland_input: no Wayland display\n");
        return 1;
    }
    struct wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, NULL);
    wl_display_roundtrip(display);
    if (!seat || !pointerManager || !keyboardManager) {
        fprintf(stderr, "wayland_input: the compositor offers no virtual pointer and keyboard\n");
        return 1;
    }
    for (int i = 1; i < argc; ++i) {
        const char *step = argv[i];
        if (strcmp(step, "move") == 0 && i + 2 < argc) {
            move((unsigned)number(argv[i + 1]), (unsigned)number(argv[i + 2]));
            i += 2;
        } else if (strcmp(step, "click") == 0 && i + 1 < argc) {
            const int which = number(argv[++i]);
            const int repeat = i + 1 < argc && argv[i + 1][0] >= '0' && argv[i + 1][0] <= '9' ? number(argv[++i]) : 1;
            for (int n = 0; n < repeat; ++n) {
                if (n > 0)
                    waitMs(60);
                button(which, 1);
                button(which, 0);
            }
        } else if ((strcmp(step, "press") == 0 || strcmp(step, "release") == 0) && i + 1 < argc) {
            button(number(argv[++i]), step[0] == 'p');
        } else if (strcmp(step, "wheel") == 0 && i + 1 < argc) {
            wheel(number(argv[++i]));
        } else if (strcmp(step, "key") == 0 && i + 1 < argc) {
            key(argv[++i]);
        } else if (strcmp(step, "hold") == 0) {
            setUpPointer();
            setUpKeyboard();
            puts("held");
            fflush(stdout);
            char buffer[64];
            while (read(0, buffer, sizeof buffer) > 0) {
            }
        } else if (strcmp(step, "token") == 0) {
            printToken();
        } else if (strcmp(step, "sleep") == 0 && i + 1 < argc) {
            waitMs((unsigned)number(argv[++i]));
        } else {
            fprintf(stderr, "wayland_input: cannot do %s\n", step);
            return 2;
        }
    }
    if (keyboard)
        zwp_virtual_keyboard_v1_destroy(keyboard);
    if (pointer)
        zwlr_virtual_pointer_v1_destroy(pointer);
    flush();
    wl_display_disconnect(display);
    return 0;
}
