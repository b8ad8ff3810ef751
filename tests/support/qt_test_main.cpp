// Test entry for layers that need Qt: the game's own application object, always on Qt's
// offscreen platform, so no test depends on a desktop or draws on the developer's screen.
#include "accessibility.h"
#include "application/application.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    lampiro::Application application(argc, argv);
    lampiro::installAccessibleFactories();
    return RUN_ALL_TESTS();
}
