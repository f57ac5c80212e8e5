#pragma once
// Fonts by pixel size and the secondary text colour, shared by the shell's
// dialogs. The named text styles map to these sizes: title 2 = 22, title 3 =
// 20, headline = 13 semibold, body = 13, caption = 10.
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace ViewStyle {

inline constexpr int kTitle2 = 22;
inline constexpr int kTitle3 = 20;
inline constexpr int kHeadline = 13;
inline constexpr int kBody = 13;
inline constexpr int kCaption = 10;

QFont font(const QWidget* widget, int pixelSize, QFont::Weight weight = QFont::Normal, bool monospaced = false);
// Text in the palette's window text at 55 %.
void setSecondary(QLabel* label);
QLabel* label(const QString& text, const QWidget* reference, int pixelSize, QFont::Weight weight = QFont::Normal);

} // namespace ViewStyle
