#pragma once
// The main window: the browser window inside the root view, the menu bar
// (the application's items in a "Velmorine" menu first, since Linux has no
// application menu), and the once-only start guide. Menu texts follow the
// language setting and are rebuilt whenever it changes.
#include <QMainWindow>

class ContentView;
class Updater;

class RootView : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* guideSeenKey = "Velmorine.Guide.Seen.v1";

    // updater: present only when this build is configured for online updates.
    explicit RootView(Updater* updater = nullptr, QWidget* parent = nullptr);
    ContentView* contentView() const { return content_; }

    void rebuildMenus();
    // Shows the guide on the first launch of a user account: the key is set first.
    void presentGuideOnceIfNeeded();
    void showDiagnostics();
    void showGuide();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showAbout();
    ContentView* content_ = nullptr;
    Updater* updater_ = nullptr;
    bool appeared_ = false;
};

// Connects the browser window to the application's services.
void installBrowserServices();
