// The one game Window the whole-game tests share: 800x600, GL context current, created by the
// runner's main before any test and destroyed after the last. A test builds its Game in it with
// startGame and deletes the Game before it ends.
#pragma once

#include <memory>
#include <string>

#include "app/input/InputEvent.h"

#include <glm/glm.hpp>

class Game;
class Window;

Window& gameTestWindow();
// Resizes the shared window and waits until the window system reports the new framebuffer.
bool resizeTestWindow(int width, int height);

// The settings of a quiet whole-game test: defaults in debug mode without music or effects, and a
// fresh frame state. Call before startGame.
void useQuietGameSettings();

// A Game started in the shared window with the quiet settings, its start-up lines swallowed; with a
// `levelPath` it plays that level file alone.
std::unique_ptr<Game> startQuietGame(const std::string& levelPath = "");
// Deletes the game, swallowing the lines its teardown prints.
void endQuietGame(std::unique_ptr<Game>& game);

// An input queued as the window's callbacks would queue it, then taken at once, as the top of the
// next frame would take it.
void sendInput(Game& game, const InputEvent& event);

// Puts the player's body, and with it the player camera, at `place` at rest, facing along +z.
void movePlayerTo(const glm::vec3& place);
