/*
 * Works out selection, anchor and current photo from one click without touching its input; Shift
 * is tried first, then Ctrl, then a plain click.
 */
#include "workspace/filmstrip/FilmstripClick.h"

#include <algorithm>

FilmstripClickResult filmstripClick(const FilmstripClickInput& in) {
    FilmstripClickResult out;
    out.selectedIDs = in.selectedIDs;
    out.selectionAnchorID = in.selectionAnchorID;
    if (in.position < 0 || in.position >= in.shownIDs.size())
        return out;
    const QString& id = in.shownIDs[in.position];

    bool done = false;
    // Without an anchor in the shown list, the click falls through to Ctrl or plain handling. The
    // anchor stays put, so another Shift-click replaces the range: anchor 2 and click 0 select
    // entries 0 to 2.
    if (in.modifiers.testFlag(Qt::ShiftModifier) && in.selectionAnchorID) {
        const qsizetype a = in.shownIDs.indexOf(*in.selectionAnchorID);
        const qsizetype b = in.shownIDs.indexOf(id);
        if (a >= 0 && b >= 0) {
            out.selectedIDs.clear();
            for (qsizetype i = std::min(a, b); i <= std::max(a, b); ++i)
                out.selectedIDs.insert(in.shownIDs[i]);
            done = true;
        }
    }
    if (!done && in.modifiers.testFlag(Qt::ControlModifier)) {
        if (!out.selectedIDs.remove(id))
            out.selectedIDs.insert(id);
        out.selectionAnchorID = id;
        done = true;
    }
    if (!done) {
        out.selectedIDs.clear();
        out.selectionAnchorID = id;
    }
    if (in.position != in.currentIndex)
        out.newCurrentIndex = in.position;
    return out;
}
