/*
 * Supplies the reference counting, media type, locking and pin plumbing beneath a custom video
 * renderer. Public IUnknown calls go to the owner, which is either an enclosing object or the
 * built-in Self, and Self leads back to the non-delegating entries that do the work. The graph
 * reaches the renderer through its pin, OfferMediaType and DeliverSample, while a derived class
 * supplies the format checks and the drawing.
 */
#pragma once

#include <platform/directshow/dshow.h>

#include <mutex>
#include <string>
#include <vector>

// The DirectShow base classes the texture renderer derives from.

// The delegating unknown: an object inside an outer one forwards its IUnknown entries there.
class INonDelegatingUnknown {
public:
    virtual HRESULT NonDelegatingQueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG NonDelegatingAddRef() = 0;
    virtual ULONG NonDelegatingRelease() = 0;

protected:
    virtual ~INonDelegatingUnknown() = default;
};

class CUnknown : public INonDelegatingUnknown {
public:
    CUnknown(const char* name, IUnknown* outer);
    ~CUnknown() override = default;
    HRESULT NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
    ULONG NonDelegatingAddRef() override;
    ULONG NonDelegatingRelease() override;
    IUnknown* GetOwner() const { return m_pOwner; }

private:
    // Stands for this object when nobody encloses it.
    class Self : public IUnknown {
    public:
        explicit Self(CUnknown* pObject) : m_pObject(pObject) {}
        // Has to call the non-delegating entry: QueryInterface would go through GetOwner() back to
        // this object and recurse without end.
        HRESULT QueryInterface(REFIID riid, void** ppv) override {
            return m_pObject->NonDelegatingQueryInterface(riid, ppv);
        }
        ULONG AddRef() override { return m_pObject->NonDelegatingAddRef(); }
        ULONG Release() override { return m_pObject->NonDelegatingRelease(); }
        CUnknown* m_pObject;
    };
    // Points back at the enclosing object without counting a reference, as both share one
    // lifetime. The atomic counter below makes CUnknown non-copyable, so this pointer cannot end
    // up in a copy.
    Self m_self;
    IUnknown* m_pOwner;
    // Starts at zero, so a new object has no holder yet. An AddRef and Release pair before the
    // creator takes its reference brings the count from 1 back to 0.
    std::atomic<LONG> m_cRef{0};
};

// For a concrete class that inherits both CUnknown and a COM interface. CBaseVideoRenderer leaves
// these three entries pure, so a class derived from it must provide them before it can be
// instantiated.
#define DECLARE_IUNKNOWN                                                                                               \
    HRESULT QueryInterface(REFIID riid, void** ppv) override { return GetOwner()->QueryInterface(riid, ppv); }         \
    ULONG AddRef() override { return GetOwner()->AddRef(); }                                                           \
    ULONG Release() override { return GetOwner()->Release(); }

// Declares its own copying and destruction because the base holds raw pointers, which implicit
// copying would merely duplicate. It adds no data, so it can be passed wherever an AM_MEDIA_TYPE
// pointer is expected.
class CMediaType : public AM_MEDIA_TYPE {
public:
    CMediaType();
    CMediaType(const CMediaType& other);
    CMediaType& operator=(const CMediaType& other);
    ~CMediaType();
    const GUID* Type() const { return &majortype; }
    const GUID* Subtype() const { return &subtype; }
    const GUID* FormatType() const { return &formattype; }
    BYTE* Format() const { return pbFormat; }
    ULONG FormatLength() const { return cbFormat; }
    void SetFormat(const BYTE* data, ULONG length);
};

class CAutoLock {
public:
    // The pointer is dereferenced at once, so it must not be null, and the mutex must outlive this
    // object.
    explicit CAutoLock(std::recursive_mutex* pLock) : m_lock(*pLock) { m_lock.lock(); }
    ~CAutoLock() { m_lock.unlock(); }

private:
    std::recursive_mutex& m_lock;
};

class CBaseVideoRenderer;

// The renderer's input pin "In".
class CRendererInputPin : public IPin {
public:
    explicit CRendererInputPin(CBaseVideoRenderer* pRenderer) : m_pRenderer(pRenderer) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT QueryId(std::string& id) override {
        id = "In";
        return S_OK;
    }
    IBaseFilter* GetFilter() override;
    CBaseVideoRenderer* GetRenderer() const { return m_pRenderer; }

private:
    CBaseVideoRenderer* m_pRenderer;
};

// A video renderer filter: the graph offers it media types and hands it samples on its streaming thread.
class CBaseVideoRenderer : public CUnknown, public IBaseFilter {
public:
    CBaseVideoRenderer(REFCLSID clsid, const char* name, IUnknown* outer, HRESULT* phr);
    ~CBaseVideoRenderer() override = default;

    HRESULT NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
    HRESULT FindPin(LPCWSTR id, IPin** ppPin) override;
    HRESULT JoinFilterGraph(IFilterGraph* pGraph, LPCWSTR name) override;
    const std::string& GetFilterName() const override { return m_filterName; }

    virtual HRESULT CheckMediaType(const CMediaType* pmt) = 0;
    virtual HRESULT SetMediaType(const CMediaType* pmt) = 0;
    virtual HRESULT DoRenderSample(IMediaSample* pSample) = 0;

    // For the graph; each takes the renderer's lock.
    HRESULT OfferMediaType(const CMediaType& mt);
    HRESULT DeliverSample(IMediaSample* pSample);
    const CLSID& GetClassId() const { return m_clsid; }

protected:
    // Recursive, so a method already running under the lock can take it again on the same thread.
    // Holding it elsewhere for long delays sample delivery.
    std::recursive_mutex m_interfaceLock;

private:
    CLSID m_clsid;
    std::string m_filterName;
    // Held by value, so a pointer to the pin is valid only as long as the renderer exists.
    CRendererInputPin m_pin;
};
