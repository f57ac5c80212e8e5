#pragma once
// What a click on a filmstrip cell does to the multi-selection and the photo
// on screen: a plain click opens the photo, Ctrl-click adds or removes it,
// Shift-click selects the range from the anchor.
#include <QSet>
#include <QString>
#include <QStringList>
#include <Qt>
#include <optional>

struct FilmstripClickInput {
    QStringList shownIDs;  // ids of the shown list, in order
    int position = 0;      // the clicked entry
    Qt::KeyboardModifiers modifiers;
    QSet<QString> selectedIDs;
    std::optional<QString> selectionAnchorID;
    int currentIndex = 0;
};

struct FilmstripClickResult {
    QSet<QString> selectedIDs;
    std::optional<QString> selectionAnchorID;
    // Set when the click moves the photo on screen; such a move loads at once
    // and does not scroll the strip.
    std::optional<int> newCurrentIndex;
};

FilmstripClickResult filmstripClick(const FilmstripClickInput& input);
