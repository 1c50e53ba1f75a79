"""The game's level composition, in Python, so pools can be sized to the draws their levels make.

The generator is the game's subtractive one (engine/core/SubtractiveRandom.cpp) and the draws
follow LocationsConfig::LocationsForLevel; tests/game/levels/ShippedPoolsTest.cpp checks the
shipped pools with the game's own code.
"""

M_BIG = 2147483647
M_SEED = 161803398


def _i32(v):
    v &= 0xFFFFFFFF
    return v - (1 << 32) if v >= 1 << 31 else v


class SubtractiveRandom:
    def __init__(self, seed):
        sub = M_BIG if seed == -(1 << 31) else abs(seed)
        mj = _i32(M_SEED - sub)
        a = [0] * 56
        a[55] = mj
        mk = 1
        for i in range(1, 55):
            ii = (21 * i) % 55
            a[ii] = mk
            mk = _i32(mj - mk)
            if mk < 0:
                mk += M_BIG
            mj = a[ii]
        for _ in range(1, 5):
            for i in range(1, 56):
                a[i] = _i32(a[i] - a[1 + (i + 30) % 55])
                if a[i] < 0:
                    a[i] += M_BIG
        self.a, self.inext, self.inextp = a, 0, 21

    def sample(self):
        self.inext = 1 if self.inext + 1 >= 56 else self.inext + 1
        self.inextp = 1 if self.inextp + 1 >= 56 else self.inextp + 1
        ret = _i32(self.a[self.inext] - self.a[self.inextp])
        if ret == M_BIG:
            ret -= 1
        if ret < 0:
            ret += M_BIG
        self.a[self.inext] = ret
        return ret * (1.0 / M_BIG)

    def next(self, lo, hi):
        return lo if hi <= lo else int(self.sample() * (hi - lo)) + lo


def level_count(level, lo=2, hi=3):
    """How many locations regular level `level` has."""
    return SubtractiveRandom(level).next(lo, hi + 1)


def draws(first, last, lo=2, hi=3):
    """Locations drawn by the regular levels first..last."""
    return sum(level_count(n, lo, hi) for n in range(first, last + 1))


def first_index(level, pool_size, bonus=False, lo=2, hi=3):
    """The pool index the first draw takes at `level` while the pool's stored list is empty."""
    r = SubtractiveRandom(level)
    if not bonus:
        r.next(lo, hi + 1)
    return r.next(0, pool_size)
