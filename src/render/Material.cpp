/*
 * Holds a material's imported colours and scalars and uploads them as "material." uniforms to the
 * current program, counting each location lookup. The attach methods fill the diffuse texture list
 * and the normal map through the texture loader, which is called once with the normal-map flag off
 * and once with it on.
 */
#include "render/Material.h"

#include "render/DrawCounts.h"
#include "render/Shader.h"
#include "render/Texture.h"

#include <GL/glew.h>

// Starts at 0.1. Every upload reads it, so a change shows from the next draw.
float ambientFloor = 0.1f;

// The default material is black in every colour, with shininess and reflectivity 0 and full
// opacity.
Material::Material()
    : Material("simpleMaterial", 0, 0, glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f),
               glm::vec3(0.0f), glm::vec3(0.0f), 0.0f, 0.0f, 1.0f, 0.0f) {}

Material::Material(const std::string& name, int shadingModel, int twoSided, glm::vec3 ambient,
                   glm::vec3 diffuse, glm::vec3 specular, glm::vec3 emissive, glm::vec3 transparent,
                   glm::vec3 reflective, float shininess, float reflectivity, float opacity,
                   float shininessStrength)
    : name(name),
      shadingModel(shadingModel),
      twoSided(twoSided != 0),
      ambient(ambient),
      diffuse(diffuse),
      specular(specular),
      emissive(emissive),
      transparent(transparent),
      reflective(reflective),
      shininess(shininess),
      shininessStrength(shininessStrength),
      reflectivity(reflectivity),
      opacity(opacity) {}

void Material::attachTexture(const std::string& path, const std::string& base, const std::string& extension) {
    // Each call adds one diffuse texture but replaces the normal map, so the last attach sets it.
    textures.push_back(loadTexture(path, base, extension, false));
    normalMap = loadTexture(path, base, extension, true);
}

void Material::attachAnimatedTexture(const std::string& path, const std::string& folderAndBase,
                                     const std::string& extension) {
    // Replaces any diffuse textures already attached with the whole sequence.
    textures = loadTextureSequence(path, folderAndBase, extension);
    normalMap = loadTexture(path, folderAndBase, extension, true);
}

namespace {

GLint location(const Shader& shader, const char* uniform) {
    drawCounts.uniformUploads += 1;
    return glGetUniformLocation(shader.program, uniform);
}

void setColor(const Shader& shader, const char* uniform, const glm::vec3& color) {
    glUniform3f(location(shader, uniform), color.r, color.g, color.b);
}

// Only the red component is compared with the floor.
glm::vec3 flooredAmbient(const glm::vec3& ambient) {
    // Ambient (0.05, 0.5, 0.5) becomes (0.1, 0.1, 0.1) with the default floor, because its red is
    // below it.
    return ambient.r > ambientFloor ? ambient : glm::vec3(ambientFloor);
}

}  // namespace

void Material::upload(const Shader& shader) const {
    // The floor is applied at upload, so the stored ambient keeps its imported value.
    setColor(shader, "material.ambientColor", flooredAmbient(ambient));
    setColor(shader, "material.diffuseColor", diffuse);
    setColor(shader, "material.specularColor", specular);
    setColor(shader, "material.emissiveColor", emissive);
    setColor(shader, "material.transparentColor", transparent);
    setColor(shader, "material.reflectiveColor", reflective);
    glUniform1f(location(shader, "material.shininess"), shininess);
    glUniform1f(location(shader, "material.shininessStrength"), shininessStrength);
    glUniform1f(location(shader, "material.reflectivity"), reflectivity);
    glUniform1f(location(shader, "material.opacity"), opacity);
}

// Makes four uniform lookups where `upload` makes ten, each counted in drawCounts.
void Material::uploadPlain(const Shader& shader) const {
    setColor(shader, "material.ambientColor", flooredAmbient(ambient));
    setColor(shader, "material.diffuseColor", diffuse);
    glUniform1f(location(shader, "material.opacity"), opacity);
}
