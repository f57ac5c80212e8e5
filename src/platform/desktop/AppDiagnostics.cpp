/*
 * Keeps a small run record in the settings and joins it with the crash reports found on disk into
 * a text for the user. A run begins by reading the flag its predecessor left and then storing
 * false; finishRun stores true, so a run cut short leaves false behind for the next start.
 * Activity lines go to the settings and to the crash reporter alike. The report list is built
 * afresh from the folder each time, and both the opening of the latest report and the diagnostic
 * text draw on it.
 */
#include "platform/desktop/AppDiagnostics.h"

#include "platform/desktop/CrashReports.h"
#include "platform/core/Settings.h"
#include "platform/core/TextUtils.h"

#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include <algorithm>
#include <mutex>

namespace {

// Guards the stored flag and g_previousRunWasClean together. Being a function-local static, the
// mutex is built on first use, whatever order other statics start in.
std::mutex& recordLock() {
    static std::mutex lock;
    return lock;
}

// Stays true until beginRun has read the stored flag, so a query made earlier reports a clean
// previous run.
bool g_previousRunWasClean = true;

QString key(const char* name) { return QString::fromLatin1(name); }

void openPath(const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

} // namespace

namespace AppDiagnostics {

// The time is formatted once and the same string goes to both places, so the settings and a crash
// report agree on it.
void mark(const QString& activity) {
    const QString time = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    Settings::setValue(key(kLastActivityKey), activity);
    Settings::setValue(key(kLastActivityDateKey), time);
    CrashReports::setLastActivity(activity, time);
}

void beginRun() {
    {
        std::lock_guard guard(recordLock());
        // Missing, or anything that is not a Boolean, counts as clean.
        g_previousRunWasClean = Settings::boolValue(key(kCleanShutdownKey)).value_or(true);
        // Must follow the read above: stored first, the false would be taken for the previous
        // run's outcome and every start would look like one after a crash.
        Settings::setValue(key(kCleanShutdownKey), false);
        Settings::sync();
    }
    mark(QStringLiteral("Application started"));
}

void finishRun() {
    std::lock_guard guard(recordLock());
    Settings::setValue(key(kCleanShutdownKey), true);
    Settings::sync();
}

void applicationWillTerminate() {
    mark(QStringLiteral("Application terminated normally"));
    finishRun();
}

bool previousRunWasClean() {
    std::lock_guard guard(recordLock());
    return g_previousRunWasClean;
}

QString lastActivity() {
    return Settings::stringValue(key(kLastActivityKey)).value_or(QStringLiteral("Belum ada catatan."));
}

QString lastActivityDate() {
    return Settings::stringValue(key(kLastActivityDateKey)).value_or(QStringLiteral("\u2014"));
}

QString crashReportsDirectory() { return CrashReports::directory(); }

QStringList recentCrashReports() {
    // Name order stands in for the listing order, so ties come out the same
    // on every filesystem.
    const QFileInfoList entries = QDir(crashReportsDirectory())
                                      .entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                                                     QDir::Name);
    struct Report {
        QString path;
        QDateTime modified;
    };
    std::vector<Report> reports;
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        const QString extension = Text::lowerExtension(name);
        if (extension != QLatin1String("ips") && extension != QLatin1String("crash"))
            continue;
        // The folder may hold other programs' reports; the name alone decides, in any letter case.
        if (!name.contains(QLatin1String("Velmorine"), Qt::CaseInsensitive))
            continue;
        reports.push_back({entry.absoluteFilePath(), entry.lastModified()});
    }
    // An unreadable date is the distant past: such reports go last.
    std::stable_sort(reports.begin(), reports.end(), [](const Report& a, const Report& b) {
        // An invalid date never sorts before anything, not even another invalid one, which keeps
        // this a strict ordering as the sort requires. Two invalid dates compare as equal and stay
        // in name order.
        if (!a.modified.isValid())
            return false;
        if (!b.modified.isValid())
            return true;
        return a.modified > b.modified;
    });
    QStringList result;
    // The cut comes after the sort, so with 14 matches the ten newest remain and the four oldest
    // drop out.
    for (size_t i = 0; i < reports.size() && i < 10; ++i)
        result << reports[i].path;
    return result;
}

void openCrashReportsFolder() { openPath(crashReportsDirectory()); }

// With no report to show, the folder opens instead, so the command still has a visible result.
void openLatestCrashReport() {
    const QStringList reports = recentCrashReports();
    if (reports.isEmpty())
        openCrashReportsFolder();
    else
        openPath(reports.first());
}

QString diagnosticText() {
    const QStringList reports = recentCrashReports();
    QStringList lines;
    lines << QStringLiteral("Velmorine Crash Diagnostics") << QString(26, QLatin1Char('='))
          << QStringLiteral("Previous run clean: ") +
                 (previousRunWasClean() ? QStringLiteral("YES") : QStringLiteral("NO / POSSIBLE CRASH"))
          << QStringLiteral("Last activity: ") + lastActivity()
          << QStringLiteral("Last activity time: ") + lastActivityDate()
          << QStringLiteral("Crash reports found: ") + QString::number(reports.size())
          << QStringLiteral("Crash reports folder: ") + crashReportsDirectory();
    // The list is newest first, so its first item is the latest. The count above comes from the
    // same capped list and therefore reads 10 at most.
    if (!reports.isEmpty())
        lines << QStringLiteral("Latest report: ") + Text::fileName(reports.first());
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    return text;
}

void copyDiagnostics() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(diagnosticText());
}

} // namespace AppDiagnostics
