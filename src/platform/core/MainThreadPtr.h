#pragma once
// Long-lived shared objects belong to the main thread: when the last owner
// lets go elsewhere, the destruction is posted there.
#include "platform/core/Dispatch.h"

#include <memory>
#include <utility>

template <class T>
struct MainThreadDeleter {
    void operator()(T* p) const {
        if (Dispatch::isMainThread())
            delete p;
        else
            Dispatch::onMain([p] { delete p; });
    }
};

template <class T, class... Args>
std::shared_ptr<T> makeMainThreadShared(Args&&... args) {
    return std::shared_ptr<T>(new T(std::forward<Args>(args)...), MainThreadDeleter<T>());
}
