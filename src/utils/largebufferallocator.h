#pragma once

#include <cstddef>
#include <new>

/// C-heap memory for a buffer of many megabytes, freed with std::free; null
/// when out of memory. Blocks of 4 MiB and more are 2 MiB aligned and advised
/// for transparent huge pages (as numpy does for its arrays): touching them
/// the first time then costs one page fault per 2 MiB instead of per 4 KiB,
/// which on virtual machines is most of the time spent on a fresh buffer.
void* allocateLargeBuffer(std::size_t bytes);

/// Refuses from now on, as if memory had run out, every buffer of more than bytes (SIZE_MAX: none,
/// as at start); answers the bound it replaces. Lets tests run out of memory where it matters.
std::size_t setLargeBufferBound(std::size_t bytes);

/// Frees memory of allocateLargeBuffer (std::free, named for symmetry).
void freeLargeBuffer(void* p) noexcept;

/// Allocator for vectors of plain numbers that are overwritten right after
/// resizing: memory from allocateLargeBuffer, new elements left uninitialised.
template <typename T> class LargeBufferAllocator
{
public:
    using value_type = T;

    LargeBufferAllocator() = default;
    /// Rebinding copy.
    template <typename U> LargeBufferAllocator(const LargeBufferAllocator<U>&) noexcept { }

    /// Room for n elements; throws std::bad_alloc when out of memory.
    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        void* p = allocateLargeBuffer(n * sizeof(T));
        if (!p)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    /// Frees memory of allocate.
    void deallocate(T* p, std::size_t) noexcept { freeLargeBuffer(p); }
    /// Default-initialises: plain numbers keep whatever the memory holds.
    template <typename U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    /// Constructs from arguments as the standard allocator does.
    template <typename U, typename... Args> void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(static_cast<Args&&>(args)...);
    }

    /// All instances share one heap.
    template <typename U> bool operator==(const LargeBufferAllocator<U>&) const noexcept { return true; }
    /// All instances share one heap.
    template <typename U> bool operator!=(const LargeBufferAllocator<U>&) const noexcept { return false; }
};
