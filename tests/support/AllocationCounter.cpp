/*
 * Replaces the global operator new and delete so that a test can count what one thread allocates
 * and frees. Every replacement goes through allocate, allocateAligned or release, which add to the
 * counters only while the calling thread's flag is set. CountAllocations resets the counters and
 * raises that flag, and its destructor lowers it. The counters are shared by the whole process, so
 * scopes must not nest or overlap.
 */
#include "support/AllocationCounter.h"
#include <cstdlib>
#include <new>

namespace
{
// Only the thread that opened the scope counts: the loader and timer threads
// may allocate meanwhile, as they are allowed to.
thread_local bool counting = false;
std::atomic<long> newCount{0};
std::atomic<long> deleteCount{0};

// The count goes up before malloc runs, so a failed request counts too. A size of zero asks for
// one byte, because malloc(0) may return null and that would be mistaken for running out of
// memory.
void* allocate(std::size_t size)
{
    if (counting)
        newCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align)
{
    if (counting)
        newCount.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 100
    // bytes at alignment 64 become 128.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded))
        return p;
    throw std::bad_alloc();
}

// Deleting null is legal and frees nothing, so it is not counted. Memory from malloc and
// aligned_alloc alike goes back through free, which is why all delete forms can share this.
void release(void* p) noexcept
{
    if (p != nullptr && counting)
        deleteCount.fetch_add(1, std::memory_order_relaxed);
    std::free(p);
}
} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // The function is noexcept, so bad_alloc must be turned into null here; letting it out would
    // end the program.
    try { return allocate(size); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate(size); } catch (...) { return nullptr; }
}
void* operator new(std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p); }

namespace testing_support
{

// Zeroes the counters before raising the flag, so counts from an earlier scope do not carry over.
CountAllocations::CountAllocations()
{
    newCount = 0;
    deleteCount = 0;
    counting = true;
}

// Must run on the thread that ran the constructor, since the flag is thread-local.
CountAllocations::~CountAllocations()
{
    counting = false;
}

long CountAllocations::news() const noexcept
{
    return newCount.load();
}

long CountAllocations::deletes() const noexcept
{
    return deleteCount.load();
}

} // namespace testing_support
