-- Housing natures: a short code and the nature it stands for. Codes compare
-- as the server compares them (letter case and trailing blanks aside) and no
-- two rows share one; two rows may share a nature.
CREATE TABLE IF NOT EXISTS FWXZK (
  FWXZ_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  FWXZ_DH VARCHAR(20) COLLATE TCODE NOT NULL,
  FWXZ_xz VARCHAR(50) COLLATE TCODE
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_FWXZK_DH ON FWXZK (FWXZ_DH);
