/*
 * Declares the COM and DirectShow types through which a player builds and drives a filter graph.
 * CoCreateInstance yields the graph, and QueryInterface on it is how a caller moves between
 * building, transport control, position and event interfaces. Filters join through AddFilter or
 * AddSourceFilter, their pins come from FindPin, and Connect or Render links them before Run.
 * Objects are reference counted, so a pointer stays valid only while its holder keeps a reference.
 */
#pragma once

#include <platform/windows/WinTypes.h>
#include <platform/windows/Window.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The part of COM and DirectShow the video player calls, over FFmpeg (platform/FORMATS.md, "DirectShow
// stand-in").

// S_OK, S_FALSE, E_FAIL, E_INVALIDARG, SUCCEEDED and FAILED come from WinTypes.h.
enum : HRESULT {
    // The casts are required: these unsigned constants have the high bit set, do not fit a signed
    // 32-bit HRESULT, and would be a narrowing error in an enum of fixed type.
    E_NOINTERFACE = static_cast<HRESULT>(0x80004002u),
    E_POINTER = static_cast<HRESULT>(0x80004003u),
    E_ABORT = static_cast<HRESULT>(0x80004004u),
};

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
    // Comparing raw bytes works because the fields fill 4 + 2 + 2 + 8 = 16 bytes without padding.
    // A field that introduced padding could make equal values compare unequal.
    bool operator==(const GUID& other) const { return std::memcmp(this, &other, sizeof(GUID)) == 0; }
    bool operator!=(const GUID& other) const { return !(*this == other); }
};
typedef GUID IID;
typedef GUID CLSID;
typedef const GUID& REFIID;
typedef const GUID& REFCLSID;
typedef const GUID& REFGUID;

typedef double REFTIME;
// Counts units of 100 nanoseconds, while REFTIME is in seconds: 1.5 as a REFTIME is 15,000,000
// here.
typedef LONGLONG REFERENCE_TIME;
typedef LONG_PTR OAEVENT;
typedef LONG OAFilterState;
enum : LONG { State_Stopped = 0, State_Paused = 1, State_Running = 2 };
enum : DWORD { CLSCTX_INPROC_SERVER = 1 };
enum : LONG { EC_COMPLETE = 0x01 };
#define INFINITE 0xFFFFFFFFu

extern const IID IID_IUnknown;
extern const IID IID_IGraphBuilder;
extern const IID IID_IMediaControl;
extern const IID IID_IMediaPosition;
extern const IID IID_IMediaEventEx;
extern const IID IID_IVideoWindow;
extern const IID IID_IMediaFilter;
extern const IID IID_IBaseFilter;
extern const CLSID CLSID_FilterGraph;
extern const GUID MEDIATYPE_Video;
extern const GUID MEDIATYPE_Audio;
extern const GUID MEDIASUBTYPE_RGB24;
extern const GUID MEDIASUBTYPE_YV12;
extern const GUID MEDIASUBTYPE_Decoded;
extern const GUID FORMAT_VideoInfo;

class IUnknown {
public:
    virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    // Protected, so code holding an interface pointer cannot delete the object and has to give it
    // up through Release.
    virtual ~IUnknown() = default;
};

HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();
// Knows CLSID_FilterGraph only; graph creation fails while TL_FAIL_FILTER_GRAPH is set.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** ppv);

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
struct RECT {
    LONG left, top, right, bottom;
};
struct VIDEOINFOHEADER {
    RECT rcSource;
    RECT rcTarget;
    DWORD dwBitRate;
    DWORD dwBitErrorRate;
    // Duration of one frame in REFERENCE_TIME units; 25 frames per second gives 400,000.
    REFERENCE_TIME AvgTimePerFrame;
    BITMAPINFOHEADER bmiHeader;
};

// A plain struct: copying it copies pbFormat as a pointer, so both copies refer to the same block.
// formattype says which structure that block holds, FORMAT_VideoInfo meaning VIDEOINFOHEADER;
// check it and cbFormat before casting.
struct AM_MEDIA_TYPE {
    GUID majortype;
    GUID subtype;
    BOOL bFixedSizeSamples;
    BOOL bTemporalCompression;
    ULONG lSampleSize;
    GUID formattype;
    IUnknown* pUnk;
    ULONG cbFormat;
    BYTE* pbFormat;
};

class IMediaSample : public IUnknown {
public:
    virtual HRESULT GetPointer(BYTE** ppBuffer) = 0;
    virtual LONG GetSize() = 0;
    // Bytes that hold valid data, which may be fewer than the buffer capacity reported by GetSize.
    virtual LONG GetActualDataLength() = 0;
};

class IReferenceClock : public IUnknown {
public:
    virtual HRESULT GetTime(REFERENCE_TIME* pTime) = 0;
};

class IBaseFilter;

class IPin : public IUnknown {
public:
    virtual HRESULT QueryId(std::string& id) = 0;
    virtual IBaseFilter* GetFilter() = 0;
};

class IFilterGraph;

class IBaseFilter : public IUnknown {
public:
    virtual HRESULT FindPin(LPCWSTR id, IPin** ppPin) = 0;
    // For the graph: joined or left.
    virtual HRESULT JoinFilterGraph(IFilterGraph* pGraph, LPCWSTR name) = 0;
    virtual const std::string& GetFilterName() const = 0;
};

class IMediaFilter : public IUnknown {
public:
    virtual HRESULT SetSyncSource(IReferenceClock* pClock) = 0;
};

// Deriving from IMediaFilter lets the clock be set on the graph itself through SetSyncSource.
class IFilterGraph : public IMediaFilter {
public:
    virtual HRESULT AddFilter(IBaseFilter* pFilter, LPCWSTR name) = 0;
};

class IGraphBuilder : public IFilterGraph {
public:
    virtual HRESULT AddSourceFilter(LPCWSTR fileName, LPCWSTR filterName, IBaseFilter** ppFilter) = 0;
    virtual HRESULT Connect(IPin* pOut, IPin* pIn) = 0;
    virtual HRESULT Render(IPin* pOut) = 0;
    // For tests: the names of the graph's filters, in the order they were added.
    virtual std::vector<std::string> GetFilterNames() = 0;
};

class IMediaControl : public IUnknown {
public:
    virtual HRESULT Run() = 0;
    virtual HRESULT Pause() = 0;
    virtual HRESULT Stop() = 0;
    virtual HRESULT GetState(LONG msTimeout, OAFilterState* pState) = 0;
};

class IMediaPosition : public IUnknown {
public:
    virtual HRESULT get_Duration(REFTIME* pLength) = 0;
    virtual HRESULT put_CurrentPosition(REFTIME time) = 0;
    virtual HRESULT get_CurrentPosition(REFTIME* pTime) = 0;
};

class IMediaEventEx : public IUnknown {
public:
    // Each event fetched successfully is to be handed back to FreeEventParams with the same code
    // and parameters, since the parameters may own resources.
    virtual HRESULT GetEvent(LONG* lEventCode, LONG_PTR* lParam1, LONG_PTR* lParam2, LONG msTimeout) = 0;
    virtual HRESULT FreeEventParams(LONG lEventCode, LONG_PTR lParam1, LONG_PTR lParam2) = 0;
};

class IVideoWindow : public IUnknown {};
