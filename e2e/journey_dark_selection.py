#!/usr/bin/env python3
"""A dark scheme chosen in Tools > Options (text #E0E0C0 on #202040), then the comment that
Go To Brush selects: its text reads on the selection at a contrast of 4.5:1 at least, and
the selection stands apart from the map's background. It still reads once another program
takes the X selection, which turns the selection's background grey."""
import subprocess

from harness import JourneyFailed, check, copy_map, log, main, wait_until

TEXT = (0xE0, 0xE0, 0xC0)
BACK = (0x20, 0x20, 0x40)


def channel(v):
    c = v / 255
    return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4


def luminance(rgb):
    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def choose_colour(j, options, keys, html):
    """The keys that reach a "Choose Color..." button and press it, then the colour typed
    into the colour dialog's HTML field."""
    j.focus(options)
    j.key(*keys)
    j.type_colour(html)


def dark_scheme(j):
    j.key("alt+t")
    j.key("o")
    options = j.wait_window("Options")
    # OK has the focus: Tab goes to Cancel, Font... and the text colour's button; the
    # background's has no tab stop, the Down arrow reaches it within its group.
    choose_colour(j, options, ["Tab", "Tab", "Tab", "space"], "#%02x%02x%02x" % TEXT)
    choose_colour(j, options, ["Down", "space"], "#%02x%02x%02x" % BACK)
    j.focus(options)
    # Tab from the background's button reaches the directory box, where Enter is OK.
    j.key("Tab")
    j.key("Return")
    j.wait_gone("Options")
    j.focus_main()


def selection(j):
    """The selected run of the map view: (its background, its text colour, rows, x range)."""
    x, y, w, h = j.geometry(j.main)
    shot = j.screenshot().crop(x, y, w, h)
    box = shot.bounding_box(BACK)
    check(box is not None, "no map view in the background colour")
    x0, y0, x1, y1 = box
    view = shot.crop(x0, y0, x1 - x0 + 1, y1 - y0 + 1)
    # Rows holding a long run of one colour other than the background: the selection.
    runs = {}
    for row in range(view.height):
        best, length, colour, start = 0, 0, None, 0
        for col in range(view.width):
            p = view.pixel(col, row)
            if p == colour:
                length += 1
            else:
                colour, length, start = p, 1, col
            if colour != BACK and length > best:
                best, best_colour, best_start = length, colour, start
        if best >= 60:
            runs[row] = (best_colour, best_start, best_start + best)
    check(runs, "no selection to be seen in the map view")
    colours = [c for c, _, _ in runs.values()]
    back = max(set(colours), key=colours.count)
    rows = [r for r, (c, _, _) in runs.items() if c == back]
    left = min(runs[r][1] for r in rows)
    right = max(runs[r][2] for r in rows)
    counts = {}
    for r in range(min(rows), max(rows) + 1):
        for col in range(left + 1, right - 1):
            p = view.pixel(col, r)
            counts[p] = counts.get(p, 0) + 1
    text = max(counts, key=lambda p: contrast(p, back))
    return back, text, (min(rows), max(rows)), (left, right)


def check_readable(j, when):
    back, text, rows, cols = selection(j)
    ratio = contrast(text, back)
    log(f"{when}: text #{bytes(text).hex()} on #{bytes(back).hex()}, {ratio:.1f}:1, rows {rows}, columns {cols}")
    check(ratio >= 4.5, f"{when}: the selected text reads at {ratio:.2f}:1 only")
    check(contrast(back, BACK) >= 1.5, f"{when}: the selection does not stand apart from the background")
    return back


def body(j):
    copy_map(j, "q1/tb_cube.map", "a.map")
    j.start_program()
    j.open_files(j.work, ["a.map"])
    j.wait_title(lambda t: t.endswith(" - a.map"), "a.map to open")
    dark_scheme(j)
    j.key("alt+n")  # Tools > Number Brushes
    j.go_to_entity(0)
    j.screenshot("selected.png")
    own = check_readable(j, "selected")

    # Another program takes the X selection; the editor greys its selection out.
    other = subprocess.Popen(
        ["xclip", "-selection", "primary", "-i"],
        stdin=subprocess.PIPE,
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
        env=j.env(),
    )
    try:
        other.stdin.write(b"elsewhere")
        other.stdin.close()
        wait_until("the selection to change its background", lambda: selection(j)[0] != own, timeout=5)
        j.screenshot("selection-lost.png")
        check_readable(j, "X selection held elsewhere")
    except JourneyFailed as failure:
        if "timed out" not in str(failure):
            raise
        log("the selection kept its background while another program held the X selection")
        check_readable(j, "X selection held elsewhere")
    finally:
        other.kill()
        other.wait()
    # File > Exit, and No to saving the numbered map.
    j.focus_main()
    j.key("alt+f")
    j.key("x")
    j.settle(0.5)
    j.key("n")
    status = j.wait_program_exit()
    check(status == 0, f"the program ended with status {status}")


if __name__ == "__main__":
    main("dark_selection", body)
