// Lampiro: starts the application and its one window.
#include "platform/application.h"
#include "ulampiro.h"

int main(int argc, char *argv[])
{
    lampiro::Application application(argc, argv);
    lampiro::Tflampiro flampiro;
    flampiro.show();
    return application.exec();
}
