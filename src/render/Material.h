// Surface description read from a model file: six colours, four scalars, diffuse textures and a
// normal map. Owned by the ObjectLoader that imported it; the textures belong to the texture cache.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

class Shader;
struct Texture;

// Lowest ambient brightness materials are drawn with; written only by the debug keys (Page Up
// and Page Down) between frames, read while drawing.
extern float ambientFloor;

class Material {
public:
    Material();
    Material(const std::string& name, int shadingModel, int twoSided, glm::vec3 ambient, glm::vec3 diffuse,
             glm::vec3 specular, glm::vec3 emissive, glm::vec3 transparent, glm::vec3 reflective,
             float shininess, float reflectivity, float opacity, float shininessStrength);

    void attachTexture(const std::string& path, const std::string& base, const std::string& extension);
    void attachAnimatedTexture(const std::string& path, const std::string& folderAndBase,
                               const std::string& extension);
    // Sets the ten "material." uniforms on the program the caller made current.
    void upload(const Shader& shader) const;
    // Sets only what an untextured mesh draws with: the ambient, diffuse and opacity uniforms. Its
    // own ambient too, or it would take whatever the mesh drawn before it left in the program.
    void uploadPlain(const Shader& shader) const;

    std::string name;
    int32_t shadingModel;
    bool twoSided;
    std::vector<Texture*> textures;  // entries may be null when a load failed
    Texture* normalMap = nullptr;
    glm::vec3 ambient;
    glm::vec3 diffuse;
    glm::vec3 specular;
    glm::vec3 emissive;
    glm::vec3 transparent;
    glm::vec3 reflective;
    float shininess;
    float shininessStrength;
    float reflectivity;
    float opacity;
};
