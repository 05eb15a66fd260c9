"""Measures the browser edition's speed in headless Chromium from file://:
the time from the start of navigation to the page being ready (the module
compiled, the controls wired) beside that of an empty page, loaded in turn
so that both meet the same load on the machine, and the time of one Convert
from the press of the button to the result boxes filled, at 32 and at 4096
bits. Prints medians; asserts only that the page works, since timings depend
on the machine. Then where the time to ready goes: a few more loads of each
under Chromium's tracing (devtools.py), their main thread's work by step.

Usage: python3 speed.py path/to/numeral-studio.html [path/to/an/earlier/page.html]
(an earlier page is loaded in turn with the two, for its figure beside theirs)
"""

import pathlib
import statistics
import sys

from selenium.webdriver.support.ui import WebDriverWait

import browser
import devtools

LOADS = 25
CONVERT_ROUNDS = 5  # each a fresh page and CONVERTS at each length
CONVERTS = 20
TRACED = 7  # loads of each under tracing, which slows them: for the steps' shares, apart from the figures above
GOAL_MS, GOAL_BYTES = 5.0, 100_000

# For comparison: an empty page, which reaches its one script when the
# browser's own work for a navigation from file:// is done.
EMPTY = ('<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>empty</title></head>'
         '<body><script>document.documentElement.dataset.ready = performance.now().toFixed(1)</script></body></html>')

# One Convert after another of numbers of the given digits at a length: the
# button pressed, the handler run, the boxes written.
CONVERT = """
    const [n, len, digits] = arguments, out = [];
    const $ = (id) => document.getElementById(id);
    $('base').value = 'dec';
    $('base').dispatchEvent(new Event('change'));
    $('length').value = String(len);
    $('length-form').requestSubmit();
    for (let i = 0; i < n; ++i) {
      $('number').value = String(1000003 * i + 1) + digits;
      const t0 = performance.now();
      $('convert').click();
      out.push(performance.now() - t0);
    }
    return [out, $('r3').value];"""


def load(d, url):
    d.get("about:blank")
    d.get(url)
    WebDriverWait(d, 10).until(lambda d: d.execute_script("return document.documentElement.dataset.ready"))
    return float(d.execute_script("return document.documentElement.dataset.ready"))


def print_steps(events, page_url, empty_url, traced):
    """The medians of each step's time over the traced loads, the page's
    beside the empty page's."""
    ours = devtools.steps(events, page_url, [p for _, p in traced])
    theirs = devtools.steps(events, empty_url, [e for e, _ in traced])
    if len(ours) != len(traced) or len(theirs) != len(traced):
        print(f"web page: steps: the trace has {len(ours)} and {len(theirs)} of the {len(traced)} loads")
        return
    names = [s for s, _ in devtools.STEPS] + sorted({s for run in ours + theirs for s in run} - {s for s, _ in devtools.STEPS})
    med = lambda runs, s: statistics.median(run.get(s, 0.0) for run in runs)
    print(f"web page: steps to ready, medians of {len(traced)} traced loads (ms; tracing slows them): "
          f"ready {statistics.median(p for _, p in traced):.1f}, an empty page's {statistics.median(e for e, _ in traced):.1f}")
    for s in names:
        print(f"web page: step {s:<52} {med(ours, s):6.2f}  (an empty page {med(theirs, s):5.2f})")


def main(page, before=None):
    b = browser.Browser()
    try:
        d = b.driver
        empty = pathlib.Path(b.profile) / "empty.html"
        empty.write_text(EMPTY, encoding="utf-8")
        baseline, ready, earlier, size = [], [], [], 0
        converts = {32: [], 4096: []}
        for _ in range(LOADS):
            baseline.append(load(d, browser.page_url(empty)))
            ready.append(load(d, browser.page_url(page)))
            size = d.execute_script("return performance.getEntriesByType('navigation')[0].decodedBodySize")
            if before:
                earlier.append(load(d, browser.page_url(before)))
        # Apart from the loads, so that the work of one does not slow the next.
        for _ in range(CONVERT_ROUNDS):
            load(d, browser.page_url(page))
            # 4096 bits: a number of 1232 decimal digits or so.
            for bits, digits in ((32, ""), (4096, "7" * 1225)):
                times, last = d.execute_script(CONVERT, CONVERTS, bits, digits)
                if last in ("", "--"):
                    print(f"FAIL: Convert at {bits} bits gave no result")
                    return 1
                converts[bits].extend(times)
        page_url, empty_url = browser.page_url(page), browser.page_url(empty)
        load(d, page_url)  # the browser as warm as for the loads above
        events, traced = devtools.trace(d, lambda: [(load(d, empty_url), load(d, page_url)) for _ in range(TRACED)])
        print(f"web page: {size} bytes (goal: under {GOAL_BYTES})")
        print(f"web page: load to ready median {statistics.median(ready):.1f} ms "
              f"(min {min(ready):.1f}, max {max(ready):.1f}); an empty page: median {statistics.median(baseline):.1f} ms "
              f"(min {min(baseline):.1f}); {LOADS} loads of each from file://, in turn")
        print(f"web page: ready {statistics.median(r - e for r, e in zip(ready, baseline)):.1f} ms after an empty page "
              f"(median of the {LOADS} differences; goal: within {GOAL_MS:.0f} ms)")
        if before:
            print(f"web page: the earlier page ready {statistics.median(r - e for r, e in zip(earlier, baseline)):.1f} ms "
                  f"after an empty page (median of the {LOADS} differences, loaded in the same turns)")
        print_steps(events, page_url, empty_url, traced)
        # The browser's clock has a resolution of 0.1 ms here: the mean says more.
        for bits, times in converts.items():
            print(f"web page: one Convert at {bits} bits median {statistics.median(times):.3f} ms, "
                  f"mean {statistics.mean(times):.3f} ms (max {max(times):.3f}; {len(times)} runs)")
        return 0
    finally:
        b.close()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
