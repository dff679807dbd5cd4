/*
 * Carries out the function-key debug toggles. Most of them flip a frameState field and print the
 * new state through announce. The wireframe and transparency toggles set GL state directly, and
 * the texture-filter and mipmap toggles go through applyTextureFilter. switchCamera moves to the
 * next camera in the camera list.
 */
#include "app/debug/DebugToggles.h"

#include "app/input/MovementActions.h"

#include "camera/CameraList.h"
#include "core/FrameState.h"
#include "render/Texture.h"

#include <GL/glew.h>

#include <iostream>

namespace {

// std::endl flushes, so each announcement appears at once.
void announce(const char* first, const char* second) { std::cout << first << second << std::endl; }

const char* enabling(bool on) { return on ? "enabling " : "disabling "; }

}  // namespace

void toggleHelp() {
    frameState.showHelp = !frameState.showHelp;
    announce(frameState.showHelp ? "showing " : "hiding ", "Help");
}

void toggleFrameTime() {
    frameState.showFrameTime = !frameState.showFrameTime;
    announce(enabling(frameState.showFrameTime), "Frame Time");
}

void toggleWireframe() {
    frameState.wireframe = !frameState.wireframe;
    announce(enabling(frameState.wireframe), "Wire Frame");
    // The polygon mode holds for every later draw on both faces until the next toggle.
    glPolygonMode(GL_FRONT_AND_BACK, frameState.wireframe ? GL_LINE : GL_FILL);
}

void toggleTextureFilter() {
    frameState.nearestFiltering = !frameState.nearestFiltering;
    announce("Texture Quality: ", frameState.nearestFiltering ? "Nearest Neighbour" : "Bilinear");
    applyTextureFilter();
}

void cycleMipmapMode() {
    // The mode cycles 0, 1, 2, 0, and each value indexes modeNames.
    frameState.mipmapMode = (frameState.mipmapMode + 1) % 3;
    static const char* const modeNames[] = {"Linear", "Nearest Neighbor", "off"};
    announce("Mid Map Quality: ", modeNames[frameState.mipmapMode]);
    applyTextureFilter();
}

void switchCamera() {
    // A run held on the camera left behind ends there; the key's release then changes nothing.
    holdRunKey(currentCameraRef(), false);
    // Both clean-ups run before nextCamera, so they act on the camera being left.
    forgetHeldWalks();
    std::cout << "Changing Camera to: " << nextCamera() << std::endl;
}

void toggleDrawnObjectsOutput() {
    frameState.showDrawnObjects = !frameState.showDrawnObjects;
    // Forget the last count so the next frame report prints it whatever it is.
    frameState.lastReportedDrawnObjects = -1;
    announce("View Frustum Output ", frameState.showDrawnObjects ? "will be shown" : "will not be shown");
}

void toggleFrustumCulling() {
    frameState.frustumCulling = !frameState.frustumCulling;
    announce(enabling(frameState.frustumCulling),
             "View Frustum Culling (press F7 to View the num of drawn objects)");
}

void toggleTransparency() {
    frameState.transparency = !frameState.transparency;
    announce(enabling(frameState.transparency), "transparency");
    if (frameState.transparency) {
        // Standard alpha blending: each source is weighted by its alpha and the destination by one
        // minus that alpha.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}
