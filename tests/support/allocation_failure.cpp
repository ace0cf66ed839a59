#include "allocation_failure.h"

#include <cstdlib>
#include <new>

namespace orlith::test {

namespace {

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
        if (t_nCountdown-- != 0)
            return false;
        t_mode = Mode::Off;
        t_bFired = true;
        return true;
    case Mode::FromSize:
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

// The replacement itself. new[] and the nothrow forms of the standard library call this one.
void* operator new(std::size_t size)
{
    if (orlith::test::ShouldFail(size))
        throw std::bad_alloc();
    for (;;) {
        if (void* block = std::malloc(size == 0 ? 1 : size))
            return block;
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
