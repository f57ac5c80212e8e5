/*
 * Checks the guide window through what a reader would see: its step texts, the wrapping and
 * scrolling, how it closes and its colours. The tests build and show their own UserGuideView and
 * wait until it is exposed before measuring or sending input, because sizes and pixels are only
 * meaningful once the window is laid out. The step list is read from the static
 * UserGuideView::steps(), while the texts on screen are collected from the child widgets, so data
 * and display are checked apart. The palette test changes application-wide state and puts the
 * saved palette back at its end.
 */
#include "WidgetTestHome.h"
#include "app/UserGuideView.h"
#include "ui/VelmorineTheme.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

class UserGuideViewQTest : public QObject {
    Q_OBJECT
    WidgetTestHome home;

private slots:
    void showsTheFiveStepsInOrder() {
        UserGuideView view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.size(), QSize(700, 650));
        const auto& steps = UserGuideView::steps();
        QCOMPARE(steps.size(), 5);
        QStringList numbers;
        for (const auto& s : steps)
            numbers << s.number;
        QCOMPARE(numbers, (QStringList{"01", "02", "03", "04", "05"}));
        QCOMPARE(steps[4].lines.size(), 1);
        QCOMPARE(steps[0].title, QStringLiteral("Buka folder foto"));
        QCOMPARE(steps[4].symbol, QStringLiteral("slider.horizontal.3"));

        QStringList texts;
        // findChildren searches the whole child tree, so labels nested deep inside the step cards
        // are collected too.
        for (QLabel* l : view.findChildren<QLabel*>())
            texts << l->text();
        for (const char* expected : {"Mulai memakai Velmorine",
                                     "Langkah singkat dari membuka foto hingga menyalin hasil pilihan.",
                                     "Panduan ini dapat dibuka lagi dari menu Bantuan \u2192 Panduan Velmorine\u2026",
                                     "Pilih dan beri label", "Salin banyak foto terpilih"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
        // The other platform's words are replaced, nothing else.
        const QString all = texts.join(QLatin1Char('\n'));
        // U+2318 is the Command key sign, which has no place beside the Ctrl wording checked
        // below.
        QVERIFY(!all.contains(QChar(0x2318)));
        QVERIFY(!all.contains(QStringLiteral("Finder")));
        QVERIFY(all.contains(QStringLiteral("Ctrl-klik atau Shift-klik")));
        QVERIFY(all.contains(QStringLiteral("tekan Ctrl+A.")));
        QVERIFY(all.contains(QStringLiteral("tekan Ctrl+E untuk")));
        QVERIFY(all.contains(QStringLiteral("tag pengelola file")));
        QVERIFY(all.contains(QStringLiteral("angka 1\u20137")));
        QCOMPARE(view.findChildren<QWidget*>(QStringLiteral("guideStep")).size(), 5);
    }

    void longLinesWrapAndTheStepsScroll() {
        UserGuideView view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QScrollArea* scroll = view.scrollArea();
        // The viewport can be narrower than the scroll area, as a scroll bar takes room, so it is
        // the real limit for the text.
        const int contentWidth = scroll->viewport()->width();
        for (QLabel* line : view.findChildren<QLabel*>(QStringLiteral("stepLine"))) {
            QVERIFY(line->wordWrap());
            // Never wider than its card: the text wraps instead.
            QVERIFY(line->mapTo(scroll->widget(), QPoint(line->width(), 0)).x() <= contentWidth);
            // A wrapped label must be tall enough for its text at the width it got; a line that
            // needs 40 pixels passes at 39, which leaves one pixel for rounding.
            QVERIFY(line->height() >= line->heightForWidth(line->width()) - 1);
        }
        // The five cards are taller than the room under the header.
        QVERIFY(scroll->widget()->height() > scroll->viewport()->height());
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    }

    void escapeAndSelesaiClose() {
        // Each way of closing gets a fresh view, since the first pass leaves its own hidden.
        for (bool escape : {true, false}) {
            UserGuideView view;
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            if (escape) {
                QTest::keyClick(&view, Qt::Key_Escape);
            } else {
                QPushButton* done = nullptr;
                for (QPushButton* b : view.findChildren<QPushButton*>())
                    if (b->text() == QStringLiteral("Selesai"))
                        done = b;
                QVERIFY(done);
                QTest::mouseClick(done, Qt::LeftButton);
            }
            // There is no wait here: the window must be hidden by the time the key press or click
            // returns.
            QVERIFY(!view.isVisible());
        }
    }

    void backgroundFollowsTheAppearance() {
        const QPalette saved = QApplication::palette();
        for (bool dark : {false, true}) {
            QPalette palette = saved;
            palette.setColor(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(240, 240, 240));
            palette.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
            // The palette is set before the view is built, so the view starts out in the
            // appearance under test.
            QApplication::setPalette(palette);
            UserGuideView view;
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            const QImage shot = view.grab().toImage();
            // A point in the header's empty middle shows the guide's background.
            QCOMPARE(shot.pixelColor(350, 5).rgb(), VelmorineTheme::background().resolved(dark).rgb());
        }
        QApplication::setPalette(saved);
    }
};

QTEST_MAIN(UserGuideViewQTest)
#include "UserGuideViewQTest.moc"
