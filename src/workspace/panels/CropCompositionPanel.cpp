/*
 * Builds a column with a header, a grid of ratio buttons, a grid switch and a note, and reports
 * clicks through three optional callbacks. Choosing a ratio changes nothing in the panel by
 * itself: the highlight moves only when setAspect is called with the new name. The switch does
 * flip at once on a click and reports it, while setShowGrid moves it silently, so state pushed in
 * from outside does not come back as a user action.
 */
#include "workspace/panels/CropCompositionPanel.h"

#include "ui/Symbols.h"
#include "workspace/panels/CropComposition.h"
#include "workspace/viewer/FocusBoxColor.h"
#include "workspace/window/PanelStyle.h"
#include "workspace/window/WorkspaceColors.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace WorkspaceColors;
using PanelStyle::black;
using PanelStyle::css;

namespace {

// A labelled switch: symbol, text, then the track.
class GridSwitch : public QAbstractButton {
public:
    // Being checkable, the button flips its own state on a click and emits toggled; this class
    // only adds the painting. Taking no focus leaves the keyboard with whichever widget had it.
    explicit GridSwitch(QWidget* parent) : QAbstractButton(parent) {
        setCheckable(true);
        setText(QStringLiteral("Grid komposisi"));
        setFont(PanelStyle::font(font(), 10, QFont::Medium));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }
    QSize sizeHint() const override { return QSize(220, 22); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.drawPixmap(QPointF(0, 5), Symbols::pixmap(QStringLiteral("grid"), 12, Qt::white, devicePixelRatioF(),
                                                    Symbols::Set::workspacePanels));
        p.setPen(Qt::white);
        p.setFont(font());
        // The text area starts at 18 and ends 42 from the right edge, 6 short of the track, so a
        // long label cannot run under it.
        p.drawText(QRectF(18, 0, width() - 60, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        // At the hinted size of 220 by 22 the track spans x 184 to 216 and y 2 to 20.
        const QRectF track(width() - 36, (height() - 18) / 2.0, 32, 18);
        p.setPen(Qt::NoPen);
        p.setBrush(isChecked() ? purple() : white(0.18));
        p.drawRoundedRect(track, 9, 9);
        p.setBrush(Qt::white);
        const double knob = 14;
        // The knob keeps 2 pixels from the track's edge. With the track at 184 to 216 it sits at x
        // 186 when off and at 200 when on.
        p.drawEllipse(QRectF(isChecked() ? track.right() - 2 - knob : track.left() + 2, track.top() + 2, knob, knob));
    }
};

QWidget* divider(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(css(white(0.08))));
    return line;
}

QLabel* text(const QString& s, const QFont& font, const QColor& color, QWidget* parent) {
    auto* l = new QLabel(s, parent);
    // Plain text keeps Qt from guessing that a string is rich text and reading markup in it.
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(css(color)));
    return l;
}

} // namespace

CropCompositionPanel::CropCompositionPanel(QWidget* parent) : QWidget(parent) {
    setFixedWidth(panelWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(14, 14, 14, 14);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(text(QStringLiteral("Crop & Komposisi"), PanelStyle::font(font(), 14, QFont::Bold), Qt::white, this));
    titles->addWidget(text(QStringLiteral("Bantuan framing tanpa mengubah file asli"), PanelStyle::font(font(), 9),
                           textSecondary(), this));
    header->addLayout(titles);
    header->addStretch(1);
    close_ = new QPushButton(this);
    close_->setFlat(true);
    close_->setFocusPolicy(Qt::NoFocus);
    close_->setCursor(Qt::PointingHandCursor);
    close_->setIcon(Symbols::icon(QStringLiteral("xmark"), textSecondary(), Symbols::Set::workspacePanels));
    close_->setIconSize(QSize(11, 11));
    close_->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    // The callback is tested at the click, not here, so the owner may set it after construction or
    // leave it empty.
    connect(close_, &QPushButton::clicked, this, [this] {
        if (onClose)
            onClose();
    });
    header->addWidget(close_, 0, Qt::AlignTop);
    column->addLayout(header);
    column->addWidget(divider(this));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(14, 14, 14, 14);
    body->setSpacing(12);
    body->addWidget(text(QStringLiteral("RASIO"), PanelStyle::font(font(), 9, QFont::Bold), textSecondary(), this));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(7);
    const QStringList& names = CropComposition::presets();
    for (int i = 0; i < names.size(); ++i) {
        auto* b = new QPushButton(names[i], this);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(PanelStyle::font(font(), 10, QFont::DemiBold));
        // The low minimum lets the three columns shrink below the width the labels ask for, so
        // they fit the fixed panel width.
        b->setMinimumWidth(10);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const QString name = names[i];
        // The lambda holds its own copy of the name, because it runs long after the loop has
        // ended.
        connect(b, &QPushButton::clicked, this, [this, name] {
            if (onChooseAspect)
                onChooseAspect(name);
        });
        presets_ << b;
        // Three buttons to a row: index 2 goes to row 0, column 2, and index 5 to row 1, column 2.
        grid->addWidget(b, i / 3, i % 3);
    }
    body->addLayout(grid);
    body->addWidget(divider(this));
    gridSwitch_ = new GridSwitch(this);
    // toggled fires on each change of state, including changes made in code, which is why
    // setShowGrid has to block it.
    connect(gridSwitch_, &QAbstractButton::toggled, this, [this](bool on) {
        if (onToggleGrid)
            onToggleGrid(on);
    });
    body->addWidget(gridSwitch_);

    auto* note = new QHBoxLayout;
    note->setSpacing(6);
    auto* icon = new QLabel(this);
    icon->setPixmap(Symbols::pixmap(QStringLiteral("info.circle"), 10, textSecondary(), devicePixelRatioF(),
                                    Symbols::Set::workspacePanels));
    note->addWidget(icon, 0, Qt::AlignTop);
    QLabel* noteText = text(QStringLiteral("Overlay hanya panduan visual. Foto asli tidak diubah."),
                            PanelStyle::font(font(), 9), textSecondary(), this);
    noteText->setWordWrap(true);
    note->addWidget(noteText, 1);
    body->addLayout(note);
    body->addStretch(1);
    column->addLayout(body, 1);

    // Both steps come after the buttons exist: restyle walks presets_ and marks the one whose text
    // equals aspect_.
    aspect_ = CropComposition::freeAspect();
    restyle();
}

// indexOf gives -1 for an unknown name, which ends in a null pointer, so callers have to check the
// result.
QPushButton* CropCompositionPanel::presetButton(const QString& name) const {
    const qsizetype i = CropComposition::presets().indexOf(name);
    return i >= 0 && i < presets_.size() ? presets_[i] : nullptr;
}

// Does not call onChooseAspect, so the owner can call this from that callback without a loop. A
// name that matches no preset leaves the buttons without a highlight.
void CropCompositionPanel::setAspect(const QString& name) {
    if (name == aspect_)
        return;
    aspect_ = name;
    restyle();
}

void CropCompositionPanel::setShowGrid(bool on) {
    if (gridSwitch_->isChecked() == on)
        return;
    // Silences toggled for the rest of this scope; otherwise the change would reach onToggleGrid
    // as if the user had made it.
    const QSignalBlocker quiet(gridSwitch_);
    gridSwitch_->setChecked(on);
    gridSwitch_->update();
}

// Sets the style of every button, not just two, so the previous choice loses its highlight without
// having to be remembered.
void CropCompositionPanel::restyle() {
    for (QPushButton* b : std::as_const(presets_)) {
        const bool chosen = b->text() == aspect_;
        b->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: none; "
                                        "border-radius: 6px; padding: 7px 0; }")
                             .arg(css(chosen ? withOpacity(purple(), 0.34) : white(0.045))));
    }
}

// Paints the background directly; a plain QWidget subclass does not draw a style sheet background
// unless it handles that itself.
void CropCompositionPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), panel());
}
