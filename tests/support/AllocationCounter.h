#pragma once
#include <atomic>

namespace testing_support
{

// Counts every global operator new and delete made by this thread while a scope is open.
class CountAllocations
{
public:
    CountAllocations();
    ~CountAllocations();
    long news() const noexcept;
    long deletes() const noexcept;
};

} // namespace testing_support
