// tests/app/core/preferences_apply_test.cpp: the preferences taken into the settings: the piece
// letters completed or cut to six and stored in capitals, what each changed setting asks to be
// renewed, and the settings the sheet does not edit left alone.
#include "app/core/preferences_apply.h"

#include <functional>
#include <gtest/gtest.h>

namespace varnoth {
namespace {

TEST(ApplyPreferences, PieceLettersAreCompletedOrCutToSixAndStoredInCapitals) {
    struct Case {
        const char* chosen;
        const char* stored;
        bool relabel;
    };
    const Case cases[] = {
        {"KQRB", "KQRBNP", false}, // completes to the letters there already
        {"KDTLSB", "KDTLSB", true},
        {"KDTLSBX", "KDTLSB", true}, // a seventh letter goes
        {"", "KQRBNP", false},
        {"RD", "RDRBNP", true},
        // typed in small letters: stored in capitals, which the composer's typed keys match
        {"kdtlsb", "KDTLSB", true},
        {"kqrbnp", "KQRBNP", false},
        {"Kd", "KDRBNP", true},
        {"k\xc3\xa4",
         "K\xc3\xa4"
         "BNP",
         true}, // bytes outside a-z are kept as they are
    };
    for (const Case& c : cases) {
        AppSettings settings;
        AppSettings chosen;
        chosen.model.pieceInitials = c.chosen;
        const PreferenceChanges changes = ApplyPreferences(settings, chosen);
        EXPECT_EQ(settings.model.pieceInitials, c.stored) << c.chosen;
        EXPECT_EQ(changes.relabel, c.relabel) << c.chosen;
    }
}

TEST(ApplyPreferences, EachChangeAsksForWhatDependsOnIt) {
    struct Case {
        const char* name;
        std::function<void(AppSettings&)> change;
        bool strip, arrowPens, movePen, boxBrush, relabel;
        std::vector<FontRoleIndex> fonts;
    };
    using F = FontRoleIndex;
    const Case cases[] = {
        {"grid", [](AppSettings& s) { s.gridColour = 0x123456; }, 1, 0, 0, 0, 0, {}},
        {"border", [](AppSettings& s) { s.borderColour = 0x123456; }, 1, 0, 0, 0, 0, {}},
        {"chess font", [](AppSettings& s) { s.model.chessFontType = 1; }, 1, 0, 0, 0, 0, {}},
        {"arrow", [](AppSettings& s) { s.arrowColour = 0x10; }, 0, 1, 0, 0, 0, {}},
        {"double arrow", [](AppSettings& s) { s.doubleArrow = false; }, 0, 1, 0, 0, 0, {}},
        {"moves colour", [](AppSettings& s) { s.Role(F::Moves).colour = 0x20; }, 0, 0, 1, 0, 0, {}},
        {"box", [](AppSettings& s) { s.boxColour = 0x30; }, 0, 0, 0, 1, 0, {}},
        {"notation", [](AppSettings& s) { s.model.shortNotation = true; }, 0, 0, 0, 0, 1, {}},
        {"comment font italic",
         [](AppSettings& s) { s.Role(F::Comment).font.italic = 1; },
         0,
         0,
         0,
         0,
         0,
         {F::Comment}},
        {"branch font weight",
         [](AppSettings& s) { s.Role(F::Branch).font.weight = 700; },
         0,
         0,
         0,
         0,
         0,
         {F::Branch}},
        {"background", [](AppSettings& s) { s.backgroundColour = 0x40; }, 0, 0, 0, 0, 0, {}},
        {"file viewer",
         [](AppSettings& s) { s.model.fileViewer = "/usr/bin/less"; },
         0,
         0,
         0,
         0,
         0,
         {}},
    };
    for (const Case& c : cases) {
        AppSettings settings;
        AppSettings chosen;
        c.change(chosen);
        const PreferenceChanges changes = ApplyPreferences(settings, chosen);
        EXPECT_EQ(changes.strip, c.strip) << c.name;
        EXPECT_EQ(changes.arrowPens, c.arrowPens) << c.name;
        EXPECT_EQ(changes.movePen, c.movePen) << c.name;
        EXPECT_EQ(changes.boxBrush, c.boxBrush) << c.name;
        EXPECT_EQ(changes.relabel, c.relabel) << c.name;
        EXPECT_EQ(changes.fonts, c.fonts) << c.name;
        // Whatever changed is now the setting; applying again changes nothing more.
        const PreferenceChanges again = ApplyPreferences(settings, chosen);
        EXPECT_FALSE(again.strip || again.arrowPens || again.movePen || again.boxBrush ||
                     again.relabel || !again.fonts.empty())
            << c.name;
    }
}

TEST(ApplyPreferences, SettingsTheSheetDoesNotEditStay) {
    AppSettings settings;
    settings.dialogFontSize = 11;
    settings.explorerWindow.valid = 1;
    settings.model.printHeaderText = "Mine";
    AppSettings chosen;
    chosen.backupFiles = 0;
    chosen.showPlayers = false;
    chosen.model.ecoByTransposition = true;
    chosen.rtfEditor = "/usr/bin/abiword";
    ApplyPreferences(settings, chosen);
    EXPECT_EQ(settings.dialogFontSize, 11);
    EXPECT_EQ(settings.explorerWindow.valid, 1);
    EXPECT_EQ(settings.model.printHeaderText, "Mine");
    EXPECT_EQ(settings.backupFiles, 1); // held to at least one
    EXPECT_FALSE(settings.showPlayers);
    EXPECT_TRUE(settings.model.ecoByTransposition);
    EXPECT_EQ(settings.rtfEditor, "/usr/bin/abiword");
}

} // namespace
} // namespace varnoth
