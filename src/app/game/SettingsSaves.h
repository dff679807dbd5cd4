// Which of the menu's settings saves took each key last, so a save that fails gives back to the
// menu only the keys no later save took: those a later save took are that save's to write. Owned
// by the Game; main thread only.
#pragma once

#include "core/Settings.h"

#include <cstdint>
#include <map>
#include <vector>

class SettingsSaves {
public:
    // A save of `keys` is posted; returns its number.
    uint64_t take(const std::vector<SettingId>& keys);
    // Of `keys`, taken by save `save`, those no save posted after it took.
    std::vector<SettingId> takenLastBy(uint64_t save, const std::vector<SettingId>& keys) const;

private:
    uint64_t posted = 0;
    std::map<SettingId, uint64_t> lastSaveOfKey;
};
