#!/usr/bin/python3
# scripts/check_pipe_readers.py: fails when a tracked shell script that runs under pipefail pipes
# into a reader that can end before its writer has written everything (grep -q, grep -m, grep -l,
# head, read, sed ...q, awk ...exit). Such a reader leaves the writer to die of SIGPIPE (status
# 141) when it writes after the reader has gone, which pipefail makes the pipeline's status: the
# line then fails now and then, more often on a busy machine. A script is under pipefail when it
# sets it, or when one that does sources it.
#
# Usage: check_pipe_readers.py SOURCE_FOLDER
import functools
import os
import re
import shlex
import subprocess
import sys

PIPEFAIL = re.compile(r"^\s*set\s+(-[a-zA-Z]*o\s+pipefail|-o\s+pipefail)\b", re.MULTILINE)
SOURCED = re.compile(r"^\s*(?:source|\.)\s+(.+)$", re.MULTILINE)
SCRIPT_NAME = re.compile(r"([\w.-]+\.sh)\b")

# grep's options that end it at a first match or line (-s only keeps its messages to itself), and
# those that take an argument (given joined, as -m1, or as the next word).
GREP_EARLY_SHORT = set("qlLm")
GREP_EARLY_LONG = ("--quiet", "--silent", "--max-count", "--files-with-matches",
                   "--files-without-match")
GREP_ARGUMENT_SHORT = set("efmABCdD")
GREP_ARGUMENT_LONG = ("--regexp", "--file", "--after-context", "--before-context", "--context",
                      "--directories", "--devices", "--label", "--include", "--exclude",
                      "--exclude-dir", "--color", "--colour", "--binary-files")
# Words that run the next word as the command, and how many arguments of their own follow them.
WRAPPERS = {"command": 0, "exec": 0, "env": 0, "nice": 0, "stdbuf": 0, "timeout": 1,
            "sudo": 0, "$sudo": 0, "!": 0, "time": 0}
SED_QUIT = re.compile(r"(^|[\d$;{}]\s*)[qQ]\s*\d*\s*([;}]|$)")
AWK_EXIT = re.compile(r"\bexit\b")
HEREDOC = re.compile(r"<<(-?)\s*[\'\"]?([A-Za-z_][\w.-]*)[\'\"]?")


class _Frame:
    """A command context: the script itself, or a $( ), ( ) or <( ) group within it, with the
    pipe stage being read in it (None outside one) and the line that stage begins on."""

    def __init__(self, code, closable):
        self.code = code
        self.closable = closable
        self.stage = None
        self.line = None


def pipe_stages(text):
    """(line number, command) for each command of text's pipelines that reads a pipe: the text
    after a '|' (not '||') up to the next '|', ';', '&', unjoined line end, or the ')' that closes
    the group the pipeline stands in. Quotes, comments, escapes and here-documents hide pipes; a
    case pattern's alternatives are no commands."""
    stages = []
    frames = [_Frame(code=True, closable=False)]
    heredocs = []
    line = 1
    i = 0

    def code():
        return next(f for f in reversed(frames) if f.code)

    def take(chunk, separator=False):
        top = code()
        for frame in frames:
            if frame.code and frame.stage is not None and not (separator and frame is top):
                if frame.line is None and chunk.strip():
                    frame.line = line
                frame.stage += chunk

    def end_stage(keep=True):
        top = code()
        if top.stage is not None and keep:
            stages.append((top.line or line, top.stage))
        top.stage, top.line = None, None

    while i < len(text):
        c, two = text[i], text[i:i + 2]
        top = frames[-1]
        if c == "\\":
            if text[i + 1:i + 2] == "\n":
                take(" ")
                line += 1
            else:
                take(two)
            i += 2
            continue
        if not top.code:
            # Inside double quotes: only $( ) opens commands.
            if c == '"':
                frames.pop()
            elif two == "$(":
                take(two)
                frames.append(_Frame(code=True, closable=True))
                i += 2
                continue
            take(c)
            line += c == "\n"
            i += 1
            continue
        if c == "'":
            close = text.find("'", i + 1)
            close = len(text) - 1 if close < 0 else close
            take(text[i:close + 1])
            line += text.count("\n", i, close + 1)
            i = close + 1
            continue
        if c == '"':
            take(c)
            frames.append(_Frame(code=False, closable=True))
        elif c == "#" and (i == 0 or text[i - 1] in " \t\n;|&("):
            close = text.find("\n", i)
            i = len(text) if close < 0 else close
            continue
        elif two == "${":
            # A parameter's expansion, whose patterns may hold a '|'.
            depth, close = 0, i
            while close < len(text):
                depth += {"{": 1, "}": -1}.get(text[close], 0)
                if depth == 0:
                    break
                close += 1
            take(text[i:close + 1])
            line += text.count("\n", i, close + 1)
            i = close + 1
            continue
        elif c == "(" or two == "$(":
            take(two if two == "$(" else c)
            frames.append(_Frame(code=True, closable=True))
            i += len(two) if two == "$(" else 1
            continue
        elif c == ")":
            if top.closable:
                end_stage()
                frames.pop()
                take(c)
            else:
                # A case pattern's end: its '|' parts are patterns, not commands.
                end_stage(keep=False)
        elif two in ("||", "&&"):
            end_stage()
            take(two, separator=True)
            i += 2
            continue
        elif c in ";&":
            end_stage()
            take(c, separator=True)
        elif c == "|":
            end_stage()
            take(c, separator=True)
            top.stage, top.line = "", None
            i += 2 if two == "|&" else 1
            continue
        elif c == "<" and two == "<<" and text[i + 2:i + 3] != "<":
            match = HEREDOC.match(text, i)
            if match:
                heredocs.append((match.group(2), match.group(1) == "-"))
                take(match.group(0))
                i = match.end()
                continue
            take(c)
        elif c == "\n":
            if top.stage is not None and not top.stage.strip():
                # A '|' at the end of a line: the pipeline goes on on the next.
                take(c)
            else:
                end_stage()
            line += 1
            i += 1
            for word, tabs in heredocs:
                while i < len(text):
                    close = text.find("\n", i)
                    close = len(text) if close < 0 else close
                    body = text[i:close]
                    i = close + 1
                    line += 1
                    if (body.lstrip("\t") if tabs else body) == word:
                        break
            heredocs = []
            continue
        else:
            take(c)
        i += 1
    end_stage()
    return stages


def words_of(command):
    try:
        return shlex.split(command, posix=True)
    except ValueError:
        return command.split()


def early_reader(command):
    """The name of the reader that can end early when command is one, else None."""
    words = words_of(command.strip().lstrip("({ "))
    while words and (re.match(r"^[A-Za-z_][A-Za-z0-9_]*=", words[0]) or words[0] in WRAPPERS):
        skip = WRAPPERS.get(words[0], 0)
        words = words[1:]
        while words and words[0].startswith("-"):
            words = words[1:]
        words = words[skip:]
    if not words:
        return None
    name, args = os.path.basename(words[0]), words[1:]
    if name in ("head", "read"):
        return name
    if name in ("grep", "egrep", "fgrep"):
        return "grep" if grep_ends_early(args) else None
    if name == "sed":
        scripts = [a for a in args if not a.startswith("-")]
        return "sed" if any(SED_QUIT.search(s) for s in scripts) else None
    if name in ("awk", "gawk", "mawk"):
        return "awk" if any(AWK_EXIT.search(a) for a in args) else None
    return None


def grep_ends_early(args):
    i = 0
    while i < len(args):
        arg = args[i]
        i += 1
        if arg == "--":
            break
        if arg.startswith("--"):
            option = arg.split("=", 1)[0]
            if option in GREP_EARLY_LONG:
                return True
            if option in GREP_ARGUMENT_LONG and "=" not in arg:
                i += 1
        elif arg.startswith("-") and len(arg) > 1:
            for j, letter in enumerate(arg[1:]):
                if letter in GREP_EARLY_SHORT:
                    return True
                if letter in GREP_ARGUMENT_SHORT:
                    if j == len(arg) - 2:
                        i += 1
                    break
    return False


def findings_in(text):
    """(line number, reader, line) for each pipe into an early reader in a script's text."""
    lines = text.split("\n")
    found = []
    for number, stage in pipe_stages(text):
        reader = early_reader(stage)
        if reader:
            found.append((number, reader, lines[number - 1].strip()))
    return found


def scripts_under_pipefail(files, read):
    """The files among files (paths) that set pipefail, and those they source, transitively."""
    by_name = {}
    for path in files:
        by_name.setdefault(os.path.basename(path), []).append(path)
    under = [p for p in files if PIPEFAIL.search(read(p))]
    seen = set(under)
    while under:
        path = under.pop()
        for target in SOURCED.findall(read(path)):
            match = SCRIPT_NAME.search(target)
            if not match:
                continue
            candidates = by_name.get(match.group(1), [])
            beside = [c for c in candidates if os.path.dirname(c) == os.path.dirname(path)]
            for sourced in beside or candidates:
                if sourced not in seen:
                    seen.add(sourced)
                    under.append(sourced)
    return sorted(seen)


def tracked_shell_scripts(root):
    """The shell scripts git tracks under root (its files, outside build/, when it is no git
    checkout): those named *.sh, and those whose first line starts a shell."""
    listing = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True)
    if listing.returncode == 0:
        listed = listing.stdout.decode().split("\0")
    else:
        listed = []
        for folder, folders, names in os.walk(root):
            folders[:] = [f for f in folders if f not in (".git", "build")]
            listed += [os.path.relpath(os.path.join(folder, name), root) for name in names]
    scripts = []
    for path in filter(None, listed):
        full = os.path.join(root, path)
        if not os.path.isfile(full):
            continue
        if path.endswith(".sh"):
            scripts.append(path)
            continue
        with open(full, "rb") as f:
            first = f.readline(200)
        if re.match(rb"#!\s*\S*/(env\s+)?(ba)?sh\b", first):
            scripts.append(path)
    return scripts


def check(files, read):
    """The scripts among files (paths) that run under pipefail, and (path, line number, reader,
    line) for each pipe into an early reader in them; read gives a path's text."""
    under = scripts_under_pipefail(files, read)
    return under, [(path, number, reader, line)
                   for path in under
                   for number, reader, line in findings_in(read(path))]


def main():
    if len(sys.argv) != 2:
        print("usage: check_pipe_readers.py SOURCE_FOLDER", file=sys.stderr)
        return 2
    root = sys.argv[1]

    @functools.cache
    def read(path):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            return f.read()

    under, found = check(tracked_shell_scripts(root), read)
    for path, number, reader, line in found:
        print(f"{path}:{number}: pipes into {reader}, which can end before its writer: {line}")
    if found:
        print("read the writer's whole output (grep PATTERN >/dev/null, sed -n 1p), or test a "
              "variable, a here-string or a file")
        return 1
    print(f"{len(under)} scripts under pipefail pipe into no reader that can end early")
    return 0


if __name__ == "__main__":
    sys.exit(main())
