/*
 * Connects the updater to a menu action and turns check results into message boxes. The updater's
 * availability flows through CheckForUpdatesViewModel, which drops repeated values, into the
 * enabled state of the action. A click goes back to the updater, or opens the not-configured alert
 * when there was none at construction. Results do not pass through the action:
 * showUpdateCheckResult receives them separately and takes its wording from UpdateTexts, whose
 * functions get the language as an argument and keep no state.
 */
#include "app/CheckForUpdatesView.h"

#include "platform/core/AppLanguage.h"
#include "platform/core/Settings.h"

#include <QApplication>
#include <QMessageBox>

CheckForUpdatesViewModel::CheckForUpdatesViewModel(Updater* updater, QObject* parent) : QObject(parent) {
    // With a null updater the model stays at false and nothing is connected, so it never emits.
    if (!updater)
        return;
    // The current value is read by hand because the signal reports only later changes.
    setCanCheck(updater->canCheckForUpdates());
    connect(updater, &Updater::canCheckForUpdatesChanged, this, &CheckForUpdatesViewModel::setCanCheck);
}

void CheckForUpdatesViewModel::setCanCheck(bool value) {
    // Equal values stop here, so a listener that gets changed() can rely on the value being
    // different.
    if (m_canCheck == value)
        return;
    // The order matters to listeners: during willChange() canCheckForUpdates() still returns the
    // old value, during changed() the new one.
    emit willChange();
    m_canCheck = value;
    emit changed();
}

CheckForUpdatesView::CheckForUpdatesView(Updater* updater, QObject* parent) : QAction(parent), m_updater(updater) {
    applyLanguage();
    // The settings object announces changes for many keys; the filter keeps unrelated ones from
    // resetting the text.
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == QLatin1String(AppLanguage::kKey))
            applyLanguage();
    });
    if (updater) {
        // The action is the model's parent, so Qt deletes the model together with it and m_model
        // needs no delete.
        m_model = new CheckForUpdatesViewModel(updater, this);
        // The model may already have emitted changed() inside its constructor, before anything
        // could listen, so the first state is copied here.
        setEnabled(m_model->canCheckForUpdates());
        connect(m_model, &CheckForUpdatesViewModel::changed, this,
                [this] { setEnabled(m_model->canCheckForUpdates()); });
        connect(this, &QAction::triggered, this, [this] {
            // m_updater is a QPointer and turns null if the updater is destroyed before the
            // action; a click then does nothing.
            if (m_updater)
                m_updater->checkForUpdates();
        });
    } else {
        // This branch leaves model() null and the action enabled, so the user can still click it
        // and learn why no check is possible.
        connect(this, &QAction::triggered, this, [] { showUpdatesNotConfigured(QApplication::activeWindow()); });
    }
}

void CheckForUpdatesView::applyLanguage() { setText(UpdateTexts::itemTitle(AppLanguage::isEnglish())); }

namespace UpdateTexts {

QString itemTitle(bool english) {
    return english ? QStringLiteral("Check for Updates\u2026") : QStringLiteral("Cek Pembaruan\u2026");
}

QString notConfiguredTitle(bool english) {
    return english ? QStringLiteral("Online updates are unavailable") : QStringLiteral("Pembaruan online belum tersedia");
}

QString notConfiguredMessage(bool english) {
    return english ? QStringLiteral("The update feed and public key are not configured in this release.")
                   : QStringLiteral("Alamat layanan pembaruan dan kunci publik untuk pembaruan belum dipasang di rilis ini.");
}

namespace {
// Returns a lower-case fragment without a full stop, because resultTitle puts its own prefix in
// front. A value that matches no case, or none itself, falls through to the unknown-error text.
QString failureReason(const UpdateCheckResult& result, bool english) {
    using F = UpdateCheckResult::Failure;
    switch (result.failure) {
    case F::download: {
        const QString base = english ? QStringLiteral("the update information could not be downloaded")
                                     : QStringLiteral("informasi pembaruan tidak dapat diunduh");
        // The detail is added in brackets and is not translated: a detail of "timeout" gives "the
        // update information could not be downloaded (timeout)". An empty detail leaves no empty
        // brackets.
        return result.detail.isEmpty() ? base : base + QStringLiteral(" (") + result.detail + QStringLiteral(")");
    }
    case F::signatureMissing:
        return english ? QStringLiteral("the update information is not signed")
                       : QStringLiteral("informasi pembaruan tidak bertanda tangan");
    case F::signatureInvalid:
        return english ? QStringLiteral("the signature of the update information does not match the key")
                       : QStringLiteral("tanda tangan informasi pembaruan tidak cocok dengan kuncinya");
    case F::feedInvalid:
        return english ? QStringLiteral("the update information is not valid")
                       : QStringLiteral("informasi pembaruan tidak valid");
    case F::linkNotSecure:
        return english ? QStringLiteral("the download address is not a secure (https) address")
                       : QStringLiteral("alamat unduhan bukan alamat aman (https)");
    case F::none: break;
    }
    return english ? QStringLiteral("unknown error") : QStringLiteral("kesalahan tidak dikenal");
}
} // namespace

QString resultTitle(const UpdateCheckResult& result, bool english) {
    switch (result.outcome) {
    case UpdateCheckResult::Outcome::available:
        return english ? QStringLiteral("Velmorine %1 is available.").arg(result.version)
                       : QStringLiteral("Velmorine %1 tersedia.").arg(result.version);
    case UpdateCheckResult::Outcome::upToDate:
        return english ? QStringLiteral("Velmorine is up to date.") : QStringLiteral("Velmorine sudah versi terbaru.");
    // Failure leaves the switch to reach the shared return below, for example "Update check
    // failed: the update information is not signed".
    case UpdateCheckResult::Outcome::failed:
        break;
    }
    return (english ? QStringLiteral("Update check failed: ") : QStringLiteral("Pemeriksaan pembaruan gagal: ")) +
           failureReason(result, english);
}

// The language argument is unnamed because the result holds only the link and the notes, which
// read the same in both languages.
QString resultDetails(const UpdateCheckResult& result, bool) {
    // Only a verified feed's https link gets here as "available".
    if (result.outcome != UpdateCheckResult::Outcome::available || result.url.scheme() != QLatin1String("https"))
        return {};
    const QString link = result.url.toString(QUrl::FullyEncoded).toHtmlEscaped();
    // A single arg call fills both places and does not rescan what it inserted, so an escape such
    // as %20 in the link survives. A second chained arg would take it for a place marker.
    QString html = QStringLiteral("<a href=\"%1\">%1</a>").arg(link);
    // Escaping has to come before the newline replacement; the other way round, the inserted line
    // breaks would be escaped too and show up as text.
    if (!result.notes.isEmpty())
        html += QStringLiteral("<p>") + result.notes.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
                QStringLiteral("</p>");
    return html;
}

} // namespace UpdateTexts

void showUpdatesNotConfigured(QWidget* parent) {
    const bool english = AppLanguage::isEnglish();
    // This box lives on the stack, which works because exec() returns only after the user has
    // closed it.
    QMessageBox box(QMessageBox::Information, UpdateTexts::notConfiguredTitle(english),
                    UpdateTexts::notConfiguredTitle(english), QMessageBox::Ok, parent);
    box.setInformativeText(UpdateTexts::notConfiguredMessage(english));
    box.exec();
}

void showUpdateCheckResult(QWidget* parent, const UpdateCheckResult& result) {
    const bool english = AppLanguage::isEnglish();
    // Unlike the alert above, open() returns at once, so the box must be on the heap and deletes
    // itself when closed.
    auto* box = new QMessageBox(result.outcome == UpdateCheckResult::Outcome::failed ? QMessageBox::Warning
                                                                                      : QMessageBox::Information,
                                QStringLiteral("Velmorine"), UpdateTexts::resultTitle(result, english),
                                QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The main text can contain the version or the failure detail from the result; plain text
    // shows such characters literally instead of reading them as markup.
    box->setTextFormat(Qt::PlainText);
    const QString details = UpdateTexts::resultDetails(result, english);
    if (!details.isEmpty()) {
        box->setInformativeText(details);
        box->setTextInteractionFlags(Qt::TextBrowserInteraction);
    }
    box->open();
}
