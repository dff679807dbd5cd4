// The window's texts in the player's language: with the built catalogues and LANGUAGE naming a
// language the help panel, the cards, the hints and the menu speak it; an unknown language keeps the
// English. Each case starts the translations afresh and leaves the process in the C locale, as the
// other tests expect it.
#include "core/Translation.h"
#include "app/menu/Menu.h"
#include "app/menu/MenuItems.h"
#include "app/overlay/OverlayTexts.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// These are the variables that choose the messages' language. SetUp and TearDown pair saved values
// with names by position in this array, so its order must not change between them.
const char* const localeVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

class Translations : public testing::Test {
protected:
    // An unset variable is saved as nullopt, so that TearDown can unset it again rather than set
    // it to an empty string.
    void SetUp() override {
        for (const char* name : localeVariables) {
            const char* value = std::getenv(name);
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }

    void TearDown() override {
        for (size_t i = 0; i < saved.size(); ++i) {
            if (saved[i]) {
                setenv(localeVariables[i], saved[i]->c_str(), 1);
            } else {
                unsetenv(localeVariables[i]);
            }
        }
        // The translations may have switched the process locale, and the later tests expect C.
        std::setlocale(LC_ALL, "C");
    }

    // Only LANGUAGE set, as a player may run `LANGUAGE=de corvalen`.
    static void startIn(const char* language) {
        setenv("LANGUAGE", language, 1);
        // CORVALEN_GAME_DIR points at the catalogues built with the game. Calling this again
        // reloads them for the new LANGUAGE, as the context test does when it moves from de to xx.
        startTranslations(CORVALEN_GAME_DIR "/locale");
    }

    // A negative bestSeconds gives the card with no best line. 83.419 seconds prints as 1:23.41:
    // the hundredths are cut, not rounded.
    static std::string levelCard(int level, double bestSeconds = -1.0) {
        char line[160];
        formatLevelCard(line, sizeof line, level, bestSeconds);
        return line;
    }

    static bool contains(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    std::vector<std::optional<std::string>> saved;
};

// The first level stays a default TimeNews, which the card shows as skipped, so the total gets no
// rating. The second level's 65 and 70.25 seconds print as 1:05.00 and 1:10.25.
RunNews runWithASkippedLevel() {
    RunNews news;
    TimeNews skipped;
    TimeNews beaten;
    beaten.seconds = 65.0;
    beaten.countsForRecord = true;
    beaten.newBest = true;
    beaten.previousBest = 70.25;
    news.levels = {skipped, beaten};
    return news;
}

TEST_F(Translations, GermanWithOnlyLanguageSet) {
    startIn("de");
    const std::string help = helpTextFor(defaultKeyBindings());
    EXPECT_EQ(help.rfind("Steuerung\n", 0), 0u) << help;
    EXPECT_TRUE(contains(help, "\nW, S, A, D\tvorwärts, rückwärts")) << help;
    EXPECT_TRUE(contains(help, "\nSpace\tdie Tür oder Luftstation vor dir benutzen")) << help;
    EXPECT_EQ(levelCard(2), "Level 2");
    EXPECT_EQ(levelCard(1, 83.419), "Level 1\nBestzeit 1:23.41");
    EXPECT_EQ(endCardTimesText(runWithASkippedLevel()),
              "Level 1\tübersprungen\nLevel 2\t1:05.00  Neue Bestzeit (bisher 1:10.25)\n"
              "Gesamt\tkeine Wertung: ein Level wurde übersprungen");
    char played[64];
    // 61.9 seconds shows as 1:01, so the seconds are whole and cut down.
    formatTimePlayed(played, sizeof played, 61.9);
    EXPECT_STREQ(played, "Spielzeit: 1:01");
    EXPECT_STREQ(menuPageTitle(MenuPage::Pause), "Pause");
    EXPECT_STREQ(menuPageTitle(MenuPage::Settings), "Einstellungen");
    EXPECT_STREQ(menuPageTitle(MenuPage::Controls), "Steuerung");
    EXPECT_STREQ(translated(menuItems(MenuPage::Pause).front().label), "Weiterspielen");
}

TEST_F(Translations, TheMenuRefusesAndPromptsInFrench) {
    startIn("fr");
    Settings values;
    Menu menu(values);
    menu.open();
    // The layout is rebuilt for every key at 800x600 and scale 1. This sequence leaves the menu
    // waiting for a new key for the backwards action, as the prompt then shows.
    for (int key : {GLFW_KEY_DOWN, GLFW_KEY_DOWN, GLFW_KEY_ENTER, GLFW_KEY_DOWN, GLFW_KEY_ENTER}) {
        menu.pressKey(layoutMenu(menu, 800, 600, 1.0f), key, false);
    }
    char text[160];
    menu.formatPrompt(text, sizeof text);
    // The French guillemets hold no-break spaces (U+00A0) on their inner sides.
    EXPECT_STREQ(text, "Touche pour «\u00a0Reculer\u00a0» (Échap annule)");
    // D is already bound to the step to the right, and F5 is refused as reserved. Neither key ends
    // the wait, and Escape cancels it.
    menu.pressKey(layoutMenu(menu, 800, 600, 1.0f), GLFW_KEY_D, false);
    EXPECT_EQ(menu.refusal(), "D est déjà prise par «\u00a0Pas à droite\u00a0»");
    menu.pressKey(layoutMenu(menu, 800, 600, 1.0f), GLFW_KEY_F5, false);
    EXPECT_EQ(menu.refusal(), "F5 est réservée");
    menu.pressKey(layoutMenu(menu, 800, 600, 1.0f), GLFW_KEY_ESCAPE, false);
    // The text buffer keeps the last value formatted here. If the InvertMouse toggle were not
    // found, the buffer would still hold the prompt and the check below would fail.
    for (const MenuItem& item : menuItems(MenuPage::Settings)) {
        if (item.kind == MenuItemKind::Toggle && item.setting == SettingId::InvertMouse) {
            formatMenuValue(item, values, text, sizeof text);
        }
    }
    EXPECT_STREQ(text, "Non");
    EXPECT_EQ(levelCard(2), "Niveau 2");
}

// The run in the end card and the run key are one English word but two in German.
TEST_F(Translations, AWordTakesItsMeaningFromWhereItStands) {
    startIn("de");
    // The same English word gets a different German word under the end card's context. An unknown
    // language falls back to the English word.
    EXPECT_STREQ(translatedIn("end card: the whole run", "Run"), "Gesamt");
    EXPECT_STREQ(translated(playerActionLabel(PlayerAction::Run)), "Rennen");
    startIn("xx");
    EXPECT_STREQ(translatedIn("end card: the whole run", "Run"), "Run");
}

TEST_F(Translations, AnUnknownLanguageOrNoneKeepsTheEnglish) {
    // An empty LANGUAGE keeps the English in the same way as an unknown one.
    for (const char* language : {"xx", ""}) {
        startIn(language);
        EXPECT_EQ(helpTextFor(defaultKeyBindings()).rfind("Controls\n", 0), 0u) << language;
        EXPECT_EQ(levelCard(1, 83.419), "Level 1\nBest 1:23.41") << language;
        EXPECT_STREQ(menuPageTitle(MenuPage::Settings), "Settings") << language;
    }
}

// Settings files and console lines write and read decimals with a point whatever the language.
TEST_F(Translations, NumbersKeepTheirPoint) {
    // LC_ALL names a real locale, so the process does leave C. Even so, the numbers stay in C
    // while LANGUAGE still turns the messages German.
    setenv("LC_ALL", "C.UTF-8", 1);
    startIn("de");
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(menuPageTitle(MenuPage::Settings), "Einstellungen");
}

TEST(FilledIn, FillsAFormatOfAnyLength) {
    const std::string name(300, 'x');
    // The 300-character name is longer than the 160-byte buffers the other texts use. The numbered
    // placeholders let a translation reorder the arguments, so "%2$s, %1$d" yields "then, 7".
    EXPECT_EQ(filledIn("%1$s is taken by %2$s", name.c_str(), "Use"), name + " is taken by Use");
    EXPECT_EQ(filledIn("%2$s, %1$d", 7, "then"), "then, 7");
    EXPECT_EQ(filledIn("plain"), "plain");
}

}  // namespace
