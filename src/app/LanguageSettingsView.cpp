/*
 * Shows the stored app language in a combo box and in a checkable submenu, both filled from one
 * row table. A user's choice goes straight to AppLanguage::store, and each picker reads
 * AppLanguage::stored again when Settings::changed names the language key. Neither keeps a copy of
 * the value, so the setting stays the single source of what is shown.
 */
#include "app/LanguageSettingsView.h"

#include "app/ViewStyle.h"
#include "platform/core/AppLanguage.h"
#include "platform/core/Settings.h"

#include <QActionGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// A row added to the table appears in both pickers. The text is decoded as UTF-8 but the value as
// Latin-1, so the value must stay within that range.
struct LanguageRow {
    const char* text;
    const char* value;
};
constexpr LanguageRow kRows[] = {{"Bahasa Indonesia", "id"}, {"English", "en"}};

const QString kPickerLabel = QStringLiteral("Bahasa aplikasi / App language");

bool isLanguageKey(const QString& key) { return key == QLatin1String(AppLanguage::kKey); }

} // namespace

LanguageSettingsView::LanguageSettingsView(QWidget* parent) : QWidget(parent), m_picker(new QComboBox) {
    setWindowTitle(QStringLiteral("Velmorine"));
    setFixedSize(450, 180);
    for (const LanguageRow& row : kRows)
        m_picker->addItem(QString::fromUtf8(row.text), QString::fromLatin1(row.value));

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(kPickerLabel, m_picker);
    auto* caption = ViewStyle::label(
        QStringLiteral("Perubahan bahasa langsung diterapkan. / Language changes apply immediately."), this,
        ViewStyle::kCaption);
    caption->setWordWrap(true);
    ViewStyle::setSecondary(caption);
    form->addRow(caption);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 22, 22, 22);
    layout->addLayout(form);
    layout->addStretch(1);

    showStoredValue();
    // activated fires for a user's choice but not for setCurrentIndex, so showStoredValue can move
    // the picker without storing anything.
    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        AppLanguage::store(m_picker->itemData(index).toString());
    });
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (isLanguageKey(key))
            showStoredValue();
    });
}

void LanguageSettingsView::showStoredValue() {
    // A stored value that is neither row leaves no row chosen.
    m_picker->setCurrentIndex(m_picker->findData(AppLanguage::stored()));
}

// The static pointer turns null when closing deletes the window, so the next call builds a new
// one. While a window is open, parent is ignored.
LanguageSettingsView* showLanguageSettings(QWidget* parent) {
    static QPointer<LanguageSettingsView> window;
    if (!window) {
        window = new LanguageSettingsView(parent);
        // Gives the view a window of its own even when it has a parent. This comes before show,
        // because changing window flags hides a visible widget.
        window->setWindowFlag(Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QMenu* addLanguagePicker(QMenu* menu) {
    QMenu* picker = menu->addMenu(kPickerLabel);
    auto* group = new QActionGroup(picker);
    // Optional: a hand-written value that is neither row checks none.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const LanguageRow& row : kRows) {
        QAction* action = picker->addAction(QString::fromUtf8(row.text));
        action->setCheckable(true);
        action->setData(QString::fromLatin1(row.value));
        group->addAction(action);
        // triggered follows a user's click, not setChecked, so showStored cannot write the setting
        // back.
        QObject::connect(action, &QAction::triggered, action,
                         [value = QString::fromLatin1(row.value)] { AppLanguage::store(value); });
    }
    auto showStored = [group] {
        const QString stored = AppLanguage::stored();
        for (QAction* action : group->actions())
            action->setChecked(action->data().toString() == stored);
    };
    showStored();
    // The submenu is the context object, so the connection ends with it; it also owns the group
    // that showStored points to.
    QObject::connect(&Settings::instance(), &Settings::changed, picker, [showStored](const QString& key) {
        if (isLanguageKey(key))
            showStored();
    });
    return picker;
}

QMenu* makeLanguageMenu(QWidget* parent) {
    auto* menu = new QMenu(QStringLiteral("Bahasa / Language"), parent);
    addLanguagePicker(menu);
    return menu;
}
