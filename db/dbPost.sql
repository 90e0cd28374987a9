-- FlamoraII postal database (DBS/dbPost.mdb, an SQLite 3 file).
-- One row per postal-code area, all columns text. The program only reads it.
-- ZIPCODE is three digits, a hyphen and three digits. Searches are by ZIPCODE
-- equality or by DONG prefix (LIKE), ordered by ZIPCODE.
-- The file is run statement by statement: every statement ends with a semicolon
-- at the end of a line, and no semicolon appears anywhere else.

CREATE TABLE Post (
    ZIPCODE TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    SIDO    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    GUGUN   TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    DONG    TEXT NOT NULL DEFAULT '' COLLATE NOCASE,
    BUNJI   TEXT NOT NULL DEFAULT '' COLLATE NOCASE
);
CREATE INDEX ix_post_zipcode ON Post (ZIPCODE);
CREATE INDEX ix_post_dong ON Post (DONG);
