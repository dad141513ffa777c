#!/usr/bin/env python3
"""The Debian package made by CPack from the build under test: its control data, its files
(desktop entry, file type, icons, man page), glyndora-number run from it, and the program
from it starting under Xvfb. The package is unpacked into a scratch root (dpkg-deb -x)."""
import configparser
import glob
import gzip
import os
import shutil
import subprocess

from harness import (JourneyFailed, MAIN_TITLE, build_dir, check, copy_map, log, main,
                     numbered, read, wait_until)


def run(*args, **kw):
    result = subprocess.run(args, capture_output=True, timeout=240, **kw)
    if result.returncode != 0:
        raise JourneyFailed(f"{' '.join(args)} failed:\n{result.stderr.decode(errors='replace')[-1500:]}")
    return result.stdout.decode(errors="replace")


def body(j):
    for tool in ("cpack", "dpkg-deb", "dpkg-query"):
        check(shutil.which(tool), f"{tool} is missing")
    out = os.path.join(j.dir, "package")
    run("cpack", "-G", "DEB", "-B", out, cwd=build_dir())
    debs = glob.glob(os.path.join(out, "*.deb"))
    check(len(debs) == 1, f"cpack made {debs}, not one .deb")
    deb = debs[0]
    log(f"{os.path.basename(deb)}, {os.path.getsize(deb) // 1024} KiB")

    fields = {f: run("dpkg-deb", "-f", deb, f).strip() for f in ("Package", "Version", "Depends")}
    check(fields["Package"] == "glyndora", f"package name {fields['Package']!r}")
    check(fields["Version"] == "2.0.0.1", f"package version {fields['Version']!r}")
    depends = [d.strip().split(" ")[0] for d in fields["Depends"].split(",")]
    for needed in ("libqt6widgets6", "libqscintilla2-qt6-15", "qt6-qpa-plugins"):
        check(needed in depends, f"Depends lacks {needed}: {fields['Depends']}")
    for name in depends:  # every dependency is a package this Debian has installed
        status = subprocess.run(["dpkg-query", "-W", "-f=${Status}", name], capture_output=True).stdout
        check(b"install ok installed" in status, f"dependency {name} is not installed here")

    root = os.path.join(j.dir, "root")
    run("dpkg-deb", "-x", deb, root)
    usr = os.path.join(root, "usr")
    for path in ("bin/glyndora", "bin/glyndora-number"):
        check(os.access(os.path.join(usr, path), os.X_OK), f"/usr/{path} is not in the package")

    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(os.path.join(usr, "share/applications/glyndora.desktop"))
    desktop = entry["Desktop Entry"]
    check(desktop.get("Exec") == "glyndora", f"Exec={desktop.get('Exec')!r}: the program opens no file it is given")
    check("text/x-quake-map" in desktop.get("MimeType", "").split(";"), "the entry does not name the .map type")
    mime = read(os.path.join(usr, "share/mime/packages/glyndora.xml"))
    check(b'type="text/x-quake-map"' in mime and b'pattern="*.map"' in mime, "the file type lacks *.map")
    for size in (16, 32, 48):
        for icon in (f"apps/{desktop.get('Icon')}.png", "mimetypes/text-x-quake-map.png"):
            path = os.path.join(usr, f"share/icons/hicolor/{size}x{size}", icon)
            check(os.path.exists(path), f"no {size}x{size} icon {icon}")
    with gzip.open(os.path.join(usr, "share/man/man1/glyndora-number.1.gz")) as f:
        check(b".TH GLYNDORA-NUMBER 1" in f.read(), "the man page is not glyndora-number's")

    number = os.path.join(usr, "bin/glyndora-number")
    usage = run(number, "--help")
    check(usage.startswith("Usage: glyndora-number"), f"--help printed {usage[:80]!r}")
    sample = copy_map(j, "q3/gtk_ttq3dm3.map", "sample.map")
    check(subprocess.run([number, sample], capture_output=True).stdout == numbered(sample),
          "the packaged glyndora-number numbers differently from the build")

    # The packaged program starts and ends on a display of its own.
    j.start_program(os.path.join(usr, "bin/glyndora"))
    check(j.title() == MAIN_TITLE, f"the packaged program's window is {j.title()!r}")
    j.exit_program()


if __name__ == "__main__":
    main("debian_package", body)
