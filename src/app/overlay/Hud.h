// The head-up display: a blue air bar and a yellow energy bar in the lower left corner, placed
// straight in normalised device coordinates by a small scene tree of its own (their labels are
// words of the text overlay). Held by value in the
// Game; build and destroy it while the GL context is current. Main thread only.
#pragma once

#include <glm/glm.hpp>

class HudSceneObject;
class ObjectLoader;
class SceneObject;
class Shader;
struct PlayerState;

// The bars in normalised device coordinates: their left end, the heights of their middles, their
// length at a counter of 100 and their height. The text overlay puts the bars' labels beside them.
constexpr float hudBarLeft = -0.95f;
constexpr float hudAirBarMiddle = -0.9f;
constexpr float hudEnergyBarMiddle = -0.85f;
constexpr float hudBarFullLength = 0.4f;
constexpr float hudBarHeight = 0.04f;

// Model matrix of a bar whose left end sits at (-0.95, anchorHeight): the unit quad is shifted to
// start at x = 0, then scaled to 0.4 * counterValue / 100 long and 0.04 high.
glm::mat4 hudBarMatrix(float anchorHeight, double counterValue);

class Hud {
public:
    // Loads "Shader/hud.vert" and "Shader/hud.frag" and builds the two bars on one quad mesh.
    explicit Hud(PlayerState* player);
    // Deletes the tree, then the quad's loader, then the shader.
    ~Hud();
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // Sets both bars' lengths from the player's counters; call before the frame is drawn.
    void updateBars();

    PlayerState* player;
    SceneObject* root = nullptr;          // draw it with draw(0)
    HudSceneObject* airBar = nullptr;     // owned through root
    HudSceneObject* energyBar = nullptr;  // owned through root
    ObjectLoader* barLoader = nullptr;
    Shader* shader = nullptr;
};
