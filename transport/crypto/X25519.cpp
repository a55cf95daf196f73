// X25519 in constant time over ten signed limbs, with the Montgomery ladder swapping by masks.
#include "transport/crypto/X25519.h"

#include <algorithm>

#include "transport/crypto/Const.h"
#include "transport/crypto/CryptoSpans.h"
#include "transport/crypto/SpanCryptoExtensions.h"

namespace scrivora::crypto {

// Computes X25519 shared secrets and public keys. Func checks the sizes, Ladder clamps a copy of
// the scalar and walks its bits from the top, and Encode writes the one reduced result. Between
// Decode and Encode, values are ten signed limbs that Mul and MulSmall carry back to size, while
// Add and Sub leave theirs uncarried. The base point is little-endian, so the 9 comes first and
// the rest are zero.
const std::array<std::uint8_t, 32> X25519::BasePoint = {9};

namespace {

using Fe = X25519::FieldElement;

// Limb i starts at bit kOffset[i] and holds kWidth[i] bits.
constexpr int kOffset[10] = {0, 26, 51, 77, 102, 128, 153, 179, 204, 230};
constexpr int kWidth[10] = {26, 25, 26, 25, 26, 25, 26, 25, 26, 25};

// Carries a wide result back into limbs of about their width (signed, balanced); the top
// limb's carry wraps around times 19, since 2^255 = 19 modulo p.
Fe Carry(std::int64_t h[10]) {
    // The first pass can push a large carry from limb 9 back into limb 0; the second spreads it
    // out again.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 10; ++i) {
            const std::int64_t unit = std::int64_t{1} << kWidth[i];
            // Adding half a unit rounds to nearest: a 26-bit limb of 67108863 carries 1 and keeps
            // -1.
            const std::int64_t c = (h[i] + unit / 2) >> kWidth[i];
            h[i] -= c * unit;
            if (i < 9) {
                h[i + 1] += c;
            } else {
                h[0] += c * 19;
            }
        }
    }
    Fe out;
    for (int i = 0; i < 10; ++i) out.x[i] = static_cast<std::int32_t>(h[i]);
    return out;
}

// No carry here: the limbs may grow by a bit. Ladder passes such sums straight to a
// multiplication, whose 64-bit totals have room for them.
Fe Add(const Fe& f, const Fe& g) {
    Fe h;
    for (int i = 0; i < 10; ++i) h.x[i] = f.x[i] + g.x[i];
    return h;
}

Fe Sub(const Fe& f, const Fe& g) {
    Fe h;
    for (int i = 0; i < 10; ++i) h.x[i] = f.x[i] - g.x[i];
    return h;
}

// Schoolbook product: two odd limbs meet one bit above their sum's limb (hence the 2),
// and products past limb 9 wrap around times 19.
Fe Mul(const Fe& f, const Fe& g) {
    std::int64_t h[10] = {};
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            std::int64_t p = static_cast<std::int64_t>(f.x[i]) * g.x[j];
            // Limbs 1 and 1 meet at bit 26 + 26 = 52, but limb 2 starts at bit 51, hence the
            // doubling.
            if ((i & j & 1) != 0) p *= 2;
            const int k = i + j;
            // Limbs 5 and 5 meet at bit 256, one above 255: the product is doubled and goes into
            // limb 0 times 19.
            if (k >= 10) {
                h[k - 10] += p * 19;
            } else {
                h[k] += p;
            }
        }
    }
    return Carry(h);
}

Fe Square(const Fe& f) { return Mul(f, f); }

Fe MulSmall(const Fe& f, std::int32_t small) {
    std::int64_t h[10];
    for (int i = 0; i < 10; ++i) h[i] = static_cast<std::int64_t>(f.x[i]) * small;
    return Carry(h);
}

Fe SquareTimes(Fe f, int times) {
    for (int i = 0; i < times; ++i) f = Square(f);
    return f;
}

// z^(p - 2) = z^(2^255 - 21) by a fixed chain of squarings and products.
Fe Invert(const Fe& z) {
    // Each z2_n holds z^(2^n - 1): n squarings and a product with itself double n. The last step
    // gives (2^250 - 1) * 32 + 11 = 2^255 - 21. Zero maps to zero.
    const Fe z2 = Square(z);
    const Fe z9 = Mul(SquareTimes(z2, 2), z);
    const Fe z11 = Mul(z9, z2);
    const Fe z2_5 = Mul(Square(z11), z9);  // z^(2^5 - 1)
    const Fe z2_10 = Mul(SquareTimes(z2_5, 5), z2_5);
    const Fe z2_20 = Mul(SquareTimes(z2_10, 10), z2_10);
    const Fe z2_40 = Mul(SquareTimes(z2_20, 20), z2_20);
    const Fe z2_50 = Mul(SquareTimes(z2_40, 10), z2_10);
    const Fe z2_100 = Mul(SquareTimes(z2_50, 50), z2_50);
    const Fe z2_200 = Mul(SquareTimes(z2_100, 100), z2_100);
    const Fe z2_250 = Mul(SquareTimes(z2_200, 50), z2_50);
    return Mul(SquareTimes(z2_250, 5), z11);
}

void ConditionalSwap(Fe& a, Fe& b, std::uint32_t swap) {
    // `swap` must be 0 or 1: 1 becomes a mask of all ones, 0 leaves both values as they are.
    const std::int32_t mask = -static_cast<std::int32_t>(swap);
    for (int i = 0; i < 10; ++i) {
        const std::int32_t t = mask & (a.x[i] ^ b.x[i]);
        a.x[i] ^= t;
        b.x[i] ^= t;
    }
}

// Little-endian u-coordinate, its top bit ignored.
Fe Decode(std::span<const std::uint8_t> bytes) {
    Fe f;
    for (int i = 0; i < 10; ++i) {
        std::uint64_t window = 0;
        const int first = kOffset[i] / 8;
        // Limb 9 starts at bit 6 of byte 28 and ends at bit 254, so the window stops at byte 31
        // and the mask drops bit 255.
        for (int b = 0; b < 5 && first + b < 32; ++b) window |= static_cast<std::uint64_t>(bytes[first + b]) << (8 * b);
        f.x[i] = static_cast<std::int32_t>((window >> (kOffset[i] % 8)) & ((std::uint64_t{1} << kWidth[i]) - 1));
    }
    return f;
}

// The fully reduced value, little-endian.
void Encode(const Fe& f, std::span<std::uint8_t> out) {
    std::int64_t h[10];
    for (int i = 0; i < 10; ++i) h[i] = f.x[i];
    // Floor carries until every limb lies within its width: the value is then below 2^255.
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 0; i < 10; ++i) {
            // The shift rounds down, so a negative limb borrows from the next: -1 in limb 0
            // becomes 2^26 - 1 with a carry of -1.
            const std::int64_t c = h[i] >> kWidth[i];
            h[i] -= c * (std::int64_t{1} << kWidth[i]);
            if (i < 9) {
                h[i + 1] += c;
            } else {
                h[0] += c * 19;
            }
        }
    }
    std::uint64_t v[4] = {};
    for (int i = 0; i < 10; ++i) {
        const auto limb = static_cast<std::uint64_t>(h[i]);
        const int word = kOffset[i] / 64, shift = kOffset[i] % 64;
        v[word] |= limb << shift;
        // Limb 2 starts at bit 51: 13 of its bits fit in word 0 and the other 13 go to word 1.
        if (shift + kWidth[i] > 64) v[word + 1] |= limb >> (64 - shift);
    }
    // v is below 2^255; v >= p exactly when v + 19 reaches 2^255, and then v - p is that
    // sum without its top bit. Chosen with a mask.
    std::uint64_t t[4];
    std::uint64_t carry = 19;
    for (int w = 0; w < 4; ++w) {
        t[w] = v[w] + carry;
        // An unsigned sum below its addend has wrapped.
        carry = t[w] < carry ? 1 : 0;
    }
    const std::uint64_t reduce = 0 - (t[3] >> 63);
    t[3] &= ~(std::uint64_t{1} << 63);
    for (int w = 0; w < 4; ++w) {
        const std::uint64_t r = (t[w] & reduce) | (v[w] & ~reduce);
        for (int b = 0; b < 8; ++b) out[w * 8 + b] = static_cast<std::uint8_t>(r >> (8 * b));
    }
}

// Output is written after scalar and point have been read, so it may overlap either of them.
void Ladder(std::span<std::uint8_t> output, std::span<const std::uint8_t> scalar, std::span<const std::uint8_t> point) {
    std::array<std::uint8_t, 32> k;
    std::copy(scalar.begin(), scalar.end(), k.begin());
    // Clamping makes the scalar a multiple of 8, clears bit 255 and sets bit 254, so the ladder
    // has the same length for each key.
    k[0] &= 248;
    k[31] &= 127;
    k[31] |= 64;

    const Fe x1 = Decode(point);
    // The pairs x2:z2 and x3:z3 start as the neutral element (1:0) and the point itself; their
    // difference stays the point, which is why x1 enters each step.
    Fe x2, z2, x3 = x1, z3;
    x2.x[0] = 1;
    z3.x[0] = 1;
    std::uint32_t swap = 0;
    for (int t = 254; t >= 0; --t) {
        const std::uint32_t bit = (k[t >> 3] >> (t & 7)) & 1u;
        // The swap back is put off and merged with the next one: two equal bits in a row need no
        // swap.
        swap ^= bit;
        ConditionalSwap(x2, x3, swap);
        ConditionalSwap(z2, z3, swap);
        swap = bit;

        const Fe a = Add(x2, z2);
        const Fe aa = Square(a);
        const Fe b = Sub(x2, z2);
        const Fe bb = Square(b);
        const Fe e = Sub(aa, bb);
        const Fe c = Add(x3, z3);
        const Fe d = Sub(x3, z3);
        const Fe da = Mul(d, a);
        const Fe cb = Mul(c, b);
        x3 = Square(Add(da, cb));
        z3 = Mul(x1, Square(Sub(da, cb)));
        x2 = Mul(aa, bb);
        // Since e = aa - bb, bb + 121666 * e equals aa + 121665 * e.
        z2 = Mul(e, Add(bb, MulSmall(e, 121666)));
    }
    // The swap owed by the last bit is still open.
    ConditionalSwap(x2, x3, swap);
    ConditionalSwap(z2, z3, swap);
    // If z2 is zero, its inverse is zero too and the output is 32 zero bytes, which the
    // three-argument Func reports as false.
    Encode(Mul(x2, Invert(z2)), output);
    SpanCryptoExtensions::SecureClear(k);
}

void CheckSizes(std::span<std::uint8_t> output, std::span<const std::uint8_t> scalar) {
    if (output.size() != 32) ThrowArgument("Invalid output size", "output");
    if (scalar.size() != 32) ThrowArgument("Invalid scalar size", "scalar");
}

}  // namespace

void X25519::Func(std::span<std::uint8_t> output, std::span<const std::uint8_t> scalar) {
    CheckSizes(output, scalar);
    Ladder(output, scalar, BasePoint);
}

void X25519::Func(const ByteSpan& output, const ByteSpan& scalar) { Func(Bytes(output), Bytes(scalar)); }

bool X25519::Func(std::span<std::uint8_t> output, std::span<const std::uint8_t> scalar,
                  std::span<const std::uint8_t> point) {
    CheckSizes(output, scalar);
    if (point.size() != 32) ThrowArgument("Invalid point size", "point");
    Ladder(output, scalar, point);
    // The output has been written even when this returns false.
    return !Const::ConstantCompareZeroSpan(output);
}

bool X25519::Func(const ByteSpan& output, const ByteSpan& scalar, const ByteSpan& point) {
    return Func(Bytes(output), Bytes(scalar), Bytes(point));
}

}  // namespace scrivora::crypto
