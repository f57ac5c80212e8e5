/*
 * Stateless helpers for fonts, folder names, colours and separators, each working from its
 * arguments alone.
 */
#include "browser/ViewHelpers.h"

#include "platform/core/TextUtils.h"

#include <QFrame>

namespace ViewHelpers {

QFont pixelFont(const QFont& base, int px, QFont::Weight weight) {
    QFont f(base);
    f.setPixelSize(px);
    f.setWeight(weight);
    return f;
}

QString folderName(const QString& folder) {
    QString path = folder;
    // The size check keeps one slash, so "//" ends as "/" and an empty path stays empty.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QString name = Text::fileName(path);
    return name.isEmpty() ? path : name;
}

QString rgba(const QColor& c) { return c.name(QColor::HexArgb); }

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setFrameShape(QFrame::NoFrame);
    // With no frame drawn, this fill is what shows.
    line->setAutoFillBackground(true);
    return line;
}

} // namespace ViewHelpers
