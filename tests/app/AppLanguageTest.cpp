/*
 * Checks how the stored language value picks between Indonesian and English, and what the update
 * texts say in both. The value is judged in two ways, by isEnglish and by localeIsEnglish, which
 * differ for some values. The update texts read no setting but take the language as a flag, so the
 * second test needs no stored value.
 */
#include "platform/core/AppLanguage.h"
#include "platform/core/Settings.h"
#include "app/CheckForUpdatesView.h"

#include <gtest/gtest.h>

namespace {

const QString kKey = QString::fromLatin1(AppLanguage::kKey);

// isEnglish wants exactly "en", while localeIsEnglish also takes longer values such as "en_GB" and
// "english". Both are strict about case and leading spaces: "EN" and " en" stay Indonesian.
TEST(AppLanguageTest, StoredValueChoosesTheWording) {
    struct Case {
        QVariant stored;
        bool holderEnglish; // menus and the update item
        bool localeEnglish; // views that read the locale made from the value
    } cases[] = {
        {QVariant(), false, false},
        {QStringLiteral("id"), false, false},
        {QStringLiteral("en"), true, true},
        {QStringLiteral("en_GB"), false, true},
        {QStringLiteral("english"), false, true},
        {QStringLiteral("EN"), false, false},
        {QStringLiteral(" en"), false, false},
        {QStringLiteral(""), false, false},
        {QVariant(7), false, false},
    };
    for (const Case& c : cases) {
        // An invalid QVariant means no entry, so the key is removed to clear the value of the
        // round before.
        if (c.stored.isValid())
            Settings::setValue(kKey, c.stored);
        else
            Settings::remove(kKey);
        const std::string label = c.stored.toString().toStdString();
        EXPECT_EQ(AppLanguage::isEnglish(), c.holderEnglish) << label;
        // Ties the wording chosen from the setting to the one chosen by flag, so the two can't
        // drift apart.
        EXPECT_EQ(AppLanguage::text(QStringLiteral("Cek Pembaruan\u2026"), QStringLiteral("Check for Updates\u2026")),
                  UpdateTexts::itemTitle(c.holderEnglish))
            << label;
        EXPECT_EQ(AppLanguage::localeIsEnglish(AppLanguage::stored()), c.localeEnglish) << label;
    }
    Settings::remove(kKey);
    // With no entry, stored() falls back on "id".
    EXPECT_EQ(AppLanguage::stored(), QStringLiteral("id"));
}

TEST(AppLanguageTest, UpdateTextsInBothLanguages) {
    EXPECT_EQ(UpdateTexts::itemTitle(true), QStringLiteral("Check for Updates\u2026"));
    EXPECT_EQ(UpdateTexts::itemTitle(false), QStringLiteral("Cek Pembaruan\u2026"));
    EXPECT_EQ(UpdateTexts::notConfiguredTitle(true), QStringLiteral("Online updates are unavailable"));
    EXPECT_EQ(UpdateTexts::notConfiguredTitle(false), QStringLiteral("Pembaruan online belum tersedia"));

    UpdateCheckResult available;
    available.outcome = UpdateCheckResult::Outcome::available;
    available.version = QStringLiteral("1.4.2");
    // The & and the angle brackets, like the tags in the notes, show whether the details are
    // escaped.
    available.url = QUrl(QStringLiteral("https://example.org/velmorine?a=1&b=<2>"));
    available.notes = QStringLiteral("<b>Faster</b>");
    EXPECT_EQ(UpdateTexts::resultTitle(available, false), QStringLiteral("Velmorine 1.4.2 tersedia."));
    EXPECT_EQ(UpdateTexts::resultTitle(available, true), QStringLiteral("Velmorine 1.4.2 is available."));
    const QString details = UpdateTexts::resultDetails(available, true);
    // The brackets are percent-encoded as part of the URL, and the & then becomes &amp; for the
    // HTML attribute.
    EXPECT_TRUE(details.contains(QStringLiteral("href=\"https://example.org/velmorine?a=1&amp;b=%3C2%3E\"")))
        << details.toStdString();
    // Notes appear as literal text, so their tags have no effect.
    EXPECT_TRUE(details.contains(QStringLiteral("&lt;b&gt;Faster&lt;/b&gt;")));

    UpdateCheckResult upToDate;
    upToDate.outcome = UpdateCheckResult::Outcome::upToDate;
    EXPECT_EQ(UpdateTexts::resultTitle(upToDate, false), QStringLiteral("Velmorine sudah versi terbaru."));
    EXPECT_EQ(UpdateTexts::resultTitle(upToDate, true), QStringLiteral("Velmorine is up to date."));
    EXPECT_TRUE(UpdateTexts::resultDetails(upToDate, true).isEmpty());

    UpdateCheckResult failed;
    // Only the failure is set, so this relies on a new result's default outcome being treated as
    // failed.
    failed.failure = UpdateCheckResult::Failure::signatureInvalid;
    // Only the prefix is compared; the reason after it may change freely.
    EXPECT_TRUE(UpdateTexts::resultTitle(failed, false).startsWith(QStringLiteral("Pemeriksaan pembaruan gagal: ")));
    EXPECT_TRUE(UpdateTexts::resultTitle(failed, true).startsWith(QStringLiteral("Update check failed: ")));
    EXPECT_TRUE(UpdateTexts::resultDetails(failed, true).isEmpty());
}

} // namespace
