#!/usr/bin/env python3
"""The differential conformance suite. Each probe's trace under Wine (standing in for Windows) is stored in
expected/<probe>.txt; every build compares the layer's trace (the Linux build, on the headless screen)
against it line by line without Wine (compare_trace.cpp), and the Wine run checks that the stored traces
are still Wine's.

    run_conformance.py summary --results DIR [--summary FILE] PROBE...
        sums up the layer's comparisons, which left their counts in DIR/PROBE.json, in one line
    run_conformance.py wine-start --win32-build DIR --work DIR
    run_conformance.py wine --win32-build DIR --work DIR PROBE
    run_conformance.py wine-stop --work DIR
        one private Xvfb and Wine prefix for the Wine runs; each run checks a stored trace against Wine's
    run_conformance.py refresh --win32-build DIR --work DIR PROBE...
        stores Wine's traces anew (after a Wine upgrade or a probe's change: review the diff)

A probe marks a line it knows to differ as "excluded[reason] ..."; the comparison skips such a pair and
the summary reports its reason. A probe exits with 0, or with the status its last line announces.
"""
import argparse
import json
import os
import pathlib
import re
import signal
import subprocess
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
EXPECTED = HERE / "expected"
sys.path.insert(0, str(HERE.parent / "e2e_wine"))

# A probe that ends through ExitProcess says so in its last line, with the status its parent must see.
EXIT_LINE = re.compile(r"^ExitProcess\(.*\): exit status (\d+)$")
PROBE_TIMEOUT = 30
SESSION_FILE = "session.json"
SESSION_START_TIMEOUT = 300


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


def expected_status(lines):
    """The exit status a trace announces in its last line, else 0."""
    match = EXIT_LINE.match(lines[-1]) if lines else None
    return int(match.group(1)) if match else 0


def stored_trace(probe):
    path = EXPECTED / (probe + ".txt")
    return path.read_text(encoding="utf-8").splitlines() if path.exists() else ["<no stored trace %s>" % path]


def status_difference(windows, rc, trace_lines, label):
    if rc == expected_status(windows):
        return None
    return (len(trace_lines), "exit %d" % expected_status(windows), "%s exit %d" % (label, rc))


# --- the layer's comparisons (compare_trace.cpp, one per probe) summed up --------------------------------
def command_summary(args):
    total_lines, failures, report = 0, [], []
    for probe in args.probes:
        path = pathlib.Path(args.results) / (probe + ".json")
        if not path.exists():
            failures.append(probe + " (not run)")
            continue
        result = json.loads(path.read_text(encoding="utf-8"))
        total_lines += result["compared"]
        report += ["excluded in %s: %s" % (probe, line) for line in result["excluded"]]
        if not result["equal"]:
            failures.append(probe)
    excluded_count = len(report)
    verdict = "all equal" if not failures else "%d differ: %s" % (len(failures), " ".join(failures))
    report.append("conformance: %d probes, %d trace lines compared, %d excluded, %s"
                  % (len(args.probes), total_lines, excluded_count, verdict))
    print("\n".join(report))
    if args.summary:
        pathlib.Path(args.summary).write_text("\n".join(report) + "\n", encoding="utf-8")
    return 0 if not failures else 1


# --- Wine: one session for all runs, kept by a process of its own -----------------------------------
def wine_module():
    """The Wine session's module, imported only where Wine runs."""
    import wine_session
    return wine_session


def wine_env(session):
    env = dict(session.env)
    # A crash ends the probe at once instead of waiting in the debugger.
    env["WINEDLLOVERRIDES"] = env.get("WINEDLLOVERRIDES", "") + ";winedbg.exe=d"
    return env


def wine_trace(session, win32_build, probe):
    return run(["wine", pathlib.Path(win32_build) / "conformance" / (probe + ".exe")], wine_env(session))


def process_alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    return True


def session_state(work):
    path = pathlib.Path(work) / SESSION_FILE
    return json.loads(path.read_text()) if path.exists() else None


def command_wine_serve(args):
    """Holds the session until SIGTERM; its state file says the session is ready, and where."""
    stopping = []
    signal.signal(signal.SIGTERM, lambda *_: stopping.append(True))
    wine = wine_module()
    session = wine.Session(args.work, args.win32_build)
    try:
        session.start()
        state = {"pid": os.getpid(), "display": session.display}
        (pathlib.Path(args.work) / SESSION_FILE).write_text(json.dumps(state))
        while not stopping:
            signal.pause()
    except wine.SetupError as e:
        print("conformance: Wine setup failed: %s" % e, file=sys.stderr)
        return 1
    finally:
        (pathlib.Path(args.work) / SESSION_FILE).unlink(missing_ok=True)
        session.stop()
    return 0


def command_wine_stop(args):
    state = session_state(args.work)
    if not state or not process_alive(state["pid"]):
        (pathlib.Path(args.work) / SESSION_FILE).unlink(missing_ok=True)
        return 0
    os.kill(state["pid"], signal.SIGTERM)
    deadline = time.monotonic() + 60
    while process_alive(state["pid"]) and time.monotonic() < deadline:
        time.sleep(0.1)
    return 0 if not process_alive(state["pid"]) else 1


def command_wine_start(args):
    command_wine_stop(args)  # a session a run before left behind
    work = pathlib.Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    with open(work / "session.log", "ab") as log:
        server = subprocess.Popen([sys.executable, __file__, "wine-serve", "--win32-build", args.win32_build,
                                   "--work", args.work], stdout=log, stderr=log, stdin=subprocess.DEVNULL,
                                  start_new_session=True)
    deadline = time.monotonic() + SESSION_START_TIMEOUT
    while server.poll() is None and time.monotonic() < deadline:
        if session_state(work):
            return 0
        time.sleep(0.1)
    print("conformance: the Wine session did not start (see %s)" % (work / "session.log"), file=sys.stderr)
    if server.poll() is None:
        server.terminate()
    return 1


def attached_session(args):
    state = session_state(args.work)
    if not state or not process_alive(state["pid"]):
        return None
    session = wine_module().Session(args.work, args.win32_build)
    session.display = state["display"]
    return session


def command_wine(args):
    session = attached_session(args)
    if not session:
        print("conformance: no Wine session (wine-start first)", file=sys.stderr)
        return 1
    stored = stored_trace(args.probe)
    windows, rc = wine_trace(session, args.win32_build, args.probe)
    # Wine's own trace must be the stored one line for line, excluded lines included.
    difference = next(((n, want, got) for n, (want, got) in enumerate(zip(stored, windows), start=1)
                       if want != got), None)
    if not difference and len(stored) != len(windows):
        difference = (min(len(stored), len(windows)) + 1, "%d lines" % len(stored), "%d lines" % len(windows))
    difference = difference or status_difference(stored, rc, windows, "wine")
    if difference:
        number, want, got = difference
        print("STALE %s at line %d\n  stored: %s\n  wine:   %s\n(if Wine is right: run_conformance.py refresh)"
              % (args.probe, number, want, got))
        return 1
    print("still Wine's: %s (%d lines)" % (args.probe, len(stored)))
    return 0


def command_refresh(args):
    wine = wine_module()
    session = wine.Session(args.work, args.win32_build)
    try:
        session.start()
        EXPECTED.mkdir(exist_ok=True)
        for probe in args.probes:
            windows, rc = wine_trace(session, args.win32_build, probe)
            if rc != expected_status(windows):
                print("%s: Wine's run ended with %d; not stored" % (probe, rc), file=sys.stderr)
                continue
            (EXPECTED / (probe + ".txt")).write_text("\n".join(windows) + "\n", encoding="utf-8")
            print("stored %s (%d lines)" % (probe, len(windows)))
    except wine.SetupError as e:
        print("conformance: Wine setup failed: %s" % e, file=sys.stderr)
        return 1
    finally:
        session.stop()
    return 0


def parser_of():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    summary = commands.add_parser("summary")
    summary.add_argument("--results", required=True)
    summary.add_argument("--summary", help="file to write the summary into as well, for the test command to show")
    summary.add_argument("probes", nargs="+")
    for name, probes in (("wine-start", None), ("wine-serve", None), ("wine-stop", None), ("wine", "?"),
                         ("refresh", "+")):
        wine = commands.add_parser(name)
        wine.add_argument("--work", required=True, help="the Wine session's directory (its prefix is kept)")
        wine.add_argument("--win32-build", required=name != "wine-stop")
        if probes == "?":
            wine.add_argument("probe")
        elif probes:
            wine.add_argument("probes", nargs=probes)
    return parser


COMMANDS = {"summary": command_summary, "wine-start": command_wine_start,
            "wine-serve": command_wine_serve, "wine-stop": command_wine_stop, "wine": command_wine,
            "refresh": command_refresh}

if __name__ == "__main__":
    arguments = parser_of().parse_args()
    sys.exit(COMMANDS[arguments.command](arguments))
