/*
 * Supplies the interface and media type identifiers and the base behaviour that filters and video
 * renderers build on. CUnknown keeps an object's own reference count and identity, which an outer
 * object can stand in front of. CMediaType owns a heap copy of its format block.
 * CBaseVideoRenderer has one input pin as a member, which forwards its reference counting to the
 * renderer; media types and samples come in through OfferMediaType and DeliverSample, which share
 * one lock and pass them to the derived renderer.
 */
#include <platform/directshow/streams.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

// {71771540-2017-11CF-AE26-0020AFD79767} and friends; the values only need to differ.
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IGraphBuilder = {0x56a868a9, 0x0ad4, 0x11ce, {0xb0, 0x3a, 0x00, 0x20, 0xaf, 0x0b, 0xa7, 0x70}};
const IID IID_IMediaControl = {0x56a868b1, 0x0ad4, 0x11ce, {0xb0, 0x3a, 0x00, 0x20, 0xaf, 0x0b, 0xa7, 0x70}};
const IID IID_IMediaPosition = {0x56a868b2, 0x0ad4, 0x11ce, {0xb0, 0x3a, 0x00, 0x20, 0xaf, 0x0b, 0xa7, 0x70}};
const IID IID_IMediaEventEx = {0x56a868c0, 0x0ad4, 0x11ce, {0xb0, 0x3a, 0x00, 0x20, 0xaf, 0x0b, 0xa7, 0x70}};
const IID IID_IVideoWindow = {0x56a868b4, 0x0ad4, 0x11ce, {0xb0, 0x3a, 0x00, 0x20, 0xaf, 0x0b, 0xa7, 0x70}};
const IID IID_IMediaFilter = {0x56a86899, 0x0ad4, 0x11ce, {0xb0, 0x3a, 0x00, 0x20, 0xaf, 0x0b, 0xa7, 0x70}};
const IID IID_IBaseFilter = {0x56a86895, 0x0ad4, 0x11ce, {0xb0, 0x3a, 0x00, 0x20, 0xaf, 0x0b, 0xa7, 0x70}};
const CLSID CLSID_FilterGraph = {0xe436ebb3, 0x524f, 0x11ce, {0x9f, 0x53, 0x00, 0x20, 0xaf, 0x0b, 0xa7, 0x70}};
const GUID MEDIATYPE_Video = {0x73646976, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
const GUID MEDIATYPE_Audio = {0x73647561, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
const GUID MEDIASUBTYPE_RGB24 = {0xe436eb7d, 0x524f, 0x11ce, {0x9f, 0x53, 0x00, 0x20, 0xaf, 0x0b, 0xa7, 0x70}};
const GUID MEDIASUBTYPE_YV12 = {0x32315659, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
const GUID MEDIASUBTYPE_Decoded = {0x6c61636f, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
const GUID FORMAT_VideoInfo = {0x05589f80, 0xc356, 0x11ce, {0xbf, 0x01, 0x00, 0xaa, 0x00, 0x55, 0x59, 0x5a}};

namespace {
std::mutex g_comMutex;
int g_comCount = 0;
} // namespace

HRESULT CoInitialize(LPVOID) {
    std::lock_guard<std::mutex> lock(g_comMutex);
    // The first call gives S_OK and further ones S_FALSE, which still counts as success and needs
    // its own CoUninitialize.
    return g_comCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    std::lock_guard<std::mutex> lock(g_comMutex);
    // A call without a matching CoInitialize leaves the count at 0 instead of making it negative.
    if (g_comCount > 0)
        --g_comCount;
}

// With no outer object the owner is the object's own inner IUnknown, so m_pOwner is not null in
// either case.
CUnknown::CUnknown(const char*, IUnknown* outer) : m_self(this), m_pOwner(outer ? outer : &m_self) {}

HRESULT CUnknown::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    if (riid == IID_IUnknown) {
        *ppv = &m_self;
        // The count raised is this object's own and not the owner's, because the pointer handed
        // out is the inner IUnknown.
        NonDelegatingAddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG CUnknown::NonDelegatingAddRef() { return static_cast<ULONG>(++m_cRef); }

ULONG CUnknown::NonDelegatingRelease() {
    // The new count is kept in a local because the object, and m_cRef with it, is gone after the
    // delete.
    const LONG count = --m_cRef;
    if (count == 0) {
        delete this;
        return 0;
    }
    return static_cast<ULONG>(count);
}

CMediaType::CMediaType() : AM_MEDIA_TYPE() {}

CMediaType::CMediaType(const CMediaType& other) : AM_MEDIA_TYPE(other) {
    // The base copy has also copied the other object's block pointer. It must be cleared before
    // SetFormat, which frees whatever pbFormat points to and would otherwise free the other
    // object's block.
    pbFormat = nullptr;
    cbFormat = 0;
    SetFormat(other.pbFormat, other.cbFormat);
}

CMediaType& CMediaType::operator=(const CMediaType& other) {
    if (this != &other) {
        // The assignment of the base part overwrites pbFormat, so the old block is remembered here
        // and freed at the end.
        BYTE* old = pbFormat;
        static_cast<AM_MEDIA_TYPE&>(*this) = other;
        pbFormat = nullptr;
        cbFormat = 0;
        SetFormat(other.pbFormat, other.cbFormat);
        std::free(old);
    }
    return *this;
}

CMediaType::~CMediaType() { std::free(pbFormat); }

// Replaces the format block by a copy of the data; null data or length 0 leaves no block. The old
// block is freed first, so the data must not lie inside it.
void CMediaType::SetFormat(const BYTE* data, ULONG length) {
    std::free(pbFormat);
    pbFormat = nullptr;
    cbFormat = 0;
    if (!data || length == 0)
        return;
    pbFormat = static_cast<BYTE*>(std::malloc(length));
    std::memcpy(pbFormat, data, length);
    cbFormat = length;
}

// The pin is a member of its renderer and has no lifetime of its own, so a reference to the pin
// keeps the whole renderer alive.
HRESULT CRendererInputPin::QueryInterface(REFIID riid, void** ppv) { return m_pRenderer->QueryInterface(riid, ppv); }
ULONG CRendererInputPin::AddRef() { return m_pRenderer->AddRef(); }
ULONG CRendererInputPin::Release() { return m_pRenderer->Release(); }
IBaseFilter* CRendererInputPin::GetFilter() { return m_pRenderer; }

CBaseVideoRenderer::CBaseVideoRenderer(REFCLSID clsid, const char* name, IUnknown* outer, HRESULT* phr)
    : CUnknown(name, outer), m_clsid(clsid), m_pin(this) {
    if (phr)
        *phr = S_OK;
}

HRESULT CBaseVideoRenderer::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
    if (ppv && riid == IID_IBaseFilter) {
        *ppv = static_cast<IBaseFilter*>(this);
        NonDelegatingAddRef();
        return S_OK;
    }
    // A null ppv also ends up here and gets E_POINTER from the base.
    return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

HRESULT CBaseVideoRenderer::FindPin(LPCWSTR id, IPin** ppPin) {
    if (!ppPin)
        return E_POINTER;
    *ppPin = nullptr;
    // The only pin id is "In", compared with regard to case.
    if (!id || std::u16string(id) != u"In")
        return E_FAIL;
    *ppPin = &m_pin;
    m_pin.AddRef();
    return S_OK;
}

HRESULT CBaseVideoRenderer::JoinFilterGraph(IFilterGraph*, LPCWSTR name) {
    m_filterName.clear();
    // Each character is cut down to one byte, so only names in a single-byte character set survive
    // unchanged; a null name leaves the filter name empty.
    for (const WCHAR* p = name; p && *p; ++p)
        m_filterName += static_cast<char>(*p);
    return S_OK;
}

HRESULT CBaseVideoRenderer::OfferMediaType(const CMediaType& mt) {
    CAutoLock lock(&m_interfaceLock);
    // A type that the check refuses does not reach SetMediaType, so the type set earlier stays in
    // force.
    const HRESULT hr = CheckMediaType(&mt);
    if (FAILED(hr))
        return hr;
    return SetMediaType(&mt);
}

HRESULT CBaseVideoRenderer::DeliverSample(IMediaSample* pSample) {
    // The same lock as in OfferMediaType, so the media type cannot change through it while a
    // sample is being rendered.
    CAutoLock lock(&m_interfaceLock);
    return DoRenderSample(pSample);
}
