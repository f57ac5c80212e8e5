#pragma once
// The update menu item. With an updater it starts a user-initiated check and
// is enabled only while the updater can check; without one (updates not
// configured in this build) it shows the not-configured alert. Its text
// follows the language setting.
#include <QAction>
#include <QObject>
#include <QPointer>

#include "platform/desktop/OnlineUpdates.h"

class CheckForUpdatesViewModel : public QObject {
    Q_OBJECT
public:
    explicit CheckForUpdatesViewModel(Updater* updater, QObject* parent = nullptr);
    bool canCheckForUpdates() const { return m_canCheck; }

signals:
    void willChange();
    void changed();

private:
    void setCanCheck(bool value);
    bool m_canCheck = false;
};

class CheckForUpdatesView : public QAction {
    Q_OBJECT
public:
    // updater may be null: the item then answers with the not-configured alert.
    explicit CheckForUpdatesView(Updater* updater, QObject* parent = nullptr);
    CheckForUpdatesViewModel* model() const { return m_model; }

private:
    void applyLanguage();
    QPointer<Updater> m_updater;
    CheckForUpdatesViewModel* m_model = nullptr;
};

namespace UpdateTexts {
QString itemTitle(bool english);
QString notConfiguredTitle(bool english);
QString notConfiguredMessage(bool english);
// The sentence that reports a finished check, and the link and notes below it
// (rich text, escaped; empty unless an update is available).
QString resultTitle(const UpdateCheckResult& result, bool english);
QString resultDetails(const UpdateCheckResult& result, bool english);
} // namespace UpdateTexts

void showUpdatesNotConfigured(QWidget* parent);
void showUpdateCheckResult(QWidget* parent, const UpdateCheckResult& result);
