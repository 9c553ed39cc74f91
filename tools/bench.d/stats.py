"""Part of tools/bench: the statistics of its tables, with the standard library only.

The figures come in pairs: one of quiletta.exe and one of the minimal program, measured side by
side (two starts next to each other, or the same interval of time). A ratio's interval is a
bootstrap over those pairs, with a fixed seed, so the same data always give the same interval.
"""

import random
import statistics

SEED = 20240601
RESAMPLES = 4000


def median(values):
    return statistics.median(values)


def quartiles(values):
    """The first and the third quartile (both the value itself for a single one)."""
    if len(values) < 2:
        return values[0], values[0]
    q1, _, q3 = statistics.quantiles(values, n=4, method="inclusive")
    return q1, q3


def ratio(pairs):
    """The median of the pairs' ratios (first value / second), over the pairs whose second
    value is above 0; None when fewer than half of them are. The ratio of each pair, not of the
    two medians: the two values of a pair share the machine's state at the time, which a busy
    machine changes from one pair to the next."""
    ratios = [a / b for a, b in pairs if b > 0]
    if not ratios or 2 * len(ratios) < len(pairs):
        return None
    return median(ratios)


def ratio_interval(pairs, level=0.95):
    """The bootstrap interval (percentile method) of ratio(pairs), resampling the pairs; None
    when there are fewer than two pairs or most resamples have no ratio."""
    if len(pairs) < 2:
        return None
    rng = random.Random(SEED)
    count = len(pairs)
    ratios = []
    for _ in range(RESAMPLES):
        sample = [pairs[rng.randrange(count)] for _ in range(count)]
        r = ratio(sample)
        if r is not None:
            ratios.append(r)
    if len(ratios) < RESAMPLES / 2:
        return None
    ratios.sort()
    tail = (1 - level) / 2
    low = ratios[int(tail * (len(ratios) - 1))]
    high = ratios[int(round((1 - tail) * (len(ratios) - 1)))]
    return low, high


def verdict(low, high, target):
    """'met' when the whole interval lies at or under the target, 'not met' when all of it lies
    above, 'unclear' when it straddles the target."""
    if high <= target:
        return "met"
    if low > target:
        return "not met"
    return "unclear"
