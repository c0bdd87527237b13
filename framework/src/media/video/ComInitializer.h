#pragma once

#include "game/support/SingletonGuard.h"

namespace QL {

// Initialises COM for the DirectShow player once, and uninitialises it at program exit.
class ComInitializer : public Singleton<ComInitializer> {
    friend class Singleton<ComInitializer>;

private:
    ComInitializer();
    ~ComInitializer();
};

} // namespace QL
