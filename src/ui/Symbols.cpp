/*
 * Turns a symbol's name into a pixmap or icon. The drawing groups are merged once into a table
 * keyed by set and name; find() tries the asked set and then the shared one, and render() paints
 * the result at the wanted size. pixmap() caches what it renders, and icon() is built from
 * pixmap(). The cache has no lock, so calls belong on the GUI thread, where pixmaps are used
 * anyway.
 */
#include "ui/Symbols.h"

#include "ui/SymbolDrawings.h"

#include <QCoreApplication>
#include <QHash>

#include <map>
#include <utility>

namespace Symbols::Drawings {

QPen strokePen(const QColor& c, double width) {
    QPen pen(c, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Leaves its font and black pen on the painter, so a caller that draws on must set its own.
void knockOutText(QPainter& p, const QString& text, const QRectF& rect, double size) {
    QFont font = p.font();
    font.setPixelSize(static_cast<int>(size));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black); // any opaque pen: the clear mode punches the glyph out
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawText(rect, Qt::AlignCenter, text);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace Symbols::Drawings

namespace {

using Symbols::Set;
using Symbols::Drawings::Drawing;
using Table = std::map<std::pair<Set, QString>, Drawing>;

const Table& table() {
    static const Table made = [] {
        Table t;
        for (auto group : {&Symbols::Drawings::shared, &Symbols::Drawings::browserWindow,
                           &Symbols::Drawings::workspacePanels, &Symbols::Drawings::handOff,
                           &Symbols::Drawings::sheets}) {
            for (auto& entry : group()) {
                Drawing draw = entry.sameAs.isEmpty() ? std::move(entry.draw)
                                                      : t.at({Set::shared, entry.sameAs});
                // emplace keeps an existing entry, so the first drawing for a set and name wins.
                t.emplace(std::pair{entry.set, entry.name}, std::move(draw));
            }
        }
        return t;
    }();
    return made;
}

// The set's own drawing, else the shared one.
const Drawing* find(const QString& name, Set set) {
    const Table& t = table();
    if (set != Set::shared)
        if (const auto it = t.find({set, name}); it != t.end())
            return &it->second;
    if (const auto it = t.find({Set::shared, name}); it != t.end())
        return &it->second;
    return nullptr;
}

QPixmap render(const Drawing& drawing, int pixelSize, const QColor& color, qreal devicePixelRatio) {
    // At least one pixel, so a size of 0 still gives a pixmap that can be painted. A size of 16 at
    // ratio 1.5 gives 24 pixels, and the scale becomes 0.24.
    const int device = std::max(1, qRound(pixelSize * devicePixelRatio));
    QPixmap pixmap(device, device);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(device / 100.0, device / 100.0);
    drawing(painter, color);
    painter.end();
    // Set only after painting; earlier, the painter would apply the ratio on top of the scale.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace

namespace Symbols {

bool hasDrawing(const QString& name, Set set) { return find(name, set) != nullptr; }

QPixmap pixmap(const QString& name, int pixelSize, const QColor& color, qreal devicePixelRatio, Set set) {
    const Drawing* drawing = find(name, set);
    if (!drawing)
        return QIcon::fromTheme(name).pixmap(pixelSize, pixelSize);
    // Cells, rails and rows draw the same few symbols on every paint: draw each
    // once. Emptied as the application goes, so no pixmap outlives it.
    static QHash<QString, QPixmap> drawn;
    static const bool clearedAtExit = [] {
        qAddPostRoutine([] { drawn.clear(); });
        return true;
    }();
    (void)clearedAtExit;
    // The key holds everything that affects the result. A new parameter has to join it, or calls
    // would share the wrong pixmap.
    const QString key = QString::number(int(set)) + QLatin1Char('|') + name + QLatin1Char('|') +
                        QString::number(pixelSize) + QLatin1Char('|') + QString::number(color.rgba()) +
                        QLatin1Char('|') + QString::number(devicePixelRatio);
    if (const auto found = drawn.constFind(key); found != drawn.constEnd())
        return *found;
    // The whole cache is dropped rather than its oldest entries, so it holds 257 pixmaps at most.
    if (drawn.size() > 256)
        drawn.clear();
    QPixmap made = render(*drawing, pixelSize, color, devicePixelRatio);
    drawn.insert(key, made);
    return made;
}

QIcon icon(const QString& name, const QColor& color, Set set) {
    if (!hasDrawing(name, set))
        return QIcon::fromTheme(name);
    QIcon result;
    // Rendered at ratio 1; QIcon picks among these sizes.
    for (int size : {16, 24, 32, 48})
        result.addPixmap(pixmap(name, size, color, 1.0, set));
    return result;
}

} // namespace Symbols
