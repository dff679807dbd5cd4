// A settings save that fails gives back to the menu only the keys no later save took.
#include "app/game/SettingsSaves.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Keys = std::vector<SettingId>;

// Each case lists the keys of the saves posted in order (numbered from 1), the number of the save
// that failed, and the keys that failure must hand back to the menu.
struct SavesCase {
    const char* name;
    std::vector<Keys> posted;  // save 1, 2, ... in order
    uint64_t failed;
    Keys givenBack;
};

TEST(SettingsSaves, AFailedSaveGivesBackTheKeysNoLaterSaveTook) {
    const SavesCase cases[] = {
        {"the only save",
         {{SettingId::MasterVolume, SettingId::FieldOfView}},
         1,
         {SettingId::MasterVolume, SettingId::FieldOfView}},
        {"a later save took one of its keys",
         {{SettingId::MasterVolume, SettingId::FieldOfView}, {SettingId::FieldOfView}},
         1,
         {SettingId::MasterVolume}},
        {"a later save took every key", {{SettingId::MasterVolume}, {SettingId::MasterVolume}}, 1, {}},
        {"the later save fails",
         {{SettingId::MasterVolume}, {SettingId::MasterVolume}},
         2,
         {SettingId::MasterVolume}},
        {"an earlier save of other keys",
         {{SettingId::Vsync}, {SettingId::MasterVolume}},
         2,
         {SettingId::MasterVolume}},
    };
    for (const SavesCase& c : cases) {
        SettingsSaves saves;
        for (size_t save = 0; save < c.posted.size(); ++save) {
            // take must number saves from 1 in posting order, which is why each call is compared
            // with save + 1.
            EXPECT_EQ(saves.take(c.posted[save]), save + 1) << c.name;
        }
        // failed is one-based, so c.posted[c.failed - 1] is the failed save's own keys. In "a
        // later save took one of its keys", save 1 posted MasterVolume and FieldOfView and save 2
        // retook FieldOfView, so only MasterVolume comes back.
        EXPECT_EQ(saves.takenLastBy(c.failed, c.posted[c.failed - 1]), c.givenBack) << c.name;
    }
}

}  // namespace
