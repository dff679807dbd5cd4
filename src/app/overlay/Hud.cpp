/*
 * Builds two bars on one shader and quad mesh under a root scene object, then on each updateBars
 * call reshapes them from the player's air and energy counters.
 */
#include "app/overlay/Hud.h"

#include "core/PlayerState.h"
#include "import/ObjectLoader.h"
#include "render/Shader.h"
#include "scene/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

// For a quad spanning -1 to 1 in x: it is shifted to 0..2, scaled to 0..0.4*fraction, then moved
// to start at -0.95, so a counter of 50 spans -0.95 to -0.75.
glm::mat4 hudBarMatrix(float anchorHeight, double counterValue) {
    const float fraction = static_cast<float>(counterValue / 100.0);
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), glm::vec3(hudBarLeft, anchorHeight, 0.0f));
    matrix = glm::scale(matrix, glm::vec3(0.5f * hudBarFullLength * fraction, 0.5f * hudBarHeight, 1.0f));
    return glm::translate(matrix, glm::vec3(1.0f, 0.0f, 0.0f));
}

Hud::Hud(PlayerState* player) : player(player) {
    shader = new Shader("Shader/hud.vert", "Shader/hud.frag");
    barLoader = new ObjectLoader(Quad, shader, "Hud Bar");
    const glm::mat4 identity(1.0f);
    airBar = new HudSceneObject(identity, barLoader->mesh, 200);
    airBar->color = glm::vec3(0.0f, 0.0f, 1.0f);
    airBar->opacity = 0.5f;
    energyBar = new HudSceneObject(identity, barLoader->mesh, 201);
    energyBar->color = glm::vec3(1.0f, 1.0f, 0.0f);
    energyBar->opacity = 0.5f;
    root = new SceneObject(identity, 1);
    root->addChild(airBar);
    root->addChild(energyBar);
}

// The tree goes first, as its bars hold the loader's mesh.
Hud::~Hud() {
    delete root;
    delete barLoader;
    delete shader;
}

void Hud::updateBars() {
    airBar->assignWorldTransform(hudBarMatrix(hudAirBarMiddle, player->air));
    energyBar->assignWorldTransform(hudBarMatrix(hudEnergyBarMiddle, player->energy));
}
