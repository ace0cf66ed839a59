// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/allocation_failure.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace orlith::test {

namespace {

// Makes chosen allocations fail for a test. The factories store a mode and its limit in
// thread-local variables; each replaced operator new reaches Allocate, which asks ShouldFail
// before it calls malloc. A refusal is noted for Fired, and Disarm, also run by the destructor,
// turns the mode off. The state belongs to the thread and not to the object, so arm, query and
// disarm on one thread; a second arming there replaces the first.
enum class Mode { Off, AtCount, FromSize };

// Per thread and trivially initialised, so operator new can read them at any time.
thread_local Mode t_mode = Mode::Off;
thread_local std::size_t t_nCountdown = 0;
thread_local std::size_t t_nMinimumSize = 0;
thread_local bool t_bFired = false;

bool ShouldFail(std::size_t size)
{
    switch (t_mode) {
    case Mode::Off:
        return false;
    case Mode::AtCount:
        // Tests the count before lowering it: with n = 2, two requests see 2 and 1 and pass, and
        // the third sees 0 and is refused. The counter then wraps, but arming sets it anew before
        // it is read again.
        if (t_nCountdown-- != 0)
            return false;
        t_mode = Mode::Off;
        t_bFired = true;
        return true;
    case Mode::FromSize:
        // Judges the size as requested, before Allocate raises 0 to 1. The mode stays on, so
        // refusals go on until Disarm.
        if (size < t_nMinimumSize)
            return false;
        t_bFired = true;
        return true;
    }
    return false;
}

} // namespace

AllocationFailure AllocationFailure::AtAllocation(std::size_t n)
{
    AllocationFailure failure;
    t_bFired = false;
    t_nCountdown = n;
    t_mode = Mode::AtCount;
    return failure;
}

AllocationFailure AllocationFailure::FromSize(std::size_t bytes)
{
    AllocationFailure failure;
    t_bFired = false;
    t_nMinimumSize = bytes;
    t_mode = Mode::FromSize;
    return failure;
}

AllocationFailure::AllocationFailure(AllocationFailure&& other) noexcept : m_bArmed(other.m_bArmed)
{
    // Otherwise the destructor of the moved-from object would end the refusals its successor now
    // owns.
    other.m_bArmed = false;
}

AllocationFailure::~AllocationFailure()
{
    Disarm();
}

bool AllocationFailure::Fired() const
{
    return t_bFired;
}

void AllocationFailure::Disarm()
{
    if (m_bArmed)
        t_mode = Mode::Off;
    m_bArmed = false;
}

} // namespace orlith::test

// The replacement itself, every form of it, so that no allocation bypasses it and every block
// is released the way it was taken (the address sanitizer checks that).
namespace {

void* Allocate(std::size_t size, std::size_t alignment)
{
    // An injected refusal throws at once, without calling the new handler.
    if (orlith::test::ShouldFail(size))
        throw std::bad_alloc();
    // operator new must not return null even for 0 bytes, while malloc(0) may.
    if (size == 0)
        size = 1;
    for (;;) {
        void* block = nullptr;
        if (alignment <= alignof(std::max_align_t))
            block = std::malloc(size);
        else if (::posix_memalign(&block, alignment, size) != 0)
            block = nullptr;
        if (block)
            return block;
        // A handler may free memory, install another handler or throw; if it returns, the loop
        // tries again.
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void* AllocateOrNull(std::size_t size, std::size_t alignment) noexcept
{
    // Catches what a new handler throws as well, since an exception leaving a noexcept function
    // ends the program.
    try {
        return Allocate(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

constexpr std::size_t kPlain = alignof(std::max_align_t);

} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size, kPlain);
}
void* operator new[](std::size_t size)
{
    return Allocate(size, kPlain);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(size, kPlain);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(size, kPlain);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateOrNull(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* block) noexcept
{
    // free accepts null and blocks from both malloc and posix_memalign, so the forms below can
    // ignore size and alignment.
    std::free(block);
}
void operator delete[](void* block) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, std::align_val_t) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(block);
}
