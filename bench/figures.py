"""How every benchmark script states a measured figure: median, min and max over its runs."""

import statistics


def summary(label, values, unit=""):
    unit = " " + unit if unit else ""
    return (f"{label}: median {statistics.median(values):.4g}{unit}, min {min(values):.4g}, "
            f"max {max(values):.4g} ({len(values)} runs)")
