#pragma once

// A manager of one kind of engine resource.
class VResourceManager {
public:
    virtual ~VResourceManager();

    virtual int GetResourceCount() const = 0;
};
