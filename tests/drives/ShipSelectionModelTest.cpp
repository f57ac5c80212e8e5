/*
 * Checks ShipSelectionModel, which narrows a list of photo groups by flag and colour label,
 * derives files and captions from what is left, and hands the choice over on confirm. Five groups,
 * A to E, mix file types, labels and flags, and the expected counts come from them. The model
 * shares the group objects with the test, so a flag set here shows in its next query. The app path
 * persists in Settings and is therefore removed around each test.
 */
#include "drives/ShipSelectionModel.h"
#include "platform/core/Settings.h"

#include <gtest/gtest.h>

namespace {

using Flag = ShipSelectionModel::FlagFilter;

PhotoGroupPtr group(const QString& name, const QStringList& exts, int label, CullingFlag flag) {
    QStringList urls;
    for (const QString& e : exts)
        urls << "/shoot/" + name + "." + e;
    return makePhotoGroup("/shoot\n" + name.toLower(), name, urls, label, 0, flag);
}

QStringList names(const PhotoGroupList& groups) {
    QStringList out;
    for (const auto& g : groups)
        out << g->displayName();
    return out;
}

class ShipSelection : public ::testing::Test {
protected:
    void SetUp() override { Settings::remove(ShipSelectionModel::lastUsedAppKey); }
    void TearDown() override { Settings::remove(ShipSelectionModel::lastUsedAppKey); }

    // RAW files are in A and B, JPEGs in A and C, a video in D and a HEIC in E, six files in all.
    // A and C are picked; B and E carry no flag.
    PhotoGroupList all{
        group("A", {"CR3", "JPG"}, 6, CullingFlag::pick),  // red
        group("B", {"NEF"}, 4, CullingFlag::none),         // blue
        group("C", {"jpg"}, 0, CullingFlag::pick),
        group("D", {"MOV"}, 6, CullingFlag::reject),
        group("E", {"heic"}, 2, CullingFlag::none),
    };
    std::vector<EditorAppOption> apps{{"/usr/share/applications/darktable.desktop", "darktable"},
                                       {"/usr/share/applications/gimp.desktop", "GIMP"}};
    struct Confirmed {
        MoveOptions options;
        PhotoGroupList groups;
        std::optional<bool> flag;
        QString app;
    };
    std::vector<Confirmed> confirmed;
    int cancelled = 0;

    std::unique_ptr<ShipSelectionModel> make(const PhotoGroupList& initial) {
        return std::make_unique<ShipSelectionModel>(
            all, initial, [this] { ++cancelled; },
            [this](const MoveOptions& o, const PhotoGroupList& g, std::optional<bool> f, const QString& app) {
                confirmed.push_back({o, g, f, app});
            });
    }
};

} // namespace

TEST_F(ShipSelection, StartsOnPickedWhenTheWorkspaceHadPicks) {
    EXPECT_EQ(make({all[0], all[2]})->flagFilter(), Flag::pick);
    // One pick among the initial groups is enough to start on the picked filter. B and D,
    // unflagged and rejected, start on all.
    EXPECT_EQ(make(all)->flagFilter(), Flag::pick);
    EXPECT_EQ(make({all[1], all[3]})->flagFilter(), Flag::all);
    auto m = make({});
    EXPECT_EQ(m->flagFilter(), Flag::all);
    EXPECT_TRUE(m->selectedLabels().isEmpty());
    EXPECT_EQ(m->editorFileType(), MoveFileHandling::both);
    EXPECT_EQ(m->options(), MoveOptions());
    EXPECT_EQ(ShipSelectionModel::flagLabel(Flag::consider), "Pertimbangkan");
}

TEST_F(ShipSelection, FlagAndLabelFiltersCombine) {
    auto m = make({});
    // Labels widen each other while the flag narrows the result: red or blue gives A, B and D, and
    // adding picked leaves A. C is picked too but has no label. The consider filter matches groups
    // without a flag.
    struct Case {
        Flag flag;
        QList<int> labels;
        QStringList expected;
    } cases[] = {
        {Flag::all, {}, {"A", "B", "C", "D", "E"}},
        {Flag::pick, {}, {"A", "C"}},
        {Flag::consider, {}, {"B", "E"}},
        {Flag::reject, {}, {"D"}},
        {Flag::all, {6}, {"A", "D"}},
        {Flag::all, {6, 4}, {"A", "B", "D"}},  // red or blue
        {Flag::pick, {6, 4}, {"A"}},
        {Flag::consider, {6}, {}},
    };
    for (const auto& c : cases) {
        // Drops both filters left by the case before; without it, toggling label 6 again would
        // switch it off.
        m->clear();
        m->setFlagFilter(c.flag);
        for (int l : c.labels)
            m->toggleLabel(l);
        EXPECT_EQ(names(m->resolvedGroups()), c.expected);
        // Counts beside the choices ignore the other filter.
        EXPECT_EQ(m->flagCount(Flag::pick), 2);
        EXPECT_EQ(m->flagCount(Flag::all), 5);
        EXPECT_EQ(m->labelCount(6), 2);
    }
    m->clear();
    m->toggleLabel(6);
    m->toggleLabel(6);
    // 0 and 8 are not labels that can be chosen, so toggling them leaves the set empty.
    m->toggleLabel(0);
    m->toggleLabel(8);
    EXPECT_TRUE(m->selectedLabels().isEmpty());
    m->setFlagFilter(Flag::reject);
    m->toggleLabel(3);
    m->clear();
    EXPECT_EQ(m->flagFilter(), Flag::all);
    EXPECT_EQ(names(m->resolvedGroups()), names(all));
}

TEST_F(ShipSelection, FilesSummaryAndCaptions) {
    auto m = make({});
    EXPECT_EQ(m->rawCount(), 2);
    EXPECT_EQ(m->jpegCount(), 2);
    EXPECT_EQ(m->videoCount(), 1);
    // The HEIC has no figure in this caption, hence five files here and six in the count below.
    EXPECT_EQ(m->fileTypeSummary(), "Akan dibuka: JPG 2 \u2022 RAW 2 \u2022 Video 1");
    EXPECT_EQ(m->filteredURLs().size(), 6);  // the HEIC goes too
    EXPECT_EQ(m->footerLabel(), "PILIH APLIKASI EDIT");
    EXPECT_FALSE(m->canConfirm());

    // A stored path that names no listed app (discovery still running).
    m->setLastUsedAppPath("/usr/share/applications/gimp.desktop");
    EXPECT_EQ(m->footerLabel(), "Buka 6 File di Editor");
    EXPECT_EQ(m->footerSummaryLine(), "6 file \u2022 Editor \u2022 file tetap di lokasi asli");
    EXPECT_FALSE(m->canConfirm());
    m->setCandidateApps(apps);
    // The generic word "Editor" gives way to the app's name once the stored path matches a listed
    // app.
    EXPECT_EQ(m->footerSummaryLine(), "6 file \u2022 GIMP \u2022 file tetap di lokasi asli");
    EXPECT_TRUE(m->canConfirm());

    m->setEditorFileType(MoveFileHandling::rawOnly);
    EXPECT_EQ(m->fileTypeSummary(), "Akan dibuka: RAW 2");
    m->setFlagFilter(Flag::pick);
    // Toggling 0 changes nothing, so A and C remain, and of these A alone has a RAW file.
    m->toggleLabel(0);
    EXPECT_EQ(m->filteredURLs(), QStringList{"/shoot/A.CR3"});
    m->setFlagFilter(Flag::all);
    m->toggleLabel(2);  // only the HEIC
    // Group E still matches but has no RAW file, which has its own caption. The one for no
    // matching group comes at the end.
    EXPECT_EQ(m->footerLabel(), "TIDAK ADA FILE UNTUK DIBUKA");
    EXPECT_FALSE(m->canConfirm());
    m->setEditorFileType(MoveFileHandling::both);
    EXPECT_EQ(m->fileTypeSummary(), "Akan dibuka: JPG 0 \u2022 RAW 0 \u2022 Video 0");
    EXPECT_EQ(m->footerLabel(), "Buka 1 File di Editor");
    m->toggleLabel(2);
    m->toggleLabel(5);  // no group is yellow
    EXPECT_EQ(m->footerLabel(), "TIDAK ADA FOTO DIPILIH");
    EXPECT_EQ(m->footerSummaryLine(), "");
}

TEST_F(ShipSelection, ConfirmHandsOverOptionsGroupsAndApp) {
    // Starting with A, a pick, sets the filter to picked. That is why A and C arrive below and the
    // rejected D's video does not count.
    auto m = make({all[0]});
    m->setCandidateApps(apps);
    m->confirm();
    EXPECT_TRUE(confirmed.empty());  // no app chosen
    // The dot segment and the trailing slash keep this text from equalling darktable's id, so no
    // listed app matches.
    m->setLastUsedAppPath("/usr/share/applications/./darktable.desktop/");
    m->confirm();
    EXPECT_TRUE(confirmed.empty());  // the setting holds a standardized path
    m->setLastUsedAppPath("/usr/share/applications/darktable.desktop");
    m->setEditorFileType(MoveFileHandling::videoOnly);
    m->confirm();
    EXPECT_TRUE(confirmed.empty());  // no picked video
    m->setEditorFileType(MoveFileHandling::jpegOnly);
    m->confirm();
    ASSERT_EQ(confirmed.size(), 1u);
    MoveOptions expected;
    expected.fileType = MoveFileHandling::jpegOnly;
    EXPECT_EQ(confirmed[0].options, expected);
    EXPECT_EQ(names(confirmed[0].groups), (QStringList{"A", "C"}));
    EXPECT_FALSE(confirmed[0].flag);
    EXPECT_EQ(confirmed[0].app, "/usr/share/applications/darktable.desktop");
    m->cancel();
    EXPECT_EQ(cancelled, 1);
}

TEST_F(ShipSelection, ReadsLiveFlagsAndAnnouncesChanges) {
    auto m = make({});
    int changes = 0;
    QObject::connect(m.get(), &ShipSelectionModel::changed, [&] { ++changes; });
    m->setFlagFilter(Flag::pick);
    EXPECT_EQ(m->resolvedGroups().size(), 2u);
    // The model sends no signal for this. resolvedGroups reads the flags when asked, so B joins A
    // and C, and changes ends at 2: one for the filter, one for the app path.
    all[1]->setFlag(CullingFlag::pick);
    EXPECT_EQ(m->resolvedGroups().size(), 3u);
    m->setLastUsedAppPath("/x.desktop");
    EXPECT_EQ(changes, 2);
}
