// What glyndora-number --help and --version print.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// The compiler joins these literals into one string with nothing between them, so each line needs
// its own \n, and quotes inside the text need a backslash. The text is not tied to the parser: a
// change to an option, its allowed combinations or its defaults in ParseCommandLine has to be
// repeated here by hand. The same goes for the columns that ListEntities prints and the exit
// statuses, where 1 also covers a --locate that found nothing. The usage lines show -i only with
// numbering and --strip because the parser rejects it elsewhere.
inline constexpr std::string_view kHelp =
    "Usage: glyndora-number [-i] [FILE...]\n"
    "       glyndora-number --locate MAP [MESSAGE...]\n"
    "       glyndora-number --list MAP\n"
    "       glyndora-number --strip [-i] [FILE...]\n"
    "\n"
    "Numbers the entities and brushes of Quake-family .map files: a comment\n"
    "\" // [QZ] Entity N\" after every entity's opening brace and\n"
    "\" // [QZ] Brush N-M\" after every brush's, after removing the comments of\n"
    "an earlier run. The rest of each file is kept byte for byte, and its lines\n"
    "are joined with the file's own line-end style. The numbered text of each\n"
    "FILE is written to standard output; FILE \"-\", or no FILE while standard\n"
    "input is not a terminal, reads standard input.\n"
    "\n"
    "  --locate MAP [MESSAGE...]\n"
    "      For every brush, entity or line that a message names, print\n"
    "      MAP:LINE:COLUMN: MESSAGE, the place of the block's opening brace\n"
    "      (1-based, column in bytes) or the start of the line. Messages are the\n"
    "      arguments, or the lines of standard input when none is given. Known:\n"
    "      \"Entity 12, Brush 3\" (also \", Line 40\" after it), \"Entity 12\",\n"
    "      \"entity#12\", each also as \"Entity 12 (classname)\", \"line 531\",\n"
    "      \"map.map[line 531]\", \"map.map:531\", the comments \"Brush 12-3\" and a\n"
    "      leak's \"Reached occupant \"CLASS\" at (X Y Z)\", in any case. A line\n"
    "      counts when no file or MAP's file name is named for it; its place is\n"
    "      followed by the entity and brush that hold it. Numbers are counted as\n"
    "      the numbering counts them, numbered map or not. A reference that is\n"
    "      not in the map is told on standard error; the exit status is 0 when\n"
    "      at least one reference was found, else 1.\n"
    "  --list MAP\n"
    "      One tab-separated row per entity, after a header: its number,\n"
    "      classname, targetname, first line, brushes, and patches and other\n"
    "      primitives.\n"
    "  --strip [-i] [FILE...]\n"
    "      Each FILE without its annotation comments: a numbered map gives back\n"
    "      the map as it was before it was numbered.\n"
    "\n"
    "Options:\n"
    "  -i, --in-place  rewrite each FILE in place: a file is replaced only once\n"
    "                  its new text is completely written, a file whose new text\n"
    "                  equals its bytes is not written, and a read-only file is\n"
    "                  left alone\n"
    "  -h, --help      show this help and exit\n"
    "      --version   show the version record and exit\n"
    "\n"
    "Example: a compiler's log turned into places an editor jumps to\n"
    "  compile-map -meta map.map 2>&1 | glyndora-number --locate map.map\n"
    "\n"
    "A file that cannot be read or written is named in a message on standard\n"
    "error and left as it was; the other files are still processed, and the\n"
    "exit status is 1 (also when --locate finds no reference in the map).\n"
    "Exit status 2: wrong usage.\n";

// The version record: the program's version and the record's strings.
std::string VersionText();

}  // namespace cli
