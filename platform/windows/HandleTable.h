#pragma once

#include <platform/windows/KernelObject.h>

#include <memory>

// Maps HANDLE values to their objects. Handle values are small multiples of 4, never pointers, so a
// stale or made-up handle is detected instead of being dereferenced.
class HandleTable {
public:
    static HANDLE Insert(std::shared_ptr<KernelObject> object);
    static std::shared_ptr<KernelObject> Find(HANDLE handle);
    static std::shared_ptr<KernelObject> Remove(HANDLE handle);

    template <class T> static std::shared_ptr<T> FindAs(HANDLE handle) {
        return std::dynamic_pointer_cast<T>(Find(handle));
    }
};
