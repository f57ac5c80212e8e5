/*
 * Builds a fixed-size dialog from a static table of steps: a header, a divider and a scrolling
 * column with one card per step. The constructor lays out the widgets first and calls applyColors
 * last, since that method finds the step numbers, icons and divider by object name among the
 * dialog's descendants. Cards and badge resolve their colours whenever they paint, while the
 * numbers, icons and divider hold palettes or pixmaps that applyColors renews when the appearance
 * changes.
 */
#include "app/UserGuideView.h"

#include "app/ViewStyle.h"
#include "ui/VelmorineTheme.h"
#include "ui/Symbols.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A rounded rectangle filled with one palette role and, optionally, outlined
// with another; colours are resolved against the palette when painted.
class RoundedPanel : public QWidget {
public:
    // Keeps a reference and a pointer, not copies, so both colours must outlive the panel. A null
    // stroke means no outline.
    RoundedPanel(const AdaptiveColor& fill, const AdaptiveColor* stroke, qreal radius)
        : m_fill(fill), m_stroke(stroke), m_radius(radius) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The pen is centred on its path, so an inset of 0.5 keeps a 1.0 outline inside the
        // widget: at width 100 the path runs from 0.5 to 99.5, and the stroke covers 0 to 1 and 99
        // to 100.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setBrush(m_fill.resolved(palette()));
        if (m_stroke)
            p.setPen(QPen(m_stroke->resolved(palette()), 1.0));
        else
            p.setPen(Qt::NoPen);
        p.drawRoundedRect(r, m_radius, m_radius);
    }

private:
    const AdaptiveColor& m_fill;
    const AdaptiveColor* m_stroke;
    qreal m_radius;
};

// The badge: the symbol in the accent colour on an accent-soft tile.
class GuideBadge : public QWidget {
public:
    GuideBadge() { setFixedSize(42, 42); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(VelmorineTheme::accentSoft().resolved(palette()));
        p.drawRoundedRect(QRectF(rect()), 10, 10);
        const QPixmap symbol = Symbols::pixmap(QStringLiteral("questionmark.circle.fill"), 24,
                                               VelmorineTheme::accent().resolved(palette()), devicePixelRatioF());
        // Centres the symbol in the badge: (42 - 24) / 2 puts its corner at 9, 9.
        p.drawPixmap(QPointF((width() - 24) / 2.0, (height() - 24) / 2.0), symbol);
    }
};

QLabel* wrapping(QLabel* label) {
    label->setWordWrap(true);
    // Grows down as far as it needs, never sideways.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The new policy replaces the label's own, so height-for-width has to be switched on again, or
    // a wrapped text could get too little height.
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    return label;
}

} // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Cards appear in list order, but the number is plain text and not derived from the
// position, so moving a step means renumbering by hand.
const QList<GuideStep>& UserGuideView::steps() {
    static const QList<GuideStep> table = {
        {QStringLiteral("01"), QStringLiteral("Buka folder foto"), QStringLiteral("folder"),
         {QStringLiteral("Pilih folder atau drive di sidebar. Aktifkan Subfolder jika foto tersebar di dalam beberapa folder."),
          QStringLiteral("Gunakan pilihan RAW/JPEG di atas grid jika hanya ingin melihat salah satunya.")}},
        {QStringLiteral("02"), QStringLiteral("Pilih dan beri label"), QStringLiteral("circle.grid.2x2.fill"),
         {QStringLiteral("Klik foto lalu buka Workspace Culling. Tombol \u2190 dan \u2192 berpindah foto; Space memperbesar tampilan."),
          QStringLiteral("Tekan angka 1\u20137 untuk memberi warna, atau 0 untuk menghapus label. Label juga ditulis sebagai tag pengelola file pada file yang didukung.")}},
        {QStringLiteral("03"), QStringLiteral("Cari banyak nama sekaligus"), QStringLiteral("magnifyingglass"),
         {QStringLiteral("Klik Cari Daftar, pilih folder induk, tempel daftar nama dari klien, lalu klik Cari File. Subfolder ikut dicari."),
          QStringLiteral("Nama seperti 002A0594, potongan angka 594, atau nama dengan ekstensi bisa dicari. Kandidat yang mirip/ganda perlu dipilih manual sebelum menandai hasil.")}},
        {QStringLiteral("04"), QStringLiteral("Salin banyak foto terpilih"), QStringLiteral("square.on.square"),
         {QStringLiteral("Pilih beberapa foto dengan Ctrl-klik atau Shift-klik. Untuk semua foto yang sedang tampil, klik grid lalu tekan Ctrl+A."),
          QStringLiteral("Klik Ekspor \u2192 Salin ke Folder\u2026, pilih RAW + JPEG atau jenis file yang diinginkan, lalu tentukan folder tujuan. Tunggu proses selesai dan periksa beberapa hasil salinan.")}},
        {QStringLiteral("05"), QStringLiteral("Edit dan lanjutkan pekerjaan"), QStringLiteral("slider.horizontal.3"),
         {QStringLiteral("Pilih foto lalu tekan Ctrl+E untuk membukanya di aplikasi edit yang tersedia. Gunakan Pindahkan ke Folder\u2026 hanya jika memang ingin menghapus file dari lokasi asal.")}},
    };
    return table;
}

UserGuideView::UserGuideView(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Panduan Velmorine"));
    setFixedSize(700, 650);
    setAutoFillBackground(true);

    // Widgets made below without a parent get one when their layout is joined to root, which
    // belongs to the dialog.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Header.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 20, 20, 20);
    header->setSpacing(12);
    m_badge = new GuideBadge;
    header->addWidget(m_badge, 0, Qt::AlignVCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(ViewStyle::label(QStringLiteral("Mulai memakai Velmorine"), this, 21, QFont::Bold));
    auto* subtitle = ViewStyle::label(QStringLiteral("Langkah singkat dari membuka foto hingga menyalin hasil pilihan."),
                                      this, ViewStyle::kCaption);
    ViewStyle::setSecondary(subtitle);
    titles->addWidget(subtitle);
    header->addLayout(titles);
    header->addStretch(1);
    auto* done = new QPushButton(QStringLiteral("Selesai"));
    // Push buttons in a dialog are auto-default, so without this Enter could press the button and
    // close the guide.
    done->setAutoDefault(false);
    // Escape rejects the dialog, as "Selesai" does.
    connect(done, &QPushButton::clicked, this, &QDialog::reject);
    header->addWidget(done, 0, Qt::AlignVCenter);
    root->addLayout(header);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setObjectName(QStringLiteral("divider"));
    root->addWidget(divider);

    // The steps.
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, which is what makes the step lines wrap; there is
    // no sideways scroll bar to reach anything wider.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget;
    auto* list = new QVBoxLayout(content);
    list->setContentsMargins(20, 20, 20, 20);
    list->setSpacing(12);
    for (const GuideStep& step : steps())
        list->addWidget(guideStep(step.number, step.title, step.symbol, step.lines));
    list->addSpacing(4);
    auto* footer = ViewStyle::label(QStringLiteral("Panduan ini dapat dibuka lagi dari menu Bantuan \u2192 Panduan Velmorine\u2026"),
                                    this, ViewStyle::kCaption);
    footer->setAlignment(Qt::AlignHCenter);
    ViewStyle::setSecondary(footer);
    list->addWidget(wrapping(footer));
    list->addStretch(1);
    m_scroll->setWidget(content);
    root->addWidget(m_scroll, 1);

    applyColors();
}

// Returns a card without a parent, which the caller's layout adopts; the dialog serves the labels
// only as a font reference. The object names set here are the keys applyColors searches by, so the
// two must change together.
QWidget* UserGuideView::guideStep(const QString& number, const QString& title, const QString& symbol,
                                  const QStringList& lines) {
    auto* card = new RoundedPanel(VelmorineTheme::panel(), &VelmorineTheme::border(), 12);
    card->setObjectName(QStringLiteral("guideStep"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(13);

    auto* numberLabel = new QLabel(number);
    numberLabel->setObjectName(QStringLiteral("stepNumber"));
    numberLabel->setFont(ViewStyle::font(this, 12, QFont::Bold, true));
    numberLabel->setFixedWidth(30);
    numberLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(numberLabel, 0, Qt::AlignTop);

    auto* text = new QVBoxLayout;
    text->setSpacing(8);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("stepSymbol"));
    // The icon has no pixmap yet: applyColors reads this property to draw the symbol in the
    // current text colour, and again after a change of appearance.
    icon->setProperty("symbol", symbol);
    titleRow->addWidget(icon, 0, Qt::AlignVCenter);
    titleRow->addWidget(ViewStyle::label(title, this, 14, QFont::DemiBold), 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    text->addLayout(titleRow);
    for (const QString& line : lines) {
        auto* l = wrapping(ViewStyle::label(line, this, 12));
        l->setObjectName(QStringLiteral("stepLine"));
        ViewStyle::setSecondary(l);
        text->addWidget(l);
    }
    row->addLayout(text, 1);
    return card;
}

// Starts from the parent's palette, or the application's when there is no parent, and not from the
// dialog's own, whose Window colour this method replaces. A repeated call therefore begins from
// unaltered colours.
void UserGuideView::applyColors() {
    const QPalette base = parentWidget() ? parentWidget()->palette() : QApplication::palette(this);
    QPalette background = base;
    background.setColor(QPalette::Window, VelmorineTheme::background().resolved(base));
    // Keep the appearance test stable: resolve from the palette we were given.
    const bool dark = VelmorineTheme::isDarkAppearance(base);
    setPalette(background);
    m_scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget turns on the content's background fill, so it is turned off here to
    // let the dialog's background show through.
    m_scroll->widget()->setAutoFillBackground(false);
    const QColor accent = VelmorineTheme::accent().resolved(dark);
    for (QLabel* number : findChildren<QLabel*>(QStringLiteral("stepNumber"))) {
        QPalette p = number->palette();
        p.setColor(QPalette::WindowText, accent);
        number->setPalette(p);
    }
    const QColor primary = VelmorineTheme::primaryText(base);
    for (QLabel* icon : findChildren<QLabel*>(QStringLiteral("stepSymbol")))
        icon->setPixmap(Symbols::pixmap(icon->property("symbol").toString(), 14, primary, devicePixelRatioF()));
    for (QFrame* divider : findChildren<QFrame*>(QStringLiteral("divider"))) {
        QPalette p = divider->palette();
        // A plain line frame is drawn in the WindowText colour, so that role carries the border
        // colour.
        p.setColor(QPalette::WindowText, VelmorineTheme::border().resolved(dark));
        divider->setPalette(p);
    }
}

// setPalette in applyColors raises PaletteChange, which is not tested for here, so recolouring
// does not trigger itself.
void UserGuideView::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The appearance changed under us: resolve the palette roles again.
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ThemeChange)
        applyColors();
}

// Each call makes a new dialog that deletes itself on closing, so the returned pointer must not be
// used after that. Modality is set before show because changing it on a visible window has no
// effect until the window is hidden and shown again.
UserGuideView* showUserGuide(QWidget* parent) {
    auto* view = new UserGuideView(parent);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    view->show();
    return view;
}
