// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool/tool_help.h"

namespace orlith::tool {

namespace {

// Holds the tool's help and version texts and picks one by command name. Each help text is a raw
// string constant; ToolHelp returns the general one, CommandHelp maps a command name to its own,
// and ToolVersion builds its text around ORLITH_VERSION. Being raw, the constants print as laid
// out here, so line breaks and column alignment in the source are part of the output. A closing
// parenthesis directly followed by a double quote would end a constant early. The texts restate
// behaviour implemented elsewhere, and nothing at compile time ties the two together, so both must
// change together.
constexpr const char* kToolHelp = R"(Usage: orlith-tool COMMAND [ARGUMENTS]
       orlith-tool --help | --version

Checks, lists and converts Orlith outline files (.orl).

Commands:
  check FILE           read FILE as Orlith opens it and count its rows and items
  dump [-j] FILE       list the items of FILE, or print the whole outline as JSON
  convert IN OUT       convert between .orl, .json and .opml, chosen by the extensions
                       (also from Markdown .md and CherryTree .ctd and .ctb)
  export FILE [OUT]    write the outline as text, Markdown, HTML or OPML
  search QUERY FILE    list the items of FILE that the Search dialog would find
  help [COMMAND]       show this help, or the help of COMMAND

Run 'orlith-tool COMMAND --help' for the details of a command.

A FILE, IN or OUT of "-" is standard input or standard output. Options may come
before or after the files; "--" ends them, so that a name may start with a dash.
Long options may be shortened to any unambiguous start (--js for --json).

  -h, --help      show this help, or with a COMMAND its help
  -V, --version   show the version and licence

Exit status:
  0  done
  1  a file could not be read, written or converted
  2  usage error: unknown command or option, wrong number of arguments
'search' differs, as grep does: 0 found, 1 nothing found, 2 any error.
)";

// R and N differ as soon as a row hides something: a file storing 2 rows, one of them with 3
// hidden items, is described here as "ok: 2 rows, 5 items". An unreadable file is status 1 here
// but 2 in search, where 1 is taken by "nothing found".
constexpr const char* kCheckHelp = R"(Usage: orlith-tool check FILE
       cat FILE | orlith-tool check -

Reads the outline file FILE as Orlith reads it when it opens a file, and prints
  ok: R rows, N items
where R counts the rows the file stores and N every item, hidden items included.
An empty (0-byte) file is an empty outline.

When FILE cannot be read, prints the message Orlith shows for it on standard
error, for example "Unexpected file format.", "Failed to open document." or
"FILE was not found.".

Exit status: 0 FILE is readable, 1 it is not, 2 usage error.
)";

constexpr const char* kDumpHelp = R"(Usage: orlith-tool dump [--json] FILE
       (-j is --json; FILE "-" reads standard input)

Prints the outline of FILE as the file stores it. Rows stored expanded stay
expanded here; Orlith itself collapses every row when it opens a file.

Without --json: one line per item in outline order, each row followed by its
hidden items depth first:
  INDENT STATE "TITLE" LENGTH
  INDENT  two spaces per level (the level the file stores for the item)
  STATE   collapsed, expanded or leaf; the number itself for any other value
  TITLE   in double quotes, with JSON escapes for quotes, backslashes and
          control characters
  LENGTH  the length of the item's text in bytes (UTF-8)
An empty slot in a hidden array prints as (empty slot), one level deeper than
its owner.

With --json: the whole outline, lossless, one item per line:
  {"rows": [ITEM, ...]}
  ITEM = {"title": "...", "text": "...", "level": N, "state": STATE,
          "hidden": [ITEM or null, ...]}
Strings are UTF-8 and texts keep their CR LF line breaks ("\r\n"); an unpaired
UTF-16 surrogate that a file's 16-bit string holds is written as its escape,
such as "\ud800", and read back as the same code unit. STATE is
"collapsed", "expanded" or "leaf" for the states 0, 1 and 2; a file may store
any state from 0 to 65535, and any other value is written as a plain number so
that it survives a round trip. null is an empty slot in a hidden array.
When a text holds a line break other than CR LF, or a title a line break or a
tab, the object starts with "strings": "exact", so that convert reads every
string back exactly; JSON without it is read as another program's (see convert).

Exit status: 0 done, 1 FILE could not be read, 2 usage error.
)";

// The JSON rules here repeat the contract of OutlineFromJson. For example, {"title": "A", "level":
// 0, "state": "leaf"} is a complete item with an empty text and nothing hidden. Without "strings":
// "exact", a title holding a, tab, b is read as "a b", and a lone LF in a text becomes CR LF. The
// range 0 to 65535 is that of an unsigned 16-bit number, so a level of 65536 is out of range. The
// export help refers back to this text for how files are read and how OUT is replaced.
constexpr const char* kConvertHelp = R"(Usage: orlith-tool convert IN OUT
       orlith-tool convert [--from FORMAT] [--to FORMAT] IN OUT

Converts an outline between Orlith's file format, JSON and OPML, and reads the
files of other outliners: Markdown (.md, .markdown) and CherryTree (.ctd, .ctb).
The extension of each file, in any case, gives its format; .orl to .orl gives back the
file's own bytes (less anything after its last row), and .json to .json checks
and tidies a JSON outline.

The JSON form is the one 'orlith-tool dump --json' prints. In an item, "title",
"level" and "state" are required, "text" defaults to "" and "hidden" to [].
Without "strings": "exact" at the top level, the strings are read as text from
another program: every line break of a text (LF, CR or CR LF) becomes CR LF, and
line breaks and tabs in a title become spaces.
Levels, and states given as numbers, range from 0 to 65535; hidden items may
nest up to 65535 levels deep. Bad JSON is reported with its line and column,
JSON of the wrong shape with the path of the offending value, such as
rows[3].hidden[0].level.

An .orl file is written with exactly the bytes Orlith saves, so for any file
Orlith wrote, .orl to .json and back gives the same bytes. A title or text of
4 GB or more cannot be stored in an .orl file and is refused. The outline is kept
as stored: no row is collapsed or expanded. OUT is replaced safely: the new
content goes to a temporary file in OUT's folder, which is then renamed over
OUT, so OUT is never left half written.

An .opml file is read as other outliners write it: one item per <outline>
element under <body>, the title from its "text" attribute, the text from
"_note", the nesting from the elements; other elements and attributes are
ignored. Texts take CR LF line breaks and titles spaces for line breaks and
tabs, as above. The file may be UTF-8, UTF-16, ISO-8859-1, ISO-8859-15 or
Windows-1252, as its XML declaration says. Malformed XML (invalid UTF-8
included) is refused with its line and column, and so is any document type
declaration (no entities are expanded), a root other than <opml>, an <opml>
without <body>, and outlines nested more than 65535 deep. Writing .opml is 'export --format opml'.

A Markdown file (.md, .markdown) gives an item for each heading and each list
item, nested by the headings' ranks and the lists' indentation; the lines under
a heading or item are its text. Lines before the first heading are an item of
their own, front matter between "---" lines at the top is left out, and code
blocks are kept as text. Bytes that are not UTF-8 are read as Windows-1252.
Writing Markdown is 'export --format markdown'.

A CherryTree document, XML (.ctd) or SQLite (.ctb), gives an item for each
node, nested as the nodes are, titled by the node's name; its text is the
node's plain text (formatting left out), with each code box as its text and
each image, table or attached file as a line "[image]", "[table]" or
"[file: NAME]" at its place. A .ctb file is read in memory, read-only, and
never run: no views, triggers or unsafe functions. Refused with what is wrong:
malformed XML or any document type declaration, a damaged or foreign
database, a cycle in the node tree, and nodes nested more than 65535 deep.
Markdown and CherryTree files are read, never written.

IN "-" reads standard input and OUT "-" writes standard output; both are .orl
unless --from or --to names the format: orl, json or opml, and for --from also
md, ctd or ctb. --from and --to also override the extensions of named files.

Exit status: 0 converted, 1 IN could not be read or converted or OUT could not
be written, 2 usage error (also for an extension not named above, and for an
OUT of a format that is only read).
)";

// The numbering default depends on the format: text is numbered unless --no-numbers is given,
// markdown and html only with --numbers, and opml never. The short option -n stands for --numbers,
// not for --no-numbers. The format names opml and markdown are also quoted in the convert help,
// which sends readers here for writing them.
constexpr const char* kExportHelp = R"(Usage: orlith-tool export [--format FORMAT] [--numbers | --no-numbers] FILE [OUT]
       (-f is --format, -n is --numbers; --from FORMAT reads FILE as orl, json,
       opml, md, ctd or ctb)

Writes the whole outline of FILE (.orl, .json, .opml, or Markdown .md and
CherryTree .ctd or .ctb, read as convert reads them) as Orlith opens it, as
if every row were selected, to OUT, or to standard output without OUT or when
OUT is "-". OUT is replaced safely, as by convert. FILE "-" reads standard
input, an .orl unless --from says otherwise.

Formats:
  text      (the default) the very bytes of Orlith's File > Export with every
            row selected: each title, and each text between empty lines, ended
            by CR LF; numbered 1., 1.1., ... with four spaces a level, unless
            --no-numbers is given (a single row without children is never
            numbered)
  markdown  one nested list item per title, its text as a paragraph below it
            with its line breaks kept; a character is escaped only where
            CommonMark would read it as markup there, so that a CommonMark
            reader shows every title and text as it is and web addresses stay
            as written; numbered only with --numbers
  html      one self-contained HTML5 page of nested lists, texts below their
            titles with their line breaks, everything escaped; numbered only
            with --numbers
  opml      OPML 2.0, <outline text="TITLE" _note="TEXT">, nested as the
            outline is; CR, LF and tab kept as character references, so that
            'convert' reads back every title and text with CR LF line breaks
            and one-line titles unchanged; never numbered

Output is UTF-8. Characters that cannot be written (an unpaired UTF-16
surrogate; in OPML also control characters other than tab, CR and LF, which
XML cannot hold) are written as U+FFFD.

Exit status: 0 written, 1 FILE could not be read or OUT written, 2 usage error.
)";

// Describes what SearchFile in search_command.cpp does, so the options, their short letters and
// the exit codes must match the table and returns there. The two quoted messages are copies: the
// program prints texts::kNoSearchWords and texts::kOutOfMemory, and rewording those leaves this
// text behind. In the example Roses has level 2 and two ancestors, matching the path
// Projects/Garden/Roses. The continued usage line is indented by 26 columns, the width of "Usage:
// orlith-tool search ", to line up with the first option.
constexpr const char* kSearchHelp = R"(Usage: orlith-tool search [--titles | --titles-and-text] [--any-word]
                          [--whole-word] [--match-case] [--json] [--] QUERY FILE

Searches the outline of FILE as Orlith's Search dialog does, over all outline
items, with the outline as Orlith opens the file (every row collapsed, so hidden
items are searched too).

QUERY holds one or more terms separated by white space; a phrase in double
quotes is one term ("annual report"). Options:
  -t, --titles           search titles only
      --titles-and-text  search titles and texts (the default)
  -a, --any-word         one term is enough (default: every term must be found,
                         all in the title or all in the text)
  -w, --whole-word       a match must not be part of a longer word
      --match-case       upper and lower case are told apart (default: ignored,
                         as Unicode folds case)
  -j, --json             print the hits as JSON
Put -- before a QUERY that starts with a dash. FILE "-" reads standard input.

Prints one line per hit in outline order, each the titles of its ancestors and
its own title separated by "/", as the Search Results dialog shows it:
  Projects/Garden/Roses
Titles are printed as they are, not escaped; use --json for an exact form:
  [{"title": "Roses", "level": 2, "ancestors": ["Projects", "Garden"]}, ...]

Exit status: 0 something was found, 1 nothing was found, 2 usage error, a
QUERY without terms ("Please enter word(s) to search for"), a FILE that
cannot be read (its message on standard error, as for the other commands) or
memory running out ("Out of memory.").
)";

} // namespace

// Returns a fresh string, unlike the help functions, because the version is joined in at run time.
// The first line is the program name and version, the licence notice follows, and the text ends
// with a line break.
std::string ToolVersion()
{
    // The first operand has to be a std::string: adding two plain string literals with + does not
    // compile.
    return std::string("orlith-tool ") + ORLITH_VERSION + "\n" +
           R"(License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
)";
}

// The pointer refers to a constant with static lifetime, so callers may keep it and must not free
// it.
const char* ToolHelp()
{
    return kToolHelp;
}

// Names are compared whole and case-sensitively: "search" matches, while "Search" and "sea" give
// nullptr. A new command needs a constant above, a branch here and a line in the list of
// kToolHelp.
const char* CommandHelp(std::string_view command)
{
    if (command == "check")
        return kCheckHelp;
    if (command == "dump")
        return kDumpHelp;
    if (command == "convert")
        return kConvertHelp;
    if (command == "export")
        return kExportHelp;
    if (command == "search")
        return kSearchHelp;
    // Asking for help on help gives the same text as ToolHelp, since the general text covers that
    // command.
    if (command == "help")
        return kToolHelp;
    // An unknown name yields null rather than a fallback text, so a caller passing user input must
    // test the result before printing it. SearchFile passes the fixed name "search", which has a
    // branch above.
    return nullptr;
}

} // namespace orlith::tool
