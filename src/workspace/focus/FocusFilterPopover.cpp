/*
 * Builds the popup for filtering by focus score and keeps it in step with the workspace state. A
 * click on a score, a comparison or CLEAR goes through FocusFilterActions to the state; the
 * state's fieldChanged signal then leads to refresh(), which redraws the controls from what the
 * state holds. Opening and closing follow showFocusPanel in the same way, and hideEvent() writes
 * false back when the popup closes by itself. The widgets therefore keep no choice of their own
 * that could drift from the state.
 */
#include "workspace/focus/FocusFilterPopover.h"

#include "workspace/viewer/AnalysisColors.h"
#include "workspace/viewer/AnalysisGlyphs.h"
#include "workspace/model/CullingWorkspaceModel.h"
#include "workspace/window/OverlayFont.h"
#include "workspace/window/WorkspaceColors.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Writes a colour for a style sheet: the channels as 0 to 255 and the alpha as a fraction, so
// opaque white gives rgba(255,255,255,1).
QString rgba(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

// One score row: its radio mark, the score on its colour, "Image Focus n"
// and the count; the whole row is the button.
class FocusScoreRow : public QAbstractButton {
public:
    FocusScoreRow(int score, QWidget* parent) : QAbstractButton(parent), score_(score) {
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(36);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setText(QStringLiteral("Image Focus ") + QString::number(score));
    }
    // The row does not watch the state; refresh() hands it both values, and update() queues the
    // repaint that shows them.
    void setState(bool selected, int count) {
        selected_ = selected;
        count_ = count;
        update();
    }
    int count() const { return count_; }
    bool selected() const { return selected_; }
    QSize sizeHint() const override { return {380, 36}; }

protected:
    // x moves from left to right: the mark covers 16 to 28, the disc 40 to 62, and the label
    // starts at 72. The count is laid out from the right edge instead, so its last digit lines up
    // in each row.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (selected_)
            p.fillRect(rect(), WorkspaceColors::white(0.08));
        double x = 14;
        const double cy = height() / 2.0;
        const QColor mark = selected_ ? WorkspaceColors::purple()
                                      : WorkspaceColors::withOpacity(WorkspaceColors::textSecondary(), 0.55);
        AnalysisGlyphs::draw(p, selected_ ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                             QRectF(x + 2, cy - 6, 12, 12), mark);
        x += 16 + 10;
        // Without this the painter's default pen would draw an outline round the disc; the pen is
        // set again below for the text.
        p.setPen(Qt::NoPen);
        p.setBrush(focusScoreColor(score_));
        p.drawEllipse(QRectF(x, cy - 11, 22, 22));
        QFont number = overlayFont(11, QFont::Bold);
        p.setFont(number);
        p.setPen(Qt::white);
        p.drawText(QRectF(x, cy - 11, 22, 22), Qt::AlignCenter, QString::number(score_));
        x += 22 + 10;
        p.setFont(overlayFont(12, QFont::Medium));
        // The 60 pixels held back on the right leave room for the count: in a row 380 wide the
        // label gets 380 - 72 - 60 = 248.
        p.drawText(QRectF(x, 0, width() - x - 60, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        QFont countFont = overlayFont(10, QFont::Medium);
        p.setFont(countFont);
        p.setPen(WorkspaceColors::textSecondary());
        p.drawText(QRectF(0, 0, width() - 14, height()), Qt::AlignRight | Qt::AlignVCenter, QString::number(count_));
    }

private:
    int score_;
    bool selected_ = false;
    int count_ = 0;
};

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: rgba(255,255,255,0.1); border: none;"));
    return line;
}

} // namespace

// The parent is the anchor's window, not the anchor, so the popup is destroyed with that window.
// With a null anchor there is no parent, and the creator owns the popup. The model is held twice:
// model_ for the handlers, alive_ for hideEvent(), which can run after the model is gone.
FocusFilterPopover::FocusFilterPopover(CullingWorkspaceModel& model, QWidget* anchor)
    : QFrame(anchor ? anchor->window() : nullptr, Qt::Popup | Qt::FramelessWindowHint), model_(model),
      alive_(&model), anchor_(anchor) {
    setObjectName(QStringLiteral("focusPopover"));
    // popUp() centres with width() before the first show, which works because the size is fixed
    // here.
    setFixedSize(popoverWidth, popoverHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, WorkspaceColors::panel());
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::ButtonText, Qt::white);
    pal.setColor(QPalette::Text, Qt::white);
    setPalette(pal);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(14, 14, 14, 14);
    header->setSpacing(10);
    auto* scope = new QLabel(this);
    scope->setPixmap(AnalysisGlyphs::pixmap(QStringLiteral("scope"), 13, Qt::white, devicePixelRatioF()));
    header->addWidget(scope);
    auto* title = new QLabel(QStringLiteral("Semua skor Fokus"), this);
    title->setFont(overlayFont(13, QFont::DemiBold));
    header->addWidget(title);
    header->addStretch(1);
    count_ = new QLabel(this);
    QFont countFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    countFont.setPixelSize(13);
    count_->setFont(countFont);
    count_->setStyleSheet(QStringLiteral("color: %1;").arg(rgba(WorkspaceColors::textSecondary())));
    header->addWidget(count_);
    column->addLayout(header);
    column->addWidget(divider(this));

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* list = new QWidget;
    // The list and the viewport paint no background, so the panel colour set on the popover shows
    // through behind the rows.
    list->setAutoFillBackground(false);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // The highest score comes first on screen, but each row is stored under its own score, so
    // rows_[10] is the top row and rows_[0] stays null.
    for (int score = 10; score >= 1; --score) {
        auto* row = new FocusScoreRow(score, list);
        rows_[size_t(score)] = row;
        rows->addWidget(row);
        connect(row, &QAbstractButton::clicked, this,
                [this, score] { FocusFilterActions::chooseScore(model_.state(), score); });
    }
    // Takes up spare height, so the rows stay together at the top when the viewport is taller than
    // their 10 x 36 = 360 pixels.
    rows->addStretch(1);
    scroll->setWidget(list);
    scroll->viewport()->setAutoFillBackground(false);
    list->setStyleSheet(QStringLiteral("background: transparent;"));
    column->addWidget(scroll, 1);
    column->addWidget(divider(this));

    auto* modes = new QHBoxLayout;
    modes->setContentsMargins(12, 12, 12, 12);
    modes->setSpacing(8);
    // modes_[i] belongs to allCases[i]; refresh() and modeButton() depend on this pairing. modes_
    // has three slots, so its size must change together with allCases.
    for (size_t i = 0; i < FocusFilterModes::allCases.size(); ++i) {
        const FocusFilterMode mode = FocusFilterModes::allCases[i];
        auto* b = new QPushButton(FocusFilterModes::title(mode), this);
        b->setFont(overlayFont(10, QFont::DemiBold));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setStyleSheet(QStringLiteral(
            "QPushButton { color: white; background: rgba(255,255,255,0.08); border: 1px solid rgba(255,255,255,0.12);"
            " border-radius: 6px; padding: 8px 4px; }"
            "QPushButton:disabled { color: rgba(255,255,255,0.3); }"));
        modes_[i] = b;
        modes->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, mode] { FocusFilterActions::chooseMode(model_.state(), mode); });
    }
    column->addLayout(modes);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(14, 0, 14, 12);
    includeUnscored_ = new QCheckBox(QStringLiteral("Sertakan foto tanpa skor"), this);
    includeUnscored_->setFont(overlayFont(10));
    // toggled also fires when code changes the box, which is why refresh() blocks signals round
    // its setChecked.
    connect(includeUnscored_, &QCheckBox::toggled, this,
            [this](bool on) { model_.state().setIncludeUnscoredFocus(on); });
    bottom->addWidget(includeUnscored_);
    bottom->addStretch(1);
    clear_ = new QPushButton(QStringLiteral("CLEAR"), this);
    clear_->setFont(overlayFont(9, QFont::Bold));
    clear_->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: none; border-radius: 5px;"
                                         " padding: 4px 10px; }")
                              .arg(rgba(WorkspaceColors::purple())));
    connect(clear_, &QPushButton::clicked, this, [this] { FocusFilterActions::clearScore(model_.state()); });
    bottom->addWidget(clear_);
    column->addLayout(bottom);

    // The first four fields are the ones refresh() reads. For showFocusPanel, hide() ends in
    // hideEvent(), which writes the false that the state already holds.
    connect(&model_.state(), &CullingWorkspaceState::fieldChanged, this, [this](CullingWorkspaceState::Field f) {
        using F = CullingWorkspaceState::Field;
        switch (f) {
        case F::focusResults:
        case F::focusFilterScore:
        case F::focusFilterMode:
        case F::includeUnscoredFocus:
            refresh();
            break;
        case F::showFocusPanel:
            if (model_.state().showFocusPanel())
                popUp();
            else
                hide();
            break;
        default:
            break;
        }
    });
    // The signal reports later changes only, so the first contents are filled in here. This does
    // not open the popup.
    refresh();
}

// Finds the button by the position of its mode in allCases; a mode that is not listed gives null.
QPushButton* FocusFilterPopover::modeButton(FocusFilterMode mode) const {
    for (size_t i = 0; i < FocusFilterModes::allCases.size(); ++i)
        if (FocusFilterModes::allCases[i] == mode)
            return modes_[i];
    return nullptr;
}

// Rewrites every control from the state, so it can be called at any time and repeated without
// harm.
void FocusFilterPopover::refresh() {
    const CullingWorkspaceState& s = model_.state();
    count_->setText(QString::number(s.focusResults().size()));
    const auto counts = FocusFilterActions::scoreCounts(s.focusResults());
    // An empty score compares unequal to every number, so with no score chosen no row is marked.
    // The cast holds because the constructor puts nothing but FocusScoreRow objects in slots 1 to
    // 10.
    for (int score = 1; score <= 10; ++score)
        static_cast<FocusScoreRow*>(rows_[size_t(score)])->setState(s.focusFilterScore() == score, counts[size_t(score)]);
    const bool enabled = FocusFilterActions::modesEnabled(s);
    for (size_t i = 0; i < modes_.size(); ++i) {
        const FocusFilterMode mode = FocusFilterModes::allCases[i];
        modes_[i]->setEnabled(enabled);
        // The icon is a ready-made pixmap that the style sheet's disabled colour does not reach,
        // so it is dimmed here to the same 0.3 white.
        const QColor c = modes_[i]->isEnabled() ? QColor(Qt::white) : WorkspaceColors::white(0.3);
        modes_[i]->setIcon(QIcon(AnalysisGlyphs::pixmap(
            s.focusFilterMode() == mode ? QStringLiteral("largecircle.fill.circle") : QStringLiteral("circle"), 12, c,
            devicePixelRatioF())));
    }
    {
        // Without the blocker, copying the state into the box would send toggled and write the
        // value back to the state.
        const QSignalBlocker block(includeUnscored_);
        includeUnscored_->setChecked(s.includeUnscoredFocus());
    }
    clear_->setVisible(s.focusFilterScore().has_value());
}

void FocusFilterPopover::popUp() {
    if (isVisible())
        return;
    refresh();
    QPoint at;
    if (anchor_) {
        // The middle of the anchor's lower edge, 6 pixels down, in screen coordinates, which a
        // top-level window needs.
        const QPoint below = anchor_->mapToGlobal(QPoint(anchor_->width() / 2, anchor_->height() + 6));
        at = QPoint(below.x() - width() / 2, below.y());
        if (QScreen* screen = anchor_->screen()) {
            const QRect area = screen->availableGeometry();
            // Keeps the popup within the screen's width. On a screen from 0 to 1919 the largest x
            // is 1919 - 380 = 1539, so an anchor centred at 1850 gives 1660 and is moved to 1539.
            // The inner max keeps the upper bound from falling below the lower one on a screen
            // narrower than the popup, which std::clamp does not allow.
            at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
        }
    }
    move(at);
    show();
    raise();
}

// Runs for a click outside and Escape as well as for hide(), so the state learns of each way of
// closing. alive_ turns null once the model is destroyed, and the write is then skipped.
void FocusFilterPopover::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    if (alive_)
        alive_->state().setShowFocusPanel(false);
}
