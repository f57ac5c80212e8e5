#include "platform/WorkerThreads.h"

#include <csignal>
#include <sys/mman.h>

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

} // namespace WorkerThreads
