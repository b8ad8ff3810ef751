// What the game tells assistive technology beyond what Qt's own widgets say.
#pragma once

namespace lampiro {

// Installs the factories of the game's accessible interfaces: the window as a window, the size
// field as a spin button, the rules' page without a focus of its own, the board as a table and,
// before Qt 6.8, the notices that carry announcements. Call once, after the application object
// and before any widget: Qt keeps the first description of a widget it is asked for.
void installAccessibleFactories();

}  // namespace lampiro
