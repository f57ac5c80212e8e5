#pragma once
// The language setting's two pickers: the Settings window's view and the
// rows of the "Bahasa / Language" menu. Both write the setting at once and
// follow changes made anywhere else.
#include <QWidget>

class QComboBox;
class QMenu;

class LanguageSettingsView : public QWidget {
    Q_OBJECT
public:
    explicit LanguageSettingsView(QWidget* parent = nullptr);
    QComboBox* picker() const { return m_picker; }

private:
    void showStoredValue();
    QComboBox* m_picker;
};

// Opens the Settings window (one per process), or raises it when open.
LanguageSettingsView* showLanguageSettings(QWidget* parent = nullptr);

// Adds the picker "Bahasa aplikasi / App language" with the language rows to
// menu, as a submenu of checkable rows.
QMenu* addLanguagePicker(QMenu* menu);
// The menu "Bahasa / Language" holding the picker.
QMenu* makeLanguageMenu(QWidget* parent = nullptr);
