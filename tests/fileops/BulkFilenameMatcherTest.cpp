/*
 * Pins down how pasted text turns into requested file names and how those names are looked up
 * among photo groups. Table tests cover the small text functions: name extraction, normalization,
 * extension removal and bounded edit distance. The match tests then run the whole path, in which a
 * requested name ends up confirmed, ambiguous, missing or offered as similar. Order is part of
 * what is checked, since the id and suggestion lists are compared element by element. The larger
 * tests build data from fixed seeds and compare the outcome with a simple reference computed here,
 * or with a second run on one name at a time.
 */
#include "fileops/BulkFilenameMatcher.h"

#include <QElapsedTimer>

#include <algorithm>
#include <tuple>
#include <gtest/gtest.h>

namespace BFM = BulkFilenameMatcher;

namespace {

PhotoGroupPtr group(const QString& folder, const QStringList& names) {
    QStringList urls;
    for (const QString& n : names)
        urls << folder + "/" + n;
    const QString stem = BFM::deletingPathExtension(names.first()).toLower();
    return makePhotoGroup(folder + "\n" + stem, BFM::deletingPathExtension(names.first()), urls, 0, 0,
                          CullingFlag::none);
}

// Keeps the order of the groups, so comparing two of these lists checks order as well as content.
QStringList ids(const PhotoGroupList& groups) {
    QStringList out;
    for (const auto& g : groups)
        out << g->id();
    return out;
}

QStringList reasons(const BulkFilenameMatchResult& r) {
    QStringList out;
    for (const auto& s : r.suggestions)
        out << s.reason;
    return out;
}

} // namespace

TEST(BulkFilenameNames, PastedTextsGiveTheRequestedNames) {
    // Expected lists are in output order, which need not be text order: IMG_9.CR3 comes before
    // wedding_final although it stands on the later line. Names that differ only in case count as
    // one and the first spelling stays, as with IMG_0001.JPG and img_0001.jpg.
    struct Case {
        QString text;
        QStringList expected;
    } cases[] = {
        {"", {}},
        {"\u2022 DSC_0001.NEF\n", {"DSC_0001.NEF"}},
        {"IMG_0001.JPG\nimg_0001.jpg", {"IMG_0001.JPG"}},
        {"Tolong kirim DSC_0002 dan DSC_0003. Makasih", {"DSC_0002", "DSC_0003"}},
        {"DSC_0003.", {"DSC_0003"}},
        {"a.b DSC_1.5x", {}},
        {"1. IMG_1234\n2) 0594\n- 0612\r\n* 77\n", {"IMG_1234", "0594", "0612", "77"}},
        {"100. IMG_0001\n101. IMG_0002", {"IMG_0001", "IMG_0002"}},
        {"0594\r\n0612\r\n", {"0594", "0612"}},
        {"1.0594\r\n2.0612\r\n", {"0594", "0612"}},  // only the short-number pass sees these
        {"0594\r0612\u2028" "0613\u2029" "0614", {"0594", "0612", "0613", "0614"}},
        {"wedding_final\nIMG_9.CR3 x", {"IMG_9.CR3", "wedding_final"}},
        {"pilihan: A001, A002;A003", {"A001", "A002", "A003"}},
        {"foto.jpeg.mov", {"foto.jpeg.mov"}},
        {"\u0645\u0631\u062d\u0628\u0627\n", {"\u0645\u0631\u062d\u0628\u0627"}},  // right-to-left line
        // An accent pasted decomposed (NFD) or composed (NFC) is one name, in the composed form.
        {"Caf\u0065\u0301_01", {"Caf\u00e9_01"}},
        {"Caf\u00e9_01", {"Caf\u00e9_01"}},
        {"Caf\u0065\u0301_01\nCaf\u00e9_01\n", {"Caf\u00e9_01"}},
        {"\U0001F4F7 IMG_0042 \U0001F60D", {"IMG_0042"}},
        {"IMG\x07_0001\n", {}},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every failing row, each
    // labelled with its text.
    for (const auto& c : cases)
        EXPECT_EQ(BFM::names(c.text), c.expected) << c.text.toStdString();
}

TEST(BulkFilenameNames, WordsWithoutDigitsComeFromTheLinePassAfterEveryRegexName) {
    // The bare word stands on the first line and still comes second, so a caller can't take the
    // position in this list for the position in the paste.
    EXPECT_EQ(BFM::names("pilih_ini\nfoto IMG_0001.JPG"), (QStringList{"IMG_0001.JPG", "pilih_ini"}));
}

// A line's list marker and the characters of a bare name, for lines the
// name patterns leave alone.
TEST(BulkFilenameNames, ALineIsANameAfterItsListMarker) {
    // The marker needs its punctuation: "12) pilih.ini" loses its number, while "12 pilih" keeps
    // it and, with a space inside, is no name. A final full stop is dropped, but "pilih ini."
    // still holds a space and gives nothing. Length matters too: "- x" leaves a single character
    // and is refused, while the two of "ab" are enough.
    struct Case {
        QString line;
        QStringList expected;
    } cases[] = {
        {"  * pilih_ini", {"pilih_ini"}},
        {"+pilih_ini", {"pilih_ini"}},
        {"12) pilih.ini", {"pilih.ini"}},
        {"3.pilih-ini", {"pilih-ini"}},
        {"\t-\tpilih_ini  ", {"pilih_ini"}},
        {"\u2022pilih_ini", {"pilih_ini"}},
        {"-- pilih", {}},
        {"12 pilih", {}},
        {") pilih", {}},
        {"pilih ini.", {}},
        {"pilih_ini.", {"pilih_ini"}},
        {"pilih@ini", {}},
        {"- x", {}},
        {"ab", {"ab"}},
        {"\u00e9t\u00e9_ini", {"\u00e9t\u00e9_ini"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BFM::names(c.line), c.expected) << c.line.toStdString();
}

TEST(BulkFilenameNormalized, KeepsLettersAndNumbersOfAnyScript) {
    // Case, hyphen, underscore and dot all vanish, which is what lets "wedding-ana-budi" find
    // wedding_ana_budi.jpg in the match table. An extension isn't cut off here: ".b" merely loses
    // its dot, so callers that want the stem must remove the extension first.
    EXPECT_EQ(BFM::normalized("DSC-0001_a.b"), "dsc0001ab");
    // The input spells the accent as e plus a combining mark in UTF-8 bytes, and the result must
    // hold the single composed letter. The expected literal is split before "01" because a \x
    // escape takes in every hex digit that follows it.
    EXPECT_EQ(BFM::normalized(QString::fromUtf8("Caf\x65\xcc\x81 01")), QString::fromUtf8("caf\xc3\xa9" "01"));
    EXPECT_EQ(BFM::normalized("\U0001F4F7x1"), "x1");
    // Arabic-Indic digits stay as they are and aren't turned into 1, 2 and 3, so a request in one
    // digit script doesn't equal a file name in the other.
    EXPECT_EQ(BFM::normalized("\u0661\u0662\u0663"), "\u0661\u0662\u0663");
}

TEST(BulkFilenameDistance, BoundedLevenshteinOverCharacters) {
    // The limit is inclusive, and anything beyond it gives no value instead of a capped number.
    // Swapping two neighbours counts as two edits: dsc0012 to dsc0021 is empty at limit 1 and 2 at
    // limit 2. "abc" needs three insertions to become "abcdef", so limit 2 refuses it. The
    // decomposed and composed accent are equal even at limit 0.
    struct Case {
        QString a, b;
        int limit;
        std::optional<int> expected;
    } cases[] = {
        {"dsc0001", "dsc0001", 1, 0},
        {"dsc0001", "dsc0002", 1, 1},
        {"dsc0012", "dsc0021", 1, std::nullopt},
        {"dsc0012", "dsc0021", 2, 2},
        {"abc", "abcdef", 2, std::nullopt},
        {"", "ab", 2, 2},
        {QString::fromUtf8("caf\x65\xcc\x81"), QString::fromUtf8("caf\xc3\xa9"), 0, 0},
        {"a\U0001F600b", "a\U0001F601b", 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BFM::distance(c.a, c.b, c.limit), c.expected) << c.a.toStdString() << " " << c.b.toStdString();
}

TEST(BulkFilenamePathExtension, OneRuleForFilesAndQueries) {
    // Only the last extension goes, so a.tar.gz keeps ".tar". A dot at the very start or the very
    // end doesn't begin an extension, which keeps ".jpg" and "DSC_0001." whole instead of leaving
    // an empty or altered stem.
    EXPECT_EQ(BFM::deletingPathExtension("DSC_0001.NEF"), "DSC_0001");
    EXPECT_EQ(BFM::deletingPathExtension("a.tar.gz"), "a.tar");
    EXPECT_EQ(BFM::deletingPathExtension(".jpg"), ".jpg");
    EXPECT_EQ(BFM::deletingPathExtension("DSC_0001."), "DSC_0001.");
    EXPECT_EQ(BFM::pathExtension("0594"), "");
}

// googletest builds a new fixture for each test, so no test sees another's changes to the list.
// DSC_0002.JPG lies in both folders to provoke ambiguity, and DSC_0001 has two files in one group
// to show that twins count once. The order matters, since suggestions of equal rank are expected
// in group order.
class BulkFilenameMatch : public ::testing::Test {
protected:
    PhotoGroupList groups{
        group("/shoot/a", {"DSC_0001.NEF", "DSC_0001.JPG"}),
        group("/shoot/a", {"DSC_0002.JPG"}),
        group("/shoot/a", {"IMG_0594.CR3"}),
        group("/shoot/a", {"wedding_ana_budi.jpg"}),
        group("/shoot/a", {"abc_x1.jpg"}),
        group("/shoot/b", {"DSC_0002.JPG"}),
        group("/shoot/b", {"Resepsi_Kota_01.jpg"}),
        group("/shoot/b", {"Akad_Nikah_0042.jpg"}),
        group("/shoot/b", {"Jos\u00e9_Ana.jpg"}),
    };
};

// Runs the same requests against whatever list it gets. The list must hold the fixture's groups in
// their original relative order, and additional groups must not come near a request, or the
// expected lists no longer fit.
static void expectTheTable(const PhotoGroupList& groups) {
    struct Case {
        QString text;
        QStringList confirmed;  // group ids
        QStringList ambiguous;
        QStringList missing;
        QStringList reasons;
    } cases[] = {
        // exact full name, case ignored
        {"dsc_0001.nef", {"/shoot/a\ndsc_0001"}, {}, {}, {}},
        // twin by stem is one hit
        {"DSC_0001", {"/shoot/a\ndsc_0001"}, {}, {}, {}},
        // same name in two folders
        {"DSC_0002.JPG", {}, {"DSC_0002.JPG"}, {}, {"Nama lengkap sama", "Nama lengkap sama"}},
        // hyphen against underscore
        {"wedding-ana-budi", {"/shoot/a\nwedding_ana_budi"}, {}, {}, {}},
        // partial of 4 characters with one hit is confirmed
        {"0594", {"/shoot/a\nimg_0594"}, {}, {}, {}},
        // partial of 3 digits is a short number: confirmed
        {"594", {"/shoot/a\nimg_0594"}, {}, {}, {}},
        // partial of 3 letters goes to hand confirmation
        {"ab1\nabc", {}, {"abc"}, {"ab1"}, {"Cocok sebagian"}},
        // one typo in 8 characters is similar, two are not
        {"akad_nikah_0043", {}, {}, {}, {"Nama mirip, periksa dulu"}},
        {"resepsikota02", {}, {}, {}, {"Nama mirip, periksa dulu"}},
        {"DSC_0009.NEF", {}, {}, {}, {"Nama mirip, periksa dulu", "Nama mirip, periksa dulu", "Nama mirip, periksa dulu"}},
        {"ZZZ_9999", {}, {}, {"ZZZ_9999"}, {}},
        // two characters never search loosely
        {"x1\n", {}, {}, {"x1"}, {}},
        // a file named with a composed accent, asked for in either form
        {"Jose\u0301_Ana", {"/shoot/b\njos\u00e9_ana"}, {}, {}, {}},
        {"Jos\u00e9_Ana", {"/shoot/b\njos\u00e9_ana"}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        // Adds the request to the message of each failure in this pass, since the checks below
        // print only the lists.
        SCOPED_TRACE(c.text.toStdString());
        const BulkFilenameMatchResult r = BFM::match(c.text, groups);
        EXPECT_EQ(ids(r.groups), c.confirmed);
        EXPECT_EQ(r.ambiguous, c.ambiguous);
        // A name that has just similar candidates is in neither the ambiguous nor the missing
        // list. That is why the akad_nikah_0043 row has three empty lists and one reason.
        EXPECT_EQ(r.missing, c.missing);
        // There is one reason per suggested group, not per file. DSC_0009.NEF becomes dsc0009, one
        // substitution away from dsc0001 in one group and from dsc0002 in two, hence three reasons
        // although the first group holds two files.
        EXPECT_EQ(reasons(r), c.reasons);
        // Comparing with the number of groups works because no row confirms two names in the same
        // group; in general the count goes by names.
        EXPECT_EQ(r.matchedNameCount, c.confirmed.size());
    }
}

TEST_F(BulkFilenameMatch, TableOfRequestsAndWhatTheyFind) { expectTheTable(groups); }

// A tree large enough to be indexed in shares side by side: the same groups
// spread through thousands of others (letters only, near none of the
// requests) find the same.
TEST_F(BulkFilenameMatch, TheSameTableWhenTheGroupsLieAmongThousandsOfOthers) {
    PhotoGroupList large;
    // Writes i in base 5 with the letters h, j, k, l, p as digits, lowest digit first, after
    // "hjkl". For i = 7 the digits are 2 and 1, giving "hjklkj". Different numbers give different
    // names, and without digits in them they stay clear of the requests.
    auto filler = [](int i) {
        QString name = QStringLiteral("hjkl");
        for (int n = i; n > 0; n /= 5)
            name += QChar(u"hjklp"[n % 5]);
        return group(QStringLiteral("/other/%1").arg(i % 7), {name + ".ARW", name + ".JPG"});
    };
    int made = 0;
    // Puts 400 fillers before each of the nine fixture groups, 3609 groups in all, so the groups
    // that matter are spread over the whole list while keeping their relative order.
    for (const PhotoGroupPtr& g : groups) {
        for (int k = 0; k < 400; ++k)
            large.push_back(filler(made++));
        large.push_back(g);
    }
    // Guards the premise of the test: if the list shrank, the table could still pass without
    // exercising a large tree.
    ASSERT_GT(large.size(), 3000);
    expectTheTable(large);
}

TEST_F(BulkFilenameMatch, EightAndNineCharacterNamesTolerateOneAndTwoTypos) {
    // Uses its own two groups instead of the fixture's. The typo limit follows the length of the
    // normalized request. ABCD1235 has eight characters and is one substitution from ABCD1234, so
    // it gets a suggestion; ABCD1255 is two away and is missing. The longer ABCDE12399 may differ
    // by two and still finds ABCDE12345.
    PhotoGroupList g{group("/f", {"ABCD1234.JPG"}), group("/f", {"ABCDE12345.JPG"})};
    EXPECT_EQ(BFM::match("ABCD1235", g).suggestions.size(), 1u);
    EXPECT_EQ(BFM::match("ABCD1255", g).missing, QStringList{"ABCD1255"});
    const auto nine = BFM::match("ABCDE12399", g);
    // Has to stop the test here on a mismatch, because the next lines index the first element.
    ASSERT_EQ(nine.suggestions.size(), 1u);
    EXPECT_EQ(nine.suggestions[0].fileName, "ABCDE12345.JPG");
    EXPECT_EQ(nine.suggestions[0].reason, "Nama mirip, periksa dulu");
}

TEST_F(BulkFilenameMatch, SuggestionsCarryFileFolderAndAnIdPerRequest) {
    // The number before the colon in a suggestion id is the zero-based position of the name in the
    // requested list. DSC_0001 at position 0 is confirmed and yields no suggestion, so both ids
    // start with 1. The prefix keeps ids apart when two names suggest the same group.
    const auto r = BFM::match("DSC_0001\nDSC_0002.JPG", groups);
    ASSERT_EQ(r.suggestions.size(), 2u);
    EXPECT_EQ(r.suggestions[0].id, "1:/shoot/a\ndsc_0002");
    EXPECT_EQ(r.suggestions[1].id, "1:/shoot/b\ndsc_0002");
    EXPECT_EQ(r.suggestions[1].folder, "/shoot/b");
    EXPECT_EQ(r.suggestions[1].fileName, "DSC_0002.JPG");
    EXPECT_EQ(r.suggestions[1].query, "DSC_0002.JPG");
}

TEST_F(BulkFilenameMatch, TwoNamesOfOneGroupCountTwiceAndAddItOnce) {
    // Both names lead to the same group, so the count of matched names may exceed the number of
    // groups; code that needs the number of photos to act on has to use the group list.
    const auto r = BFM::match("DSC_0001.NEF\nDSC_0001.JPG", groups);
    EXPECT_EQ(r.matchedNameCount, 2);
    EXPECT_EQ(ids(r.groups), QStringList{"/shoot/a\ndsc_0001"});
}

TEST_F(BulkFilenameMatch, SentenceWithAFinalFullStopFindsEveryName) {
    // The stop after IMG_0594 must not be read as the start of an extension, and the plain words
    // around the names must not become requests, or they would turn up as missing.
    const auto r = BFM::match("Yang dipilih DSC_0001 dan IMG_0594.", groups);
    EXPECT_EQ(r.requested, (QStringList{"DSC_0001", "IMG_0594"}));
    EXPECT_EQ(r.matchedNameCount, 2);
}

TEST(BulkFilenameMatchLimits, PartialInTwelveGroupsListsTheFirstEight) {
    PhotoGroupList g;
    // Pads the index to two digits, giving pengantin_00 to pengantin_11. The request is the common
    // start of all twelve, so it is a partial hit in each of them and none can be confirmed.
    for (int i = 0; i < 12; ++i)
        g.push_back(group("/f", {QStringLiteral("pengantin_%1.jpg").arg(i, 2, 10, QLatin1Char('0'))}));
    const auto r = BFM::match("pengantin", g);
    EXPECT_EQ(r.ambiguous, QStringList{"pengantin"});
    // The cut at eight limits only the list of suggestions; the name itself is still reported as
    // ambiguous, once.
    ASSERT_EQ(r.suggestions.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(r.suggestions[size_t(i)].group, g[size_t(i)]);
}

TEST(BulkFilenameMatchLimits, EmptyInputsAndHugePastesStayBounded) {
    EXPECT_TRUE(BFM::match("", {}).requested.isEmpty());
    // With no groups at all, the names are still extracted and all of them are reported missing,
    // in request order.
    const auto none = BFM::match("DSC_0001\n0594", {});
    EXPECT_EQ(none.missing, (QStringList{"DSC_0001", "0594"}));

    PhotoGroupList g;
    for (int i = 0; i < 2000; ++i)
        g.push_back(group("/f", {QStringLiteral("DSC_%1.NEF").arg(i, 4, 10, QLatin1Char('0'))}));
    QString paste;
    // Each line mixes a list number, a name, a direction override, an Arabic letter, an emoji, a
    // control character and a decomposed accent. 7919 shares no factor with 100000, so the
    // products modulo 100000 are all different and no request is dropped as a duplicate. The
    // largest product, 99999 * 7919, is about 792 million and fits in an int.
    for (int i = 0; i < 100000; ++i) {
        paste += QStringLiteral("%1. IMG_%2 \u202e\u0645\U0001F600\x07 Caf\u0065\u0301\r\n")
                     .arg(i)
                     .arg(i * 7919 % 100000, 5, 10, QLatin1Char('0'));
    }
    // Started after the paste is built, so the limit covers the matching alone.
    QElapsedTimer timer;
    timer.start();
    const auto r = BFM::match(paste, g);
    // Exactly one name per line: the accented word at the end of each line must not be counted as
    // a request.
    EXPECT_EQ(r.requested.size(), 100000);
    EXPECT_LT(timer.elapsed(), 60000);  // a guard against runaway work, not a speed target
}

TEST(BulkFilenameDistance, AgreesWithTheTextbookTableOnRandomNames) {
    // Fills the full table, where d[i][j] is the cost of turning the first i characters of a into
    // the first j of b. It is slow but simple, has no limit and works on whole code points, so it
    // can judge the bounded version.
    auto reference = [](const std::u32string& a, const std::u32string& b) {
        std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1));
        // Reaching an empty string from i characters takes i deletions; the first row below is the
        // same for insertions.
        for (size_t i = 0; i <= a.size(); ++i)
            d[i][0] = int(i);
        for (size_t j = 0; j <= b.size(); ++j)
            d[0][j] = int(j);
        for (size_t i = 1; i <= a.size(); ++i)
            for (size_t j = 1; j <= b.size(); ++j)
                d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        return d[a.size()][b.size()];
    };
    // The emoji takes two UTF-16 units in a QString but one element in the reference, so counting
    // units instead of characters would show up as a difference. No combining marks are included,
    // so composing accents can't change the lengths.
    const char32_t alphabet[] = {U'a', U'b', U'1', U'\u00e9', U'\u0645', U'\U0001F600'};
    uint32_t seed = 12345;
    // A fixed seed makes each run produce the same sequence, so a failing round number can be
    // reproduced. The unsigned arithmetic wraps by definition, and the shift drops the low bits,
    // which repeat after short periods in such a generator.
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (int round = 0; round < 4000; ++round) {
        std::u32string a, b;
        // Every tenth round allows up to 89 characters, the others up to 11, so both short and
        // long inputs are covered, including empty ones.
        const size_t la = next() % (round % 10 == 0 ? 90 : 12);
        for (size_t i = 0; i < la; ++i)
            a += alphabet[next() % 6];
        // Starts from a copy and applies at most three edits. Two independent random strings would
        // nearly always lie far beyond the limit, and the branch that checks exact distances would
        // hardly run.
        b = a;
        for (int edits = int(next() % 4); edits > 0; --edits) {
            // An empty b would make the modulo divide by zero, so the position falls back to 0,
            // where an insertion is still valid.
            const size_t at = b.empty() ? 0 : next() % b.size();
            switch (next() % 3) {
            case 0: b.insert(b.begin() + qsizetype(std::min(at, b.size())), alphabet[next() % 6]); break;
            case 1: if (!b.empty()) b.erase(at, 1); break;
            default: if (!b.empty()) b[at] = alphabet[next() % 6]; break;
            }
        }
        const int limit = int(next() % 4);
        const int expected = reference(a, b);
        const auto got = BFM::distance(QString::fromStdU32String(a), QString::fromStdU32String(b), limit);
        // Within the limit the value must be exact; beyond it there must be no value. The limit
        // runs from 0 to 3, so both branches get rounds.
        if (expected <= limit)
            ASSERT_EQ(got, expected) << round;
        else
            ASSERT_FALSE(got) << round;
    }
}

// The similar-name search walks only the names that start like the request,
// one length at a time, and measures those that end like it on their own:
// every length within reach, a name found from either end (once when from
// both), a name with an accent at its start, and equal file names in the
// order of the groups.
TEST(BulkFilenameSimilar, NamesFromEitherEndAndEveryLengthWithinReach) {
    using Files = std::vector<std::pair<QString, QStringList>>;        // a group's folder and files
    using Suggested = std::vector<std::pair<QString, QString>>;        // folder, file name
    // Turns the pairs into std::string, which googletest prints as readable text when the lists
    // differ.
    auto shown = [](const Suggested& list) {
        std::vector<std::string> out;
        for (const auto& [folder, file] : list)
            out.push_back((folder + "/" + file).toStdString());
        return out;
    };
    const QString accented = QStringLiteral("A\u0301bcd_12345.JPG");  // decomposed
    // The request becomes abcd12345, nine characters, so two edits are allowed. In the first case
    // abcd120345 and abcd1234 are one edit away, abcd1203045 and abcd123 two, and the outermost
    // names three. Equal distances are ordered by file name, which puts ABCD_120345 before
    // ABCD_1234.
    struct Case {
        const char* what;
        Files groups;
        Suggested expected;
    } cases[] = {
        {"two shorter and two longer names, not three",
         {{"/f", {"ABCD_12.JPG"}},
          {"/f", {"ABCD_123.JPG"}},
          {"/f", {"ABCD_1234.JPG"}},
          {"/f", {"ABCD_120345.JPG"}},
          {"/f", {"ABCD_1203045.JPG"}},
          {"/f", {"ABCD_12030405.JPG"}}},
         {{"/f", "ABCD_120345.JPG"}, {"/f", "ABCD_1234.JPG"}, {"/f", "ABCD_1203045.JPG"}, {"/f", "ABCD_123.JPG"}}},
        {"either end, an accent at the start, neither end",
         {{"/f", {"ZZCD_12345.JPG"}},
          {"/f", {"ZBCD_12346.JPG"}},
          {"/f", {"ZBCD_12345.JPG"}},
          {"/f", {accented}},
          {"/f", {"ABCD_12335.JPG"}}},
         {{"/f", "ABCD_12335.JPG"}, {"/f", accented}, {"/f", "ZBCD_12345.JPG"}, {"/f", "ZZCD_12345.JPG"}}},
        {"one name in two folders, and a twin",
         {{"/g", {"ABCD_1234.JPG"}}, {"/f", {"ABCD_1234.NEF", "ABCD_1234.JPG"}}},
         {{"/g", "ABCD_1234.JPG"}, {"/f", "ABCD_1234.JPG"}}},
    };
    // In the second case ZBCD_12346 is only two edits away but shares neither "ab" nor "45" with
    // the request, so it is left out, while ZZCD_12345 at the same distance shares "45" and stays.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhotoGroupList groups;
        for (const auto& [folder, files] : c.groups)
            groups.push_back(group(folder, files));
        const BulkFilenameMatchResult r = BFM::match(QStringLiteral("ABCD_12345"), groups);
        Suggested got;
        // In the third case the /f group holds a NEF and a JPG at equal distance and must appear
        // once, with the JPG, whose name sorts first. /g stays ahead of /f because equal file
        // names fall back to group order.
        for (const auto& s : r.suggestions) {
            got.emplace_back(s.folder, s.fileName);
            EXPECT_EQ(s.reason, "Nama mirip, periksa dulu");
        }
        EXPECT_EQ(shown(got), shown(c.expected));
    }
}

// The similar-name search looks only where a name can be near: these cases
// check it against a pass over every file of every group, in the order that
// pass gives (distance, then file name, then the order of the groups).
static void expectTheSuggestionsOfAPassOverEveryFile(int groupCount, int rounds, int atLeast) {
    uint32_t seed = 2024;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    // Names that share long starts and number runs, cased and punctuated
    // differently, a few with accents, some repeated across folders.
    const QStringList heads = {"DSC_", "dsc-", "DSX_", "IMG_", "Akad_", "\u00c9t\u00e9_", "resepsi"};
    PhotoGroupList groups;
    QStringList names;
    for (int i = 0; i < groupCount; ++i) {
        const QString head = heads[int(next() % uint32_t(heads.size()))];
        // Widths vary from 3 to 5 and padding never shortens a number, so 42 may become 042, 0042
        // or 00042. That yields names of different lengths that lie close together.
        QString name = head + QString::number(next() % 3000).rightJustified(int(3 + next() % 3), QLatin1Char('0'));
        if (next() % 5 == 0)
            name += QStringLiteral("_final");
        const QString folder = QStringLiteral("/shoot/%1").arg(next() % 4);
        groups.push_back(group(folder, {name + ".NEF", name + ".JPG"}));
        names << name;
    }
    // Judges a request by testing every file of every group. The request and the file names go
    // through the same two steps, extension removal and then normalization, so both sides are
    // compared in one form.
    auto reference = [&](const QString& requested) {
        const QString norm = BFM::normalized(BFM::deletingPathExtension(requested));
        // Normalized requests below nine characters allow one edit, longer ones two; the limit
        // depends on the request and not on the file.
        const int limit = norm.size() < 9 ? 1 : 2;
        std::vector<std::tuple<int, QString, int, PhotoGroupPtr>> near;  // distance, file, order, group
        int order = 0;
        for (const PhotoGroupPtr& g : groups) {
            for (const QString& url : g->urls()) {
                const QString file = url.mid(url.lastIndexOf('/') + 1);
                const QString entry = BFM::normalized(BFM::deletingPathExtension(file));
                // Being close isn't enough: the first two or the last two characters must agree,
                // and entries shorter than two characters are skipped.
                const bool ends = entry.size() >= 2
                    && (entry.left(2) == norm.left(2) || entry.right(2) == norm.right(2));
                if (const auto d = BFM::distance(norm, entry, limit); ends && d)
                    near.emplace_back(*d, file, order, g);
                // Counts files across all groups, including those that aren't near, so the number
                // reflects the position in the whole list.
                ++order;
            }
        }
        // The group pointer is left out of the comparison, since its value could change between
        // runs. The running number is unique, so no two entries tie and the unstable std::sort
        // still gives one fixed order.
        std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) {
            return std::tie(std::get<0>(a), std::get<1>(a), std::get<2>(a))
                < std::tie(std::get<0>(b), std::get<1>(b), std::get<2>(b));
        });
        QStringList out;
        // Takes at most five ids, each once, so the NEF and JPG of one group don't use up two
        // places. The nearest file decides where its group stands.
        for (const auto& n : near) {
            const QString id = std::get<3>(n)->id();
            if (!out.contains(id) && out.size() < 5)
                out << id;
        }
        return out;
    };
    int withSuggestions = 0;
    for (int round = 0; round < rounds; ++round) {
        QString requested = names[int(next() % uint32_t(names.size()))];
        // One or two typos, so that neither the exact nor the partial passes answer.
        for (int edits = 1 + int(next() % 2); edits > 0; --edits) {
            // The size can't reach zero here: the shortest generated name has seven characters and
            // at most two are removed.
            const qsizetype at = qsizetype(next() % uint32_t(requested.size()));
            switch (next() % 3) {
            case 0: requested.insert(at, QChar(u'q')); break;
            case 1: requested.remove(at, 1); break;
            default: requested[at] = QChar(u'z'); break;
            }
        }
        const BulkFilenameMatchResult r = BFM::match(requested, groups);
        // A round counts only if the text gave one name and the answer came from the similar-name
        // search. Some edits still leave an exact or partial hit, and the reference says nothing
        // about those.
        if (r.requested.size() != 1 || !r.suggestions.size()
            || r.suggestions.front().reason != QStringLiteral("Nama mirip, periksa dulu"))
            continue;
        ++withSuggestions;
        QStringList got;
        for (const auto& s : r.suggestions)
            got << s.group->id();
        // Uses the name as extracted, not the text as typed, because an edit may touch characters
        // that extraction drops.
        ASSERT_EQ(got, reference(r.requested.front())) << requested.toStdString();
    }
    // Without this floor the test would pass even if every round were skipped above.
    EXPECT_GT(withSuggestions, atLeast);
}

TEST(BulkFilenameSimilar, SameSuggestionsInTheSameOrderAsAPassOverEveryFile) {
    expectTheSuggestionsOfAPassOverEveryFile(600, 300, 50);
}

// Enough groups for the index to be read in shares side by side.
TEST(BulkFilenameSimilar, SameSuggestionsOnATreeIndexedSideBySide) {
    expectTheSuggestionsOfAPassOverEveryFile(3000, 80, 10);
}

// A long list searches its similar names side by side: every requested name
// gets the same suggestions, in the same order and place, as when asked for
// alone.
TEST(BulkFilenameSimilar, ALongListSuggestsWhatEachNameAloneSuggests) {
    uint32_t seed = 77;
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    PhotoGroupList groups;
    QStringList names;
    for (int i = 0; i < 400; ++i) {
        // Five digits from a range of 2000 keep the names close to each other, so one typo often
        // has several candidates to rank.
        const QString name = QStringLiteral("DSC_%1").arg(next() % 2000, 5, 10, QLatin1Char('0'));
        groups.push_back(group(QStringLiteral("/shoot/%1").arg(i % 3), {name + ".NEF", name + ".JPG"}));
        names << name;
    }
    QString paste;
    for (int k = 0; k < 600; ++k) {
        QString requested = names[int(next() % uint32_t(names.size()))];
        requested[qsizetype(next() % uint32_t(requested.size()))] = QChar(u'X');  // one typo
        // Every third name also gets a letter at its end, so the list holds requests of different
        // lengths and limits: DSC_0X123 has eight normalized characters and allows one edit,
        // DSC_0X123Q has nine and allows two.
        if (k % 3 == 0)
            requested += QStringLiteral("Q");
        paste += requested + QStringLiteral("\n");
    }
    const BulkFilenameMatchResult all = BFM::match(paste, groups);
    // Equal lines collapse into one request, so fewer than 600 may remain; the test needs enough
    // of them to count as a long list.
    ASSERT_GT(all.requested.size(), 200);
    // Sorts the suggestions into one bucket per request by the number before the colon in the id,
    // keeping their order within each bucket. The pointers refer into the result above, which
    // stays unchanged to the end of the test.
    std::vector<std::vector<const BulkFilenameSuggestion*>> byRequest(size_t(all.requested.size()));
    for (const auto& s : all.suggestions)
        byRequest[size_t(s.id.section(':', 0, 0).toInt())].push_back(&s);
    int similar = 0;
    for (qsizetype k = 0; k < all.requested.size(); ++k) {
        const QString& name = all.requested[k];
        SCOPED_TRACE(name.toStdString());
        const BulkFilenameMatchResult alone = BFM::match(name, groups);
        // If the name on its own were split differently, the comparison below would concern
        // another request, so the test stops here.
        ASSERT_EQ(alone.requested, QStringList{name});
        // The sizes must agree before the loop indexes both lists in step.
        ASSERT_EQ(alone.suggestions.size(), byRequest[size_t(k)].size());
        for (size_t j = 0; j < alone.suggestions.size(); ++j) {
            EXPECT_EQ(alone.suggestions[j].group->id(), byRequest[size_t(k)][j]->group->id());
            EXPECT_EQ(alone.suggestions[j].fileName, byRequest[size_t(k)][j]->fileName);
            EXPECT_EQ(alone.suggestions[j].reason, byRequest[size_t(k)][j]->reason);
        }
        EXPECT_EQ(all.missing.contains(name), alone.missing.contains(name));
        // The emptiness test comes first so that the first element is read only when it exists;
        // the boolean adds 0 or 1.
        similar += !alone.suggestions.empty() && alone.suggestions[0].reason == QStringLiteral("Nama mirip, periksa dulu");
    }
    EXPECT_GT(similar, 100);  // enough for the searches to run side by side
}

