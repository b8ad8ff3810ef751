// Test entry for layers that need Qt: the game's own application object on the offscreen
// platform, so no test depends on a desktop.
#include "platform/application.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    lampiro::Application application(argc, argv);
    return RUN_ALL_TESTS();
}
