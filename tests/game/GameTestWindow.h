// The one game Window the whole-game tests share: 800x600, GL context current, created by the
// runner's main before any test and destroyed after the last. A test builds its Game in it with
// startGame and deletes the Game before it ends.
#pragma once

class Window;

Window& gameTestWindow();

// The settings of a quiet whole-game test: defaults in debug mode without music or effects, and a
// fresh frame state. Call before startGame.
void useQuietGameSettings();
