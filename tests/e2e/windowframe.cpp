// A Windows program for the end-to-end cases under Wine: prints, for the top-level window titled
// "Lampiro", the frame Windows puts around it (left, top, right, bottom, in pixels), which Wine
// without a window manager draws nowhere on X; whether the player can resize or maximise the
// window (1) or not (0); and how wide Windows 10 and later make the frame's invisible border
// (left, right and bottom; the resize border with its padding), which their own windows show
// as shadow.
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
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const UINT dpi = GetDpiForWindow(window);
    std::printf("%ld %ld %ld %ld %d %d\n", corner.x - outer.left, corner.y - outer.top,
                outer.right - (corner.x + client.right), outer.bottom - (corner.y + client.bottom),
                (style & (WS_THICKFRAME | WS_MAXIMIZEBOX)) != 0 ? 1 : 0,
                GetSystemMetricsForDpi(SM_CXSIZEFRAME, dpi) + GetSystemMetricsForDpi(SM_CXPADDEDBORDER, dpi));
    return 0;
}
