/*
 * Hashes what a level plays like into 64 bits. It covers the rules version, the module count and
 * every field of every placement, in order. The level's id, texts and source positions are left
 * out, so editing them or reflowing the file keeps the hash. Numbers go in as fixed little-endian
 * bytes, and strings go in with a length prefix.
 */
#include "levelfile/LevelHash.h"

#include <cstring>
#include <string>

namespace {

// 64-bit FNV-1a: small, stable across builds and machines, and plenty for telling versions apart.
class Fingerprint {
public:
    void add(const void* bytes, size_t size) {
        const auto* byte = static_cast<const unsigned char*>(bytes);
        for (size_t i = 0; i < size; ++i) {
            // Each byte is XORed in and then multiplied by the prime, modulo 2^64 through unsigned
            // wraparound.
            value = (value ^ byte[i]) * prime;
        }
    }
    void add(int64_t number) {
        unsigned char bytes[8];
        for (size_t i = 0; i < sizeof bytes; ++i) {
            // The bytes are taken low to high, so the hash does not depend on the host's byte
            // order.
            bytes[i] = static_cast<unsigned char>((static_cast<uint64_t>(number) >> (8 * i)) & 0xFF);
        }
        add(bytes, sizeof bytes);
    }
    void add(float number) {
        // -0 and 0 place a thing alike.
        const float canonical = number == 0.0f ? 0.0f : number;
        uint32_t bits = 0;
        // The float's bit pattern is hashed as an 8-byte number with its upper four bytes zero.
        std::memcpy(&bits, &canonical, sizeof bits);
        add(static_cast<int64_t>(bits));
    }
    // Length first, so "ab"+"c" and "a"+"bc" differ.
    void add(const std::string& text) {
        add(static_cast<int64_t>(text.size()));
        add(text.data(), text.size());
    }
    uint64_t value = 14695981039346656037ull;

private:
    static constexpr uint64_t prime = 1099511628211ull;
};

}  // namespace

uint64_t levelPlayHash(const LevelDescription& level) {
    Fingerprint print;
    // The rules version comes first, so changing it changes the hash of every level.
    print.add(static_cast<int64_t>(levelRulesVersion));
    print.add(static_cast<int64_t>(level.modules));
    // The placement count comes before the placements, so the sequence boundaries stay
    // unambiguous.
    print.add(static_cast<int64_t>(level.placements.size()));
    for (const LevelPlacement& placed : level.placements) {
        print.add(static_cast<int64_t>(placed.kind));
        print.add(placed.prototype);
        print.add(placed.model);
        print.add(placed.templateKey);
        print.add(static_cast<int64_t>(placed.id));
        print.add(static_cast<int64_t>(placed.module));
        print.add(static_cast<int64_t>(placed.section));
        // The axis is hashed as written, not normalised, so (0,0,1) and (0,0,2) give different
        // hashes even though they turn a thing alike.
        for (float value : {placed.position.x, placed.position.y, placed.position.z, placed.angleDegrees,
                            placed.axis.x, placed.axis.y, placed.axis.z}) {
            print.add(value);
        }
    }
    return print.value;
}
