// SPDX-License-Identifier: GPL-3.0-or-later
#include "piece_source_filter.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <cwchar>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace splicora::win32
{

namespace
{

// DirectShow's pull model gives byte positions as sample times: one byte is one unit of 100 ns
// times this.
constexpr LONGLONG UnitsPerByte = 10'000'000;
// The one pin uses this as both its id and its name: QueryId and FindPin treat it as the id, and
// QueryPinInfo as the name.
constexpr const wchar_t* PinName = L"Output";
// The filter's class id, for IPersist: not registered anywhere, only told apart from others.
constexpr GUID PieceSourceClass = {
    0x5d3b2f6e, 0x8c1a, 0x4e07, {0x9f, 0x51, 0x2a, 0x6c, 0x0b, 0x73, 0xd4, 0x18}};

// What a failed read becomes for the splitter, which ends the stream with it (EC_ERRORABORT).
HRESULT ReadFailureCode(const IoError& Error)
{
    // A missing file, a missing path and denied access keep their own Win32 codes; every other I/O
    // failure becomes ERROR_READ_FAULT.
    switch (Error.Code()) {
    case IoCode::FileNotFound:
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    case IoCode::PathNotFound:
        return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    case IoCode::AccessDenied:
        return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    default:
        return HRESULT_FROM_WIN32(ERROR_READ_FAULT);
    }
}

AM_MEDIA_TYPE StreamType()
{
    // This is a byte stream of fixed 1-byte samples with no format block, so a copy owns no
    // further memory and the struct alone is all a caller has to free.
    AM_MEDIA_TYPE type{};
    type.majortype = MEDIATYPE_Stream;
    type.subtype = MEDIASUBTYPE_MPEG2_PROGRAM;
    type.bFixedSizeSamples = TRUE;
    type.lSampleSize = 1;
    type.formattype = FORMAT_None;
    return type;
}

// The reference count and IUnknown of every object here; Interfaces lists what QueryInterface gives.
class RefCounted
{
protected:
    virtual ~RefCounted() = default;
    ULONG Add() { return ++references; }
    ULONG Drop()
    {
        // The count is atomic because graph threads may add and drop references at the same time;
        // the virtual destructor lets delete this reach the derived object.
        const ULONG left = --references;
        if (left == 0)
            delete this;
        return left;
    }

private:
    // The count starts at 1, so whoever creates an object holds its first reference; Clone,
    // EnumMediaTypes, EnumPins and MakePieceSourceFilter hand that reference out as it is.
    std::atomic<ULONG> references{1};
};

// An enumerator of one item, the shape of both the filter's pin list and its pin's media types.
// Derived classes make the item (TakeItem) and their copies (Clone).
template <typename List, typename Item>
class OneItemList : public List, protected RefCounted
{
public:
    // Position 0 means the item is still to come, and 1 or more that it is used up; Id is the
    // interface answered besides IUnknown.
    OneItemList(const IID& Id, ULONG Position) : id(Id), position(Position) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Id, void** Object) override
    {
        if (!Object)
            return E_POINTER;
        if (Id == IID_IUnknown || Id == id) {
            *Object = static_cast<List*>(this);
            Add();
            return S_OK;
        }
        *Object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return Add(); }
    ULONG STDMETHODCALLTYPE Release() override { return Drop(); }
    HRESULT STDMETHODCALLTYPE Next(ULONG Count, Item** Found, ULONG* Fetched) override
    {
        // COM lets Fetched be null only when one item is asked for, so Count above 1 without it
        // gives E_POINTER.
        if (!Found || (Count > 1 && !Fetched))
            return E_POINTER;
        ULONG fetched = 0;
        // At most one item ever comes out: Next(1) at 0 gives it with S_OK, Next(2) at 0 gives it
        // with Fetched 1 and S_FALSE, and Next(0) gives S_OK with nothing.
        if (Count > 0 && position == 0) {
            if (const HRESULT taken = TakeItem(Found[0]); FAILED(taken))
                return taken;
            fetched = 1;
            position = 1;
        }
        if (Fetched)
            *Fetched = fetched;
        return fetched == Count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG Count) override
    {
        // Skip(1) from 0 reaches 1 with S_OK, after which Next finds nothing; Skip(2) from 0
        // passes the end and gives S_FALSE.
        position += Count;
        return position <= 1 ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override
    {
        position = 0;
        return S_OK;
    }

protected:
    // The one item, owned by the caller from here on.
    virtual HRESULT TakeItem(Item*& Taken) = 0;

    const IID& id;
    ULONG position;
};

class MediaTypes : public OneItemList<IEnumMediaTypes, AM_MEDIA_TYPE>
{
public:
    explicit MediaTypes(ULONG Position = 0) : OneItemList(IID_IEnumMediaTypes, Position) {}
    HRESULT STDMETHODCALLTYPE Clone(IEnumMediaTypes** Copy) override
    {
        // The copy starts at the same position, and its first reference belongs to the caller.
        if (!Copy)
            return E_POINTER;
        *Copy = new MediaTypes(position);
        return S_OK;
    }

private:
    HRESULT TakeItem(AM_MEDIA_TYPE*& Taken) override
    {
        // The type is allocated with CoTaskMemAlloc because a caller of IEnumMediaTypes frees each
        // type it receives that way, and there is no format block to free alongside it.
        auto* type = static_cast<AM_MEDIA_TYPE*>(CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE)));
        if (!type)
            return E_OUTOFMEMORY;
        *type = StreamType();
        Taken = type;
        return S_OK;
    }
};

class PieceSource;

// The output pin; it lives as long as its filter and counts its references there.
class PiecePin : public IPin, public IAsyncReader
{
public:
    // The pin counts no references of its own (see AddRef) and reads through its own copy of the
    // pieces.
    PiecePin(PieceSource& Filter, PieceList Pieces) : filter(Filter), reader(std::move(Pieces)) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Id, void** Object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IPin
    HRESULT STDMETHODCALLTYPE Connect(IPin* Receiver, const AM_MEDIA_TYPE* Type) override;
    // An output pin never receives a connection; it makes them in Connect.
    HRESULT STDMETHODCALLTYPE ReceiveConnection(IPin*, const AM_MEDIA_TYPE*) override { return E_UNEXPECTED; }
    HRESULT STDMETHODCALLTYPE Disconnect() override
    {
        std::lock_guard lock(mutex);
        if (!connected)
            return S_FALSE;
        // Reset drops the reference that Connect took on the receiving pin.
        connected.Reset();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ConnectedTo(IPin** Pin) override
    {
        if (!Pin)
            return E_POINTER;
        std::lock_guard lock(mutex);
        *Pin = connected.Get();
        if (!*Pin)
            return VFW_E_NOT_CONNECTED;
        (*Pin)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ConnectionMediaType(AM_MEDIA_TYPE* Type) override
    {
        if (!Type)
            return E_POINTER;
        std::lock_guard lock(mutex);
        if (!connected) {
            *Type = AM_MEDIA_TYPE{};
            return VFW_E_NOT_CONNECTED;
        }
        *Type = StreamType();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryPinInfo(PIN_INFO* Info) override;
    HRESULT STDMETHODCALLTYPE QueryDirection(PIN_DIRECTION* Direction) override
    {
        if (!Direction)
            return E_POINTER;
        *Direction = PINDIR_OUTPUT;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryId(LPWSTR* Id) override
    {
        if (!Id)
            return E_POINTER;
        // The size counts the terminating null; the caller owns the CoTaskMemAlloc copy.
        const std::size_t bytes = (wcslen(PinName) + 1) * sizeof(wchar_t);
        *Id = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
        if (!*Id)
            return E_OUTOFMEMORY;
        memcpy(*Id, PinName, bytes);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryAccept(const AM_MEDIA_TYPE* Type) override
    {
        // Only the major type is checked, so a stream of any subtype is accepted.
        return Type && Type->majortype == MEDIATYPE_Stream ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE EnumMediaTypes(IEnumMediaTypes** Types) override
    {
        if (!Types)
            return E_POINTER;
        *Types = new MediaTypes;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryInternalConnections(IPin**, ULONG*) override { return E_NOTIMPL; }
    // An output pin is told of no stream's end or segment.
    HRESULT STDMETHODCALLTYPE EndOfStream() override { return E_UNEXPECTED; }
    HRESULT STDMETHODCALLTYPE NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) override { return S_OK; }

    // IAsyncReader
    HRESULT STDMETHODCALLTYPE RequestAllocator(IMemAllocator* Preferred, ALLOCATOR_PROPERTIES* Properties,
                                               IMemAllocator** Actual) override;
    HRESULT STDMETHODCALLTYPE Request(IMediaSample* Sample, DWORD_PTR User) override;
    HRESULT STDMETHODCALLTYPE WaitForNext(DWORD Timeout, IMediaSample** Sample, DWORD_PTR* User) override;
    HRESULT STDMETHODCALLTYPE SyncReadAligned(IMediaSample* Sample) override;
    HRESULT STDMETHODCALLTYPE SyncRead(LONGLONG Position, LONG Length, BYTE* Buffer) override;
    HRESULT STDMETHODCALLTYPE Length(LONGLONG* Total, LONGLONG* Available) override
    {
        if (!Total || !Available)
            return E_POINTER;
        *Total = *Available = reader.Size();
        return S_OK;
    }
    // IAsyncReader's flush; IPin's of the same name, which only an input pin is sent, shares it.
    HRESULT STDMETHODCALLTYPE BeginFlush() override;
    HRESULT STDMETHODCALLTYPE EndFlush() override;

    HRESULT ReadFailure() const { return readFailure; }

private:
    // This holds a read that Request has finished, kept until WaitForNext hands it back with the
    // caller's User value and the read's result.
    struct Done {
        IMediaSample* Sample;
        DWORD_PTR User;
        HRESULT Result;
    };
    // Reads Length bytes from Position into Buffer; S_FALSE with Read short at the run's end.
    HRESULT ReadAt(LONGLONG Position, LONG Length, BYTE* Buffer, LONG& Read);
    HRESULT FillSample(IMediaSample* Sample);

    PieceSource& filter;
    PieceReader reader;
    // readMutex serialises reads through the one reader, while mutex guards connected, done and
    // flushing, so a long read never holds up WaitForNext or a flush.
    std::mutex readMutex;
    std::mutex mutex;
    std::condition_variable doneChanged;
    ComHolder<IPin> connected;
    std::deque<Done> done;
    bool flushing = false;
    // This is assigned only when a read fails, so once any read has failed, PieceReadFailure keeps
    // reporting that failure.
    std::atomic<HRESULT> readFailure{S_OK};
};

class PieceSource : public IBaseFilter, private RefCounted
{
public:
    // The pin is a member, so it lives exactly as long as the filter.
    explicit PieceSource(const PieceList& Pieces) : pin(*this, Pieces) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Id, void** Object) override
    {
        if (!Object)
            return E_POINTER;
        // IBaseFilter derives from IMediaFilter, which derives from IPersist, so one pointer
        // serves all four interfaces.
        if (Id == IID_IUnknown || Id == IID_IPersist || Id == IID_IMediaFilter || Id == IID_IBaseFilter) {
            *Object = static_cast<IBaseFilter*>(this);
            Add();
            return S_OK;
        }
        *Object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return Add(); }
    ULONG STDMETHODCALLTYPE Release() override { return Drop(); }

    // IPersist
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* Class) override
    {
        if (!Class)
            return E_POINTER;
        *Class = PieceSourceClass;
        return S_OK;
    }

    // IMediaFilter: a pull source has no thread of its own; its states are only remembered.
    HRESULT STDMETHODCALLTYPE Stop() override
    {
        state = State_Stopped;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Pause() override
    {
        state = State_Paused;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME) override
    {
        state = State_Running;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetState(DWORD, FILTER_STATE* State) override
    {
        if (!State)
            return E_POINTER;
        *State = state;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSyncSource(IReferenceClock* Clock) override
    {
        // A given clock gets a reference of its own before it is kept; a null clock clears the one
        // held.
        if (Clock)
            Clock->AddRef();
        clock = ComHolder<IReferenceClock>(Clock);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSyncSource(IReferenceClock** Clock) override
    {
        if (!Clock)
            return E_POINTER;
        *Clock = clock.Get();
        // With no clock set, the call still succeeds and gives null.
        if (*Clock)
            (*Clock)->AddRef();
        return S_OK;
    }

    // IBaseFilter
    HRESULT STDMETHODCALLTYPE EnumPins(IEnumPins** Pins) override;
    HRESULT STDMETHODCALLTYPE FindPin(LPCWSTR Id, IPin** Pin) override
    {
        if (!Id || !Pin)
            return E_POINTER;
        // Only the one pin's name is found; any other id gives VFW_E_NOT_FOUND.
        if (wcscmp(Id, PinName) != 0) {
            *Pin = nullptr;
            return VFW_E_NOT_FOUND;
        }
        *Pin = &pin;
        pin.AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryFilterInfo(FILTER_INFO* Info) override
    {
        if (!Info)
            return E_POINTER;
        // A longer name is cut to MAX_FILTER_NAME - 1 characters and always ends in a null; the
        // graph gets a reference for the caller.
        wcsncpy(Info->achName, name.c_str(), MAX_FILTER_NAME - 1);
        Info->achName[MAX_FILTER_NAME - 1] = L'\0';
        Info->pGraph = graph;
        if (graph)
            graph->AddRef();
        return S_OK;
    }
    // The graph holds the filter, so the filter keeps no reference back.
    HRESULT STDMETHODCALLTYPE JoinFilterGraph(IFilterGraph* Graph, LPCWSTR Name) override
    {
        graph = Graph;
        // A null name is stored as empty.
        name = Name ? Name : L"";
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryVendorInfo(LPWSTR*) override { return E_NOTIMPL; }

    IPin* Pin() { return &pin; }
    HRESULT ReadFailure() const { return pin.ReadFailure(); }
    // The pin's references are the filter's, so a pin that has been handed out keeps the filter
    // alive.
    ULONG AddPinReference() { return Add(); }
    ULONG DropPinReference() { return Drop(); }

private:
    PiecePin pin;
    ComHolder<IReferenceClock> clock;
    IFilterGraph* graph = nullptr;
    std::wstring name;
    FILTER_STATE state = State_Stopped;
};

class Pins : public OneItemList<IEnumPins, IPin>
{
public:
    // The enumerator holds a reference on the filter for its whole life, so the pin it hands out
    // stays valid.
    Pins(PieceSource& Filter, ULONG Position) : OneItemList(IID_IEnumPins, Position), filter(Filter)
    {
        filter.AddRef();
    }
    ~Pins() override { filter.Release(); }
    HRESULT STDMETHODCALLTYPE Clone(IEnumPins** Copy) override
    {
        if (!Copy)
            return E_POINTER;
        *Copy = new Pins(filter, position);
        return S_OK;
    }

private:
    HRESULT TakeItem(IPin*& Taken) override
    {
        // The reference added for the caller lands on the filter's count.
        Taken = filter.Pin();
        Taken->AddRef();
        return S_OK;
    }

    PieceSource& filter;
};

HRESULT PieceSource::EnumPins(IEnumPins** Pins)
{
    if (!Pins)
        return E_POINTER;
    *Pins = new class Pins(*this, 0);
    return S_OK;
}

HRESULT PiecePin::QueryInterface(REFIID Id, void** Object)
{
    if (!Object)
        return E_POINTER;
    // IUnknown answers with the IPin pointer, so every query for IUnknown gives the same address;
    // both branches add a reference to the filter.
    if (Id == IID_IUnknown || Id == IID_IPin) {
        *Object = static_cast<IPin*>(this);
    } else if (Id == IID_IAsyncReader) {
        *Object = static_cast<IAsyncReader*>(this);
    } else {
        *Object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG PiecePin::AddRef()
{
    return filter.AddPinReference();
}

ULONG PiecePin::Release()
{
    return filter.DropPinReference();
}

HRESULT PiecePin::Connect(IPin* Receiver, const AM_MEDIA_TYPE* Type)
{
    if (!Receiver)
        return E_POINTER;
    // No type, or a GUID_NULL major type or subtype, stands for any; anything else must match
    // StreamType.
    if (Type && Type->majortype != GUID_NULL && Type->majortype != MEDIATYPE_Stream)
        return VFW_E_TYPE_NOT_ACCEPTED;
    if (Type && Type->subtype != GUID_NULL && Type->subtype != MEDIASUBTYPE_MPEG2_PROGRAM)
        return VFW_E_TYPE_NOT_ACCEPTED;
    {
        std::lock_guard lock(mutex);
        // The lock is released before ReceiveConnection, so a receiver that calls back into
        // ConnectedTo or ConnectionMediaType in the meantime does not block on this non-recursive
        // mutex.
        if (connected)
            return VFW_E_ALREADY_CONNECTED;
    }
    const AM_MEDIA_TYPE type = StreamType();
    if (const HRESULT received = Receiver->ReceiveConnection(this, &type); FAILED(received))
        return received;
    // The reference taken here stays in connected until Disconnect.
    Receiver->AddRef();
    std::lock_guard lock(mutex);
    connected = ComHolder<IPin>(Receiver);
    return S_OK;
}

HRESULT PiecePin::QueryPinInfo(PIN_INFO* Info)
{
    if (!Info)
        return E_POINTER;
    // The filter reference belongs to the caller, as PIN_INFO requires.
    Info->pFilter = &filter;
    filter.AddRef();
    Info->dir = PINDIR_OUTPUT;
    wcsncpy(Info->achName, PinName, MAX_PIN_NAME - 1);
    Info->achName[MAX_PIN_NAME - 1] = L'\0';
    return S_OK;
}

HRESULT PiecePin::RequestAllocator(IMemAllocator* Preferred, ALLOCATOR_PROPERTIES* Properties,
                                   IMemAllocator** Actual)
{
    if (!Properties || !Actual)
        return E_POINTER;
    *Actual = nullptr;
    // Any alignment serves: bytes are copied into the samples.
    ALLOCATOR_PROPERTIES wanted = *Properties;
    // An alignment of 0 is raised to 1, while any larger request is kept as it stands.
    wanted.cbAlign = std::max<long>(wanted.cbAlign, 1);
    ALLOCATOR_PROPERTIES got{};
    // The downstream pin's allocator is used if it accepts these properties; otherwise a standard
    // memory allocator is made.
    if (Preferred && SUCCEEDED(Preferred->SetProperties(&wanted, &got))) {
        Preferred->AddRef();
        *Actual = Preferred;
        return S_OK;
    }
    ComHolder<IMemAllocator> own;
    HRESULT result = CoCreateInstance(CLSID_MemoryAllocator, nullptr, CLSCTX_INPROC_SERVER, IID_IMemAllocator,
                                      own.PutVoid());
    if (FAILED(result))
        return result;
    // On failure, own releases the new allocator; on success, Detach hands its reference to the
    // caller.
    if (FAILED(result = own->SetProperties(&wanted, &got)))
        return result;
    *Actual = own.Detach();
    return S_OK;
}

HRESULT PiecePin::ReadAt(LONGLONG Position, LONG Length, BYTE* Buffer, LONG& Read)
{
    Read = 0;
    if (Position < 0 || Length < 0)
        return E_INVALIDARG;
    // Reader exceptions are caught here so that none crosses the COM boundary: an IoError keeps
    // its kind through ReadFailureCode, anything else becomes E_FAIL, and both are also stored in
    // readFailure.
    try {
        std::lock_guard lock(readMutex);
        Read = static_cast<LONG>(reader.ReadAt(Position, Buffer, static_cast<std::size_t>(Length)));
    } catch (const IoError& error) {
        readFailure = ReadFailureCode(error);
        return readFailure;
    } catch (const std::exception&) {
        readFailure = E_FAIL;
        return E_FAIL;
    }
    // For example, asking for 4096 bytes with 1000 left gives Read 1000 and S_FALSE.
    return Read == Length ? S_OK : S_FALSE;
}

// Fills Sample with the bytes its times name, as DirectShow's pull model has it.
HRESULT PiecePin::FillSample(IMediaSample* Sample)
{
    REFERENCE_TIME start = 0;
    REFERENCE_TIME stop = 0;
    if (FAILED(Sample->GetTime(&start, &stop)))
        return VFW_E_SAMPLE_TIME_NOT_SET;
    // For example, start 0 and stop 40,960,000,000 name bytes 0 to 4095, which is a length of
    // 4096.
    const LONGLONG position = start / UnitsPerByte;
    const LONGLONG length = (stop - start) / UnitsPerByte;
    BYTE* buffer = nullptr;
    if (FAILED(Sample->GetPointer(&buffer)) || !buffer)
        return E_POINTER;
    // A length larger than the sample's buffer is refused before anything is read.
    if (length < 0 || length > Sample->GetSize())
        return E_INVALIDARG;
    LONG read = 0;
    const HRESULT result = ReadAt(position, static_cast<LONG>(length), buffer, read);
    // This is set even after a failed read, where read stays 0.
    Sample->SetActualDataLength(read);
    // For example, a 1000-byte read at position 8192 sets the sample's end to 9192 × 10,000,000.
    if (read < length) {
        // The sample's end moves to the run's end.
        REFERENCE_TIME end = (position + read) * UnitsPerByte;
        Sample->SetTime(&start, &end);
    }
    return result;
}

HRESULT PiecePin::Request(IMediaSample* Sample, DWORD_PTR User)
{
    if (!Sample)
        return E_POINTER;
    {
        std::lock_guard lock(mutex);
        // A request made while flushing is refused before any read.
        if (flushing)
            return VFW_E_WRONG_STATE;
    }
    // Read at once: the bytes are at hand and the splitter waits for them anyway.
    const HRESULT result = FillSample(Sample);
    std::lock_guard lock(mutex);
    // Request returns S_OK even when the read failed; the failure reaches the splitter as the
    // Result that WaitForNext returns with this sample.
    done.push_back({Sample, User, result});
    doneChanged.notify_all();
    return S_OK;
}

HRESULT PiecePin::WaitForNext(DWORD Timeout, IMediaSample** Sample, DWORD_PTR* User)
{
    if (!Sample || !User)
        return E_POINTER;
    *Sample = nullptr;
    *User = 0;
    std::unique_lock lock(mutex);
    const auto ready = [this] {
        return !done.empty() || flushing;
    };
    // INFINITE waits with no limit; any other timeout that passes returns VFW_E_TIMEOUT with both
    // outputs null.
    if (Timeout == INFINITE)
        doneChanged.wait(lock, ready);
    else if (!doneChanged.wait_for(lock, std::chrono::milliseconds(Timeout), ready))
        return VFW_E_TIMEOUT;
    // A flush with nothing queued wakes the wait without handing back a sample.
    if (done.empty())
        return VFW_E_WRONG_STATE;
    const Done next = done.front();
    done.pop_front();
    *Sample = next.Sample;
    *User = next.User;
    // During a flush, queued samples still come back one at a time, each with VFW_E_WRONG_STATE,
    // so the caller gets back every sample it handed over.
    return flushing ? VFW_E_WRONG_STATE : next.Result;
}

HRESULT PiecePin::SyncReadAligned(IMediaSample* Sample)
{
    if (!Sample)
        return E_POINTER;
    // This is the same read as Request, done on the caller's thread and not queued.
    return FillSample(Sample);
}

HRESULT PiecePin::SyncRead(LONGLONG Position, LONG Length, BYTE* Buffer)
{
    if (!Buffer)
        return E_POINTER;
    LONG read = 0;
    // The number of bytes read is not returned; a short read shows only as S_FALSE.
    return ReadAt(Position, Length, Buffer, read);
}

HRESULT PiecePin::BeginFlush()
{
    std::lock_guard lock(mutex);
    flushing = true;
    // Every WaitForNext is woken so that none stays blocked through the flush.
    doneChanged.notify_all();
    return S_OK;
}

HRESULT PiecePin::EndFlush()
{
    std::lock_guard lock(mutex);
    // Results still queued are kept for the next WaitForNext.
    flushing = false;
    return S_OK;
}

} // namespace

ComHolder<IBaseFilter> MakePieceSourceFilter(const PieceList& Pieces)
{
    // The new filter's first reference goes into the holder.
    return ComHolder<IBaseFilter>(new PieceSource(Pieces));
}

HRESULT PieceReadFailure(IBaseFilter* Filter)
{
    // Filter has to be one that MakePieceSourceFilter made, since static_cast checks nothing; null
    // gives S_OK.
    return Filter ? static_cast<PieceSource*>(Filter)->ReadFailure() : S_OK;
}

} // namespace splicora::win32
