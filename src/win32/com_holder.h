// SPDX-License-Identifier: GPL-3.0-or-later
// Owns one reference to a COM object and releases it on every path out; MinGW brings no ATL or WRL
// one can count on, and this is all the program needs of them.
#pragma once

#include <unknwn.h>
#include <utility>

namespace splicora::win32
{

template <typename Interface>
class ComHolder
{
public:
    ComHolder() = default;
    // Takes over a reference the caller already holds.
    explicit ComHolder(Interface* Object) : object(Object) {}
    ComHolder(const ComHolder& Other) : object(Other.object)
    {
        if (object)
            object->AddRef();
    }
    ComHolder(ComHolder&& Other) noexcept : object(std::exchange(Other.object, nullptr)) {}
    ComHolder& operator=(ComHolder Other) noexcept
    {
        std::swap(object, Other.object);
        return *this;
    }
    ~ComHolder() { Reset(); }

    Interface* Get() const { return object; }
    Interface* operator->() const { return object; }
    explicit operator bool() const { return object != nullptr; }

    void Reset()
    {
        if (Interface* held = std::exchange(object, nullptr))
            held->Release();
    }
    // For a call that hands out a new reference: what was held goes first.
    Interface** Put()
    {
        Reset();
        return &object;
    }
    // For calls that take the interface id and a void** (CoCreateInstance, QueryInterface).
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }
    // Gives up the reference to the caller.
    Interface* Detach() { return std::exchange(object, nullptr); }

    // The same object through another of its interfaces; empty when it has none.
    template <typename Other>
    ComHolder<Other> As(REFIID Id) const
    {
        ComHolder<Other> other;
        if (object)
            object->QueryInterface(Id, other.PutVoid());
        return other;
    }

private:
    Interface* object = nullptr;
};

} // namespace splicora::win32
