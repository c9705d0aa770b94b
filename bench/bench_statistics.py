"""The benchmark's estimates: paired per-round ratios and differences with their 95 % intervals,
within one run and pooled over several runs."""

import math
import statistics

# Student's t at 97.5 % for few degrees of freedom, where an expansion is poor.
T_975 = {1: 12.706, 2: 4.303, 3: 3.182, 4: 2.776, 5: 2.571, 6: 2.447, 7: 2.365, 8: 2.306, 9: 2.262}
Z_975 = statistics.NormalDist().inv_cdf(0.975)

# How a comparison is estimated from its per-round values.
RATIO = "ratio"              # the geometric mean of the per-round ratios
MEDIAN_DIFFERENCE = "median"  # the median of the per-round differences, in KiB
MEAN_DIFFERENCE = "difference"  # the mean of the per-round differences, in µs


def t_quantile_975(df):
    """Student's t at 97.5 % (a table below 10 degrees of freedom, above it the Cornish-Fisher
    expansion, within 0.1 %)."""
    if df in T_975:
        return T_975[df]
    z = Z_975
    return z + (z ** 3 + z) / (4 * df) + (5 * z ** 5 + 16 * z ** 3 + 3 * z) / (96 * df ** 2)


class Estimate:
    """A figure with its 95 % interval: a ratio or a difference in KiB."""

    def __init__(self, value, low, high, kind):
        self.kind = kind
        convert = math.exp if kind == RATIO else (lambda figure: figure)
        self.value, self.low, self.high = convert(value), convert(low), convert(high)

    def text(self):
        if self.kind == RATIO:
            return f"{self.value:.3f} × [{self.low:.3f}–{self.high:.3f}]"
        if self.kind == MEAN_DIFFERENCE:
            return f"{self.value:+,.0f} µs [{self.low:+,.0f} – {self.high:+,.0f}]"
        return f"{self.value:+,.0f} KiB [{self.low:+,.0f} – {self.high:+,.0f}]"

    def verdict(self, target):
        """met when the whole interval lies within the target, missed when the whole interval lies
        beyond it; otherwise the figure cannot tell."""
        if self.high <= target:
            return "yes"
        return "**no**" if self.low > target else "not shown"


def per_round(numerators, denominators, kind):
    """The per-round logs of ratios, or the per-round differences."""
    if kind == RATIO:
        return [math.log(a / b) for a, b in zip(numerators, denominators)]
    return [a - b for a, b in zip(numerators, denominators)]


def _mean_interval(values):
    centre = statistics.fmean(values)
    if len(values) < 2:
        return centre, -math.inf, math.inf
    half = t_quantile_975(len(values) - 1) * statistics.stdev(values) / math.sqrt(len(values))
    return centre, centre - half, centre + half


def _median_interval(values):
    """The median with its distribution-free 95 % interval, from the order statistics: memory
    readings come in whole pages and have a tail (starts in which a thread's malloc arena holds
    more), which a mean would follow."""
    ordered = sorted(values)
    n = len(ordered)
    k = max(0, math.floor(n / 2 - Z_975 * math.sqrt(n) / 2) - 1)
    return statistics.median(ordered), ordered[k], ordered[n - 1 - k]


def _estimator(kind):
    return _median_interval if kind == MEDIAN_DIFFERENCE else _mean_interval


def within_run(values, kind):
    """One run's estimate from its per-round values."""
    return Estimate(*_estimator(kind)(values), kind)


def pooled(runs, kind):
    """The estimate over several runs, each a list of per-round values. The centre is the mean of
    the runs' estimates; the interval is the wider of the one over all rounds as one sample and the
    one from the runs' estimates alone, so a spread between runs larger than the noise within them
    widens it, as it must: the runs then disagree by more than their rounds can show."""
    if len(runs) == 1:
        return within_run(runs[0], kind)
    estimate = _estimator(kind)
    _, rounds_low, rounds_high = estimate([value for run in runs for value in run])
    centre, runs_low, runs_high = _mean_interval([estimate(run)[0] for run in runs])
    return Estimate(centre, min(rounds_low, runs_low), max(rounds_high, runs_high), kind)


BOOTSTRAP_RESAMPLES = 2000


def p95(values):
    """The 95th percentile, interpolated between order statistics."""
    ordered = sorted(values)
    at = 0.95 * (len(ordered) - 1)
    below = math.floor(at)
    above = min(below + 1, len(ordered) - 1)
    return ordered[below] + (ordered[above] - ordered[below]) * (at - below)


def _quantile_log_ratio(rounds_a, rounds_b, quantile):
    return math.log(quantile([v for r in rounds_a for v in r]) / quantile([v for r in rounds_b for v in r]))


def _bootstrap_interval(rounds_a, rounds_b, quantile, order):
    """The 95 % percentile interval of log(quantile(a) / quantile(b)) over resampled rounds; a
    round is resampled whole, both programs' figures together, so the pairing is kept."""
    indices = range(len(rounds_a))
    estimates = []
    for _ in range(BOOTSTRAP_RESAMPLES):
        chosen = order.choices(indices, k=len(rounds_a))
        estimates.append(_quantile_log_ratio([rounds_a[i] for i in chosen], [rounds_b[i] for i in chosen], quantile))
    estimates.sort()
    return estimates[int(0.025 * len(estimates))], estimates[int(0.975 * len(estimates)) - 1]


def quantile_ratio(runs_a, runs_b, quantile, order):
    """The ratio of one quantile (p95) of program a's figures to program b's, each run's and
    pooled. Each run is a list of rounds, each round a list of figures. A run's interval is a
    paired bootstrap over its rounds; the pooled centre is the mean of the runs' log ratios, its
    interval the wider of the bootstrap over all rounds and the runs' own t interval."""
    each = []
    for rounds_a, rounds_b in zip(runs_a, runs_b):
        low, high = _bootstrap_interval(rounds_a, rounds_b, quantile, order)
        each.append(Estimate(_quantile_log_ratio(rounds_a, rounds_b, quantile), low, high, RATIO))
    if len(each) == 1:
        return each, each[0]
    all_a = [r for run in runs_a for r in run]
    all_b = [r for run in runs_b for r in run]
    rounds_low, rounds_high = _bootstrap_interval(all_a, all_b, quantile, order)
    centre, runs_low, runs_high = _mean_interval([math.log(e.value) for e in each])
    return each, Estimate(centre, min(rounds_low, runs_low), max(rounds_high, runs_high), RATIO)
