#pragma once

#include <platform/windows/Handles.h>

// Base of every object a HANDLE stands for. Handles are kept in HandleTable; closing a handle only
// drops the table's reference, so a running thread or child process keeps its own object alive.
class KernelObject {
public:
    virtual ~KernelObject() = default;

    // WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED (with the last error set).
    virtual DWORD Wait(DWORD milliseconds) {
        (void)milliseconds;
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
};
