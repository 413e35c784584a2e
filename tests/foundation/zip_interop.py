#!/usr/bin/env python3
"""The kit's deflate and .zip code against other tools, through zip_tool.

- Raw deflate streams from zlib (every level and strategy, several window
  sizes) decode to the same bytes, and fail when declared one byte short.
- Archives made by Info-ZIP zip (levels 0-9, streamed, with a comment) and by
  Python's zipfile (stored and deflated at levels 1-9, UTF-8 and OEM names,
  folders) read back with the names and bytes that zipfile itself reads, but
  for names stored in UTF-8 without the flag (as Info-ZIP stores a Linux
  file name), which the kit reads as UTF-8.
- An archive with a path that climbs out of its folder is refused.
- Archives written by the kit pass `unzip -t` and zipfile's test, hold stored
  members with UTF-8 names, and unpack to the tree they were made from.

Usage: zip_interop.py PATH_TO_ZIP_TOOL
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile
import zipfile
import zlib

TOOL = sys.argv[1]
failures = []


def fail(text):
    failures.append(text)
    print("FAIL:", text)


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, **kwargs)


def sample_data():
    rng = random.Random(4)
    words = [b"espada", b"hierro", b"\"damage\": ", b"{\"id\": ", b"madera", b"\xc3\xb1and\xc3\xba", b"\r\n"]
    text = b" ".join(rng.choice(words) for _ in range(40000))
    noise = bytes(rng.getrandbits(8) for _ in range(60000))
    runs = b"".join(bytes([rng.getrandbits(8)]) * rng.randint(1, 600) for _ in range(500))
    # Bytes that repeat from far back, for long distances.
    far = noise[:20000] + text[:12000] + noise[:20000]
    return {
        "empty": b"",
        "one byte": b"x",
        "text": text,
        "noise": noise,
        "runs": runs,
        "far copies": far,
        "mixed": text[:50000] + noise[:30000] + runs[:50000],
    }


def raw_deflate(data, level, strategy, window_bits=15, mem_level=8):
    c = zlib.compressobj(level, zlib.DEFLATED, -window_bits, mem_level, strategy)
    return c.compress(data) + c.flush()


def check_raw_deflate(work, samples):
    strategies = {
        "default": zlib.Z_DEFAULT_STRATEGY,
        "filtered": zlib.Z_FILTERED,
        "huffman only": zlib.Z_HUFFMAN_ONLY,
        "rle": zlib.Z_RLE,
        "fixed": zlib.Z_FIXED,
    }
    cases = []
    for name, data in samples.items():
        for level in range(0, 10):
            for sname, strategy in strategies.items():
                cases.append((f"{name}, level {level}, {sname}", raw_deflate(data, level, strategy), data))
        for window_bits in (9, 12):
            cases.append((f"{name}, window {window_bits}", raw_deflate(data, 6, 0, window_bits, 1), data))
        # Many small blocks, with empty stored blocks between them.
        c = zlib.compressobj(6, zlib.DEFLATED, -15)
        stream = b"".join(c.compress(data[i:i + 3000]) + c.flush(zlib.Z_FULL_FLUSH) for i in range(0, len(data), 3000))
        cases.append((f"{name}, flushed blocks", stream + c.flush(), data))
    # One run of the tool for all: each stream declared at its size, then
    # one byte short.
    args, expected = [], []
    for i, (label, stream, data) in enumerate(cases):
        stream_path = os.path.join(work, f"stream{i}.bin")
        with open(stream_path, "wb") as f:
            f.write(stream + b"trailing bytes are not read")
        args += [stream_path, os.path.join(work, f"out{i}.bin"), str(len(data))]
        expected.append((label, "ok", os.path.join(work, f"out{i}.bin"), data))
        if data:
            args += [stream_path, os.path.join(work, f"short{i}.bin"), str(len(data) - 1)]
            expected.append((label + ", declared one byte short", "failed", None, None))
    r = run([TOOL, "inflate"] + args)
    answers = r.stdout.decode().split()
    if r.returncode != 0 or len(answers) != len(expected):
        fail(f"raw deflate: the tool stopped: {r.stderr.decode(errors='replace')}")
        return
    for (label, want, out_path, data), answer in zip(expected, answers):
        if answer != want:
            fail(f"raw deflate {label}: {answer}")
        elif out_path is not None:
            with open(out_path, "rb") as f:
                if f.read() != data:
                    fail(f"raw deflate {label}: different bytes")
    print(f"raw deflate: {len(cases)} streams")


def extract_with_tool(archive, work):
    folder = os.path.join(work, "extracted")
    shutil.rmtree(folder, ignore_errors=True)
    r = run([TOOL, "extract", archive, folder])
    if r.returncode != 0:
        return None, r.stderr.decode("utf-8", errors="replace").strip()
    members = []
    with open(os.path.join(folder, "index.txt"), "rb") as f:
        for line in f.read().decode("utf-8").splitlines():
            number, name = line.split("\t", 1)
            with open(os.path.join(folder, number), "rb") as data:
                members.append((name, data.read()))
    return members, None


def name_as_the_kit_reads(info):
    """zipfile reads a name without the UTF-8 flag as code page 437; the kit
    reads it as UTF-8 when its bytes are UTF-8 beyond ASCII, as the zip tools
    of Linux and macOS store names (the Unicode path field aside, which these
    archives don't hold)."""
    if info.flag_bits & 0x800:
        return info.filename
    raw = info.filename.encode("cp437")
    try:
        return raw.decode("utf-8")
    except UnicodeDecodeError:
        return info.filename


def members_by_zipfile(archive):
    with zipfile.ZipFile(archive) as z:
        return [(name_as_the_kit_reads(info), b"" if info.is_dir() else z.read(info)) for info in z.infolist()]


def compare_with_zipfile(label, archive, work):
    ours, error = extract_with_tool(archive, work)
    if error is not None:
        fail(f"{label}: refused: {error}")
        return
    theirs = members_by_zipfile(archive)
    if [n for n, _ in ours] != [n for n, _ in theirs]:
        fail(f"{label}: names differ: {[n for n, _ in ours]} != {[n for n, _ in theirs]}")
    elif ours != theirs:
        fail(f"{label}: bytes differ")


def make_tree(root, samples):
    os.makedirs(os.path.join(root, "mods", "items"))
    os.makedirs(os.path.join(root, "mods", "empty folder"))
    files = {
        "mods/items/espadas.json": samples["text"][:30000],
        "mods/ruido.bin": samples["noise"],
        "mods/rachas.bin": samples["runs"],
        "mods/vac\u00edo.txt": b"",
        "LEEME.txt": b"Hola\r\n",
    }
    for name, data in files.items():
        with open(os.path.join(root, *name.split("/")), "wb") as f:
            f.write(data)
    # A name in code page 437 bytes, as an old Windows zip tool would store it.
    with open(os.path.join(root.encode(), b"caf\x82 \xa4.txt"), "wb") as f:
        f.write(b"oem")


def check_info_zip(work, samples):
    tree = os.path.join(work, "tree")
    make_tree(tree, samples)
    env = dict(os.environ, LC_ALL="C")
    count = 0
    for level in range(0, 10):
        archive = os.path.join(work, f"infozip{level}.zip")
        r = run(["zip", "-q", "-r", f"-{level}", archive, "."], cwd=tree, env=env)
        if r.returncode != 0:
            fail(f"zip -{level}: {r.stderr}")
            continue
        compare_with_zipfile(f"Info-ZIP level {level}", archive, work)
        count += 1
    # Streamed from standard input: sizes and CRC only after the data.
    archive = os.path.join(work, "streamed.zip")
    with open(archive, "wb") as out:
        subprocess.run(["zip", "-q", "-", "-"], input=samples["mixed"], stdout=out, check=True)
    compare_with_zipfile("Info-ZIP streamed", archive, work)
    # An archive comment after the end record.
    archive = os.path.join(work, "comment.zip")
    run(["zip", "-q", "-r", archive, "."], cwd=tree, env=env)
    subprocess.run(["zip", "-q", "-z", archive], input=b"a comment\nover lines\n.\n", check=True)
    compare_with_zipfile("Info-ZIP with a comment", archive, work)
    print(f"Info-ZIP: {count + 2} archives")


def check_python_zipfile(work, samples):
    members = [
        ("mods/", None),
        ("mods/items/", None),
        ("mods/items/espada_\u00f1and\u00fa.json", samples["text"][:20000]),
        ("mods/\u6587\u5b57.txt", "utf-8 beyond Latin".encode()),
        ("mods/ruido.bin", samples["noise"]),
        ("mods/mixed.bin", samples["mixed"]),
        ("mods/empty.txt", b""),
        ("cafX.txt", b"becomes an OEM name"),
    ]
    count = 0
    for method, levels in ((zipfile.ZIP_STORED, [None]), (zipfile.ZIP_DEFLATED, range(1, 10))):
        for level in levels:
            archive = os.path.join(work, f"python{method}_{level}.zip")
            with zipfile.ZipFile(archive, "w", compression=method, compresslevel=level) as z:
                for name, data in members:
                    if data is None:
                        z.writestr(zipfile.ZipInfo(name), b"")
                    else:
                        z.writestr(name, data)
            # Python writes ASCII names without the UTF-8 flag: put code
            # page 437 bytes in place of one, in both headers.
            with open(archive, "rb") as f:
                raw = f.read()
            with open(archive, "wb") as f:
                f.write(raw.replace(b"cafX.txt", b"caf\x82.txt"))
            compare_with_zipfile(f"zipfile method {method} level {level}", archive, work)
            count += 1
    print(f"Python zipfile: {count} archives")


def check_hostile(work):
    archive = os.path.join(work, "hostile.zip")
    with zipfile.ZipFile(archive, "w") as z:
        z.writestr("mods/ok.json", b"{}")
        z.writestr("../../Windows/evil.dll", b"MZ")
    members, error = extract_with_tool(archive, work)
    expected = "trae un archivo con una ruta peligrosa (\u00ab../../Windows/evil.dll\u00bb): no se abre"
    if error != expected:
        fail(f"hostile archive: {error!r}")


def check_written(work, samples):
    tree = os.path.join(work, "written_tree")
    make_tree(tree, samples)
    os.remove(os.path.join(tree.encode(), b"caf\x82 \xa4.txt"))  # not UTF-8: no name to give it
    archive = os.path.join(work, "written.zip")
    r = run([TOOL, "make", archive, tree])
    if r.returncode != 0:
        fail(f"make: {r.stderr}")
        return
    r = run(["unzip", "-t", archive])
    if r.returncode != 0:
        fail(f"unzip -t: {r.stdout.decode(errors='replace')}")
    with zipfile.ZipFile(archive) as z:
        bad = z.testzip()
        if bad is not None:
            fail(f"zipfile test: {bad}")
        for info in z.infolist():
            if info.compress_type != zipfile.ZIP_STORED or not info.flag_bits & 0x800:
                fail(f"written member {info.filename}: method {info.compress_type}, flags {info.flag_bits:#x}")
        unpacked = os.path.join(work, "unpacked")
        z.extractall(unpacked)
    for folder, subfolders, files in os.walk(tree):
        relative = os.path.relpath(folder, tree)
        for name in subfolders:
            if not os.path.isdir(os.path.join(unpacked, relative, name)):
                fail(f"written archive lacks folder {relative}/{name}")
        for name in files:
            with open(os.path.join(folder, name), "rb") as a, open(os.path.join(unpacked, relative, name), "rb") as b:
                if a.read() != b.read():
                    fail(f"written archive changed {relative}/{name}")
    # Written, then read back by the kit itself.
    compare_with_zipfile("written by the kit", archive, work)
    print("written archive: unzip -t and zipfile agree")


def main():
    samples = sample_data()
    with tempfile.TemporaryDirectory() as work:
        check_raw_deflate(work, samples)
        check_info_zip(work, samples)
        check_python_zipfile(work, samples)
        check_hostile(work)
        check_written(work, samples)
    if failures:
        print(f"{len(failures)} failure(s)")
        return 1
    print("all interoperability checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
