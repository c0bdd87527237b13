/*
 * Plays a video file through a filter graph: libavformat reads the file, libavcodec decodes it,
 * pictures go to a CBaseVideoRenderer as bottom-up 24-bit rows and sound goes to an OpenAL source.
 * CoCreateInstance makes the graph; the caller adds a source and a renderer, connects them with
 * Connect or Render, and then drives playback with Run, Pause, Stop and SetPosition. One streaming
 * thread does the reading, decoding and seeking, and paces pictures by the stream time derived
 * from the graph's clock. Callers and thread meet only in a few fields under m_mutex, and the end
 * of the file is reported as an event that the caller polls for.
 */
#include <platform/directshow/streams.h>

#include <platform/base/VFileStream.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFile_cl.h>

#include <AL/al.h>
#include <AL/alc.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <thread>

namespace {

// Reference time counts units of 100 nanoseconds, so 2.5 seconds are 25000000 units.
constexpr REFERENCE_TIME kUnitsPerSecond = 10000000;

void LogFfmpeg(void*, int level, const char* format, va_list args) {
    // FFmpeg levels grow as messages become less important, so a greater level than the one set is
    // dropped.
    if (level > av_log_get_level())
        return;
    char line[512];
    std::vsnprintf(line, sizeof(line), format, args);
    std::string text(line);
    // FFmpeg ends its messages with a line break, which a log line does not need; a message of
    // line breaks alone is left out.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    if (!text.empty())
        Vision::GetEngineLog().AddLine("FFmpeg: " + text);
}

void SetUpFfmpegLog() {
    // The log callback is global to the process, so it is set once however many graphs are made.
    static std::once_flag once;
    std::call_once(once, [] {
        av_log_set_level(AV_LOG_ERROR);
        av_log_set_callback(&LogFfmpeg);
    });
}

// Lives as a member of the graph, so the reference counts are constants and nothing is deleted by
// Release. The steady clock does not jump when the system time is changed, which keeps the stream
// time from jumping too.
class SystemClock : public IReferenceClock {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT GetTime(REFERENCE_TIME* pTime) override {
        // The clock's nanoseconds are divided by 100 to give reference time: 1500000000 ns become
        // 15000000 units, or 1.5 seconds.
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        *pTime = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
        return S_OK;
    }
};

// The graph holds a single one of these and refills it for each picture, hence the constant
// reference counts. A pointer from GetPointer holds only until the bytes are assigned anew.
class Sample : public IMediaSample {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT GetPointer(BYTE** ppBuffer) override {
        *ppBuffer = m_bytes.data();
        return S_OK;
    }
    LONG GetSize() override { return static_cast<LONG>(m_bytes.size()); }
    LONG GetActualDataLength() override { return static_cast<LONG>(m_bytes.size()); }
    std::vector<BYTE> m_bytes;
};

// A filter the graph makes itself: the file source with its pin "Output", or the audio renderer.
class OwnFilter : public IBaseFilter, public IPin {
public:
    explicit OwnFilter(std::string name) : m_name(std::move(name)) {}
    virtual ~OwnFilter() = default;
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        // The filter derives from both IBaseFilter and IPin; answering both ids through
        // IBaseFilter gives callers one pointer as the object's identity.
        if (riid == IID_IUnknown || riid == IID_IBaseFilter) {
            *ppv = static_cast<IBaseFilter*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return static_cast<ULONG>(++m_cRef); }
    ULONG Release() override {
        const LONG count = --m_cRef;
        if (count == 0)
            delete this;
        return static_cast<ULONG>(count);
    }
    HRESULT FindPin(LPCWSTR id, IPin** ppPin) override {
        if (!ppPin)
            return E_POINTER;
        *ppPin = nullptr;
        // The filter serves as its own pin, so the reference added for the pin keeps the filter
        // alive.
        if (!id || std::u16string(id) != u"Output")
            return E_FAIL;
        *ppPin = this;
        AddRef();
        return S_OK;
    }
    HRESULT JoinFilterGraph(IFilterGraph*, LPCWSTR) override { return S_OK; }
    const std::string& GetFilterName() const override { return m_name; }
    HRESULT QueryId(std::string& id) override {
        id = "Output";
        return S_OK;
    }
    IBaseFilter* GetFilter() override { return this; }

private:
    std::string m_name;
    // Starts at 0, so whoever creates a filter has to add a reference before anything can release
    // one.
    std::atomic<LONG> m_cRef{0};
};

// The file source: libavformat over a file the file layer opened, AVI and MPEG demuxers only, no nested opens.
class SourceFilter : public OwnFilter {
public:
    explicit SourceFilter(std::string name) : OwnFilter(std::move(name)) {}
    // The order matters: closing the format may still use the I/O context, and the I/O context
    // reads from the file. With custom I/O libavformat leaves the context to its owner, so it is
    // freed here, and the buffer is taken from the context because libavformat may have replaced
    // the one it was given.
    ~SourceFilter() override {
        avformat_close_input(&m_pFormat);
        if (m_pIo) {
            av_freep(&m_pIo->buffer);
            avio_context_free(&m_pIo);
        }
        if (m_pFile)
            m_pFile->Close();
    }

    // Opens the file and has libavformat recognise it and describe its streams. After a failure
    // the object holds whatever was opened so far, and the destructor cleans that up.
    bool Open(const std::string& path) {
        m_pFile = VisFile_cl::Open(path.c_str());
        if (!m_pFile)
            return false;
        constexpr int kBufferSize = 32768;
        // The buffer has to come from av_malloc because libavformat may free or replace it.
        auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
        m_pIo =
            avio_alloc_context(buffer, kBufferSize, 0, this, &SourceFilter::ReadPacket, nullptr, &SourceFilter::Seek);
        m_pFormat = avformat_alloc_context();
        m_pFormat->pb = m_pIo;
        m_pFormat->flags |= AVFMT_FLAG_CUSTOM_IO;
        m_pFormat->format_whitelist = av_strdup("avi,mpeg,mpegvideo,mpegts");
        m_pFormat->protocol_whitelist = av_strdup("file");
        m_pFormat->io_open = &SourceFilter::RefuseNestedOpen;
        // The name is null because all data comes through the I/O context. On failure FFmpeg frees
        // the format context and sets the pointer to null, so the destructor does not close it a
        // second time.
        if (avformat_open_input(&m_pFormat, nullptr, nullptr, nullptr) < 0)
            return false;
        // Reads some packets ahead to fill in stream details that the file's headers leave out,
        // such as the picture size.
        return avformat_find_stream_info(m_pFormat, nullptr) >= 0;
    }
    AVFormatContext* GetFormat() const { return m_pFormat; }

private:
    static int ReadPacket(void* opaque, uint8_t* buffer, int size) {
        auto* self = static_cast<SourceFilter*>(opaque);
        const size_t count = self->m_pFile->Read(buffer, static_cast<size_t>(size));
        // libavformat wants the end of the data reported as AVERROR_EOF and not as a read of 0
        // bytes.
        return count == 0 ? AVERROR_EOF : static_cast<int>(count);
    }
    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto* self = static_cast<SourceFilter*>(opaque);
        // With AVSEEK_SIZE the caller asks for the file's size, and the position must not move.
        if (whence == AVSEEK_SIZE)
            return self->m_pFile->GetSize();
        // AVSEEK_FORCE is a flag mixed into the origin; it is removed so that the comparisons
        // below work.
        whence &= ~AVSEEK_FORCE;
        // For SEEK_SET the offset is the target already. From position 100, SEEK_CUR with offset
        // -30 gives 70; a target before the start of the file is refused.
        int64_t target = offset;
        if (whence == SEEK_CUR)
            target = self->m_pFile->GetPos() + offset;
        else if (whence == SEEK_END)
            target = self->m_pFile->GetSize() + offset;
        if (target < 0 || !self->m_pFile->SetPos(target))
            return -1;
        return target;
    }
    static int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
        return AVERROR(EPERM);
    }

    IVFileInStream* m_pFile = nullptr;
    AVIOContext* m_pIo = nullptr;
    AVFormatContext* m_pFormat = nullptr;
};

// The default audio renderer: 16-bit interleaved sound, at most two channels, on its own OpenAL source.
class AudioRendererFilter : public OwnFilter {
public:
    AudioRendererFilter() : OwnFilter("Audio Renderer") {
        // Clears an error left by earlier OpenAL calls, so that the check below speaks only of
        // alGenSources. Without a source the filter stays in the graph but plays nothing.
        alGetError();
        alGenSources(1, &m_source);
        m_bHaveSource = alGetError() == AL_NO_ERROR;
    }
    ~AudioRendererFilter() override {
        // Without a current context the objects went with it.
        if (m_bHaveSource && alcGetCurrentContext()) {
            // The buffers have to be taken off the queue and deleted before the source that holds
            // them goes.
            Flush();
            alDeleteSources(1, &m_source);
        }
    }
    // Appends one block of sound to the source's queue. OpenAL copies the data, so the caller's
    // vector may go right after the call.
    void Queue(const std::vector<int16_t>& samples, int channels, int rate) {
        if (!m_bHaveSource || samples.empty())
            return;
        Reclaim();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        // The size is in bytes, two for each 16-bit value: 1152 stereo samples are 2304 values and
        // 4608 bytes.
        alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * 2), rate);
        alSourceQueueBuffers(m_source, 1, &buffer);
        ALint state = 0;
        alGetSourcei(m_source, AL_SOURCE_STATE, &state);
        // A source stops by itself when its queue runs dry, so new sound has to start it again,
        // except while the graph is paused.
        if (state != AL_PLAYING && !m_bPaused)
            alSourcePlay(m_source);
    }
    void SetPaused(bool paused) {
        // Remembered besides the source's own state, because Queue must not start the source while
        // paused.
        m_bPaused = paused;
        if (!m_bHaveSource)
            return;
        if (paused)
            alSourcePause(m_source);
        else
            alSourcePlay(m_source);
    }
    void Flush() {
        if (!m_bHaveSource)
            return;
        // Stopping marks all queued buffers as processed, which lets Reclaim take back even those
        // not yet played.
        alSourceStop(m_source);
        Reclaim();
    }

private:
    // Deletes the buffers the source has finished with. Only processed buffers can be unqueued, so
    // the source's count limits the loop.
    void Reclaim() {
        ALint processed = 0;
        alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(m_source, 1, &buffer);
            alDeleteBuffers(1, &buffer);
        }
    }
    ALuint m_source = 0;
    bool m_bHaveSource = false;
    bool m_bPaused = false;
};

class FilterGraph;

// One further interface of the graph as a member object. Queries and reference counts go to the
// graph, so any interface leads to all the others and keeps the whole graph alive. The back
// pointer adds no reference, since a member counting its own graph would keep it from ever being
// deleted.
template <class Interface> class GraphPart : public Interface {
public:
    explicit GraphPart(FilterGraph* pGraph) : m_pGraph(pGraph) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

protected:
    FilterGraph* m_pGraph;
};

class ControlPart : public GraphPart<IMediaControl> {
public:
    using GraphPart::GraphPart;
    HRESULT Run() override;
    HRESULT Pause() override;
    HRESULT Stop() override;
    HRESULT GetState(LONG msTimeout, OAFilterState* pState) override;
};

class PositionPart : public GraphPart<IMediaPosition> {
public:
    using GraphPart::GraphPart;
    HRESULT get_Duration(REFTIME* pLength) override;
    HRESULT put_CurrentPosition(REFTIME time) override;
    HRESULT get_CurrentPosition(REFTIME* pTime) override;
};

class EventPart : public GraphPart<IMediaEventEx> {
public:
    using GraphPart::GraphPart;
    HRESULT GetEvent(LONG* lEventCode, LONG_PTR* lParam1, LONG_PTR* lParam2, LONG msTimeout) override;
    HRESULT FreeEventParams(LONG, LONG_PTR, LONG_PTR) override { return S_OK; }
};

class FilterGraph : public IGraphBuilder {
public:
    FilterGraph() : m_control(this), m_position(this), m_events(this), m_window(this) { SetUpFfmpegLog(); }
    ~FilterGraph() override {
        // The thread uses the decoders, the converters and the filters, so it must have ended
        // before any of them is freed.
        StopThread();
        if (m_pScale)
            sws_freeContext(m_pScale);
        if (m_pResample)
            swr_free(&m_pResample);
        avcodec_free_context(&m_pVideoCodec);
        avcodec_free_context(&m_pAudioCodec);
        // Gives back the references taken by AddFilter. The source's format context goes with its
        // filter, so this comes after the decoders are freed.
        for (IBaseFilter* pFilter : m_filters)
            pFilter->Release();
    }

    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        void* p = nullptr;
        // Three ids share the IGraphBuilder pointer; the others get the member object that
        // implements them. For an unknown id the result is set to null and no reference is added.
        if (riid == IID_IUnknown || riid == IID_IGraphBuilder || riid == IID_IMediaFilter)
            p = static_cast<IGraphBuilder*>(this);
        else if (riid == IID_IMediaControl)
            p = static_cast<IMediaControl*>(&m_control);
        else if (riid == IID_IMediaPosition)
            p = static_cast<IMediaPosition*>(&m_position);
        else if (riid == IID_IMediaEventEx)
            p = static_cast<IMediaEventEx*>(&m_events);
        else if (riid == IID_IVideoWindow)
            p = static_cast<IVideoWindow*>(&m_window);
        *ppv = p;
        if (!p)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return static_cast<ULONG>(++m_cRef); }
    ULONG Release() override {
        const LONG count = --m_cRef;
        if (count == 0)
            delete this;
        return static_cast<ULONG>(count);
    }

    HRESULT SetSyncSource(IReferenceClock* pClock) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Null goes back to the built-in clock, so there is a clock at all times. No reference is
        // taken, so a given clock has to outlive its use here.
        m_pClock = pClock ? pClock : &m_systemClock;
        return S_OK;
    }

    HRESULT AddFilter(IBaseFilter* pFilter, LPCWSTR name) override {
        if (!pFilter)
            return E_POINTER;
        // This is the graph's own reference, which its destructor releases; the caller keeps any
        // it holds.
        pFilter->AddRef();
        pFilter->JoinFilterGraph(this, name);
        m_filters.push_back(pFilter);
        return S_OK;
    }

    HRESULT AddSourceFilter(LPCWSTR fileName, LPCWSTR filterName, IBaseFilter** ppFilter) override;
    HRESULT Connect(IPin* pOut, IPin* pIn) override;
    HRESULT Render(IPin* pOut) override;
    std::vector<std::string> GetFilterNames() override {
        std::vector<std::string> names;
        for (IBaseFilter* pFilter : m_filters)
            names.push_back(pFilter->GetFilterName());
        return names;
    }

    HRESULT Run();
    HRESULT Pause();
    HRESULT Stop();
    LONG GetState() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_state;
    }
    REFTIME GetDuration() const {
        // FFmpeg gives the duration in millionths of a second, so 2500000 becomes 2.5. Without a
        // source or a known duration the result is 0.0.
        return m_pSource && m_pSource->GetFormat()->duration > 0
                   ? static_cast<double>(m_pSource->GetFormat()->duration) / AV_TIME_BASE
                   : 0.0;
    }
    HRESULT SetPosition(REFTIME time);
    REFTIME GetPosition();
    HRESULT GetEvent(LONG* code, LONG_PTR* p1, LONG_PTR* p2) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Does not wait for an event: an empty queue gives E_ABORT at once and leaves the outputs
        // untouched.
        if (m_events_.empty())
            return E_ABORT;
        *code = m_events_.front();
        *p1 = *p2 = 0;
        m_events_.pop_front();
        return S_OK;
    }

private:
    HRESULT ConnectVideo(CBaseVideoRenderer* pRenderer);
    bool ConnectAudio();
    void StartThread();
    void StopThread();
    void StreamingThread();
    REFERENCE_TIME ClockNow() {
        REFERENCE_TIME now = 0;
        m_pClock->GetTime(&now);
        return now;
    }
    // Stream time in seconds (m_mutex held).
    double StreamTime() {
        // Outside the running state the time stands still at the position last stored by Pause,
        // Stop or SetPosition.
        if (m_state != State_Running)
            return m_dPausedAt;
        return static_cast<double>(ClockNow() - m_startRef) / kUnitsPerSecond;
    }
    void DeliverPicture(AVFrame* pFrame);
    void QueueSound(AVFrame* pFrame);
    // Waits until the stream time reaches t; false when the thread is asked to stop or to seek.
    bool WaitUntil(double t);

    std::atomic<LONG> m_cRef{0};
    ControlPart m_control;
    PositionPart m_position;
    EventPart m_events;
    GraphPart<IVideoWindow> m_window;
    // Each entry holds one reference. m_pSource and m_pAudio point to filters in this list and add
    // none of their own.
    std::vector<IBaseFilter*> m_filters;
    SourceFilter* m_pSource = nullptr;
    CBaseVideoRenderer* m_pRenderer = nullptr;
    AudioRendererFilter* m_pAudio = nullptr;

    AVCodecContext* m_pVideoCodec = nullptr;
    AVCodecContext* m_pAudioCodec = nullptr;
    int m_iVideoStream = -1;
    int m_iAudioStream = -1;
    SwsContext* m_pScale = nullptr;
    SwrContext* m_pResample = nullptr;
    int m_iWidth = 0;
    int m_iHeight = 0;
    int m_iPitch = 0;
    int m_iAudioChannels = 0;

    SystemClock m_systemClock;
    IReferenceClock* m_pClock = &m_systemClock;
    // Guards the clock, state, stream time, seek target and event fields that callers share with
    // the streaming thread.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    bool m_bStopThread = false;
    LONG m_state = State_Stopped;
    // The clock reading at which the stream time is 0; Run and SetPosition move it instead of
    // keeping a running total.
    REFERENCE_TIME m_startRef = 0;
    double m_dPausedAt = 0.0;
    // Stream time in seconds to seek to; a negative value means that no seek is waiting.
    double m_dSeekTarget = -1.0;
    // Set when the end has been reported; it keeps the streaming thread asleep until a seek clears
    // it.
    bool m_bCompleted = false;
    std::deque<LONG> m_events_;
    Sample m_sample;
};

// The bodies stand here because they need the complete FilterGraph.
template <class Interface> HRESULT GraphPart<Interface>::QueryInterface(REFIID riid, void** ppv) {
    return m_pGraph->QueryInterface(riid, ppv);
}
template <class Interface> ULONG GraphPart<Interface>::AddRef() { return m_pGraph->AddRef(); }
template <class Interface> ULONG GraphPart<Interface>::Release() { return m_pGraph->Release(); }

HRESULT ControlPart::Run() { return m_pGraph->Run(); }
HRESULT ControlPart::Pause() { return m_pGraph->Pause(); }
HRESULT ControlPart::Stop() { return m_pGraph->Stop(); }
// The timeout is ignored: Run, Pause and Stop have set the new state before they return, so there
// is no transition to wait for.
HRESULT ControlPart::GetState(LONG, OAFilterState* pState) {
    if (!pState)
        return E_POINTER;
    *pState = m_pGraph->GetState();
    return S_OK;
}
HRESULT PositionPart::get_Duration(REFTIME* pLength) {
    if (!pLength)
        return E_POINTER;
    *pLength = m_pGraph->GetDuration();
    return S_OK;
}
HRESULT PositionPart::put_CurrentPosition(REFTIME time) { return m_pGraph->SetPosition(time); }
HRESULT PositionPart::get_CurrentPosition(REFTIME* pTime) {
    if (!pTime)
        return E_POINTER;
    *pTime = m_pGraph->GetPosition();
    return S_OK;
}
HRESULT EventPart::GetEvent(LONG* code, LONG_PTR* p1, LONG_PTR* p2, LONG) {
    if (!code || !p1 || !p2)
        return E_POINTER;
    return m_pGraph->GetEvent(code, p1, p2);
}

HRESULT FilterGraph::AddSourceFilter(LPCWSTR fileName, LPCWSTR filterName, IBaseFilter** ppFilter) {
    if (!fileName || !ppFilter)
        return E_POINTER;
    *ppFilter = nullptr;
    std::string path;
    // The path is cut down to one byte per character before it reaches the file layer.
    for (const WCHAR* p = fileName; *p; ++p)
        path += static_cast<char>(static_cast<unsigned char>(*p));
    // Lets callers use Windows separators; both kinds end up as forward slashes.
    for (char& c : path)
        if (c == '\\')
            c = '/';
    std::string name;
    for (const WCHAR* p = filterName; p && *p; ++p)
        name += static_cast<char>(*p);
    auto* pSource = new SourceFilter(name);
    // This reference becomes the caller's on success, next to the one that AddFilter takes for the
    // graph. If the file does not open, releasing it deletes the filter.
    pSource->AddRef();
    if (!pSource->Open(path)) {
        pSource->Release();
        return E_FAIL;
    }
    AddFilter(pSource, filterName);
    m_pSource = pSource;
    *ppFilter = pSource;
    return S_OK;
}

// Chooses the video stream, opens its decoder and agrees on a picture format with the renderer.
// The connection's size, pitch and renderer are stored only after the renderer has accepted.
HRESULT FilterGraph::ConnectVideo(CBaseVideoRenderer* pRenderer) {
    if (!m_pSource || !pRenderer)
        return E_FAIL;
    AVFormatContext* pFormat = m_pSource->GetFormat();
    m_iVideoStream = av_find_best_stream(pFormat, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m_iVideoStream < 0)
        return E_FAIL;
    const AVCodecParameters* pParams = pFormat->streams[m_iVideoStream]->codecpar;
    const AVCodec* pCodec = avcodec_find_decoder(pParams->codec_id);
    if (!pCodec || pParams->width <= 0 || pParams->height <= 0)
        return E_FAIL;
    // Frees the decoder of an earlier connection; a null context is fine here.
    avcodec_free_context(&m_pVideoCodec);
    m_pVideoCodec = avcodec_alloc_context3(pCodec);
    if (avcodec_parameters_to_context(m_pVideoCodec, pParams) < 0 || avcodec_open2(m_pVideoCodec, pCodec, nullptr) < 0)
        return E_FAIL;

    VIDEOINFOHEADER info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = pParams->width;
    info.bmiHeader.biHeight = pParams->height;
    info.bmiHeader.biPlanes = 1;
    CMediaType type;
    type.majortype = MEDIATYPE_Video;
    type.formattype = FORMAT_VideoInfo;
    // The decoder's own picture first; the colour converter's RGB24 when the renderer refuses it.
    type.subtype = pParams->format == AV_PIX_FMT_YUV420P ? MEDIASUBTYPE_YV12 : MEDIASUBTYPE_Decoded;
    info.bmiHeader.biBitCount = 12;
    type.SetFormat(reinterpret_cast<const BYTE*>(&info), sizeof(info));
    // The renderer has to refuse this first offer for the connection to go on to RGB24.
    if (SUCCEEDED(pRenderer->OfferMediaType(type)))
        return E_FAIL; // only converted pictures are delivered
    type.subtype = MEDIASUBTYPE_RGB24;
    info.bmiHeader.biBitCount = 24;
    // Rows are padded to a multiple of 4 bytes: 322 pixels take 966 bytes, (966 + 3) & ~3 gives
    // 968, and 240 rows make 232320 bytes.
    info.bmiHeader.biSizeImage = static_cast<DWORD>(((pParams->width * 3 + 3) & ~3) * pParams->height);
    // SetFormat copied the header for the first offer, so the changed one has to be passed in
    // again.
    type.SetFormat(reinterpret_cast<const BYTE*>(&info), sizeof(info));
    if (FAILED(pRenderer->OfferMediaType(type)))
        return E_FAIL;
    m_iWidth = pParams->width;
    m_iHeight = pParams->height;
    // Must round as biSizeImage does above, because DeliverPicture lays out its buffer with this
    // pitch.
    m_iPitch = (m_iWidth * 3 + 3) & ~3;
    // A renderer set here is the sign of a connected video; StartThread and Run depend on it.
    m_pRenderer = pRenderer;
    return S_OK;
}

// Sets up decoder, converter and audio filter for the sound. Each failure frees what was made and
// puts the stream index back to -1, which the streaming thread takes as a file without sound.
bool FilterGraph::ConnectAudio() {
    AVFormatContext* pFormat = m_pSource->GetFormat();
    m_iAudioStream = av_find_best_stream(pFormat, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    // The audio filter needs a current OpenAL context, so without one the video plays silently.
    if (m_iAudioStream < 0 || !alcGetCurrentContext()) {
        m_iAudioStream = -1;
        return false;
    }
    const AVCodecParameters* pParams = pFormat->streams[m_iAudioStream]->codecpar;
    const AVCodec* pCodec = avcodec_find_decoder(pParams->codec_id);
    m_pAudioCodec = pCodec ? avcodec_alloc_context3(pCodec) : nullptr;
    if (!m_pAudioCodec || avcodec_parameters_to_context(m_pAudioCodec, pParams) < 0 ||
        avcodec_open2(m_pAudioCodec, pCodec, nullptr) < 0 || m_pAudioCodec->ch_layout.nb_channels <= 0) {
        avcodec_free_context(&m_pAudioCodec);
        m_iAudioStream = -1;
        return false;
    }
    // Mono stays mono, and everything above two channels is mixed down: a six-channel track comes
    // out as stereo.
    m_iAudioChannels = m_pAudioCodec->ch_layout.nb_channels >= 2 ? 2 : 1;
    AVChannelLayout out;
    av_channel_layout_default(&out, m_iAudioChannels);
    // The sample rate is the same on both sides; only the sample format and the channel layout are
    // converted.
    if (swr_alloc_set_opts2(&m_pResample, &out, AV_SAMPLE_FMT_S16, m_pAudioCodec->sample_rate,
                            &m_pAudioCodec->ch_layout, m_pAudioCodec->sample_fmt, m_pAudioCodec->sample_rate, 0,
                            nullptr) < 0 ||
        swr_init(m_pResample) < 0) {
        swr_free(&m_pResample);
        avcodec_free_context(&m_pAudioCodec);
        m_iAudioStream = -1;
        return false;
    }
    m_pAudio = new AudioRendererFilter();
    // The filter starts with a count of 0, so the graph's reference is its only one and the
    // graph's destructor deletes it.
    AddFilter(m_pAudio, u"Audio Renderer");
    return true;
}

HRESULT FilterGraph::Connect(IPin* pOut, IPin* pIn) {
    if (!pOut || !pIn)
        return E_POINTER;
    // Only a video renderer's input pin is accepted, joined to this graph's own source. Sound is
    // not connected on this path; Render does that.
    auto* pPin = dynamic_cast<CRendererInputPin*>(pIn);
    if (!pPin || pOut->GetFilter() != m_pSource)
        return E_FAIL;
    return ConnectVideo(pPin->GetRenderer());
}

HRESULT FilterGraph::Render(IPin* pOut) {
    if (!pOut)
        return E_POINTER;
    if (pOut->GetFilter() != m_pSource)
        return E_FAIL;
    CBaseVideoRenderer* pRenderer = nullptr;
    // Takes the first video renderer in the order the filters were added. With none the pointer
    // stays null and ConnectVideo fails.
    for (IBaseFilter* pFilter : m_filters)
        if (!pRenderer)
            pRenderer = dynamic_cast<CBaseVideoRenderer*>(pFilter);
    const HRESULT hr = ConnectVideo(pRenderer);
    if (FAILED(hr))
        return hr;
    // The result is ignored on purpose of the flow: a file without usable sound still renders its
    // video.
    ConnectAudio();
    return S_OK;
}

void FilterGraph::StartThread() {
    // At most one streaming thread exists at a time, and none before a video is connected, since
    // the thread reads the video stream's data without checking.
    if (!m_thread.joinable() && m_pRenderer)
        m_thread = std::thread(&FilterGraph::StreamingThread, this);
}

void FilterGraph::StopThread() {
    {
        // The flag is set under the lock so that the thread cannot miss it between its check and
        // its wait. The lock must be given up before the join, because the thread needs it to see
        // the flag.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStopThread = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    // Reset after the thread has ended, so that a later Run or Pause can start a new one.
    m_bStopThread = false;
}

HRESULT FilterGraph::Run() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state != State_Running) {
            // Places the start so that the time goes on from where it stood: paused at 3.0 s with
            // the clock at 500000000, it becomes 470000000. A second Run while running must not
            // move it, hence the check.
            m_startRef = ClockNow() - static_cast<REFERENCE_TIME>(m_dPausedAt * kUnitsPerSecond);
            m_state = State_Running;
        }
    }
    if (m_pAudio)
        m_pAudio->SetPaused(false);
    StartThread();
    // After a pause the thread already exists and is asleep, so it has to be woken.
    m_wake.notify_all();
    return m_pRenderer ? S_OK : E_FAIL;
}

HRESULT FilterGraph::Pause() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == State_Running)
            m_dPausedAt = StreamTime();
        m_state = State_Paused;
    }
    if (m_pAudio)
        m_pAudio->SetPaused(true);
    // Pausing a stopped graph starts the thread too; it sleeps until Run or carries out a seek.
    StartThread();
    m_wake.notify_all();
    return S_OK;
}

HRESULT FilterGraph::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == State_Running)
            m_dPausedAt = StreamTime();
        m_state = State_Stopped;
    }
    // The thread ends before the sound is flushed, so it cannot queue more afterwards. The
    // position reached stays in m_dPausedAt for the next Run.
    StopThread();
    if (m_pAudio)
        m_pAudio->Flush();
    return S_OK;
}

// Only records the target; the streaming thread does the actual seek, so the demuxer and decoders
// are not used from two threads at once.
HRESULT FilterGraph::SetPosition(REFTIME time) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Cut off at 0 also because a negative target would mean that no seek is waiting.
        m_dSeekTarget = time < 0.0 ? 0.0 : time;
        // The paused time and the start are both set, so GetPosition reports the target at once in
        // every state, before the thread has sought.
        m_dPausedAt = m_dSeekTarget;
        m_startRef = ClockNow() - static_cast<REFERENCE_TIME>(m_dSeekTarget * kUnitsPerSecond);
        // Lets a thread that has reached the end of the file go on from the new position.
        m_bCompleted = false;
    }
    m_wake.notify_all();
    return S_OK;
}

REFTIME FilterGraph::GetPosition() {
    std::lock_guard<std::mutex> lock(m_mutex);
    const double duration = GetDuration();
    double position = StreamTime();
    if (position < 0.0)
        position = 0.0;
    // The clock runs on after the last picture, so the position is held at the duration; a
    // duration of 0 means unknown and sets no limit.
    if (duration > 0.0 && position > duration)
        position = duration;
    return position;
}

bool FilterGraph::WaitUntil(double t) {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // Checked before the time, so that a stop or seek wins over a picture that is due.
        if (m_bStopThread || m_dSeekTarget >= 0.0)
            return false;
        if (m_state == State_Running && StreamTime() >= t)
            return true;
        // Nothing signals the passing of time, so the condition is looked at again about every
        // millisecond. The wait gives up the lock meanwhile, and in a paused graph this goes on
        // until it runs, seeks or stops.
        m_wake.wait_for(lock, std::chrono::milliseconds(1));
    }
}

void FilterGraph::DeliverPicture(AVFrame* pFrame) {
    // The converter is reused while the frame's size and format stay the same and replaced when
    // they change; the output keeps the connected size. The RGB24 subtype stores blue first, which
    // FFmpeg calls BGR24.
    m_pScale = sws_getCachedContext(m_pScale, pFrame->width, pFrame->height, static_cast<AVPixelFormat>(pFrame->format),
                                    m_iWidth, m_iHeight, AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m_pScale)
        return;
    // The whole buffer is zeroed, so the padding at the end of each row has a defined value.
    m_sample.m_bytes.assign(static_cast<size_t>(m_iPitch) * m_iHeight, 0);
    // Bottom-up rows: start at the last row and step backwards.
    uint8_t* planes[4] = {m_sample.m_bytes.data() + static_cast<size_t>(m_iPitch) * (m_iHeight - 1), nullptr, nullptr,
                          nullptr};
    // With 240 rows of 968 bytes the first row is written at offset 231352 and the next at 230384,
    // down to 0.
    int strides[4] = {-m_iPitch, 0, 0, 0};
    sws_scale(m_pScale, pFrame->data, pFrame->linesize, 0, pFrame->height, planes, strides);
    // Runs on the streaming thread, and the buffer is overwritten by the next picture, so a
    // renderer has to copy what it wants to keep.
    m_pRenderer->DeliverSample(&m_sample);
}

void FilterGraph::QueueSound(AVFrame* pFrame) {
    if (!m_pAudio || !m_pResample)
        return;
    // An upper limit per channel, including samples that the converter still holds from earlier
    // calls.
    const int capacity = swr_get_out_samples(m_pResample, pFrame->nb_samples);
    if (capacity <= 0)
        return;
    // The sound is interleaved, so there is one output plane with room for every channel: 1000
    // samples in stereo need 2000 values.
    std::vector<int16_t> samples(static_cast<size_t>(capacity) * m_iAudioChannels);
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(samples.data())};
    const int converted =
        swr_convert(m_pResample, out, capacity, const_cast<const uint8_t**>(pFrame->extended_data), pFrame->nb_samples);
    if (converted <= 0)
        return;
    // Cut to what was really converted, or the unused zeros would be heard as gaps.
    samples.resize(static_cast<size_t>(converted) * m_iAudioChannels);
    m_pAudio->Queue(samples, m_iAudioChannels, m_pAudioCodec->sample_rate);
}

// Each round sleeps until there is work, carries out a waiting seek, reads one packet, and then
// delivers the pictures and queues the sound the decoders give back. Waiting for each picture's
// time slows the reading down to playback speed.
void FilterGraph::StreamingThread() {
    AVFormatContext* pFormat = m_pSource->GetFormat();
    AVPacket* pPacket = av_packet_alloc();
    AVFrame* pFrame = av_frame_alloc();
    const AVRational videoBase = pFormat->streams[m_iVideoStream]->time_base;
    // Stream time starts at the file's first time stamp (MPEG files start later than 0).
    const double start =
        pFormat->start_time != AV_NOPTS_VALUE ? static_cast<double>(pFormat->start_time) / AV_TIME_BASE : 0.0;
    bool endOfFile = false;
    bool videoDone = false;
    // Without sound this counts as finished from the start, so the end depends on the video alone.
    bool audioDone = m_iAudioStream < 0;
    // Stands in as the time of a picture that carries no time stamp of its own.
    double lastPicture = 0.0;
    // After a seek, pictures before this time are decoded but not shown; a negative value means
    // that none are skipped.
    double dropBefore = -1.0;
    for (;;) {
        double seekTo = -1.0;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // The thread sleeps while stopped, paused or completed, but a seek wakes it in each of
            // these states.
            m_wake.wait(lock, [&] {
                return m_bStopThread || m_dSeekTarget >= 0.0 || (m_state == State_Running && !m_bCompleted);
            });
            if (m_bStopThread)
                break;
            // Taken and cleared under one lock, so a target set by a later SetPosition is kept for
            // the next round.
            seekTo = m_dSeekTarget;
            m_dSeekTarget = -1.0;
        }
        if (seekTo >= 0.0) {
            // Goes to a key frame at or before the target, since decoding cannot begin in between.
            // The file's own start is added back: with a start of 0.5 s, a seek to 3.0 s asks for
            // 3500000 microseconds.
            av_seek_frame(pFormat, -1, static_cast<int64_t>((seekTo + start) * AV_TIME_BASE), AVSEEK_FLAG_BACKWARD);
            // Drops pictures held from the old position and ends the draining state, without which
            // a decoder would take no more packets after the end of the file.
            avcodec_flush_buffers(m_pVideoCodec);
            if (m_pAudioCodec)
                avcodec_flush_buffers(m_pAudioCodec);
            if (m_pAudio)
                m_pAudio->Flush();
            endOfFile = videoDone = false;
            audioDone = m_iAudioStream < 0;
            dropBefore = seekTo;
            lastPicture = seekTo;
            // Back to the wait, so a paused graph carries out the seek and then sleeps again
            // without showing a picture.
            continue;
        }
        if (!endOfFile) {
            // A read error is treated as the end of the file as well.
            if (av_read_frame(pFormat, pPacket) < 0) {
                endOfFile = true;
                // The decoders hand out what they hold back.
                avcodec_send_packet(m_pVideoCodec, nullptr);
                if (m_pAudioCodec)
                    avcodec_send_packet(m_pAudioCodec, nullptr);
            } else {
                if (pPacket->stream_index == m_iVideoStream)
                    avcodec_send_packet(m_pVideoCodec, pPacket);
                else if (pPacket->stream_index == m_iAudioStream && m_pAudioCodec)
                    avcodec_send_packet(m_pAudioCodec, pPacket);
                av_packet_unref(pPacket);
            }
        }
        bool interrupted = false;
        int result;
        // One packet can give no picture or several, so this runs until the decoder wants more
        // data or has been drained.
        while (!interrupted && (result = avcodec_receive_frame(m_pVideoCodec, pFrame)) == 0) {
            const int64_t pts = pFrame->best_effort_timestamp;
            // Turns the stream's time stamp into stream time: 135000 in units of 1/90000 s is 1.5
            // s, and with a file start of 0.5 s the picture is due at 1.0 s.
            const double t = pts == AV_NOPTS_VALUE ? lastPicture : pts * av_q2d(videoBase) - start;
            // After a seek to 3.0 s that landed on a key frame at 2.0 s, a picture at 2.96 s is
            // dropped and the one at 3.0 s shown. The millisecond allows for rounding.
            if (dropBefore >= 0.0 && t + 1e-3 < dropBefore) {
                av_frame_unref(pFrame);
                continue;
            }
            dropBefore = -1.0;
            // False means a stop or a seek is waiting, so this picture is not shown and the outer
            // loop deals with the request.
            if (!WaitUntil(t)) {
                interrupted = true;
            } else {
                DeliverPicture(pFrame);
                lastPicture = t;
            }
            av_frame_unref(pFrame);
        }
        // AVERROR_EOF comes only after the decoder was told of the end and has handed out
        // everything; other results just mean that it needs more packets.
        if (!interrupted && result == AVERROR_EOF)
            videoDone = true;
        if (m_pAudioCodec) {
            // Sound is queued as soon as it is decoded, without waiting for its time; OpenAL plays
            // the queued buffers one after another.
            while ((result = avcodec_receive_frame(m_pAudioCodec, pFrame)) == 0) {
                QueueSound(pFrame);
                av_frame_unref(pFrame);
            }
            if (result == AVERROR_EOF)
                audioDone = true;
        }
        // In a paused graph the wait also holds the end back until it runs again.
        if (endOfFile && videoDone && audioDone && WaitUntil(lastPicture)) {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Asked again under the lock, because a seek may have come in after the wait; the end
            // must then not be reported.
            if (!m_bCompleted && m_dSeekTarget < 0.0) {
                m_bCompleted = true;
                m_events_.push_back(EC_COMPLETE);
            }
        }
    }
    av_frame_free(&pFrame);
    av_packet_free(&pPacket);
}

} // namespace

// Creates the one class known here, the filter graph, and hands out the interface asked for.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown*, DWORD, REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // The environment variable makes creation fail whatever its value, just as for an unknown
    // class id.
    if (std::getenv("TL_FAIL_FILTER_GRAPH") || clsid != CLSID_FilterGraph)
        return E_FAIL;
    auto* pGraph = new FilterGraph();
    // The graph starts with a count of 0, so this reference keeps it alive during the query. After
    // the Release only the caller's remains; if the interface was not supported, the Release
    // deletes the graph.
    pGraph->AddRef();
    const HRESULT hr = pGraph->QueryInterface(riid, ppv);
    pGraph->Release();
    return hr;
}
