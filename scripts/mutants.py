#!/usr/bin/env python3
"""Mutants of the checks' arithmetic: does some test notice when one operation changes?

Each row of MUTANTS replaces one operation of a check by a near twin (a division by a constant by
a product with its reciprocal, a store to a double one step early or late, a regrouped product,
a constant's literal by a nearby value). For each, on a copy of the tracked files in
build-mutants/source, the script builds the numeric core, the checks and their unit tests without
Qt (build-mutants/build), runs `ctest -L unit`, and compares what the checks show on seeded random
typed inputs (tests/checks/shown_texts.cpp) with what the unchanged checks show. Outcomes:
  killed      a unit test fails
  equivalent  the tests pass and no shown text differs on the sample
  SURVIVOR    the tests pass, yet some shown text differs: a test row is missing
  no build    the mutant does not compile (a row to fix)
A survivor wants a row in the checks' test tables (tests/checks/*_test.cpp) with the inputs of a
run it changes and the unchanged texts: build-mutants/differences/NUMBER.txt lists each such run,
its line as the unchanged checks print it, then the mutant's (NUMBER: the row's place in MUTANTS,
the table's first column). The source tree is only read; the copy's file is put back after each
mutant, on Ctrl+C too. Takes 15 to 20 minutes on 2 cores, most of it building the mutants.

  scripts/mutants.py                      every mutant, 100000 runs of each check
  scripts/mutants.py --runs 1000 torsion  the rows whose file or text contains "torsion"
  scripts/mutants.py 3,17                 rows 3 and 17 (the table's first column)
  scripts/mutants.py --markdown table.md  the table as Markdown too

Exit code 1 when there is a survivor.
"""

import argparse
import pathlib
import re
import shutil
import signal
import subprocess
import sys
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent

# One row a mutant: the file under src/, the original text (it must occur exactly once), the
# replacement. A mutant that changes several places at once (a value kept in extended precision
# through a function's signature) gives tuples of originals and replacements.
MUTANTS = [
    # torsion_check.cpp: the shortened pi
    ("checks/torsion_check.cpp", "MakeExtended(0xC90FDA6896C24EC5, -62)", "3.1415926"),
    ("checks/torsion_check.cpp", "MakeExtended(0xC90FDA6896C24EC5, -62)", "3.1415926L"),
    ("checks/torsion_check.cpp", "0xC90FDA6896C24EC5", "0xC90FDA6896C24EC4"),
    # millimetres to metres
    ("checks/torsion_check.cpp", "Divide(StoreDouble(ReadField(form, field)), 1000)",
     "Multiply(StoreDouble(ReadField(form, field)), Divide(1, 1000))"),
    ("checks/torsion_check.cpp", "Divide(StoreDouble(ReadField(form, field)), 1000)",
     "Multiply(StoreDouble(ReadField(form, field)), 0.001)"),
    ("checks/torsion_check.cpp", "Divide(StoreDouble(ReadField(form, field)), 1000)",
     "Divide(ReadField(form, field), 1000)"),
    # the polar section modulus
    ("checks/torsion_check.cpp", "Extended q = Multiply(alpha, alpha);",
     "Extended q = StoreDouble(Multiply(alpha, alpha));"),
    ("checks/torsion_check.cpp", "q = Multiply(q, q);", "q = Multiply(Multiply(q, alpha), alpha);"),
    ("checks/torsion_check.cpp", "const Extended u = Subtract(1, q);",
     "const Extended u = StoreDouble(Subtract(1, q));"),
    ("checks/torsion_check.cpp",
     "Extended p = Multiply(kPi, D);\n  p = Multiply(p, D);\n  p = Multiply(p, D);",
     "Extended p = Multiply(D, D);\n  p = Multiply(p, D);\n  p = Multiply(p, kPi);"),
    ("checks/torsion_check.cpp",
     ("Extended p = Multiply(kPi, D);", "Extended w = Multiply(u, p);"),
     ("Extended p = Multiply(Multiply(kPi, u), D);", "Extended w = p;")),
    ("checks/torsion_check.cpp", "Extended w = Multiply(u, p);", "Extended w = Multiply(p, u);"),
    ("checks/torsion_check.cpp", "Extended w = Multiply(u, p);",
     "Extended w = Multiply(u, StoreDouble(p));"),
    ("checks/torsion_check.cpp", "Extended w = Multiply(u, p);\n  w = Divide(w, 16);",
     "Extended w = Multiply(u, Divide(p, 16));"),
    ("checks/torsion_check.cpp", "w = Divide(w, 16);", "w = Multiply(w, 0.0625);"),
    ("checks/torsion_check.cpp", "w = Divide(w, 16);", "w = Divide(StoreDouble(w), 16);"),
    ("checks/torsion_check.cpp",
     ("double PolarSectionModulus(double D, double alpha)", "return StoreDouble(w);",
      "const double Wp =", "Quantity::kPolarModulus, Wp"),
     ("Extended PolarSectionModulus(double D, double alpha)", "return w;", "const Extended Wp =",
      "Quantity::kPolarModulus, StoreDouble(Wp)")),
    # the ratio of the diameters
    ("checks/torsion_check.cpp", "StoreDouble(Divide(d, D))", "StoreDouble(Multiply(d, Divide(1, D)))"),
    ("checks/torsion_check.cpp",
     ("double PolarSectionModulus(double D, double alpha)",
      "const double alpha = StoreDouble(Divide(d, D));", "Quantity::kRatio, alpha"),
     ("double PolarSectionModulus(double D, Extended alpha)", "const Extended alpha = Divide(d, D);",
      "Quantity::kRatio, StoreDouble(alpha)")),
    # the inputs
    ("checks/torsion_check.cpp", "const double T = StoreDouble(ReadField(form, Field::Edit3));",
     "const Extended T = ReadField(form, Field::Edit3);"),
    ("checks/torsion_check.cpp", "const double n = StoreDouble(ReadField(form, Field::Edit6));",
     "const Extended n = ReadField(form, Field::Edit6);"),
    # the maximum stress
    ("checks/torsion_check.cpp", "Divide(Divide(T, Wp), 1000000)", "Divide(T, Multiply(Wp, 1000000))"),
    ("checks/torsion_check.cpp", "Divide(Divide(T, Wp), 1000000)", "Multiply(Divide(T, Wp), 1e-6)"),
    ("checks/torsion_check.cpp", "Divide(Divide(T, Wp), 1000000)",
     "Multiply(Divide(T, Wp), Divide(1, 1000000))"),
    ("checks/torsion_check.cpp", "Divide(Divide(T, Wp), 1000000)", "Divide(Divide(T, 1000000), Wp)"),
    ("checks/torsion_check.cpp", "Divide(Divide(T, Wp), 1000000)",
     "Divide(StoreDouble(Divide(T, Wp)), 1000000)"),
    ("checks/torsion_check.cpp", "Divide(Divide(T, Wp), 1000000));",
     "StoreDouble(Divide(Divide(T, Wp), 1000000)));"),
    # the allowable stress
    ("checks/torsion_check.cpp", "Divide(Divide(ReadField(form, Field::Edit5), 2), n)",
     "Divide(ReadField(form, Field::Edit5), Multiply(2, n))"),
    ("checks/torsion_check.cpp", "Divide(Divide(ReadField(form, Field::Edit5), 2), n)",
     "Divide(Multiply(ReadField(form, Field::Edit5), 0.5), n)"),
    ("checks/torsion_check.cpp", "Divide(Divide(ReadField(form, Field::Edit5), 2), n)",
     "Divide(Divide(ReadField(form, Field::Edit5), n), 2)"),
    ("checks/torsion_check.cpp", "Divide(Divide(ReadField(form, Field::Edit5), 2), n)",
     "Divide(Divide(StoreDouble(ReadField(form, Field::Edit5)), 2), n)"),
    ("checks/torsion_check.cpp", "Divide(Divide(ReadField(form, Field::Edit5), 2), n)",
     "Divide(StoreDouble(Divide(ReadField(form, Field::Edit5), 2)), n)"),
    # the verdict, on the values as shown
    ("checks/torsion_check.cpp", "const double tauShown = StoreDouble(ReadField(form, Field::Edit4));",
     "const double tauShown = StoreDouble(Divide(Divide(T, Wp), 1000000));"),
    ("checks/torsion_check.cpp", "const double allowShown = StoreDouble(ReadField(form, Field::Edit7));",
     "const double allowShown = StoreDouble(Divide(Divide(ReadField(form, Field::Edit5), 2), n));"),
    ("checks/torsion_check.cpp", "Subtract(allowShown, std::fabs(tauShown)) < 0",
     "Subtract(allowShown, std::fabs(tauShown)) <= 0"),
    ("checks/torsion_check.cpp", "Subtract(allowShown, std::fabs(tauShown)) < 0",
     "allowShown < std::fabs(tauShown)"),
    # axial_check.cpp: pi
    ("checks/axial_check.cpp", "MakeExtended(0xC90FDAA22168C235, -62)", "3.141592653589793"),
    ("checks/axial_check.cpp", "MakeExtended(0xC90FDAA22168C235, -62)", "3.14159265358979323846L"),
    ("checks/axial_check.cpp", "0xC90FDAA22168C235", "0xC90FDAA22168C234"),
    # the cross-section area
    ("checks/axial_check.cpp", "const Extended t = Multiply(d, d);",
     "const Extended t = StoreDouble(Multiply(d, d));"),
    ("checks/axial_check.cpp",
     "Extended s = Multiply(D, D);\n  const Extended t = Multiply(d, d);\n  s = Subtract(s, t);",
     "Extended s = Multiply(Subtract(D, d), numeric::Add(D, d));"),
    ("checks/axial_check.cpp", "s = Subtract(s, t);\n  s = Multiply(s, kPi);",
     "s = Subtract(Multiply(s, kPi), Multiply(t, kPi));"),
    ("checks/axial_check.cpp", "s = Multiply(s, kPi);", "s = Multiply(StoreDouble(s), kPi);"),
    ("checks/axial_check.cpp", "s = Multiply(s, kPi);\n  s = Divide(s, 4);",
     "s = Multiply(s, Divide(kPi, 4));"),
    ("checks/axial_check.cpp", "s = Divide(s, 4);", "s = Multiply(s, 0.25);"),
    ("checks/axial_check.cpp",
     ("double CrossSectionArea(double D, double d)", "return StoreDouble(s);", "const double A =",
      "Quantity::kArea, A"),
     ("Extended CrossSectionArea(double D, double d)", "return s;", "const Extended A =",
      "Quantity::kArea, StoreDouble(A)")),
    # the inputs
    ("checks/axial_check.cpp", "const double yieldStrength = StoreDouble(ReadField(form, Field::Edit8));",
     "const Extended yieldStrength = ReadField(form, Field::Edit8);"),
    ("checks/axial_check.cpp", "const double n = StoreDouble(ReadField(form, Field::Edit9));",
     "const Extended n = ReadField(form, Field::Edit9);"),
    ("checks/axial_check.cpp", "const double F = StoreDouble(ReadField(form, Field::Edit12));",
     "const Extended F = ReadField(form, Field::Edit12);"),
    # the stress and the allowable force
    ("checks/axial_check.cpp", "StoreDouble(Divide(F, A))", "StoreDouble(Multiply(F, Divide(1, A)))"),
    ("checks/axial_check.cpp", "const double sigma = StoreDouble(Divide(F, A));",
     "const Extended sigma = Divide(F, A);"),
    ("checks/axial_check.cpp", "Multiply(Divide(yieldStrength, n), A)",
     "Divide(Multiply(yieldStrength, A), n)"),
    ("checks/axial_check.cpp", "Multiply(Divide(yieldStrength, n), A)",
     "Multiply(StoreDouble(Divide(yieldStrength, n)), A)"),
    ("checks/axial_check.cpp", "WriteField(form, Field::Edit14, allowedForce);",
     "WriteField(form, Field::Edit14, Multiply(Divide(yieldStrength, n), A));"),
    # the allowable force in kgf
    ("checks/axial_check.cpp", "StoreDouble(Divide(allowedForce, 10))",
     "StoreDouble(Multiply(allowedForce, 0.1))"),
    ("checks/axial_check.cpp", "StoreDouble(Divide(allowedForce, 10))",
     "StoreDouble(Multiply(allowedForce, Divide(1, 10)))"),
    ("checks/axial_check.cpp", "StoreDouble(Divide(allowedForce, 10))",
     "StoreDouble(Divide(Multiply(Divide(yieldStrength, n), A), 10))"),
    ("checks/axial_check.cpp", "StoreDouble(Divide(allowedForce, 10))",
     "StoreDouble(Multiply(Divide(yieldStrength, Multiply(n, 10)), A))"),
    ("checks/axial_check.cpp", "const double allowedForceKgf = StoreDouble(Divide(allowedForce, 10));",
     "const Extended allowedForceKgf = Divide(allowedForce, 10);"),
    # shaft_geometry.cpp: which shaft cannot exist
    ("checks/shaft_geometry.cpp", "d > D ||", "d >= D ||"),
    ("checks/shaft_geometry.cpp", "D < 0 ||", "D <= 0 ||"),
    ("checks/shaft_geometry.cpp", "d < 0)", "d <= 0)"),
    # shaft_sizing.cpp: the angle of twist, the allowable torque, the load's share, the inner
    # diameter beside a ratio, and the comparisons that decide a step
    ("checks/shaft_sizing.cpp", "MakeExtended(0xC90FDAA22168C235, -62)", "3.141592653589793"),
    ("checks/shaft_sizing.cpp", "Divide(StoreDouble(ParseNumberText(outer, in.mark)), 1000)",
     "Multiply(StoreDouble(ParseNumberText(outer, in.mark)), 0.001)"),
    ("checks/shaft_sizing.cpp", "Extended q = Multiply(alpha, alpha);",
     "Extended q = StoreDouble(Multiply(alpha, alpha));"),
    ("checks/shaft_sizing.cpp", "Extended p = Multiply(kPi, D);", "Extended p = StoreDouble(Multiply(kPi, D));"),
    ("checks/shaft_sizing.cpp", "StoreDouble(Divide(Multiply(Subtract(1, q), p), 32))",
     "StoreDouble(Multiply(Subtract(1, q), Divide(p, 32)))"),
    ("checks/shaft_sizing.cpp", "StoreDouble(Divide(Multiply(Subtract(1, q), p), 32))",
     "StoreDouble(Divide(Multiply(StoreDouble(Subtract(1, q)), p), 32))"),
    ("checks/shaft_sizing.cpp", "const double Ip = StoreDouble(Divide(Multiply(Subtract(1, q), p), 32));",
     "const Extended Ip = Divide(Multiply(Subtract(1, q), p), 32);"),
    ("checks/shaft_sizing.cpp", "Multiply(G, 1000000000)", "Multiply(G, 1e9L)"),
    ("checks/shaft_sizing.cpp",
     "Divide(StoreDouble(ParseNumberText(in.load_text, in.mark)), Multiply(G, 1000000000))",
     "Divide(Divide(StoreDouble(ParseNumberText(in.load_text, in.mark)), G), 1000000000)"),
    ("checks/shaft_sizing.cpp", "theta = Divide(theta, Ip);", "theta = Multiply(theta, Divide(1, Ip));"),
    ("checks/shaft_sizing.cpp", "return Divide(theta, kPi);", "return Multiply(theta, Divide(1, kPi));"),
    ("checks/shaft_sizing.cpp", "theta = Multiply(theta, 180);", "theta = Divide(theta, Divide(1, 180));"),
    ("checks/shaft_sizing.cpp",
     "!(ParseNumberText(in.twist_allow_text, in.mark) <",
     "!(ParseNumberText(in.twist_allow_text, in.mark) <="),
    ("checks/shaft_sizing.cpp",
     "!(ParseNumberText(form[page.results[page.allowable]], in.mark) <",
     "!(ParseNumberText(form[page.results[page.allowable]], in.mark) <="),
    ("checks/shaft_sizing.cpp",
     "Multiply(ParseNumberText(in.section_text, in.mark), ParseNumberText(outer, in.mark))",
     "Multiply(StoreDouble(ParseNumberText(in.section_text, in.mark)), ParseNumberText(outer, in.mark))"),
    ("checks/shaft_sizing.cpp", "Multiply(Multiply(shown, *polar_modulus), 1000000)",
     "Multiply(Multiply(StoreDouble(shown), *polar_modulus), 1000000)"),
    ("checks/shaft_sizing.cpp", "Text(Multiply(Divide(load, allowed), 100), in.mark)",
     "Text(Divide(Multiply(load, 100), allowed), in.mark)"),
    ("checks/shaft_sizing.cpp", "Text(Multiply(Divide(load, allowed), 100), in.mark)",
     "Text(Multiply(load, Divide(100, allowed)), in.mark)"),
    # numeric/arithmetic.h: the division every check uses
    ("numeric/arithmetic.h", "return CheckedResult(a / b);", "return CheckedResult(a * (1 / b));"),
]


def run(command, **kwargs):
    return subprocess.run(command, cwd=ROOT, text=True, capture_output=True, **kwargs)


def copy_sources(source):
    """The tracked files (and new ones git does not ignore) into `source`, each only when it
    differs, so that a second run rebuilds only what changed."""
    listed = run(["git", "ls-files", "-co", "--exclude-standard", "-z"], check=True).stdout
    for name in filter(None, listed.split("\0")):
        original, copy = ROOT / name, source / name
        if not original.is_file() or (copy.is_file() and copy.read_bytes() == original.read_bytes()):
            continue
        copy.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(original, copy)


def build(source, build_dir):
    configure = ["cmake", "-S", source, "-B", build_dir, "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                 "-DYINGLI_WERROR=ON", "-DYINGLI_BUILD_GUI=OFF", "-DYINGLI_BUILD_BENCH=OFF",
                 "-DBUILD_TESTING=ON"]
    if not (build_dir / "CMakeCache.txt").exists() and run(configure).returncode:
        return False
    for target in ("all", "checks_shown_texts"):
        if run(["cmake", "--build", build_dir, "--target", target, "-j2"]).returncode:
            return False
    return True


def failed_tests(build_dir):
    """The failing unit tests, and the rows of the tables whose trace names them."""
    result = run(["ctest", "--test-dir", build_dir, "-L", "unit", "-j2", "--no-tests=error",
                  "--output-on-failure"])
    if result.returncode == 0:
        return []
    failed = re.findall(r"^\s*\d+ - (\S+) \(.+\)$", result.stdout, re.M) or ["ctest"]
    rows = re.findall(r"Google Test trace:\n[^\n]*?: ([^\n]+)", result.stdout)
    return failed + [f'row "{row}"' for row in dict.fromkeys(rows)]


def shown_texts(build_dir, seed, runs):
    """One line a run: the page, the mark and the inputs, then "->" and what the check shows."""
    result = run([build_dir / "tests" / "checks_shown_texts", str(seed), str(runs)])
    lines = result.stdout.splitlines()
    return lines + [f"the driver ended with {result.returncode}"] if result.returncode else lines


def differences(reference, texts, listing):
    """How many runs show other texts, and the first of them: its inputs, then both results.
    Every such run goes to `listing`, the unchanged line followed by the mutant's."""
    differing = [(a, b) for a, b in zip(reference, texts) if a != b]
    differing += [(a, "(missing)") for a in reference[len(texts):]]
    listing.write_text("".join(f"{a}\n{b}\n" for a, b in differing))
    if not differing:
        return "0"
    expected, got = differing[0]
    return f"{len(differing)}: {expected.replace(chr(9), ' ')} ≠ {got.split(chr(9) + '->')[-1].strip()}"


def selected(pattern, number, row):
    """Rows by number ("3,17") or by a text their file or texts contain."""
    if re.fullmatch(r"[0-9,]+", pattern):
        return str(number) in pattern.split(",")
    return pattern in repr(row)


def brief(caught):
    """The first test rows that failed (else the first tests), and how many more did."""
    rows = [c for c in caught if c.startswith("row ")] or caught
    return ", ".join(rows[:2]) + (f" (+{len(rows) - 2})" if len(rows) > 2 else "")


def describe(row):
    path, original, replacement = row
    originals = original if isinstance(original, tuple) else (original,)
    replacements = replacement if isinstance(replacement, tuple) else (replacement,)
    return path, list(zip(originals, replacements))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("pattern", nargs="?", default="",
                        help='only these rows: their numbers ("3,17") or a text they contain')
    parser.add_argument("--runs", type=int, default=100000, help="random runs of each check")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--work", type=pathlib.Path, default=ROOT / "build-mutants")
    parser.add_argument("--markdown", type=pathlib.Path, help="write the table there too")
    args = parser.parse_args()
    source, build_dir = args.work / "source", args.work / "build"
    # A kill by the terminal puts the mutated copy back as Ctrl+C does.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(130))
    signal.signal(signal.SIGHUP, lambda *_: sys.exit(130))

    start = time.monotonic()
    copy_sources(source)
    if not build(source, build_dir) or failed_tests(build_dir):
        sys.exit("mutants.py: the unchanged sources do not build or their unit tests fail")
    reference = shown_texts(build_dir, args.seed, args.runs)

    table, survivors = [], []
    (args.work / "differences").mkdir(exist_ok=True)
    for number, row in enumerate(MUTANTS, 1):
        path, changes = describe(row)
        if not selected(args.pattern, number, row):
            continue
        file = source / "src" / path
        original = file.read_text()
        mutated = original
        for old, new in changes:
            if mutated.count(old) != 1:
                sys.exit(f"mutants.py: {path} does not hold exactly one {old!r}: update its row")
            mutated = mutated.replace(old, new)
        line = original[: original.index(changes[0][0])].count("\n") + 1
        try:
            file.write_text(mutated)
            if not build(source, build_dir):
                outcome, caught, differ = "no build", [], ""
            else:
                caught = failed_tests(build_dir)
                listing = args.work / "differences" / f"{number}.txt"
                differ = differences(reference, shown_texts(build_dir, args.seed, args.runs), listing)
                outcome = "killed" if caught else "SURVIVOR" if differ != "0" else "equivalent"
        finally:
            file.write_text(original)
        change = "; ".join(f"`{old}` → `{new}`" for old, new in changes).replace("\n", "⏎ ")
        mutant = f"{path}:{line}"
        table.append((str(number), mutant, change, outcome, brief(caught), differ.split(":")[0]))
        if outcome == "SURVIVOR":
            survivors.append(f"- {number}. {mutant} {change}: {differ}")
        print(f"{outcome:10} {number}. {mutant} {change}", flush=True)
        print(f"           caught by: {', '.join(caught) or '-'}; texts differ: {differ}", flush=True)

    lines = ["| # | mutant | original → replacement | outcome | caught by | runs that differ |",
             "|---|---|---|---|---|---|"]
    lines += ["| " + " | ".join(cell.replace("|", "\\|") for cell in row) + " |" for row in table]
    outcomes = [row[3] for row in table]
    counts = {o: outcomes.count(o) for o in ("killed", "equivalent", "SURVIVOR", "no build")}
    lines.append("")
    lines.append(", ".join(f"{n} {o}" for o, n in counts.items()) + f"; {args.runs} runs of each "
                 f"check (seed {args.seed}); {time.monotonic() - start:.0f} s")
    if survivors:
        lines += ["", "Survivors, each with its first run that differs (inputs -> texts ≠ the mutant's):"]
        lines += survivors
    print("\n".join(lines))
    if args.markdown:
        args.markdown.write_text("\n".join(lines) + "\n")
    sys.exit(1 if counts["SURVIVOR"] else 0)


if __name__ == "__main__":
    main()
