#pragma once

// Intrusive reference counting of the engine base library. A new object starts at 0 references;
// it deletes itself when the last reference is released.
class VRefCounter {
public:
    VRefCounter() = default;
    VRefCounter(const VRefCounter&) : m_iRefCount(0) {}
    VRefCounter& operator=(const VRefCounter&) { return *this; }
    virtual ~VRefCounter() = default;

    virtual void AddRef() { ++m_iRefCount; }
    virtual void Release() {
        if (--m_iRefCount == 0)
            DeleteThis();
    }
    int GetRefCount() const { return m_iRefCount; }

protected:
    virtual void DeleteThis() { delete this; }

private:
    int m_iRefCount = 0;
};

// The engine's reference-counted pointer over any type with AddRef/Release.
template <class T> class VSmartPtr {
public:
    VSmartPtr() = default;
    VSmartPtr(T* p) : m_pPtr(p) {
        if (m_pPtr)
            m_pPtr->AddRef();
    }
    VSmartPtr(const VSmartPtr& other) : VSmartPtr(other.m_pPtr) {}
    template <class U> VSmartPtr(const VSmartPtr<U>& other) : VSmartPtr(other.GetPtr()) {}
    VSmartPtr(VSmartPtr&& other) noexcept : m_pPtr(other.m_pPtr) { other.m_pPtr = nullptr; }
    ~VSmartPtr() { Set(nullptr); }

    VSmartPtr& operator=(T* p) {
        Set(p);
        return *this;
    }
    VSmartPtr& operator=(const VSmartPtr& other) {
        Set(other.m_pPtr);
        return *this;
    }
    VSmartPtr& operator=(VSmartPtr&& other) noexcept {
        if (this != &other) {
            T* old = m_pPtr;
            m_pPtr = other.m_pPtr;
            other.m_pPtr = nullptr;
            if (old)
                old->Release();
        }
        return *this;
    }

    // Takes the new reference before releasing the old one, so assigning the held object is safe.
    void Set(T* p) {
        if (p)
            p->AddRef();
        T* old = m_pPtr;
        m_pPtr = p;
        if (old)
            old->Release();
    }

    T* GetPtr() const { return m_pPtr; }
    T* operator->() const { return m_pPtr; }
    T& operator*() const { return *m_pPtr; }
    operator T*() const { return m_pPtr; }

private:
    T* m_pPtr = nullptr;
};
