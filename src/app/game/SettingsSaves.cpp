/*
 * Numbers posted settings saves and records, per key, the newest save that took it, which
 * takenLastBy then checks.
 */
#include "app/game/SettingsSaves.h"

uint64_t SettingsSaves::take(const std::vector<SettingId>& keys) {
    ++posted;
    for (const SettingId key : keys) {
        // Overwrites any earlier save's claim: saves 1 then 2 of one key leave 2 as its owner.
        lastSaveOfKey[key] = posted;
    }
    return posted;
}

std::vector<SettingId> SettingsSaves::takenLastBy(uint64_t save, const std::vector<SettingId>& keys) const {
    std::vector<SettingId> kept;
    for (const SettingId key : keys) {
        const auto last = lastSaveOfKey.find(key);
        if (last != lastSaveOfKey.end() && last->second == save) {
            kept.push_back(key);
        }
    }
    return kept;
}
