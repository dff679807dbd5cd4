/*
 * Loads image files into GL textures and keeps them in a program-wide cache keyed by model texture
 * path. loadFromFile first asks the background decoder for a ready image and decodes it here
 * otherwise; both paths end in upload, which sends the base image and a mipmap chain made on the
 * CPU. loadTexture and loadTextureSequence check the cache before loading and inserting.
 * applyTextureFilter later rewrites the filters of every cached texture. releaseTextures frees the
 * cache, the two 1x1 fallbacks and the image library.
 */
#include "render/Texture.h"

#include "core/FrameState.h"
#include "core/Settings.h"
#include "core/StartupTimes.h"
#include "render/ImageFile.h"
#include "render/MipmapChain.h"
#include "render/TexturesAhead.h"

#include <cstdint>
#include <iostream>
#include <optional>

const std::string textureRoot = "Textures/";
// The map owns every texture. Pointers handed out stay valid until releaseTextures clears it,
// because std::map nodes do not move when others are inserted.
std::map<std::string, std::unique_ptr<Texture>> textureCache;

namespace {

// Made on first request and kept outside the cache, so applyTextureFilter never changes their
// filters.
std::unique_ptr<Texture> fallbackDiffuse;
std::unique_ptr<Texture> fallbackNormal;

// Acts on whatever texture is bound to GL_TEXTURE_2D, so callers bind the texture first.
void setFilters(const TextureFilter& filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter.minification);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter.magnification);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_MIRRORED_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_MIRRORED_REPEAT);
}

// Gives null when the file could not be decoded. In that case upload never ran, so the discarded
// Texture still holds the all-bits-set name and deletes nothing.
std::unique_ptr<Texture> loadedOrNull(const std::string& fileName) {
    auto texture = std::make_unique<Texture>();
    texture->loadFromFile(fileName);
    return texture->loaded ? std::move(texture) : nullptr;
}

std::unique_ptr<Texture> singlePixel(unsigned char red, unsigned char green, unsigned char blue) {
    const unsigned char pixel[3] = {red, green, blue};
    auto texture = std::make_unique<Texture>();
    texture->upload(pixel, 1, 1);
    return texture;
}

}  // namespace

// Textures that never reached upload own no GL name to delete.
Texture::~Texture() {
    if (glName != std::numeric_limits<GLuint>::max()) {
        glDeleteTextures(1, &glName);
    }
}

// Either source fills the same TextureImage, so the upload below does not care which thread
// decoded it; only a decode done here counts toward textureDecodeMs.
void Texture::loadFromFile(const std::string& fileName) {
    std::optional<TextureImage> ahead = takeTextureDecodedAhead(fileName);
    if (!ahead) {
        ahead.emplace();
        const StartupStep timed(&StartupTimes::textureDecodeMs);
        ahead->result = decodeImageFile(fileName, PixelLayout::RgbBottomRowFirst, ahead->image);
        if (ahead->result == DecodeResult::Decoded) {
            ahead->levelsBelow =
                mipmapChainBelow(ahead->image.pixels.data(), ahead->image.width, ahead->image.height);
        }
    }
    // Any other result leaves loaded false without a message here; loadTexture then reports the
    // file name.
    if (ahead->result == DecodeResult::Decoded) {
        upload(ahead->image.pixels.data(), ahead->image.width, ahead->image.height, ahead->levelsBelow);
        loaded = true;
    } else if (ahead->result == DecodeResult::Unconvertible) {
        std::cout << "couldnt convert texture: " << fileName << std::endl;
    }
}

void Texture::upload(const unsigned char* rgbPixels, int32_t pixelWidth, int32_t pixelHeight) {
    upload(rgbPixels, pixelWidth, pixelHeight, mipmapChainBelow(rgbPixels, pixelWidth, pixelHeight));
}

void Texture::upload(const unsigned char* rgbPixels, int32_t pixelWidth, int32_t pixelHeight,
                     const std::vector<RgbImage>& levelsBelow) {
    const StartupStep timed(&StartupTimes::textureUploadMs);
    width = pixelWidth;
    height = pixelHeight;
    glGenTextures(1, &glName);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, glName);
    // Rows of 3-byte pixels are only 4-byte aligned by chance.
    GLint previousAlignment = 4;
    // The caller's alignment is read and restored after the uploads, so later uploads elsewhere
    // keep their own setting.
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The chain is made on the CPU rather than by glGenerateMipmap (see MipmapChain.h).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, rgbPixels);
    // Levels below the base count from 1. For a 4x4 image with a 2x2 and a 1x1 level, the loop
    // ends with level 3, so MAX_LEVEL becomes 2.
    GLint level = 1;
    for (const RgbImage& below : levelsBelow) {
        glTexImage2D(GL_TEXTURE_2D, level++, GL_RGB8, below.width, below.height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                     below.pixels.data());
    }
    // Capping MAX_LEVEL at the last uploaded level keeps the texture complete even when the chain
    // stops before 1x1.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level - 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    // A new texture always starts with linear, trilinear filtering, whatever the current toggles
    // are.
    setFilters(textureFilterFor(false, 0));
    glBindTexture(GL_TEXTURE_2D, 0);
}

std::string textureQualityFolder() { return settings.debugMode ? "lowq/" : "highq/"; }

Texture* loadTexture(const std::string& path, const std::string& base, const std::string& extension,
                     bool normalMap) {
    // A path's diffuse texture and its normal map share the cache under different keys. The key
    // leaves out the quality folder, so a cached texture is served even after debug mode flips.
    const std::string key = normalMap ? path + "normal" : path;
    const std::string fileName = normalMap ? textureRoot + "normalmaps/" + base + ".png"
                                           : textureRoot + textureQualityFolder() + base + "." + extension;
    // Failed loads are never cached, so each later request for the same key tries the file again.
    const auto cached = textureCache.find(key);
    if (cached != textureCache.end()) {
        return cached->second.get();
    }

    std::unique_ptr<Texture> texture = loadedOrNull(fileName);
    if (!texture && normalMap) {
        // Each key gets its own copy of the stand-by image.
        texture = loadedOrNull(textureRoot + "normalMaps/noNormalMap.png");
    }
    if (!texture) {
        std::cout << "couldnt load texture: " << fileName << std::endl;
        return nullptr;
    }
    Texture* result = texture.get();
    textureCache[key] = std::move(texture);
    return result;
}

// Once frame 1 is cached, frames come only from the cache, counting up to the first missing key.
// Otherwise files load from 1 upward until one fails, so a gap ends the sequence: with files 1, 2
// and 4, only 1 and 2 are returned.
std::vector<Texture*> loadTextureSequence(const std::string& path, const std::string& base,
                                          const std::string& extension) {
    std::vector<Texture*> frames;
    if (textureCache.count(path + "1") != 0) {
        for (int frame = 1;; ++frame) {
            const auto cached = textureCache.find(path + std::to_string(frame));
            if (cached == textureCache.end()) {
                break;
            }
            frames.push_back(cached->second.get());
        }
        return frames;
    }
    for (int frame = 1;; ++frame) {
        const std::string number = std::to_string(frame);
        std::unique_ptr<Texture> texture =
            loadedOrNull(textureRoot + textureQualityFolder() + base + number + "." + extension);
        if (!texture) {
            break;
        }
        frames.push_back(texture.get());
        textureCache[path + number] = std::move(texture);
    }
    return frames;
}

// Only minification uses mipmaps. In modes other than 0 and 1, the levels stay uploaded but are
// never sampled.
TextureFilter textureFilterFor(bool nearestFiltering, int32_t mipmapMode) {
    if (nearestFiltering) {
        switch (mipmapMode) {
            case 0:
                return {GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST};
            case 1:
                return {GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST};
            default:
                return {GL_NEAREST, GL_NEAREST};
        }
    }
    switch (mipmapMode) {
        case 0:
            return {GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR};
        case 1:
            return {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR};
        default:
            return {GL_LINEAR, GL_LINEAR};
    }
}

// Leaves GL_TEXTURE_2D unbound on the active unit afterwards.
void applyTextureFilter() {
    const TextureFilter filter = textureFilterFor(frameState.nearestFiltering, frameState.mipmapMode);
    for (const auto& entry : textureCache) {
        glBindTexture(GL_TEXTURE_2D, entry.second->glName);
        setFilters(filter);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}

// Made lazily, so the first call needs the GL context current.
const Texture& fallbackDiffuseTexture() {
    // Plain mid-grey metal, so an untextured surface still takes the light.
    if (!fallbackDiffuse) {
        fallbackDiffuse = singlePixel(140, 140, 145);
    }
    return *fallbackDiffuse;
}

const Texture& fallbackNormalMap() {
    // Straight up in tangent space: the surface keeps its vertex normals.
    if (!fallbackNormal) {
        fallbackNormal = singlePixel(128, 128, 255);
    }
    return *fallbackNormal;
}

// After this, every pointer returned by loadTexture and loadTextureSequence dangles.
void releaseTextures() {
    textureCache.clear();
    fallbackDiffuse.reset();
    fallbackNormal.reset();
    // Nothing is loaded after the teardown; a later load starts the image library again.
    releaseImageLibrary();
}
