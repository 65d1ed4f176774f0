// Build-time tool: renders the default background picture, a jade-green mottled texture of
// 128 x 128 pixels, and writes it as a 24-bit BMP file. The texture tiles seamlessly because
// its noise lattice wraps around at the picture's edges.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

namespace
{
constexpr int side = 128;

// A wrapping lattice of pseudo-random values, smoothly interpolated.
class wrapped_noise
{
public:
    wrapped_noise(int cells, std::uint32_t seed) : cells_(cells), values_(cells * cells)
    {
        for (auto& v : values_)
        {
            seed = seed * 1664525u + 1013904223u;
            v = double(seed >> 8) / double(1u << 24);
        }
    }
    double at(double x, double y) const
    {
        const double fx = x * cells_ / side, fy = y * cells_ / side;
        const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
        const double tx = smooth(fx - x0), ty = smooth(fy - y0);
        const double a = value(x0, y0), b = value(x0 + 1, y0);
        const double c = value(x0, y0 + 1), d = value(x0 + 1, y0 + 1);
        return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
    }

private:
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    double value(int x, int y) const
    {
        x = ((x % cells_) + cells_) % cells_;
        y = ((y % cells_) + cells_) % cells_;
        return values_[y * cells_ + x];
    }
    int cells_;
    std::vector<double> values_;
};

void put_le(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(char((value >> (8 * i)) & 0xFF));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: make_jade OUTPUT.bmp\n";
        return 2;
    }
    const std::array<wrapped_noise, 4> octaves{wrapped_noise(4, 7), wrapped_noise(8, 11),
                                               wrapped_noise(16, 13), wrapped_noise(32, 17)};
    const int row_bytes = side * 3; // already a multiple of four
    std::ofstream out(argv[1], std::ios::binary);
    out.put('B');
    out.put('M');
    put_le(out, 54 + row_bytes * side, 4);
    put_le(out, 0, 4);
    put_le(out, 54, 4);
    put_le(out, 40, 4);
    put_le(out, side, 4);
    put_le(out, side, 4);
    put_le(out, 1, 2);
    put_le(out, 24, 2);
    put_le(out, 0, 4);
    put_le(out, row_bytes * side, 4);
    put_le(out, 2835, 4);
    put_le(out, 2835, 4);
    put_le(out, 0, 4);
    put_le(out, 0, 4);
    for (int y = side - 1; y >= 0; --y) // BMP rows run bottom-up
        for (int x = 0; x < side; ++x)
        {
            double n = 0, weight = 0.5, total = 0;
            for (const auto& o : octaves)
            {
                n += o.at(x, y) * weight;
                total += weight;
                weight *= 0.5;
            }
            n /= total;
            // Veins: thin darker bands where the noise crosses a few fixed levels.
            const double vein = std::pow(std::abs(std::sin(n * 18.0)), 6.0);
            const double shade = 0.72 + 0.35 * n - 0.18 * vein;
            const auto channel = [&](double base)
            {
                const double v = base * shade;
                return char(v < 0 ? 0 : v > 255 ? 255 : int(v));
            };
            out.put(channel(120)); // blue
            out.put(channel(175)); // green
            out.put(channel(95));  // red
        }
    return out ? 0 : 1;
}
