// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Injected allocation failures for the tests. The test programs replace the global operator new
// with one that passes every request to malloc, except those an armed AllocationFailure refuses
// with std::bad_alloc, as a machine out of memory would. Only allocations on the thread that
// armed it are refused, so other threads of the program (Qt's among them) run on unharmed.

#include <cstddef>

namespace orlith::test {

class AllocationFailure {
public:
    /// The allocation `n` allocations from now (0: the next one) fails; later ones succeed.
    static AllocationFailure AtAllocation(std::size_t n);
    /// Every allocation of at least `bytes` fails while the object lives.
    static AllocationFailure FromSize(std::size_t bytes);

    ~AllocationFailure();
    AllocationFailure(const AllocationFailure&) = delete;
    AllocationFailure& operator=(const AllocationFailure&) = delete;
    AllocationFailure(AllocationFailure&& other) noexcept;
    AllocationFailure& operator=(AllocationFailure&&) = delete;

    /// Whether an allocation has been refused since arming.
    bool Fired() const;
    /// Stops refusing now (also done by the destructor).
    void Disarm();

private:
    AllocationFailure() = default;
    bool m_bArmed = true;
};

} // namespace orlith::test
