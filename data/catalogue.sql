-- The sample product catalogue (filled in by the catalogue work).
CREATE TABLE tblDate (TermDate TEXT);
