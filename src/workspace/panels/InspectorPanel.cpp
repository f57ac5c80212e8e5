/*
 * Shows one photo's details in a scroll area, or an empty page when there is no group. setInput
 * compares the new input with what is on screen and, on a difference, has rebuild create the whole
 * content widget again; rows are not updated in place. A click on a decision row goes out through
 * onSetFlag, and the highlight moves only once setInput is called again and sees the changed flag.
 * The small widgets above the panel handle text that must fit a fixed width: names on two lines,
 * paths broken at slashes, values elided.
 */
#include "workspace/panels/InspectorPanel.h"

#include "ui/RoundedPanel.h"
#include "ui/Symbols.h"
#include "workspace/viewer/FocusBoxColor.h"
#include "workspace/panels/InspectorRows.h"
#include "workspace/window/PanelStyle.h"
#include "workspace/window/WorkspaceColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QTextLayout>
#include <QVBoxLayout>

using namespace WorkspaceColors;
using PanelStyle::black;
using PanelStyle::css;

namespace {

// Each break or tab is replaced by one space, so the length stays the same. The widgets below lay
// out and elide their text as single lines, which a break inside the string would upset.
QString oneLine(QString s) {
    for (QChar& c : s)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return s;
}

QLabel* text(const QString& s, const QFont& font, const QColor& color, QWidget* parent) {
    auto* l = new QLabel(s, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(css(color)));
    return l;
}

// The pixmap is rendered for the parent's device pixel ratio, so the parent has to be given here,
// not just set later.
QLabel* icon(const QString& symbol, int side, const QColor& color, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setPixmap(Symbols::pixmap(symbol, side, color, parent->devicePixelRatioF(), Symbols::Set::workspacePanels));
    l->setStyleSheet(QStringLiteral("background: transparent;"));
    return l;
}

QWidget* divider(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(css(white(0.08))));
    return line;
}

// A name on at most two lines, wrapped anywhere if need be, the rest elided.
class TwoLineText : public QWidget {
public:
    // The height follows from the width through heightForWidth, so the layout has to ask for it
    // again when the width changes; resizeEvent sees to that.
    TwoLineText(const QString& s, const QFont& f, QWidget* parent) : QWidget(parent), text_(oneLine(s)) {
        setFont(f);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // Two lines hold about sixty letters; a longer name is cut off there.
        setToolTip(text_);
    }
    const QString& text() const { return text_; }
    bool hasHeightForWidth() const override { return true; }
    // Rounded up so that the last line is not clipped: two lines of 17.5 need 35, one line needs
    // 18.
    int heightForWidth(int w) const override { return static_cast<int>(std::ceil(lines(w).size() * lineHeight())); }
    QSize sizeHint() const override { return QSize(200, heightForWidth(200)); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(Qt::white);
        p.setFont(font());
        double y = 0;
        // Breaks the text again with the same function that gave the height, so the painted lines
        // and the reserved space agree.
        for (const QString& line : lines(width())) {
            p.drawText(QRectF(0, y, width(), lineHeight()), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += lineHeight();
        }
    }
    void resizeEvent(QResizeEvent*) override { updateGeometry(); }

private:
    double lineHeight() const { return QFontMetricsF(font()).height(); }
    // Returns the lines as they are to be drawn, for both measuring and painting. With no more
    // than two lines the text is shown whole.
    QStringList lines(int width) const {
        QStringList out;
        // Empty text or no width still counts as one line, so the widget keeps the height of a
        // line and does not collapse to zero.
        if (width <= 0 || text_.isEmpty())
            return {text_};
        QTextLayout layout(text_, font());
        QTextOption option;
        // Breaks between words where it can and inside a word where it must, so a long file name
        // without spaces still fits.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        QList<QPair<int, int>> spans;
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            // The width decides how much text this line takes, so it has to be set before the next
            // createLine, which starts where this line ends.
            line.setLineWidth(width);
            spans.append({line.textStart(), line.textLength()});
        }
        layout.endLayout();
        const QFontMetricsF fm(font());
        for (int i = 0; i < spans.size() && i < 2; ++i) {
            // With more than two lines the second takes all the remaining text and is elided to
            // the width. For lines starting at 0, 20 and 40, it elides everything from 20 on, not
            // just characters 20 to 39.
            if (i == 1 && spans.size() > 2)
                out << fm.elidedText(text_.mid(spans[i].first), Qt::ElideRight, width);
            else
                out << text_.mid(spans[i].first, spans[i].second).trimmed();
        }
        return out;
    }
    QString text_;
};

// The file's path, selectable, wrapped at its slashes; a part wider than the
// panel (a long file name without spaces) is shortened in the middle, so the
// path never widens the panel. The whole path is the tooltip.
class PathText : public QLabel {
public:
    // path_ keeps the full path, while the label's own text may be a shortened form of it.
    PathText(const QString& path, const QFont& f, QWidget* parent) : QLabel(parent), path_(oneLine(path)) {
        setTextFormat(Qt::PlainText);
        setFont(f);
        setWordWrap(true);
        // Together with the zero minimum width below, this keeps a long path from asking for more
        // room than the panel has.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setToolTip(path_);
        setText(path_);
    }
    QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }

protected:
    // Starts from path_ each time, never from the shown text, so a part that was shortened comes
    // back in full when the label gets wider.
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        const int room = contentsRect().width();
        if (room <= 0)
            return;
        const QFontMetrics fm(font());
        QStringList parts = path_.split(QLatin1Char('/'));
        // A part is measured with its slash, since the two stay on one line. With 240 pixels of
        // room and a slash of 4, a part 300 wide is elided to 236.
        for (QString& part : parts)
            if (fm.horizontalAdvance(part + QLatin1Char('/')) > room)
                part = fm.elidedText(part, Qt::ElideMiddle, room - fm.horizontalAdvance(QLatin1Char('/')));
        const QString shown = parts.join(QLatin1Char('/'));
        // Setting the text asks for a new layout, so it is done only on a real change; otherwise a
        // resize could keep causing further layout work.
        if (shown != text())
            setText(shown);
    }

private:
    QString path_;
};

// "Label ......... value", the value elided when it does not fit.
class ExifRowView : public QWidget {
public:
    // Flattens the value in its own copy of the row, so the tooltip and the painted text match.
    // The height is fixed to one line of the size 8 font.
    ExifRowView(const InspectorRows::ExifRow& row, QWidget* parent) : QWidget(parent), row_(row) {
        row_.value = oneLine(row_.value);
        setFixedHeight(static_cast<int>(std::ceil(QFontMetricsF(PanelStyle::font(font(), 8)).height())));
        setToolTip(row_.value);
    }
    const InspectorRows::ExifRow& row() const { return row_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QFont label = PanelStyle::font(font(), 8);
        const QFont value = PanelStyle::font(font(), 8, QFont::Medium);
        const double labelWidth = QFontMetricsF(label).horizontalAdvance(row_.label);
        p.setFont(label);
        p.setPen(textSecondary());
        p.drawText(QRectF(0, 0, labelWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, row_.label);
        p.setFont(value);
        p.setPen(Qt::white);
        // The label gets its full width and the value what is left after a gap of 8. In a row 248
        // wide with a label of 60, the value has 180, starting at 68.
        const double room = width() - labelWidth - 8;
        p.drawText(QRectF(labelWidth + 8, 0, room, height()), Qt::AlignRight | Qt::AlignVCenter,
                   QFontMetricsF(value).elidedText(row_.value, Qt::ElideRight, room));
    }

private:
    InspectorRows::ExifRow row_;
};

// A row that paints a rounded background and runs an action on a click.
class DecisionRowView : public QWidget {
public:
    // The selection is fixed at construction: it decides the icon colour, the title's weight and
    // whether a checkmark is added. A changed selection therefore needs a new row, which rebuild
    // provides.
    DecisionRowView(const InspectorRows::DecisionRow& row, bool selected, std::function<void()> action, QWidget* parent)
        : QWidget(parent), selected_(selected), action_(std::move(action)) {
        setCursor(Qt::PointingHandCursor);
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(9, 8, 9, 8);
        line->setSpacing(8);
        line->addWidget(icon(row.icon, 12, selected ? QColor(Qt::white) : textSecondary(), this));
        title_ = text(row.title, PanelStyle::font(font(), 10, selected ? QFont::DemiBold : QFont::Normal), Qt::white, this);
        line->addWidget(title_);
        line->addStretch(1);
        if (selected)
            line->addWidget(icon(QStringLiteral("checkmark"), 10, Qt::white, this));
    }
    QString title() const { return title_->text(); }
    bool selected() const { return selected_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(selected_ ? withOpacity(purple(), 0.32) : white(0.035));
        p.drawRoundedRect(QRectF(rect()), 7, 7);
    }
    // Acts on release and only inside the row, so a press can be cancelled by dragging off it. The
    // action may lead to a rebuild that discards this very row, so nothing follows the call.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && action_)
            action_();
    }

private:
    bool selected_;
    std::function<void()> action_;
    QLabel* title_ = nullptr;
};

QLabel* sectionTitle(const QString& s, QWidget* parent) {
    return text(s, PanelStyle::font(parent->font(), 9, QFont::Bold), textSecondary(), parent);
}

} // namespace

// Sets up the two pages and starts on the empty one. The scroll area has no widget until rebuild
// gives it one.
InspectorPanel::InspectorPanel(QWidget* parent) : QWidget(parent) {
    setFixedWidth(panelWidth);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget(this);
    outer->addWidget(stack_);

    empty_ = new QWidget(stack_);
    auto* emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->setSpacing(8);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(icon(QStringLiteral("photo"), 34, textSecondary(), empty_), 0, Qt::AlignHCenter);
    emptyColumn->addWidget(text(QStringLiteral("Tidak ada foto"), PanelStyle::font(font(), 12, QFont::DemiBold),
                                Qt::white, empty_),
                           0, Qt::AlignHCenter);
    emptyColumn->addWidget(text(QStringLiteral("Ubah filter untuk melihat foto lain."), PanelStyle::font(font(), 9),
                                textSecondary(), empty_),
                           0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    stack_->addWidget(empty_);

    scroll_ = new QScrollArea(stack_);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll_->viewport()->setAutoFillBackground(false);
    stack_->addWidget(scroll_);
    stack_->setCurrentWidget(empty_);
}

// Until rebuild has run once nothing counts as shown, so the first input is always built.
bool InspectorPanel::sameAsShown(const InspectorInput& in) const {
    if (!built_ || in.group != input_.group || in.currentIndex != input_.currentIndex || in.count != input_.count ||
        in.exif != input_.exif || in.result.has_value() != input_.result.has_value())
        return false;
    // The group may be the same object in both inputs, with its flag changed in place. Comparing
    // the inputs would then miss the change, so the flag is checked against the one last drawn.
    if (in.group && in.group->flag() != shownFlag_)
        return false;
    // The presence check above guarantees that input_.result has a value here too. Only these five
    // fields decide whether a new result redraws the panel, so a score row drawn from a further
    // field would need it compared as well.
    if (in.result) {
        const BlurPhotoResult &a = *in.result, &b = *input_.result;
        if (a.sharpness != b.sharpness || a.confidence != b.confidence || a.targetCount != b.targetCount ||
            a.focusKind != b.focusKind || a.verdict != b.verdict)
            return false;
    }
    return true;
}

void InspectorPanel::setInput(const InspectorInput& input) {
    if (sameAsShown(input))
        return;
    input_ = input;
    rebuild();
}

void InspectorPanel::rebuild() {
    built_ = true;
    if (!input_.group) {
        stack_->setCurrentWidget(empty_);
        // takeWidget passes ownership to the caller. The old content goes through deleteLater
        // because this call may come from a click on one of its own rows, whose handler is still
        // running.
        if (QWidget* old = scroll_->takeWidget())
            old->deleteLater();
        return;
    }
    const PhotoGroup& g = *input_.group;
    // Remembered for sameAsShown, which needs the flag as drawn, not as it is by then.
    shownFlag_ = g.flag();
    // Built without a parent and filled completely before setWidget puts it in the scroll area,
    // which then owns it.
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    // Without a selector the rule applies to child widgets too, so the panel colour from
    // paintEvent shows behind them. The decision rows paint their own background.
    content->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(15, 15, 15, 15);
    column->setSpacing(17);

    auto* header = new QHBoxLayout;
    header->addWidget(sectionTitle(QStringLiteral("DETAIL FOTO"), content));
    header->addStretch(1);
    header->addWidget(text(InspectorRows::positionText(input_.currentIndex, input_.count),
                           PanelStyle::font(font(), 9), textSecondary(), content));
    column->addLayout(header);
    column->addWidget(new TwoLineText(g.displayName(), PanelStyle::font(font(), 13, QFont::DemiBold), content));

    if (input_.result) {
        for (const auto& row : InspectorRows::scoreRows(*input_.result)) {
            auto* line = new QHBoxLayout;
            line->setSpacing(10);
            QLabel* mark = icon(row.icon, 14, purple(), content);
            // A fixed column for the icons makes the titles line up whatever width each symbol
            // has.
            mark->setFixedWidth(22);
            mark->setAlignment(Qt::AlignCenter);
            line->addWidget(mark);
            auto* titles = new QVBoxLayout;
            titles->setSpacing(2);
            titles->addWidget(text(row.title, PanelStyle::font(font(), 10, QFont::Medium), Qt::white, content));
            titles->addWidget(text(row.detail, PanelStyle::font(font(), 8), textSecondary(), content));
            line->addLayout(titles);
            line->addStretch(1);
            line->addWidget(text(row.value, PanelStyle::digits(font(), 13, QFont::DemiBold), Qt::white, content));
            column->addLayout(line);
        }
    } else {
        auto* box = new RoundedPanel(white(0.04), 8, content);
        auto* boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(10, 10, 10, 10);
        boxColumn->setSpacing(5);
        auto* title = new QHBoxLayout;
        title->setSpacing(5);
        title->addWidget(icon(QStringLiteral("sparkles"), 10, Qt::white, box));
        title->addWidget(text(QStringLiteral("Foto belum dianalisis"), PanelStyle::font(font(), 10, QFont::Medium),
                              Qt::white, box));
        title->addStretch(1);
        boxColumn->addLayout(title);
        QLabel* note = text(QStringLiteral("Velmorine belum memberi saran untuk foto ini."), PanelStyle::font(font(), 8),
                            textSecondary(), box);
        note->setWordWrap(true);
        boxColumn->addWidget(note);
        column->addWidget(box);
    }
    column->addWidget(divider(content));
    column->addWidget(sectionTitle(QStringLiteral("KEPUTUSAN"), content));
    for (const auto& row : InspectorRows::decisionRows()) {
        // Copied for the lambda, which runs long after the loop variable is gone.
        const CullingFlag flag = row.flag;
        column->addWidget(new DecisionRowView(row, g.flag() == flag,
                                              [this, flag] {
                                                  // Only reports the choice. Clicking the row that is
                                                  // already selected reports its flag as well, so the
                                                  // receiver has to accept a repeated value.
                                                  if (onSetFlag)
                                                      onSetFlag(flag);
                                              },
                                              content));
    }
    column->addWidget(divider(content));
    column->addWidget(sectionTitle(QStringLiteral("FILE"), content));
    column->addWidget(text(InspectorRows::extensionText(g.primaryURL()), PanelStyle::font(font(), 10, QFont::DemiBold),
                           Qt::white, content));
    // The file is the group's primary one. PathText is held as a QLabel here, and the style is set
    // from outside because its constructor sets no colour.
    QLabel* path = new PathText(g.primaryURL(), PanelStyle::font(font(), 8), content);
    path->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(css(textSecondary())));
    path->setObjectName(QStringLiteral("inspectorPath"));
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    path->setCursor(Qt::IBeamCursor);
    column->addWidget(path);
    // Without data the heading is left out too, so no empty section appears. Because sameAsShown
    // compares exif, data that arrives later for the same photo triggers a rebuild.
    if (input_.exif) {
        QLabel* info = sectionTitle(QStringLiteral("INFORMASI FOTO"), content);
        info->setContentsMargins(0, 2, 0, 0);
        column->addWidget(info);
        for (const auto& row : InspectorRows::exifRows(*input_.exif))
            column->addWidget(new ExifRowView(row, content));
    }
    column->addStretch(1);

    // Taken out first because setWidget deletes the widget it replaces at once, and that widget
    // may still be handling the click that led here.
    if (QWidget* old = scroll_->takeWidget())
        old->deleteLater();
    scroll_->setWidget(content);
    stack_->setCurrentWidget(scroll_);
}

// Asks the stack itself, so there is no separate flag to keep in step with the page.
bool InspectorPanel::showsEmptyState() const { return stack_->currentWidget() == empty_; }

// Lists what the current page says, taken from the widgets themselves and not from input_. Names
// and values come out whole even where the painting elides them, but the path comes out as its
// label shows it.
QStringList InspectorPanel::shownTexts() const {
    QStringList out;
    QWidget* root = showsEmptyState() ? empty_ : scroll_->widget();
    if (!root)
        return out;
    // Children in creation order, which is top to bottom.
    for (QObject* child : root->findChildren<QObject*>()) {
        // Labels that hold only a pixmap have no text and add nothing. The row classes lack
        // Q_OBJECT, so they need dynamic_cast. A decision row is visited before its own labels, so
        // its selected mark comes just ahead of its title.
        if (auto* l = qobject_cast<QLabel*>(child); l && !l->text().isEmpty())
            out << l->text();
        else if (auto* t = dynamic_cast<TwoLineText*>(child))
            out << t->text();
        else if (auto* r = dynamic_cast<ExifRowView*>(child))
            out << r->row().label + QStringLiteral(": ") + r->row().value;
        else if (auto* d = dynamic_cast<DecisionRowView*>(child); d && d->selected())
            out << QStringLiteral("[selected]");
    }
    return out;
}

// Fills the background that the transparent scroll area and labels let through.
void InspectorPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), panel());
}
