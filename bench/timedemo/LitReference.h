// The lit reference frame: one wall filling the window, drawn once with the level's own lighting
// shader and the corridor's material in the flashlight's beam, plus the head-up display as the game
// draws it. What a frame of this look costs when every pixel is rasterized once; the timedemo compares
// the game frame with it. Build it after the level, destroy it before; GL context current.
#pragma once

#include "render/MeshData.h"

#include <GL/glew.h>

#include <memory>

class Level;
class Hud;
class TexturedMesh;

class LitReference {
public:
    explicit LitReference(Level& level);
    ~LitReference();
    LitReference(const LitReference&) = delete;
    LitReference& operator=(const LitReference&) = delete;

    // Clears and draws one frame; the caller swaps. Leaves blending as the transparency toggle says.
    void drawFrame(Hud& hud);
    // The same wall with only its diffuse texture and no light, plus the HUD: what a frame costs
    // whose pixels are rasterized once and shaded as cheaply as a textured surface can be.
    void drawPlainTexturedFrame(Hud& hud);

private:
    Level& level;
    MeshData wall;
    std::unique_ptr<TexturedMesh> mesh;
    GLuint plainProgram = 0;
};
