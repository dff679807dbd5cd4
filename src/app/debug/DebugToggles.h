// The function-key debug toggles F1 to F9: each flips its frameState field (or switches the
// camera) and announces the new state on standard output. Run by the debug keys on a press.
// F3, F4, F5 and F9 change GL state, so they need the game's context current.
#pragma once

void toggleHelp();                // F1
void toggleFrameTime();           // F2
void toggleWireframe();           // F3
void toggleTextureFilter();       // F4
void cycleMipmapMode();           // F5
void switchCamera();              // F6
void toggleDrawnObjectsOutput();  // F7
void toggleFrustumCulling();      // F8
void toggleTransparency();        // F9
