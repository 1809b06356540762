#!/usr/bin/env python3
"""Writes the seed corpora in fuzz/corpus/<target>/ from the fixtures in tests/data.

Every seed has a name of its own (the fixture folder it came from, plus a few variants), so no
seed overwrites another; a seed whose bytes an earlier one already has is left out. The members target takes mem.dat, a NUL byte and jyoho.dat; the
start-up target takes the seven files in start-up order separated by NUL bytes, and a part of
the single byte 0xFF stands for a missing file.
"""

import pathlib
import shutil

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATA = ROOT / "tests" / "data"
CORPUS = ROOT / "fuzz" / "corpus"

STARTUP_ORDER = ["day.dat", "yobimem.dat", "mem.dat", "jyoho.dat", "time.dat", "opt.dat",
                 "teabua.dat"]
SINGLE = {"day": "day.dat", "yobimem": "yobimem.dat", "time": "time.dat", "opt": "opt.dat",
          "teabua": "teabua.dat"}
MISSING = b"\xff"


def folders():
    """(seed name, {file name: bytes}) for every fixture folder, overrides laid over base."""
    base = {p.name: p.read_bytes() for p in (DATA / "base").iterdir()}
    yield "base", base
    yield "full", {p.name: p.read_bytes() for p in (DATA / "full").iterdir()}
    for case in sorted((DATA / "startup").iterdir()):
        files = dict(base)
        files.update({p.name: p.read_bytes() for p in case.iterdir()})
        yield "startup-" + case.name, files


def variants(files):
    """Line ends and marks an edit in another editor may leave."""
    yield "", files
    yield "-lf", {k: v.replace(b"\r\n", b"\n") for k, v in files.items()}
    yield "-bom", {k: b"\xef\xbb\xbf" + v for k, v in files.items()}


def seeds():
    """{target: {seed name: bytes}}"""
    out = {t: {} for t in list(SINGLE) + ["members", "startup"]}
    for name, folder in folders():
        # Only base and full get the variants; the other folders differ from base in one file.
        for suffix, files in (variants(folder) if name in ("base", "full") else [("", folder)]):
            for target, file in SINGLE.items():
                out[target][name + suffix] = files[file]
            out["members"][name + suffix] = files["mem.dat"] + b"\0" + files["jyoho.dat"]
            out["startup"][name + suffix] = b"\0".join(files[f] for f in STARTUP_ORDER)
    # Quoted items, commas and blanks around values, which the format cannot always hold.
    out["yobimem"]["quoted"] = b'"a,b" , " c ",\r\n"d\r\ne"\r\n\t f \t\r\n' * 20
    out["members"]["quoted"] = (b' 2 \r\n"a,b"\r\n " x"\r\n\0 8 \r\n 1.25 \r\n 6 \r\n 8 \r\n'
                                b' 22 \r\n 6 \r\n 2 \r\n"p,q"\r\n r \r\n')
    out["opt"]["quoted"] = b' 6 \r\n' * 11 + b'" 1,5"\r\n' * 6 + b' -1E+3 \r\n 99999 \r\n' + \
        b' 0 \r\n' * 6
    out["members"]["jyoho-missing"] = (DATA / "base" / "mem.dat").read_bytes() + b"\0" + MISSING
    out["startup"]["all-missing"] = b"\0".join([MISSING] * 7)
    for target in out:
        out[target]["empty"] = b""
    return out


def main():
    for target, files in seeds().items():
        folder = CORPUS / target
        if folder.exists():
            shutil.rmtree(folder)
        folder.mkdir(parents=True)
        seen = set()
        for name, data in files.items():
            if data in seen:
                continue  # a fixture folder that leaves this file as base has it
            seen.add(data)
            (folder / name).write_bytes(data)
        print(f"{target}: {len(seen)} seeds")


if __name__ == "__main__":
    main()
