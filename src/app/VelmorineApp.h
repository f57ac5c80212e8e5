#pragma once
// The application: its main window (the browser window inside the root
// view) and the menu bar. Menu texts follow the language setting and are
// rebuilt whenever it changes.
#include <QMainWindow>

class ContentView;

class RootView : public QMainWindow {
    Q_OBJECT
public:
    explicit RootView(QWidget* parent = nullptr);
    ContentView* contentView() const { return content_; }

    // Texts: English only when the stored language is exactly "en".
    static bool english();
    void rebuildMenus();

private:
    void showAbout();
    ContentView* content_ = nullptr;
};

// Connects the browser window to the application's services.
void installBrowserServices();
