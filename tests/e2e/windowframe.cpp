// A Windows program for the end-to-end cases under Wine: prints the frame Windows puts around the
// top-level window titled "Lampiro" (left, top, right, bottom, in pixels), which Wine without a
// window manager draws nowhere on X.
#include <windows.h>

#include <cstdio>

int main()
{
    const HWND window = FindWindowW(nullptr, L"Lampiro");
    RECT outer{};
    RECT client{};
    POINT corner{0, 0};
    if (!window || !GetWindowRect(window, &outer) || !GetClientRect(window, &client)
        || !ClientToScreen(window, &corner))
        return 1;
    std::printf("%ld %ld %ld %ld\n", corner.x - outer.left, corner.y - outer.top,
                outer.right - (corner.x + client.right), outer.bottom - (corner.y + client.bottom));
    return 0;
}
