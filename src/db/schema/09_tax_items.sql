-- Tax-control items: per management office and charge item, the item's code
-- and name on the office's tax-control disk, its rate in percent and its two
-- subjects.
CREATE TABLE IF NOT EXISTS 税控盘收费项目设置 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  管理处 VARCHAR(20) COLLATE TCODE NOT NULL,
  DH VARCHAR(5) COLLATE TCODE NOT NULL,
  对应科目 VARCHAR(20) COLLATE TCODE,
  应税科目 VARCHAR(20) COLLATE TCODE,
  SKDH VARCHAR(20),
  SKXM VARCHAR(100),
  税率 DECIMAL(9,4)
);
-- One row per office and item. Files made before the pair was unique have a
-- plain index of this name and may hold two rows of a pair; they keep it
-- and still open (the window shows, and writes by its ID, the later row).
CREATE UNIQUE INDEX IF NOT EXISTS ix_税控盘收费项目设置_管理处 ON 税控盘收费项目设置 (管理处, DH);
