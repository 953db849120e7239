#!/usr/bin/env python3
"""Builds a patch folder from a content folder, for scripts/patch-server to serve.

    python3 tools/make_patch.py SRC_DIR OUT_DIR

OUT_DIR receives:
  AssetsAndroid/<every file of SRC_DIR>   the files, under their names relative to SRC_DIR
  AssetsAndroid/mainfest.csv              the manifest: a free first line, the column names
                                          FileName,MD5,Length, a type line, one line per file
  patching/getVersionUrl                  the version service's answer (JSON): where the files are
                                          and which manifest describes them, with its MD5

Dot files are left out. The two folders are rebuilt on every run, so a file removed from SRC_DIR
leaves the patch too; nothing else in OUT_DIR is touched. Standard library only.
"""
import hashlib
import json
import os
import shutil
import sys

PLATFORM = "AssetsAndroid"
MANIFEST = "mainfest.csv"
VERSION_ANSWER = os.path.join("patching", "getVersionUrl")


def files_of(src):
    for folder, dirs, names in os.walk(src):
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        for name in sorted(names):
            if name.startswith("."):
                continue
            path = os.path.join(folder, name)
            yield os.path.relpath(path, src).replace(os.sep, "/"), path


def md5_of(path):
    digest = hashlib.md5()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def main(argv):
    if len(argv) != 3:
        sys.exit("usage: make_patch.py SRC_DIR OUT_DIR")
    src, out = argv[1], argv[2]
    if not os.path.isdir(src):
        sys.exit(f"make_patch.py: '{src}' is not a folder")
    files = os.path.join(out, PLATFORM)
    for owned in (files, os.path.join(out, "patching")):
        shutil.rmtree(owned, ignore_errors=True)
    os.makedirs(files)
    rows = []
    for name, path in files_of(src):
        if "," in name or name == MANIFEST:
            sys.exit(f"make_patch.py: '{name}' cannot be listed in a manifest")
        target = os.path.join(files, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(path, target)
        rows.append(f"{name},{md5_of(path)},{os.path.getsize(path)}")
    manifest = "\n".join(["Brindlewick patch manifest", "FileName,MD5,Length", "string,string,long"] + rows) + "\n"
    with open(os.path.join(files, MANIFEST), "w", encoding="utf-8", newline="") as f:
        f.write(manifest)
    manifest_md5 = hashlib.md5(manifest.encode("utf-8")).hexdigest()
    answer = {"version": manifest_md5, "patch_url": "/", "manifest": MANIFEST, "manifest_md5": manifest_md5}
    os.makedirs(os.path.join(out, "patching"))
    with open(os.path.join(out, VERSION_ANSWER), "w", encoding="utf-8") as f:
        json.dump(answer, f)
        f.write("\n")
    print(f"make_patch.py: {len(rows)} files in {out}")


if __name__ == "__main__":
    main(sys.argv)
