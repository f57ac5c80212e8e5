#pragma once
// Hides a list's or tree's own opaque background so the colour painted by the
// surrounding view shows behind its rows. Callers use this rather than
// touching the viewport themselves.
class QAbstractScrollArea;

struct HiddenScrollBackgroundCompat {
    static void apply(QAbstractScrollArea* view);
};
