// The game's fonts: the system's font configuration read ahead on another core, and the face
// the window's texts are set in.
#pragma once

#include <thread>

namespace lampiro {

// Reading the font configuration and its caches is a third of the work a Qt program does
// before it can show text, and Qt does it only when the window first needs a font. Begun
// before the application connects to the display, it runs beside that instead. Only where Qt
// reads fonts with fontconfig, where that was measured, and only when no launcher's startup id
// waits in the environment for Qt to clear it; otherwise this does nothing and Qt reads the
// fonts itself.
class FontConfigurationReader {
public:
    FontConfigurationReader();
    ~FontConfigurationReader() { wait(); }
    FontConfigurationReader(const FontConfigurationReader &) = delete;
    FontConfigurationReader &operator=(const FontConfigurationReader &) = delete;

    // Returns once the configuration is read. Call it before the first font is used: a
    // program that asked meanwhile would read the whole configuration a second time.
    void wait()
    {
        if (reader_.joinable())
            reader_.join();
    }

private:
    std::thread reader_;
};

// Makes "Verdana", the face the game asks for, a sans face on every system: Verdana where it
// is installed, DejaVu Sans where not. Call it once the application object exists.
void provideGameFont();

}  // namespace lampiro
