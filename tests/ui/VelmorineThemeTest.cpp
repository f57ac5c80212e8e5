/*
 * Pins the theme's fixed colours and checks how a colour with a light and a dark half picks one of
 * them. Appearance is judged from a palette, so the tests build palettes with a chosen window
 * colour and don't depend on the desktop's own. The same choice is then checked through a widget's
 * palette and with no widget at all.
 */
#include "ui/VelmorineTheme.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

QPalette paletteWithWindow(const QColor& window) {
    QPalette p;
    // This overload sets the role for the active, inactive and disabled groups alike, so the
    // result doesn't depend on which group is read.
    p.setColor(QPalette::Window, window);
    return p;
}

TEST(VelmorineThemeTest, PaletteValues) {
    struct Case {
        const char* name;
        const AdaptiveColor& color;
        QColor light, dark;
    } cases[] = {
        {"background", VelmorineTheme::background(), QColor::fromRgbF(0.965, 0.97, 0.98), QColor::fromRgbF(0.025, 0.032, 0.04)},
        {"panel", VelmorineTheme::panel(), QColor::fromRgbF(0.995, 0.995, 1.0), QColor::fromRgbF(0.045, 0.055, 0.065)},
        {"card", VelmorineTheme::card(), QColor::fromRgbF(0.935, 0.945, 0.96), QColor::fromRgbF(0.06, 0.07, 0.08)},
        {"border", VelmorineTheme::border(), QColor::fromRgbF(0, 0, 0, 0.12), QColor::fromRgbF(1, 1, 1, 0.075)},
        {"accent", VelmorineTheme::accent(), QColor::fromRgbF(0.7, 0.34, 0.01), QColor::fromRgbF(1.0, 0.6, 0.08)},
        {"accentSoft", VelmorineTheme::accentSoft(), QColor::fromRgbF(0.99, 0.86, 0.7), QColor::fromRgbF(0.5, 0.28, 0.05)},
    };
    for (const Case& c : cases) {
        // QColor compares its 16-bit components exactly: an alpha of 0.12 is stored as 7864, while
        // its 8-bit rounding, 31 of 255, would be 7967 and fail.
        EXPECT_EQ(c.color.light, c.light) << c.name;
        EXPECT_EQ(c.color.dark, c.dark) << c.name;
    }
    EXPECT_EQ(VelmorineTheme::selected(), QColor::fromRgbF(0.1, 0.5, 1.0));
    // Made once and shared.
    EXPECT_EQ(&VelmorineTheme::accent(), &VelmorineTheme::accent());
}

TEST(VelmorineThemeTest, AdaptiveColoursFollowTheAppearance) {
    const AdaptiveColor one = VelmorineTheme::adaptive(Qt::white, Qt::black);
    struct Case {
        const char* label;
        QColor window;
        bool dark;
    } cases[] = {
        {"standard light", QColor(239, 239, 239), false},
        {"standard dark", QColor(53, 53, 53), true},
        {"high-contrast dark", QColor(0, 0, 0), true},
        {"high-contrast light", QColor(255, 255, 255), false},
        {"mid grey, lighter half", QColor(140, 140, 140), false},
        {"dark blue theme", QColor(20, 30, 60), true},
    };
    // The greys put the cut between light and dark above 53 and at or below 140.
    for (const Case& c : cases) {
        const QPalette palette = paletteWithWindow(c.window);
        EXPECT_EQ(VelmorineTheme::isDarkAppearance(palette), c.dark) << c.label;
        EXPECT_EQ(one.resolved(palette), c.dark ? QColor(Qt::black) : QColor(Qt::white)) << c.label;
        EXPECT_EQ(VelmorineTheme::card().resolved(palette), c.dark ? VelmorineTheme::card().dark : VelmorineTheme::card().light)
            << c.label;
    }
    QWidget widget;
    widget.setPalette(paletteWithWindow(QColor(30, 30, 30)));
    EXPECT_EQ(VelmorineTheme::accent().resolved(&widget), VelmorineTheme::accent().dark);
    // With no widget there is no palette to judge, and the light half is the fallback.
    EXPECT_EQ(VelmorineTheme::accent().resolved(static_cast<const QWidget*>(nullptr)), VelmorineTheme::accent().light);
}

TEST(VelmorineThemeTest, SecondaryTextIsPrimaryAtFiftyFivePercent) {
    QPalette p;
    p.setColor(QPalette::WindowText, QColor(10, 20, 30));
    EXPECT_EQ(VelmorineTheme::primaryText(p), QColor(10, 20, 30));
    const QColor secondary = VelmorineTheme::secondaryText(p);
    // rgb() reports full opacity, so this compares the channels alone and the alpha is checked
    // below.
    EXPECT_EQ(secondary.rgb(), QColor(10, 20, 30).rgb());
    EXPECT_NEAR(secondary.alphaF(), 0.55, 0.01);
}

} // namespace
