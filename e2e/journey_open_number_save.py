#!/usr/bin/env python3
"""Three maps opened at once through File > Open; Number Brushes, Go To Brush and Save on
the active one. The saved file must be what glyndora-number prints for the map, byte for
byte; the two other maps stay untouched. Typing over the selection Go To Brush made and
saving again shows that the selection was the comment of entity 1."""
from harness import JourneyFailed, check, copy_map, log, main, numbered, read, wait_until

MAPS = {
    "a.map": "q1/ew_q1_tjunc_matrix.map",
    "b.map": "valve220/ew_hl_basic.map",
    "c.map": "q3/gtk_ttq3dm3.map",  # CR LF line ends
}


def body(j):
    paths = {name: copy_map(j, source, name) for name, source in MAPS.items()}
    originals = {name: read(path) for name, path in paths.items()}
    j.start_program()
    j.open_files(j.work, list(MAPS))

    title = j.wait_title(lambda t: any(t.endswith(" - " + n) for n in MAPS), "a map window to be active")
    active = title.rsplit(" - ", 1)[1]
    log(f"active map: {active}")
    expected = numbered(paths[active])
    check(expected != originals[active], "glyndora-number changed nothing; the fixture is wrong")

    j.key("alt+n")  # Tools > Number Brushes
    j.go_to_entity(1)
    j.key("ctrl+s")

    wait_until(f"{active} to be saved numbered", lambda: read(paths[active]) == expected)
    for name, path in paths.items():
        if name != active:
            check(read(path) == originals[name], f"{name} changed although only {active} was saved")

    # The selection is the comment of entity 1: typing replaces exactly it.
    marker = b"// [QZ] Entity 1"
    at = expected.find(marker)
    check(
        at >= 0 and not expected[at + len(marker) : at + len(marker) + 1].isdigit(),
        "the numbered text has no comment for entity 1",
    )
    j.type("X")
    j.key("ctrl+s")
    replaced = expected[:at] + b"X" + expected[at + len(marker) :]

    def saved_again():
        data = read(paths[active])
        return data if data != expected else None

    data = wait_until("the second save", saved_again)
    if data != replaced:
        j.screenshot("go-to-brush.png")
        line = data[: data.find(b"X") + 40].splitlines()[-1:] if b"X" in data else []
        raise JourneyFailed(f"Go To Brush did not select the comment of entity 1 (line with X: {line})")


if __name__ == "__main__":
    main("open_number_save", body)
