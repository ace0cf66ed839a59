-- plans.ctb: the outline of plans.ctd, as a CherryTree database. Siblings are listed out of
-- order on purpose: "sequence" orders them.
INSERT INTO node VALUES (1, 'Plans',
  '<?xml version="1.0" ?><node><rich_text>Goals for the </rich_text><rich_text weight="heavy">third</rich_text><rich_text> quarter:
Budget below.
</rich_text><rich_text foreground="#ff0000" style="italic">Done.</rich_text></node>',
  'custom-colors', 'work', 0, 3, 1, 1, 1, 0, 1700000000, 1700000500);
INSERT INTO node VALUES (2, 'Café ☕ notes',
  '<?xml version="1.0" ?><node><rich_text>Prix: 3 € </rich_text><rich_text link="webs https://example.org/">&amp; more</rich_text></node>',
  'custom-colors', '', 0, 1, 0, 0, 1, 1, 1700000100, 1700000200);
INSERT INTO node VALUES (3, 'Script', 'def f():
    return 1 < 2
', 'python3', '', 0, 0, 0, 0, 0, 1, 1700000150, 1700000300);
INSERT INTO node VALUES (4, 'Attachments',
  '<?xml version="1.0" ?><node><rich_text>See the file:</rich_text></node>',
  'custom-colors', '', 1, 1, 0, 0, 1, 0, 1700000400, 1700000400);
INSERT INTO node VALUES (5, 'Deeper', '', 'plain-text', '', 0, 0, 0, 0, 0, 2, 1700000160, 1700000160);
INSERT INTO node VALUES (6, 'Two
lines', '<?xml version="1.0" ?><node/>', 'custom-colors', '', 0, 1, 0, 0, 0, 0, 1700000600, 1700000600);

INSERT INTO children VALUES (6, 0, 3);
INSERT INTO children VALUES (4, 0, 2);
INSERT INTO children VALUES (1, 0, 1);
INSERT INTO children VALUES (3, 1, 2);
INSERT INTO children VALUES (2, 1, 1);
INSERT INTO children VALUES (5, 3, 1);

INSERT INTO image VALUES (1, 29, 'left', '', X'89504E470D0A1A0A', '', '', 0);
INSERT INTO image VALUES (2, 5, 'left', 'price', NULL, '', '', 0);
INSERT INTO image VALUES (2, 10, 'left', '', X'89504E470D0A1A0A', '', '', 0);
INSERT INTO image VALUES (4, 13, 'left', '', X'255044462D312E340A', 'report.pdf', '', 1700000400);
INSERT INTO grid VALUES (1, 44, 'left',
  '<?xml version="1.0" ?><table col_widths="0,0"><row><cell>10</cell><cell>20</cell></row><row><cell>Month</cell><cell>Spent</cell></row></table>',
  40, 400);
INSERT INTO codebox VALUES (1, 50, 'left', 'print("hi")
x = 1', 'python3', 500, 100, 1, 1, 0);
INSERT INTO bookmark VALUES (1, 1);
INSERT INTO bookmark VALUES (4, 2);
