// Runs the analysis engine over the photos of a folder, as a batch run does,
// and prints one line per photo. With a labels file it also prints how the
// verdicts and the eye states compare with the labels.
//
//   AnalysisFolderTool FOLDER [LABELS] [low|normal|high]
//   AnalysisFolderTool --people FOLDER PEOPLE
//
// A labels file has one photo per line: its file name, its expected verdict
// (sharp, review or blur) and then, optionally, the eye state of each face,
// largest face first (open or closed), separated by spaces; '#' starts a
// comment.
//
// With --people it refits the face-match threshold of people grouping: the
// PEOPLE file names one person per photo (its file name, then a name for
// the person; '#' starts a comment). The best face of each photo is printed
// as the grouping does it; faces of the same person give the same-person
// distances, all others the different-person ones; the tool prints the
// fitted threshold, the separation, and how the threshold in use fares.
#include "analysis/SmartCullingService.h"
#include "platform/vision/FaceFeaturePrint.h"
#include "workspace/people/PeopleClustering.h"
#include "library/PhotoGroup.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>
#include <cstdio>
#include <map>

using namespace SmartCullingService;

namespace {

struct Label {
    QString verdict;
    QStringList eyes;
};

// The words of a line of a label or people list, a '#' and what follows it
// left out.
QStringList listFields(QString line) {
    const qsizetype comment = line.indexOf('#');
    if (comment >= 0)
        line.truncate(comment);
    return line.trimmed().split(' ', Qt::SkipEmptyParts);
}

QHash<QString, Label> readLabels(const QString& path) {
    QHash<QString, Label> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return out;
    }
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QStringList parts = listFields(in.readLine());
        if (parts.size() < 2)
            continue;
        out.insert(parts[0].toLower(), {parts[1].toLower(), parts.mid(2)});
    }
    return out;
}

void printTable(const char* title, const QStringList& rows, const QStringList& cols,
                const std::map<std::pair<QString, QString>, int>& counts) {
    std::printf("\n%s (rows: label, columns: engine)\n%-12s", title, "");
    for (const auto& c : cols)
        std::printf("%12s", qPrintable(c));
    std::printf("\n");
    int agree = 0, total = 0;
    for (const auto& r : rows) {
        std::printf("%-12s", qPrintable(r));
        for (const auto& c : cols) {
            auto it = counts.find({r, c});
            const int n = it == counts.end() ? 0 : it->second;
            std::printf("%12d", n);
            total += n;
            if (r == c)
                agree += n;
        }
        std::printf("\n");
    }
    std::printf("agreement %d of %d\n", agree, total);
}

int refitPeople(const QString& folder, const QString& peopleFile) {
    QFile f(peopleFile);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(peopleFile));
        return 2;
    }
    struct Face {
        QString name, person;
        Vision::FaceFeaturePrint print;
    };
    std::vector<Face> faces;
    QTextStream in(&f);
    int photos = 0;
    while (!in.atEnd()) {
        const QStringList parts = listFields(in.readLine());
        if (parts.size() < 2)
            continue;
        ++photos;
        const QString path = QDir(folder).filePath(parts[0]);
        const auto hits = PeopleClustering::facesOfPhoto(parts[0], path);
        if (hits.empty()) {
            std::fprintf(stderr, "%s: no face\n", qPrintable(parts[0]));
            continue;
        }
        faces.push_back({parts[0], parts[1], hits.front().feature});
    }
    std::vector<float> same, different;
    for (size_t i = 0; i < faces.size(); ++i)
        for (size_t j = i + 1; j < faces.size(); ++j)
            if (const auto d = Vision::featurePrintDistance(faces[i].print, faces[j].print))
                (faces[i].person == faces[j].person ? same : different).push_back(*d);
    const auto fit = Vision::fitMatchThreshold(same, different);
    std::printf("%zu of %d photos gave a face\n", faces.size(), photos);
    if (!fit) {
        std::printf("need at least one same-person and one different-person pair\n");
        return 1;
    }
    const float current = Vision::faceMatchThreshold();
    int sameMissed = 0, differentJoined = 0;
    for (float d : same)
        sameMissed += d < current ? 0 : 1;
    for (float d : different)
        differentJoined += d < current ? 1 : 0;
    std::printf("same-person pairs %d (largest %.4f), different-person pairs %d (smallest %.4f)\n", fit->sameCount,
                fit->largestSame, fit->differentCount, fit->smallestDifferent);
    std::printf("fitted threshold %.4f: %d pairs misjudged, separation %.2f\n", fit->threshold, fit->misjudged,
                fit->separation);
    std::printf("threshold in use %.4f: %d same-person pairs apart, %d different-person pairs together\n", current,
                sameMissed, differentJoined);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc >= 2 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--people")) {
        if (argc < 4) {
            std::fprintf(stderr, "usage: %s --people FOLDER PEOPLE\n", argv[0]);
            return 2;
        }
        return refitPeople(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [LABELS] [low|normal|high]\n       %s --people FOLDER PEOPLE\n", argv[0],
                     argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QHash<QString, Label> labels = argc >= 3 ? readLabels(QString::fromLocal8Bit(argv[2])) : QHash<QString, Label>{};
    Sensitivity sensitivity = normalSensitivity;
    if (argc >= 4) {
        const QString level = QString::fromLocal8Bit(argv[3]);
        sensitivity = level == "low" ? lowSensitivity : level == "high" ? highSensitivity : normalSensitivity;
    }

    PhotoGroupList groups;
    const QStringList filters{"*.jpg", "*.jpeg", "*.png", "*.tif", "*.tiff", "*.JPG", "*.JPEG", "*.PNG", "*.TIF", "*.TIFF"};
    for (const QFileInfo& info : QDir(folder).entryInfoList(filters, QDir::Files, QDir::Name))
        groups.push_back(makePhotoGroup(info.fileName().toLower(), info.fileName(), {info.absoluteFilePath()}, 0, 0,
                                        CullingFlag::none));
    if (groups.empty()) {
        std::fprintf(stderr, "no photos in %s\n", qPrintable(folder));
        return 1;
    }

    QEventLoop loop;
    std::vector<BlurPhotoResult> results;
    detectBlur(
        groups, sensitivity, [](int done, int total) { std::fprintf(stderr, "\r%d / %d", done, total); },
        [&](std::vector<BlurPhotoResult> r) {
            results = std::move(r);
            loop.quit();
        });
    loop.exec();
    std::fprintf(stderr, "\n");

    std::map<std::pair<QString, QString>, int> verdicts, eyes;
    for (const auto& r : results) {
        std::printf("%-32s %-7s %.3f score %2d %-11s targets %lld faces %zu", qPrintable(r.group->displayName()),
                    qPrintable(rawValue(r.verdict)), r.sharpness, r.focusScore(), qPrintable(rawValue(r.focusKind)),
                    static_cast<long long>(r.targetCount), r.faceAssessments.size());
        for (const auto& f : r.faceAssessments)
            std::printf(" [%s %s %.2f]", qPrintable(rawValue(f.eyeState)), qPrintable(rawValue(f.expression)), f.focus);
        std::printf("\n");
        auto it = labels.find(r.id);
        if (it == labels.end())
            continue;
        verdicts[{it->verdict, rawValue(r.verdict)}]++;
        for (int i = 0; i < it->eyes.size(); ++i) {
            const QString engine = i < static_cast<int>(r.faceAssessments.size())
                ? rawValue(r.faceAssessments[static_cast<size_t>(i)].eyeState)
                : QStringLiteral("missed");
            eyes[{it->eyes[i].toLower(), engine}]++;
        }
    }
    std::printf("%zu of %zu photos gave a result\n", results.size(), groups.size());
    if (!labels.isEmpty()) {
        printTable("Verdicts", {"sharp", "review", "blur"}, {"sharp", "review", "blur"}, verdicts);
        printTable("Eye state per face", {"open", "closed"},
                   {"open", "barelyOpen", "closed", "oneClosed", "unknown", "missed"}, eyes);
    }
    return 0;
}
