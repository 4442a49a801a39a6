// app/core/preferences_apply.cpp: ApplyPreferences.
#include "app/core/preferences_apply.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace varnoth {

namespace {

// Compares the whole records byte for byte with memcmp; any byte that differs counts as another
// font, which puts that role into changes.fonts.
bool SameFont(const LogFontRecord& a, const LogFontRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The piece letters as they are stored: completed or cut to six and in capitals, since a piece is
// typed on the composer's board by its letter and the typed key is taken in capitals.
std::string StoredPieceInitials(std::string_view typed) {
    std::string letters = NormalisePieceInitials(typed);
    for (char& c : letters) {
        // Only the ASCII letters a to z are raised; digits, symbols and capitals stay as they are.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return letters;
}

} // namespace

PreferenceChanges ApplyPreferences(AppSettings& settings, const AppSettings& chosen) {
    PreferenceChanges changes;
    ModelSettings& model = settings.model;
    const ModelSettings& wanted = chosen.model;

    settings.backgroundColour = chosen.backgroundColour;
    settings.gradedOption = chosen.gradedOption;

    // Each flag compares the stored value with the chosen one before the assignment after it.
    // model.chessFontType is only assigned further down, so moving that assignment above this test
    // would leave strip false when only the chess font changed.
    changes.strip = settings.gridColour != chosen.gridColour ||
                    settings.borderColour != chosen.borderColour ||
                    model.chessFontType != wanted.chessFontType;
    settings.gridColour = chosen.gridColour;
    settings.borderColour = chosen.borderColour;

    changes.arrowPens =
        settings.arrowColour != chosen.arrowColour || settings.doubleArrow != chosen.doubleArrow;
    settings.arrowColour = chosen.arrowColour;
    settings.doubleArrow = chosen.doubleArrow;

    const std::string initials = StoredPieceInitials(wanted.pieceInitials);
    // Compared in stored form, so retyping the same letters in lower case reports no change.
    const bool initialsChanged = initials != model.pieceInitials;
    model.pieceInitials = initials;

    const auto moves = static_cast<int>(FontRoleIndex::Moves);
    // Tested before the loop below copies every role's colour, which would make both sides equal.
    changes.movePen = settings.fontRoles[moves].colour != chosen.fontRoles[moves].colour;
    changes.boxBrush = settings.boxColour != chosen.boxColour;
    settings.boxColour = chosen.boxColour;
    for (std::size_t i = 0; i < settings.fontRoles.size(); ++i) {
        FontRole& role = settings.fontRoles[i];
        const FontRole& next = chosen.fontRoles[i];
        role.colour = next.colour;
        if (!SameFont(role.font, next.font)) {
            role.font = next.font;
            // Only a role whose font record differs is marked stored and listed; a change of
            // colour alone is reported only through movePen, and only for the moves role.
            role.stored = true;
            changes.fonts.push_back(static_cast<FontRoleIndex>(i));
        }
    }

    settings.showText = chosen.showText;
    settings.showPlayers = chosen.showPlayers;
    settings.showFile = chosen.showFile;
    settings.openLast = chosen.openLast;
    settings.classicFileOpen = chosen.classicFileOpen;
    model.badContinuation = wanted.badContinuation;
    const bool notationChanged = model.shortNotation != wanted.shortNotation;
    model.shortNotation = wanted.shortNotation;
    model.pgnLongAlgebraic = wanted.pgnLongAlgebraic;
    model.ecoByTransposition = wanted.ecoByTransposition;
    model.pgnExtensions = wanted.pgnExtensions;
    model.chessFontType = wanted.chessFontType;
    // A chosen count of 0 or less is stored as 1.
    settings.backupFiles = std::max(1, chosen.backupFiles);
    model.fileViewer = wanted.fileViewer;
    settings.rtfEditor = chosen.rtfEditor;

    // Either change alone is enough to relabel.
    changes.relabel = initialsChanged || notationChanged;
    return changes;
}

} // namespace varnoth
