#!/usr/bin/env python3
"""Writes processor/engine/Exp2Table.h: 2^(k/128) for k = 0..127 as the
nearest double H[k] (its bits less k << 45, so adding the exponent's bits
gives the scale) and the remainder 2^(k/128) / H[k] - 1 rounded to a double,
both worked out with 300-bit arithmetic (mpmath)."""
import struct
import sys

import mpmath

mpmath.mp.prec = 300


def bits(d):
    return struct.unpack('<Q', struct.pack('<d', d))[0]


rows = []
for k in range(128):
    y = mpmath.power(2, mpmath.mpf(k) / 128)
    h = float(y)
    tail = float(y / h - 1)
    rows.append('    {0x%016xu, 0x%016xu},' % (bits(tail), bits(h) - (k << 45)))

out = open(sys.argv[1] if len(sys.argv) > 1 else 'processor/engine/Exp2Table.h', 'w')
out.write('''#pragma once
#include <cstdint>

// Written by tools/exp2_table.py. For k = 0..127: the bits of 2^(k/128) / H - 1
// and the bits of H less k << 45, H the double nearest 2^(k/128).
namespace zv::synth
{
inline constexpr std::uint64_t exp2Table[128][2] = {
''' + '\n'.join(rows) + '''
};
} // namespace zv::synth
''')
