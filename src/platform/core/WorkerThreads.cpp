#include "platform/core/WorkerThreads.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace WorkerThreads {
namespace {

// Room for the crash handler: it formats a few lines and walks the stack.
constexpr size_t kStackSize = 64 * 1024;

struct ThreadStack {
    bool checked = false;
    void* memory = nullptr;
    ~ThreadStack() {
        if (!memory)
            return;
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        munmap(memory, kStackSize);
    }
};

thread_local ThreadStack t_stack;
// The nice value this thread has already been lowered to (none yet: -1),
// so repeated calls cost no system call.
thread_local int t_loweredTo = -1;

// Linux keeps a nice value per thread; PRIO_PROCESS with a thread id reaches
// that thread alone.
id_t currentThreadId() { return static_cast<id_t>(::syscall(SYS_gettid)); }

QThreadPool& backgroundPool() {
    // Never destroyed: threads may still finish work while statics unwind.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setObjectName(QStringLiteral("Velmorine.Background"));
        p->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
        p->setExpiryTimeout(30000);
        return p;
    }();
    return *pool;
}

} // namespace

bool hasAlternateStack() {
    stack_t current{};
    return sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE) && current.ss_size > 0;
}

void prepareCurrent() {
    ThreadStack& mine = t_stack;
    if (mine.checked)
        return;
    mine.checked = true;
    if (hasAlternateStack())
        return;  // the main thread's, set up with the crash handler
    void* memory = mmap(nullptr, kStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED)
        return;
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = kStackSize;
    if (sigaltstack(&stack, nullptr) != 0) {
        munmap(memory, kStackSize);
        return;
    }
    mine.memory = memory;
}

int currentNice() {
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, currentThreadId());
    return errno == 0 ? nice : 0;
}

bool isCurrentLowered() { return t_loweredTo >= kBackgroundNice || currentNice() >= kBackgroundNice; }

void lowerCurrentPriority(int nice) {
    if (t_loweredTo >= nice)
        return;
    t_loweredTo = nice;
    // Checked first: as root the call would also raise a thread that is lower.
    if (currentNice() < nice)
        ::setpriority(PRIO_PROCESS, currentThreadId(), nice);
}

void background(std::function<void()> fn) {
    backgroundPool().start([fn = std::move(fn)] {
        prepareCurrent();
        lowerCurrentPriority();
        fn();
    });
}

} // namespace WorkerThreads
