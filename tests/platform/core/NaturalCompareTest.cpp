#include "platform/core/NaturalCompare.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

TEST(NaturalCompare, OrdersTable) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int sign;
    } cases[] = {
        {u"IMG_2", u"IMG_10", -1},
        {u"IMG_10", u"IMG_2", 1},
        {u"img_2", u"IMG_10", -1},           // case ignored before digits compare
        {u"IMG_002", u"IMG_10", -1},         // leading zeros do not count
        {u"a", u"B", -1},
        {u"B", u"a", 1},
        {u"\uFF21BC", u"abd", -1},           // fullwidth A folds to a
        {u"file", u"file1", -1},
        {u"x99999999999999999999", u"x100000000000000000000", -1},  // beyond 64 bits
        {u"same", u"same", 0},
    };
    for (const auto& c : cases) {
        const int r = naturalCompare(QString::fromUtf16(c.a), QString::fromUtf16(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << QString::fromUtf16(c.a).toStdString() << " vs "
                                             << QString::fromUtf16(c.b).toStdString();
    }
}

TEST(NaturalCompare, IsTotalAndAntisymmetricForEquivalentTexts) {
    // Texts equal under the rules still get a fixed, opposite order.
    const QStringList pairs[] = {{"IMG_1", "img_1"}, {"a01", "a1"}, {"\uFF21", "a"}};
    for (const auto& p : pairs) {
        EXPECT_TRUE(naturalEquivalent(p[0], p[1]));
        const int ab = naturalCompare(p[0], p[1]);
        const int ba = naturalCompare(p[1], p[0]);
        EXPECT_NE(ab, 0);
        EXPECT_EQ(ab > 0, ba < 0);
    }
}

TEST(NaturalCompare, SortIsDeterministicWhateverTheInputOrder) {
    QStringList names = {"IMG_10.JPG", "img_2.jpg", "IMG_2.JPG", "IMG_1.JPG", "Zebra", "apple", "IMG_02.JPG"};
    QStringList sorted1 = names, sorted2 = names;
    std::reverse(sorted2.begin(), sorted2.end());
    auto less = [](const QString& a, const QString& b) { return naturalLess(a, b); };
    std::sort(sorted1.begin(), sorted1.end(), less);
    std::sort(sorted2.begin(), sorted2.end(), less);
    EXPECT_EQ(sorted1, sorted2);
    EXPECT_EQ(sorted1.first(), "apple");
    EXPECT_EQ(sorted1.indexOf("IMG_1.JPG") + 1, sorted1.indexOf("IMG_02.JPG"));
    EXPECT_LT(sorted1.indexOf("img_2.jpg"), sorted1.indexOf("IMG_10.JPG"));
}

// The precomputed key must order every pair of ASCII texts as the comparison
// does, equivalent texts alike: names near the digit and letter boundaries,
// leading zeros, runs of all zeros, runs at either end, case.
TEST(NaturalCompare, SortKeyOrdersAsTheComparisonForAsciiTexts) {
    QStringList texts = {"",      "0",     "00",     "000a",  "a",      "A",      "a0",     "a00",   "a1",
                         "a01",   "a10",   "a9",     "a/",    "a:",     "a.",     "a_",     "a@",    "a[",
                         "a`",    "a{",    "a~",     "a 1",   "IMG_2",  "img_10", "IMG_0010", "DSC_00001",
                         "1a",    "01a",   "10",     "9",     "Z",      "z1z",    "z01z",   "z1z0",  "\x7f"};
    // And a deterministic spread of random texts over the same alphabet.
    const char alphabet[] = "aAzZ0019_/:.-@[ ";
    quint32 seed = 12345;
    for (int i = 0; i < 400; ++i) {
        QString t;
        seed = seed * 1103515245u + 12345u;
        const int len = int(seed >> 16) % 7;
        for (int k = 0; k < len; ++k) {
            seed = seed * 1103515245u + 12345u;
            t += QLatin1Char(alphabet[(seed >> 16) % (sizeof alphabet - 1)]);
        }
        texts << t;
    }
    for (const QString& a : texts) {
        const auto ka = naturalSortKey(a);
        ASSERT_TRUE(ka.has_value()) << a.toStdString();
        for (const QString& b : texts) {
            const auto kb = naturalSortKey(b);
            const int byKey = (*ka > *kb) - (*ka < *kb);
            const int p = naturalEquivalent(a, b) ? 0 : naturalCompare(a, b);
            EXPECT_EQ(byKey, (p > 0) - (p < 0)) << '"' << a.toStdString() << "\" vs \"" << b.toStdString() << '"';
        }
    }
    EXPECT_FALSE(naturalSortKey(u"\u00C9t\u00E9").has_value());
    EXPECT_FALSE(naturalSortKey(u"\uFF21").has_value());
}
