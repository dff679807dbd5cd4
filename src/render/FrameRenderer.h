// The per-pass uniforms of the level's two programs: the flashlight and the camera on the simple
// program, the projection and view on the skybox program. Called by Level::render before the scene
// tree is drawn, on the main thread with the GL context current; leaves the skybox program in use.
#pragma once

class Camera;
class Shader;
struct Flashlight;

void setFrameUniforms(const Shader& simpleShader, const Shader& skyboxShader, const Flashlight& flashlight,
                      const Camera& camera);
