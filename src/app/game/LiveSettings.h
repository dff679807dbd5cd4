// Settings changed while the game runs take effect at once: the menu names the key it changed and
// this carries it out on the window, the cameras (field of view, running) and the sound levels. Keys
// read anew every frame or key (mouse look, bindings, pause on focus loss, text size, hold to run)
// need nothing more here. Main thread, GL context current.
#pragma once

#include "core/Settings.h"

class Window;

// Makes the present value of settings key `setting` felt; a key without an effect here is ignored.
void applySettingChange(SettingId setting, Window& window);
