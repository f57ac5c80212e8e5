/*
 * Turns a fatal signal into a small text report on disk. Ordinary code runs first: install fixes
 * the folder, warms up the unwinder and registers the handler, and setLastActivity keeps
 * refreshing a line of context. The handler then works only from those static buffers and its own
 * stack, building the time, file name and text with the small append helpers, because Qt strings
 * and the heap may be unusable at the moment of a crash. It ends by raising the signal again so
 * that the process still dies from it.
 */
#include "platform/desktop/CrashReports.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr size_t kPathCapacity = 4096;
constexpr size_t kLineCapacity = 1024;

// Folder in file-system encoding, NUL-terminated. install fills it before registering the handler,
// so the handler can never run with it empty.
char g_folder[kPathCapacity];
std::atomic<bool> g_installed{false};

// Two slots so the handler never reads a line half-written by setLastActivity:
// the writer fills the slot not in use and then publishes it.
struct ActivitySlot {
    char line[kLineCapacity];
    char time[64];
};
// Static storage starts zeroed, so a crash before the first setLastActivity finds empty strings
// and the report shows "-" for both values.
ActivitySlot g_activity[2];
std::atomic<int> g_activitySlot{0};

// A stack overflow leaves no stack for the handler. The alternate stack
// serves the thread that installs the handler (the main thread).
alignas(16) char g_alternateStack[64 * 1024];

// write may take only part of the text, so the loop advances by what was accepted. On an error or
// a zero result the rest is dropped, as the handler has nobody to report to.
void writeAll(int fd, const char* text, size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, text, length);
        if (n <= 0)
            return;
        text += n;
        length -= static_cast<size_t>(n);
    }
}

void writeText(int fd, const char* text) { writeAll(fd, text, std::strlen(text)); }

// Appends text to buffer (NUL-terminated, never overflowing capacity).
void append(char* buffer, size_t capacity, const char* text) {
    size_t used = std::strlen(buffer);
    while (*text && used + 1 < capacity)
        buffer[used++] = *text++;
    buffer[used] = '\0';
}

// Remainders yield the lowest digit first, so digits are collected in reverse, padded with zeros
// and then copied backwards: 7 with minDigits 2 is stored as '7', '0' and appended as "07". The
// do-while makes zero produce one digit.
void appendNumber(char* buffer, size_t capacity, long long value, int minDigits) {
    char digits[24];
    int count = 0;
    const bool negative = value < 0;
    unsigned long long v = negative ? static_cast<unsigned long long>(-value) : static_cast<unsigned long long>(value);
    do {
        digits[count++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0 && count < 22);
    while (count < minDigits && count < 22)
        digits[count++] = '0';
    char text[26];
    int pos = 0;
    if (negative)
        text[pos++] = '-';
    while (count > 0)
        text[pos++] = digits[--count];
    text[pos] = '\0';
    append(buffer, capacity, text);
}

struct CivilTime {
    long long year;
    int month, day, hour, minute, second;
};

// gmtime is not async-signal-safe; this is the days-to-civil conversion.
CivilTime civilFromEpoch(long long seconds) {
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    // Division truncates toward zero, so times before 1970 need a borrow: -1 second becomes day -1
    // with 86399 seconds left, which is 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // mp 10 and 11 are January and February, which belong to the next calendar year.
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day, static_cast<int>(rest / 3600), static_cast<int>(rest % 3600 / 60),
            static_cast<int>(rest % 60)};
}

const char* signalName(int sig) {
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

void handleFatalSignal(int sig) {
    const int savedErrno = errno;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const CivilTime t = civilFromEpoch(static_cast<long long>(now.tv_sec));

    // "2026-12-31T02:52:10Z" for the report, "20261231T025210Z" for its name.
    char isoTime[40] = "";
    appendNumber(isoTime, sizeof isoTime, t.year, 4);
    append(isoTime, sizeof isoTime, "-");
    appendNumber(isoTime, sizeof isoTime, t.month, 2);
    append(isoTime, sizeof isoTime, "-");
    appendNumber(isoTime, sizeof isoTime, t.day, 2);
    append(isoTime, sizeof isoTime, "T");
    appendNumber(isoTime, sizeof isoTime, t.hour, 2);
    append(isoTime, sizeof isoTime, ":");
    appendNumber(isoTime, sizeof isoTime, t.minute, 2);
    append(isoTime, sizeof isoTime, ":");
    appendNumber(isoTime, sizeof isoTime, t.second, 2);
    append(isoTime, sizeof isoTime, "Z");

    char stamp[40] = "";
    for (const char* c = isoTime; *c; ++c) {
        if (*c != '-' && *c != ':') {
            const char one[2] = {*c, '\0'};
            append(stamp, sizeof stamp, one);
        }
    }

    // The extra 64 bytes hold the name after the longest folder install accepts: prefix, stamp,
    // process id and suffix need at most 44.
    char path[kPathCapacity + 64] = "";
    append(path, sizeof path, g_folder);
    append(path, sizeof path, "/Velmorine-");
    append(path, sizeof path, stamp);
    const size_t baseLength = std::strlen(path);
    append(path, sizeof path, ".crash");
    // O_EXCL refuses an existing file, so an earlier report is never overwritten; mode 0600 keeps
    // the report to its owner.
    int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Two crashes in one second (several processes): the process id tells them apart.
        path[baseLength] = '\0';
        append(path, sizeof path, "-");
        appendNumber(path, sizeof path, static_cast<long long>(::getpid()), 1);
        append(path, sizeof path, ".crash");
        fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    }
    if (fd >= 0) {
        // The acquire load pairs with the release store in setLastActivity, so the text of the
        // published slot is visible here even when another thread wrote it.
        const ActivitySlot& activity = g_activity[g_activitySlot.load(std::memory_order_acquire)];
        char number[32] = "";
        writeText(fd, "Velmorine crash report\n");
        writeText(fd, "Signal: ");
        writeText(fd, signalName(sig));
        // append starts at the current end of the string, so the buffer must be emptied before
        // each reuse.
        number[0] = '\0';
        append(number, sizeof number, " (");
        appendNumber(number, sizeof number, sig, 1);
        append(number, sizeof number, ")\n");
        writeText(fd, number);
        writeText(fd, "Time: ");
        writeText(fd, isoTime);
        writeText(fd, "\nProcess: ");
        number[0] = '\0';
        appendNumber(number, sizeof number, static_cast<long long>(::getpid()), 1);
        writeText(fd, number);
        writeText(fd, "\nLast activity: ");
        writeText(fd, activity.line[0] ? activity.line : "-");
        writeText(fd, "\nLast activity time: ");
        writeText(fd, activity.time[0] ? activity.time : "-");
        writeText(fd, "\n\nBacktrace:\n");
        void* frames[64];
        const int count = backtrace(frames, 64);
        // Writes straight to the descriptor; backtrace_symbols would allocate its result with
        // malloc, which may be what crashed.
        backtrace_symbols_fd(frames, count, fd);
        ::fsync(fd);
        ::close(fd);
    }

    // Let the signal do what it would have done without us: the handler was
    // reset to the default on entry, and the pending signal is delivered when
    // we return (a fault repeats; a raised signal is raised again).
    errno = savedErrno;
    std::signal(sig, SIG_DFL);
    ::raise(sig);
}

// Longer input is cut to capacity - 1 bytes so the terminator always fits; capacity must be at
// least 1.
void copyInto(char* buffer, size_t capacity, const QByteArray& bytes) {
    const size_t n = std::min(capacity - 1, static_cast<size_t>(bytes.size()));
    std::memcpy(buffer, bytes.constData(), n);
    buffer[n] = '\0';
}

} // namespace

namespace CrashReports {

QString directory() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is ignored, otherwise the report folder would depend on the
    // working directory.
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(state + QStringLiteral("/Velmorine/DiagnosticReports"));
}

void install(const QString& folder) {
    QDir().mkpath(folder);
    const QByteArray encoded = QFile::encodeName(QDir::cleanPath(folder));
    if (static_cast<size_t>(encoded.size()) >= kPathCapacity)
        return; // no room for a report name: better no handler than a wrong path
    copyInto(g_folder, kPathCapacity, encoded);

    // backtrace() loads its unwinder on first use, which allocates: do it now.
    void* frames[4];
    backtrace(frames, 4);

    stack_t stack{};
    stack.ss_sp = g_alternateStack;
    stack.ss_size = sizeof g_alternateStack;
    sigaltstack(&stack, nullptr);

    struct sigaction action{};
    action.sa_handler = handleFatalSignal;
    sigemptyset(&action.sa_mask);
    // SA_ONSTACK moves the handler to the alternate stack set above. SA_RESETHAND restores the
    // default action on entry, so a repeat of the same signal ends the process instead of
    // re-entering the handler.
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (int sig : kFatalSignals)
        sigaction(sig, &action, nullptr);
    g_installed.store(true);
}

bool isInstalled() { return g_installed.load(); }

void setLastActivity(const QString& line, const QString& time) {
    // Picks the slot that is not published (0 gives 1, 1 gives 0). Calls must not overlap, since
    // two at once would fill the same slot.
    const int next = 1 - g_activitySlot.load(std::memory_order_relaxed);
    copyInto(g_activity[next].line, kLineCapacity, line.toUtf8());
    copyInto(g_activity[next].time, sizeof g_activity[next].time, time.toUtf8());
    // Must come after both copies: until this store the handler still reads the previous, complete
    // slot.
    g_activitySlot.store(next, std::memory_order_release);
}

} // namespace CrashReports
