#!/usr/bin/env python3
"""The differential conformance suite: every probe runs against the layer (the Linux build, on the
headless screen) and as a Windows program under Wine on one private Xvfb with one prefix; the two
traces are compared line by line.

    run_conformance.py --linux-probes DIR --win32-build DIR --work DIR PROBE...

A probe marks a line it knows to differ as "excluded[reason] ..."; such a pair is skipped and its
reason reported. A probe exits with 0, or with the status its last line announces. For each probe the first difference is printed; the last line sums up the suite.
Exit code 0 when every probe's traces agree.
"""
import argparse
import pathlib
import re
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "e2e_wine"))
from wine_session import Session, SetupError  # noqa: E402

EXCLUDED = "excluded["
# A probe that ends through ExitProcess says so in its last line, with the status its parent must see.
EXIT_LINE = re.compile(r"^ExitProcess\(.*\): exit status (\d+)$")
PROBE_TIMEOUT = 30


def lines_of(output):
    return output.decode("utf-8", errors="replace").replace("\r\n", "\n").splitlines()


def run(argv, env=None):
    """The probe's trace and exit code; a probe that hangs ends its trace with a line that says so."""
    if not pathlib.Path(argv[-1]).exists():
        return ["<no probe %s>" % argv[-1]], 127
    try:
        proc = subprocess.run([str(a) for a in argv], env=env, capture_output=True, timeout=PROBE_TIMEOUT)
    except subprocess.TimeoutExpired as e:
        return lines_of(e.stdout or b"") + ["<timed out after %d s>" % PROBE_TIMEOUT], 124
    return lines_of(proc.stdout), proc.returncode


def wine_env(session):
    env = dict(session.env)
    # A crash ends the probe at once instead of waiting in the debugger.
    env["WINEDLLOVERRIDES"] = env.get("WINEDLLOVERRIDES", "") + ";winedbg.exe=d"
    return env


def reason_of(line):
    return line[len(EXCLUDED):line.index("]")] if line.startswith(EXCLUDED) and "]" in line else None


def expected_status(lines):
    """The exit status a trace announces in its last line, else 0."""
    match = EXIT_LINE.match(lines[-1]) if lines else None
    return int(match.group(1)) if match else 0


def compare(windows, layer):
    """(lines compared, [(reason, line)] excluded, first difference or None)."""
    excluded = []
    for number, (want, got) in enumerate(zip(windows, layer), start=1):
        want_reason, got_reason = reason_of(want), reason_of(got)
        if want_reason is not None and want_reason == got_reason:
            excluded.append((want_reason, want))
            continue
        if want != got:
            return number, excluded, (number, want, got)
    compared = min(len(windows), len(layer))
    if len(windows) != len(layer):
        number = compared + 1
        want = windows[compared] if len(windows) > compared else "<end of trace>"
        got = layer[compared] if len(layer) > compared else "<end of trace>"
        return compared, excluded, (number, want, got)
    return compared, excluded, None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--linux-probes", required=True)
    parser.add_argument("--win32-build", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--keep", help="directory to write both traces of every probe into")
    parser.add_argument("--summary", help="file to write the summary into as well, for the test command to show")
    parser.add_argument("probes", nargs="+")
    args = parser.parse_args()

    session = Session(args.work, args.win32_build)
    try:
        session.start()
    except SetupError as e:
        print("conformance: setup failed: %s" % e, file=sys.stderr)
        session.stop()
        return 1
    total_lines, failures, all_excluded = 0, [], []
    try:
        for probe in args.probes:
            windows, windows_rc = run(["wine", pathlib.Path(args.win32_build) / "conformance" / (probe + ".exe")],
                                      wine_env(session))
            layer, layer_rc = run([pathlib.Path(args.linux_probes) / probe])
            if args.keep:
                keep = pathlib.Path(args.keep)
                keep.mkdir(parents=True, exist_ok=True)
                (keep / (probe + ".windows.txt")).write_text("\n".join(windows) + "\n")
                (keep / (probe + ".layer.txt")).write_text("\n".join(layer) + "\n")
            compared, excluded, difference = compare(windows, layer)
            total_lines += compared
            all_excluded += [(probe, reason, line) for reason, line in excluded]
            if windows_rc != expected_status(windows) or layer_rc != expected_status(layer):
                difference = difference or (len(windows), "exit %d" % windows_rc, "exit %d" % layer_rc)
            if difference:
                number, want, got = difference
                failures.append(probe)
                print("DIFFERS %s at line %d\n  windows: %s\n  layer:   %s" % (probe, number, want, got))
            else:
                print("equal   %s (%d lines)" % (probe, compared))
    finally:
        session.stop()
    report = ["excluded in %s: %s" % (probe, line) for probe, reason, line in all_excluded]
    verdict = "all equal" if not failures else "%d differ: %s" % (len(failures), " ".join(failures))
    report.append("conformance: %d probes, %d trace lines compared, %d excluded, %s"
                  % (len(args.probes), total_lines, len(all_excluded), verdict))
    print("\n".join(report))
    if args.summary:
        pathlib.Path(args.summary).write_text("\n".join(report) + "\n")
    return 0 if not failures else 1


if __name__ == "__main__":
    sys.exit(main())
