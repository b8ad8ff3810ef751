// The game's start-up as main() runs it, ending as soon as the board has first been shown.
#include "firstpaint.h"
#include "platform/application.h"
#include "platform/paintbox.h"
#include "ulampiro.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    lampiro::Application application(argc, argv);
    lampiro::Tflampiro flampiro;
    const auto *shown = new lampiro::WhenFirstShown(flampiro.pb1, lampiro::quitApplication);
    flampiro.show();
    const int result = application.exec();
    if (qEnvironmentVariableIsSet("LAMPIRO_BENCH_VERBOSE"))
        std::fprintf(stderr, "board %d x %d, paints before the window was shown: %d\n",
                     flampiro.game().BoardSize, flampiro.game().BoardSize, shown->hiddenPaints());
    return result;
}
