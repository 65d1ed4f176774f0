// An allocator for the large buffers of a start-up load (the store's records and its text
// arena): elements are default-initialised, so growing a buffer of plain values writes nothing
// until it is filled (by several threads, each touching its own pages first). A block of 64 KiB
// or more is mapped on its own, so that it goes back to the system whole when it is freed
// whichever thread made it (the heap of a loading thread would keep it). Huge pages are not
// asked for: where the kernel compacts memory to find them, a fault can wait for seconds.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <sys/mman.h>
#include <utility>

template <typename t_value> class t_bulk_allocator
{
public:
    using value_type = t_value;

    t_bulk_allocator() = default;
    template <typename t_other> t_bulk_allocator(const t_bulk_allocator<t_other>&) noexcept {}

    t_value* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(t_value);
        if (bytes < mapped_bytes)
            return std::allocator<t_value>().allocate(n);
        void* block =
            ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
            throw std::bad_alloc();
        return static_cast<t_value*>(block);
    }
    void deallocate(t_value* block, std::size_t n) noexcept
    {
        const std::size_t bytes = n * sizeof(t_value);
        if (bytes < mapped_bytes)
            std::allocator<t_value>().deallocate(block, n);
        else
            ::munmap(block, bytes);
    }

    // Default-initialises instead of value-initialising: no zeroes written ahead of the data.
    template <typename t_object> void construct(t_object* at) noexcept
    {
        ::new (static_cast<void*>(at)) t_object;
    }
    template <typename t_object, typename... t_args> void construct(t_object* at, t_args&&... args)
    {
        ::new (static_cast<void*>(at)) t_object(std::forward<t_args>(args)...);
    }

    friend bool operator==(const t_bulk_allocator&, const t_bulk_allocator&) { return true; }

private:
    static constexpr std::size_t mapped_bytes = std::size_t(64) << 10;
};
