/*
 * Checks that HiddenScrollBackgroundCompat::apply lets the host's window colour show in the empty
 * part of a tree, on a light and on a dark surround. The rounds without the call act as a control:
 * there the tree must paint its own base colour, so a pass shows that the difference comes from
 * apply.
 */
#include "browser/HiddenScrollBackgroundCompat.h"

#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

class HiddenScrollBackgroundCompatQTest : public QObject {
    Q_OBJECT

private slots:
    void parentColourShowsBehindTheRows() {
        for (const QColor& surround : {QColor(246, 247, 250), QColor(6, 8, 10)}) {
            for (bool apply : {true, false}) {
                QWidget host;
                QPalette palette = host.palette();
                palette.setColor(QPalette::Window, surround);
                // Magenta is unlike both surrounds, so a single pixel tells which layer was
                // painted. The tree takes this palette from its parent.
                palette.setColor(QPalette::Base, QColor(255, 0, 255)); // the list's own background
                host.setPalette(palette);
                host.setAutoFillBackground(true);
                // Adding the tree to the host's layout makes the host its parent, so it is deleted
                // with the host at the end of the round.
                auto* tree = new QTreeWidget;
                tree->setHeaderHidden(true);
                tree->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Shoot")}));
                (new QVBoxLayout(&host))->addWidget(tree);
                if (apply)
                    HiddenScrollBackgroundCompat::apply(tree);
                host.resize(200, 200);
                host.show();
                QVERIFY(QTest::qWaitForWindowExposed(&host));
                const QImage shot = host.grab().toImage();
                // Below the single row: empty list area.
                const QPoint empty = tree->viewport()->mapTo(&host, QPoint(tree->viewport()->width() / 2,
                                                                           tree->viewport()->height() - 5));
                const QColor seen = shot.pixelColor(empty);
                if (apply)
                    QCOMPARE(seen.rgb(), surround.rgb());
                else
                    QCOMPARE(seen.rgb(), QColor(255, 0, 255).rgb());
            }
        }
    }
};

QTEST_MAIN(HiddenScrollBackgroundCompatQTest)
#include "HiddenScrollBackgroundCompatQTest.moc"
