// Images under "Textures/" uploaded as GL textures, and the program-wide cache that owns them all.
// Requests come from materials while the level is built; the level teardown calls releaseTextures.
// Everything here needs the game's GL context current and runs on the main thread.
#pragma once

#include "render/MipmapChain.h"

#include <GL/glew.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Texture {
    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Reads the image, converts it to 8-bit RGB with the bottom row first and uploads it.
    void loadFromFile(const std::string& fileName);
    // Uploads tightly packed 8-bit RGB rows, bottom row first, with a full mipmap chain.
    void upload(const unsigned char* rgbPixels, int32_t pixelWidth, int32_t pixelHeight);
    // The same with the chain below the image made already (mipmapChainBelow).
    void upload(const unsigned char* rgbPixels, int32_t pixelWidth, int32_t pixelHeight,
                const std::vector<RgbImage>& levelsBelow);

    int32_t width = 0;
    int32_t height = 0;
    GLuint glName = std::numeric_limits<GLuint>::max();  // all bits set: no GL texture yet
    bool loaded = false;
};

extern const std::string textureRoot;  // "Textures/"

// Key: the model's texture path; + "normal" for its normal map; + frame number for sequences.
// Filled by the texture requests below while models load, emptied by releaseTextures at the level's teardown.
extern std::map<std::string, std::unique_ptr<Texture>> textureCache;

// "lowq/" in debug mode, "highq/" otherwise; asked at every request.
std::string textureQualityFolder();

// A still diffuse texture or (normalMap) the normal map for `base`; null when nothing could be loaded.
Texture* loadTexture(const std::string& path, const std::string& base, const std::string& extension,
                     bool normalMap);

// Frames base1, base2, ... up to the first missing one; served from the cache once loaded.
std::vector<Texture*> loadTextureSequence(const std::string& path, const std::string& base,
                                          const std::string& extension);

struct TextureFilter {
    GLint minification;
    GLint magnification;
};

// The filters for the two debug toggles; mipmapMode 0 linear, 1 nearest, anything else off.
TextureFilter textureFilterFor(bool nearestFiltering, int32_t mipmapMode);

// Applies frameState's nearestFiltering and mipmapMode to every cached texture.
void applyTextureFilter();

// 1x1 stand-ins bound when a material has no usable diffuse texture or normal map.
const Texture& fallbackDiffuseTexture();
const Texture& fallbackNormalMap();

// Deletes every cached texture and the stand-ins, and empties the cache.
void releaseTextures();
