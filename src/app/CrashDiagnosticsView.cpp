/*
 * Builds the crash-diagnostics dialog once and then fills it again and again. The constructor lays
 * out empty labels and the buttons, and refresh() alone writes the values that vary, reading them
 * from AppDiagnostics each time. Nothing read there is cached for later use except the name of the
 * status symbol. Showing the dialog, a palette change and the three action buttons all lead back
 * to refresh(), so a new value belongs there and not in the constructor.
 */
#include "app/CrashDiagnosticsView.h"

#include "app/ViewStyle.h"
#include "ui/VelmorineTheme.h"
#include "platform/desktop/AppDiagnostics.h"
#include "ui/Symbols.h"
#include "platform/core/TextUtils.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Hands back the same label so that it can wrap a creation expression; the user can then mark and
// copy the text by mouse or keyboard.
QLabel* selectable(QLabel* label) {
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

// Margins are zero because the root layout already supplies the outer 22 pixels. The layout has no
// parent until the caller adds it to another one.
QVBoxLayout* column(int spacing) {
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

CrashDiagnosticsView::CrashDiagnosticsView(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Velmorine Crash Diagnostics"));
    // The size cannot change, so with 22 pixels of margin on both sides 606 remain for the
    // content; longer texts have to fit in that width.
    setFixedSize(650, 420);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(22, 22, 22, 22);
    root->setSpacing(18);

    // Header.
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    // Created without a parent: the label becomes a child of the dialog once its layout is
    // attached to the root layout.
    m_headerIcon = new QLabel;
    header->addWidget(m_headerIcon, 0, Qt::AlignVCenter);
    auto* titles = column(2);
    titles->addWidget(ViewStyle::label(QStringLiteral("Velmorine Crash Diagnostics"), this, ViewStyle::kTitle3,
                                       QFont::DemiBold));
    auto* subtitle = ViewStyle::label(QStringLiteral("Informasi untuk mencari penyebab aplikasi tiba-tiba tertutup."),
                                      this, ViewStyle::kCaption);
    ViewStyle::setSecondary(subtitle);
    titles->addWidget(subtitle);
    header->addLayout(titles);
    header->addStretch(1);
    root->addLayout(header);

    // Status box.
    auto* box = new QFrame;
    box->setFrameShape(QFrame::StyledPanel);
    auto* statusRow = new QHBoxLayout(box);
    statusRow->setContentsMargins(8, 4 + 4, 8, 4 + 4);
    statusRow->setSpacing(10);
    m_statusIcon = new QLabel;
    // Starts empty, like the other value labels below; refresh() supplies the text.
    m_statusText = ViewStyle::label(QString(), this, 12, QFont::Medium);
    statusRow->addWidget(m_statusIcon, 0, Qt::AlignVCenter);
    statusRow->addWidget(m_statusText, 0, Qt::AlignVCenter);
    statusRow->addStretch(1);
    root->addWidget(box);

    // Activity.
    auto* activity = column(7);
    activity->addWidget(ViewStyle::label(QStringLiteral("Aktivitas terakhir"), this, ViewStyle::kHeadline,
                                         QFont::DemiBold));
    m_lastActivity = selectable(ViewStyle::label(QString(), this, ViewStyle::kBody));
    m_lastActivityDate = selectable(ViewStyle::label(QString(), this, ViewStyle::kCaption));
    ViewStyle::setSecondary(m_lastActivityDate);
    activity->addWidget(m_lastActivity);
    activity->addWidget(m_lastActivityDate);
    root->addLayout(activity);

    // Crash reports.
    auto* reports = column(7);
    reports->addWidget(ViewStyle::label(QStringLiteral("Crash report Linux"), this, ViewStyle::kHeadline,
                                        QFont::DemiBold));
    m_reportCount = ViewStyle::label(QString(), this, ViewStyle::kBody);
    ViewStyle::setSecondary(m_reportCount);
    m_latestReport = selectable(new QLabel);
    // A file name is shown as it stands, even if it contains characters that look like markup.
    m_latestReport->setTextFormat(Qt::PlainText);
    m_latestReport->setFont(ViewStyle::font(this, 10, QFont::Normal, true));
    m_noReport = ViewStyle::label(QStringLiteral("Belum ada report Velmorine yang ditemukan."), this,
                                  ViewStyle::kCaption);
    ViewStyle::setSecondary(m_noReport);
    reports->addWidget(m_reportCount);
    reports->addWidget(m_latestReport);
    reports->addWidget(m_noReport);
    root->addLayout(reports);

    root->addStretch(1);

    // Buttons.
    auto* buttons = new QHBoxLayout;
    m_openFolder = new QPushButton(QStringLiteral("Buka Folder Crash Reports"));
    m_openLatest = new QPushButton(QStringLiteral("Buka Report Terbaru"));
    m_copy = new QPushButton(QStringLiteral("Copy Diagnostics"));
    m_close = new QPushButton(QStringLiteral("Tutup"));
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter would then
    // press one of them. Switching this off means a button has to be activated on purpose.
    for (QPushButton* b : {m_openFolder, m_openLatest, m_copy, m_close})
        b->setAutoDefault(false);
    buttons->addWidget(m_openFolder);
    buttons->addWidget(m_openLatest);
    buttons->addStretch(1);
    buttons->addWidget(m_copy);
    buttons->addWidget(m_close);
    root->addLayout(buttons);

    // The dialog stays open after this and the next two actions, so each of them reads the values
    // again in case the reports or the record have changed meanwhile.
    connect(m_openFolder, &QPushButton::clicked, this, [this] {
        AppDiagnostics::openCrashReportsFolder();
        refresh();
    });
    connect(m_openLatest, &QPushButton::clicked, this, [this] {
        AppDiagnostics::openLatestCrashReport();
        refresh();
    });
    connect(m_copy, &QPushButton::clicked, this, [this] {
        AppDiagnostics::copyDiagnostics();
        refresh();
    });
    // Escape rejects the dialog, as "Tutup" does.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    // Has to stay last: refresh() uses nearly all the label and button pointers, and they have no
    // initial value until the code above has set them.
    refresh();
}

// Can be called any number of times, since it replaces texts, pixmaps and visibility and adds no
// widgets.
void CrashDiagnosticsView::refresh() {
    // The symbol is painted into a pixmap with a fixed colour and pixel ratio, so it does not
    // follow the palette by itself and is drawn anew on every call.
    m_headerIcon->setPixmap(Symbols::pixmap(QStringLiteral("stethoscope"), ViewStyle::kTitle2,
                                            VelmorineTheme::primaryText(palette()), devicePixelRatioF()));

    const bool clean = AppDiagnostics::previousRunWasClean();
    // The name is kept beside the pixmap because statusSymbol() reports it, and a pixmap cannot be
    // turned back into its name.
    m_statusSymbol = clean ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("exclamationmark.triangle.fill");
    const QColor statusColor =
        (clean ? VelmorineTheme::systemGreen() : VelmorineTheme::systemOrange()).resolved(palette());
    m_statusIcon->setPixmap(Symbols::pixmap(m_statusSymbol, 16, statusColor, devicePixelRatioF()));
    m_statusText->setText(clean ? QStringLiteral("Run sebelumnya ditutup normal.")
                                : QStringLiteral("Run sebelumnya kemungkinan berakhir abnormal / crash."));

    m_lastActivity->setText(AppDiagnostics::lastActivity());
    m_lastActivityDate->setText(AppDiagnostics::lastActivityDate());

    // One snapshot of the list drives the count, the file name, the placeholder and the button, so
    // they cannot disagree. With three reports the count reads "3 report Velmorine ditemukan.",
    // the first entry's name is shown and the button is enabled; with none, the count says 0, the
    // placeholder replaces the name and the button is disabled.
    const QStringList reports = AppDiagnostics::recentCrashReports();
    m_reportCount->setText(QString::number(reports.size()) + QStringLiteral(" report Velmorine ditemukan."));
    m_latestReport->setVisible(!reports.isEmpty());
    m_latestReport->setText(reports.isEmpty() ? QString() : Text::fileName(reports.first()));
    m_noReport->setVisible(reports.isEmpty());
    m_openLatest->setEnabled(!reports.isEmpty());
}

// The constructor has already filled the labels, but time may pass before the dialog is shown, so
// the values are read again before the base class handles the event.
void CrashDiagnosticsView::showEvent(QShowEvent* event) {
    refresh();
    QDialog::showEvent(event);
}

void CrashDiagnosticsView::changeEvent(QEvent* event) {
    // Only a palette change matters here, because the icons carry colours taken from the old
    // palette.
    if (event->type() == QEvent::PaletteChange)
        refresh();
    QDialog::changeEvent(event);
}

// The dialog deletes itself on close, so the returned pointer is valid only until then; a caller
// that keeps it longer needs a QPointer.
CrashDiagnosticsView* showCrashDiagnostics(QWidget* parent) {
    auto* view = new CrashDiagnosticsView(parent);
    view->setAttribute(Qt::WA_DeleteOnClose);
    // Window modality blocks the parent's window and so needs one; without a parent the whole
    // application is blocked instead.
    view->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    view->show();
    return view;
}
