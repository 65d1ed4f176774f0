// The estimate from the registers: their harmonic mean, and for few keys, while many registers
// are still empty, the count of the empty ones, which is closer there.
#include "messages/t_key_count_estimate.h"

#include <cmath>

std::size_t t_key_count_estimate::estimate() const
{
    const double m = double(registers_.size());
    double sum = 0;
    std::size_t empty = 0;
    for (const std::uint8_t reg : registers_)
    {
        sum += std::ldexp(1.0, -int(reg));
        empty += reg == 0 ? 1 : 0;
    }
    const double alpha = 0.7213 / (1 + 1.079 / m);
    double estimate = alpha * m * m / sum;
    if (estimate <= 2.5 * m && empty > 0)
        estimate = m * std::log(m / double(empty));
    return std::size_t(std::llround(estimate));
}
