#!/usr/bin/env python3
"""The Debian package made by CPack from the build under test: lintian finds no error in it,
its control data, its files (desktop entry without a file type, metainfo, icons drawn from
the vector, both man pages, copyright, changelog), glyndora-number run from it, and the
program from it starting under Xvfb. The package is unpacked into a scratch root
(dpkg-deb -x)."""
import configparser
import glob
import gzip
import os
import re
import shutil
import subprocess
import xml.etree.ElementTree as ET

from harness import ROOT, Image, JourneyFailed, MAIN_TITLE, build_dir, check, copy_map, log, main, numbered, read


def run(*args, **kw):
    result = subprocess.run(args, capture_output=True, timeout=240, **kw)
    if result.returncode != 0:
        raise JourneyFailed(f"{' '.join(args)} failed:\n{result.stderr.decode(errors='replace')[-1500:]}")
    return result.stdout.decode(errors="replace")


def pixels(path, size):
    """The picture of an image file flattened on white, as RGB at size x size."""
    ppm = subprocess.run(
        ["convert", path, "-background", "white", "-flatten", "-resize", f"{size}x{size}!", "ppm:-"],
        capture_output=True,
        check=True,
    ).stdout
    return Image.from_ppm(ppm)


def check_lintian(deb):
    """Lintian's findings are logged; an error fails the journey (lintian's own rule for its
    exit status: 1 when it finds an error, 2 when it could not check)."""
    result = subprocess.run(["lintian", "--display-info", deb], capture_output=True, timeout=240)
    out = result.stdout.decode(errors="replace")
    tags = [line for line in out.splitlines() if re.match(r"^[EWIPXO]: ", line)]
    for line in tags:
        log(f"lintian {line}")
    check(result.returncode != 2, f"lintian could not check the package:\n{result.stderr.decode()[-800:]}")
    errors = [line for line in tags if line.startswith("E: ")]
    check(result.returncode == 0 and not errors, "lintian finds errors:\n" + "\n".join(errors))


def check_desktop_entry(usr):
    path = os.path.join(usr, "share/applications/glyndora.desktop")
    result = subprocess.run(["desktop-file-validate", path], capture_output=True)
    check(
        result.returncode == 0 and not result.stdout.strip(),
        f"desktop-file-validate: {result.stdout.decode()}{result.stderr.decode()}",
    )
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(path)
    desktop = entry["Desktop Entry"]
    check(desktop.get("Exec") == "glyndora", f"Exec={desktop.get('Exec')!r}: the program opens no file it is given")
    check("MimeType" not in desktop, f"the entry claims file types: MimeType={desktop.get('MimeType')}")
    check(not os.path.exists(os.path.join(usr, "share/mime")), "the package registers a file type")
    return desktop


def check_metainfo(usr, desktop):
    found = glob.glob(os.path.join(usr, "share/metainfo/*.metainfo.xml"))
    check(len(found) == 1, f"metainfo files: {found}")
    result = subprocess.run(["appstreamcli", "validate", "--no-net", found[0]], capture_output=True)
    out = result.stdout.decode(errors="replace")
    bad = [line for line in out.splitlines() if re.match(r"^[EW]: ", line)]
    check(result.returncode == 0 and not bad, f"appstreamcli validate:\n{out}")
    meta = ET.parse(found[0]).getroot()
    check(os.path.basename(found[0]) == meta.findtext("id") + ".metainfo.xml", "the metainfo is not named by its id")
    check(meta.findtext("launchable[@type='desktop-id']") == "glyndora.desktop", "the metainfo launches another entry")
    check(meta.findtext("icon[@type='stock']") == desktop.get("Icon"), "the metainfo names another icon")
    images = [i.text for i in meta.iter("image")]
    check(images, "the metainfo shows no screenshot")
    for url in images:
        local = os.path.join(ROOT, "readme/screenshots", url.rsplit("/", 1)[-1])
        check(os.path.exists(local), f"screenshot {url} is not one of readme/screenshots")


def check_icons(usr, icon):
    hicolor = os.path.join(usr, "share/icons/hicolor")
    svg = os.path.join(hicolor, "scalable/apps", icon + ".svg")
    check(os.path.exists(svg), "no scalable icon")
    # The vector is the 32-pixel picture: drawn at 32 pixels it differs only where
    # smoothing meets the pixel drawing's stair steps.
    drawn = pixels(svg, 32)
    pixel32 = pixels(os.path.join(hicolor, "32x32/apps", icon + ".png"), 32)
    differing = sum(
        1
        for y in range(32)
        for x in range(32)
        if max(abs(a - b) for a, b in zip(drawn.pixel(x, y), pixel32.pixel(x, y))) > 96
    )
    check(
        differing <= 32 * 32 // 20,
        f"the scalable icon drawn at 32 pixels differs from the 32-pixel icon " f"in {differing} pixels",
    )
    for size in (16, 32, 48, 64, 128, 256):
        path = os.path.join(hicolor, f"{size}x{size}/apps", icon + ".png")
        check(os.path.exists(path), f"no {size}x{size} icon")
        picture = pixels(path, size)
        check(
            (picture.width, picture.height) == (size, size),
            f"the {size}x{size} icon is {picture.width}x{picture.height}",
        )
        if size >= 48:
            # Smoothly drawn edges bring in-between colours; a blown-up pixel drawing has
            # only the palette's few.
            colours = {picture.data[i : i + 3] for i in range(0, len(picture.data), 3)}
            check(len(colours) > 16, f"the {size}x{size} icon has {len(colours)} colours: scaled up without smoothing?")


def check_documents(usr, version):
    for page, title in (("glyndora.1.gz", b".TH GLYNDORA 1"), ("glyndora-number.1.gz", b".TH GLYNDORA-NUMBER 1")):
        with gzip.open(os.path.join(usr, "share/man/man1", page)) as f:
            text = f.read()
        check(title in text, f"the man page {page} is not the program's")
        for section in (b".SH REPORTING BUGS", b".SH SEE ALSO"):
            check(section in text, f"the man page {page} has no {section.decode()[4:]}")
        check(b"@" in text.split(b".SH REPORTING BUGS")[-1] and b"@GLYNDORA" not in text, f"{page}: no bug address")
    doc = os.path.join(usr, "share/doc/glyndora")
    with gzip.open(os.path.join(doc, "changelog.Debian.gz")) as f:
        top = f.readline().decode()
    check(top.startswith(f"glyndora ({version}) "), f"the changelog's newest entry is {top.strip()!r}")
    copyright_text = read(os.path.join(doc, "copyright")).decode()
    check(
        copyright_text.startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"),
        "the copyright file is not machine-readable",
    )
    check(re.search(r"^Files: \*\nCopyright: \d{4}", copyright_text, re.M), "no copyright notice for Files: *")
    check("either version 3 of the License" in copyright_text, "the copyright file lacks the GPL notice")


def check_plain_install(j):
    """cmake --install below a prefix installs no lintian override (it is the package's), and
    the uninstall target takes away every file it wrote."""
    prefix = os.path.join(j.dir, "prefix")
    run("cmake", "--install", build_dir(), "--prefix", prefix)
    check(os.access(os.path.join(prefix, "bin/glyndora"), os.X_OK), "cmake --install wrote no bin/glyndora")
    check(not os.path.exists(os.path.join(prefix, "share/lintian")), "cmake --install wrote a lintian override")
    run("cmake", "--build", build_dir(), "--target", "uninstall")
    left = [os.path.join(d, f) for d, _, files in os.walk(prefix) for f in files]
    check(not left, f"the uninstall target left {left[:5]}")


def body(j):
    for tool in ("cpack", "dpkg-deb", "dpkg-query", "lintian", "desktop-file-validate", "appstreamcli"):
        check(shutil.which(tool), f"{tool} is missing (bash scripts/setup.sh installs it)")
    out = os.path.join(j.dir, "package")
    run("cpack", "-G", "DEB", "-B", out, cwd=build_dir())
    debs = glob.glob(os.path.join(out, "*.deb"))
    check(len(debs) == 1, f"cpack made {debs}, not one .deb")
    deb = debs[0]
    log(f"{os.path.basename(deb)}, {os.path.getsize(deb) // 1024} KiB")
    check_lintian(deb)

    fields = {
        f: run("dpkg-deb", "-f", deb, f).strip() for f in ("Package", "Version", "Depends", "Recommends", "Maintainer")
    }
    check(fields["Package"] == "glyndora", f"package name {fields['Package']!r}")
    check(fields["Version"] == "2.0.0.1-1", f"package version {fields['Version']!r}")
    check(
        re.fullmatch(r"[^<>@]+ <[^<>@\s]+@[^<>@\s]+\.[^<>@\s]+>", fields["Maintainer"]),
        f"Maintainer {fields['Maintainer']!r} is not Name <address>",
    )
    depends = [d.strip().split(" ")[0] for d in fields["Depends"].split(",")]
    for needed in ("libqt6widgets6", "libqscintilla2-qt6-15", "qt6-qpa-plugins"):
        check(needed in depends, f"Depends lacks {needed}: {fields['Depends']}")
    check("qt6-wayland" in fields["Recommends"], f"Recommends lacks qt6-wayland: {fields['Recommends']!r}")
    for name in depends:  # every dependency is a package this Debian has installed
        status = subprocess.run(["dpkg-query", "-W", "-f=${Status}", name], capture_output=True).stdout
        check(b"install ok installed" in status, f"dependency {name} is not installed here")

    root = os.path.join(j.dir, "root")
    run("dpkg-deb", "-x", deb, root)
    usr = os.path.join(root, "usr")
    for path in ("bin/glyndora", "bin/glyndora-number"):
        check(os.access(os.path.join(usr, path), os.X_OK), f"/usr/{path} is not in the package")
    desktop = check_desktop_entry(usr)
    check_metainfo(usr, desktop)
    check_icons(usr, desktop.get("Icon"))
    check_documents(usr, fields["Version"])
    check(os.path.isfile(os.path.join(usr, "share/lintian/overrides/glyndora")), "the package has no lintian override")
    check_plain_install(j)

    number = os.path.join(usr, "bin/glyndora-number")
    usage = run(number, "--help")
    check(usage.startswith("Usage: glyndora-number"), f"--help printed {usage[:80]!r}")
    sample = copy_map(j, "q3/gtk_ttq3dm3.map", "sample.map")
    check(
        subprocess.run([number, sample], capture_output=True).stdout == numbered(sample),
        "the packaged glyndora-number numbers differently from the build",
    )

    # The packaged program starts and ends on a display of its own.
    j.start_program(os.path.join(usr, "bin/glyndora"))
    check(j.title() == MAIN_TITLE, f"the packaged program's window is {j.title()!r}")
    j.exit_program()


if __name__ == "__main__":
    main("debian_package", body)
