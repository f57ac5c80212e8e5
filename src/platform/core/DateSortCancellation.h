#pragma once
// A cancellation token of a background run: the main thread raises it,
// workers poll it between files.
#include <mutex>

// Shared between the main thread, which cancels, and workers, which poll.
class DateSortCancellation {
public:
    void cancel() {
        std::lock_guard<std::mutex> guard(lock_);
        cancelled_ = true;
    }
    bool isCancelled() const {
        std::lock_guard<std::mutex> guard(lock_);
        return cancelled_;
    }

private:
    mutable std::mutex lock_;
    bool cancelled_ = false;
};
