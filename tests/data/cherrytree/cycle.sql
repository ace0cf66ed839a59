-- cycle.ctb: nodes 2 and 3 are each other's father, off the tree of node 1.
INSERT INTO node VALUES (1, 'Top', 'text', 'plain-text', '', 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO node VALUES (2, 'Round', '', 'plain-text', '', 0, 0, 0, 0, 0, 1, 0, 0);
INSERT INTO node VALUES (3, 'And round', '', 'plain-text', '', 0, 0, 0, 0, 0, 2, 0, 0);
INSERT INTO children VALUES (1, 0, 1);
INSERT INTO children VALUES (2, 3, 1);
INSERT INTO children VALUES (3, 2, 1);
