#pragma once
// What the files holding the symbol drawings share: each contributes its
// entries to the one table that Symbols renders.
#include "ui/Symbols.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <vector>

namespace Symbols::Drawings {

// Each drawing fills the unit square scaled to 100 x 100.
using Drawing = std::function<void(QPainter&, const QColor&)>;

struct Entry {
    Set set;
    QString name;
    Drawing draw;
    // Drawn as this shared symbol instead (a close stand-in); draw stays empty.
    QString sameAs = {};
};

QPen strokePen(const QColor& c, double width);
// Punches text out of what is drawn so far.
void knockOutText(QPainter& p, const QString& text, const QRectF& rect, double size);

std::vector<Entry> shared();
std::vector<Entry> browserWindow();
std::vector<Entry> workspacePanels();
std::vector<Entry> handOff();
std::vector<Entry> sheets();

} // namespace Symbols::Drawings
