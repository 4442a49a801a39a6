#!/usr/bin/python3
# tests/scripts/check_pipe_readers_test.py: the pipes that scripts/check_pipe_readers.py reports
# in scripts under pipefail, and those it lets pass, on small scripts of its own.
#
# Usage: check_pipe_readers_test.py SOURCE_FOLDER
import importlib.util
import os
import sys
import unittest

HEADER = "#!/usr/bin/env bash\nset -euo pipefail\n"

# Each case: its name, the scripts (name: text), and what the check reports: (script, line,
# reader). A script given without HEADER's pipefail runs under it only when one that sets it
# sources it.
CASES = [
    ("grep -q after a writer", {"a.sh": HEADER + "printf '%s\\n' x | grep -q x || exit 1\n"},
     [("a.sh", 3, "grep")]),
    ("grep's early options, alone and in clusters",
     {"a.sh": HEADER + "a | grep -Eq x\n"
                       "a | grep -m1 x\n"
                       "a | grep -m 1 x\n"
                       "a | grep --max-count=1 x\n"
                       "a | grep --quiet x\n"
                       "a | grep -l x\n"
                       "a | LC_ALL=C grep -qF x\n"
                       "a | timeout 5 grep -q x\n"
                       "a | grep -A 1 -q x\n"
                       "a | grep '-q' x\n"},
     [("a.sh", n, "grep") for n in range(3, 13)]),
    ("grep that reads everything",
     {"a.sh": HEADER + "a | grep x >/dev/null\n"
                       "a | grep -c x\n"
                       "a | grep -v x\n"
                       "a | grep -s x\n"
                       "a | grep -eq x\n"
                       "a | grep -e -q\n"
                       "a | grep -- -q\n"
                       "a | grep -A 1 x\n"},
     []),
    ("head, read, sed that quits, awk that exits",
     {"a.sh": HEADER + "x=$(a | head -n 1)\n"
                       "a | read -r x\n"
                       "a | sed 1q\n"
                       "a | sed -n '1{p;q}'\n"
                       "a | awk '{print; exit}'\n"},
     [("a.sh", n, r) for n, r in [(3, "head"), (4, "read"), (5, "sed"), (6, "sed"), (7, "awk")]]),
    ("readers that read everything",
     {"a.sh": HEADER + "x=$(a | sed -n 1p)\n"
                       "a | sed 's/q/x/'\n"
                       "a | awk '{print $2}'\n"
                       "a | tail -n 1\n"
                       "a | sort -u | tr -d x\n"
                       "a | while read -r f; do echo \"$f\"; done\n"},
     []),
    ("tests with no pipe",
     {"a.sh": HEADER + "grep -q x <<<\"$y\"\n"
                       "grep -q x file\n"
                       "[[ $y == *x* ]]\n"
                       "a || grep -q x file\n"
                       "a |& tee log\n"
                       "read -r w h < <(a | awk '{print $1, $2}')\n"},
     []),
    ("pipes in quotes and comments are not pipes",
     {"a.sh": HEADER + "echo 'a | head' \"b | grep -q x\"  # c | head\n"
                       "# a | grep -q x\n"
                       "case $1 in a | head) ;; esac\n"
                       "echo \\| head\n"
                       "cat <<-'END'\n"
                       "\ta | head -n 1\n"
                       "\tEND\n"
                       "echo \"${x//|/ }\" | sort\n"},
     []),
    ("a pipeline over lines, in a substitution and in a group",
     {"a.sh": HEADER + "x=$(a |\n"
                       "  sed 's/x//' |\n"
                       "  head -n 1)\n"
                       "y=$(a | grep -q x) && z=$(b | sort)\n"
                       "{ a | head -c 1; }\n"
                       "for f in *; do\n"
                       "  echo\n"
                       "done | head -n 1\n"
                       "if ! a | grep -q x; then :; fi\n"
                       "echo \"now: $(a | head -n 1)\"\n"},
     [("a.sh", 5, "head"), ("a.sh", 6, "grep"), ("a.sh", 7, "head"), ("a.sh", 10, "head"),
      ("a.sh", 11, "grep"), ("a.sh", 12, "head")]),
    ("no pipefail, no finding; set -o pipefail counts",
     {"a.sh": "#!/bin/bash\nset -eu\na | grep -q x\n",
      "b.sh": "#!/bin/bash\nset -o pipefail\na | head -n 1\n"},
     [("b.sh", 3, "head")]),
    ("a script sourced by one under pipefail, and what it sources in turn",
     {"a.sh": HEADER + "source \"$(dirname \"$0\")/lib.sh\" arg\n",
      "lib.sh": "# sourced\n. \"$here/more.sh\"\nf() { a | grep -q x; }\n",
      "more.sh": "g() { b | head -n 1; }\n",
      "other.sh": "h() { c | grep -q x; }\n"},
     [("lib.sh", 3, "grep"), ("more.sh", 1, "head")]),
]


def load_check(root):
    path = os.path.join(root, "scripts", "check_pipe_readers.py")
    spec = importlib.util.spec_from_file_location("check_pipe_readers", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class PipeReaders(unittest.TestCase):
    def test_cases(self):
        for name, files, expected in CASES:
            with self.subTest(name):
                _, found = CHECK.check(list(files), files.__getitem__)
                self.assertEqual(sorted((path, line, reader) for path, line, reader, _ in found),
                                 sorted(expected))


if __name__ == "__main__":
    CHECK = load_check(sys.argv.pop(1))
    unittest.main()
