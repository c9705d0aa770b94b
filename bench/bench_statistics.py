"""The benchmark's estimates: paired per-round ratios and differences with their 95 % intervals,
within one run and pooled over several runs."""

import math
import statistics

# Student's t at 97.5 % for few degrees of freedom, where an expansion is poor.
T_975 = {1: 12.706, 2: 4.303, 3: 3.182, 4: 2.776, 5: 2.571, 6: 2.447, 7: 2.365, 8: 2.306, 9: 2.262}


def t_quantile_975(df):
    """Student's t at 97.5 % (a table below 10 degrees of freedom, above it the Cornish-Fisher
    expansion, within 0.1 %)."""
    if df in T_975:
        return T_975[df]
    z = statistics.NormalDist().inv_cdf(0.975)
    return z + (z ** 3 + z) / (4 * df) + (5 * z ** 5 + 16 * z ** 3 + 3 * z) / (96 * df ** 2)


class Estimate:
    """A figure with its 95 % interval: a ratio (from logs) or a difference."""

    def __init__(self, centre, half_width, is_ratio):
        self.is_ratio = is_ratio
        convert = math.exp if is_ratio else (lambda value: value)
        self.value, self.low, self.high = (convert(centre), convert(centre - half_width),
                                           convert(centre + half_width))

    def text(self):
        if self.is_ratio:
            return f"{self.value:.3f} × [{self.low:.3f}–{self.high:.3f}]"
        return f"{self.value:+,.0f} KiB [{self.low:+,.0f} – {self.high:+,.0f}]"

    def verdict(self, target):
        """met when the whole interval lies within the target, missed when the whole interval lies
        beyond it; otherwise the figure cannot tell."""
        if self.high <= target:
            return "yes"
        return "**no**" if self.low > target else "not shown"


def _mean_with_half_width(values):
    if len(values) < 2:
        return statistics.fmean(values), math.inf
    return (statistics.fmean(values),
            t_quantile_975(len(values) - 1) * statistics.stdev(values) / math.sqrt(len(values)))


def per_round(numerators, denominators, is_ratio):
    """The per-round logs of ratios, or the per-round differences."""
    if is_ratio:
        return [math.log(a / b) for a, b in zip(numerators, denominators)]
    return [a - b for a, b in zip(numerators, denominators)]


def within_run(values, is_ratio):
    """One run's estimate from its per-round values (logs of ratios, or differences)."""
    return Estimate(*_mean_with_half_width(values), is_ratio)


def pooled(runs, is_ratio):
    """The estimate over several runs, each a list of per-round values. The centre is the mean of
    the runs' means; the interval is the wider of the one over all rounds as one sample and the
    one from the runs' means alone, so a spread between runs larger than the noise within them
    widens it, as it must: the runs then disagree by more than their rounds can show."""
    if len(runs) == 1:
        return within_run(runs[0], is_ratio)
    every_round = [value for run in runs for value in run]
    _, rounds_half = _mean_with_half_width(every_round)
    run_means = [statistics.fmean(run) for run in runs]
    centre, runs_half = _mean_with_half_width(run_means)
    return Estimate(centre, max(rounds_half, runs_half), is_ratio)
