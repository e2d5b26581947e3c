-- Urgency levels of administrative documents with their handling time and
-- exempt posts, the time of the two fixed document kinds, and the free-text
-- options of a document kind.
CREATE TABLE IF NOT EXISTS XZ紧急程度 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  序 INTEGER,
  紧急程度 VARCHAR(50) COLLATE TCODE,
  时限 REAL,
  岗位 TEXT,
  岗位编号 TEXT
);
CREATE INDEX IF NOT EXISTS ix_XZ紧急程度_序 ON XZ紧急程度 (序);
CREATE TABLE IF NOT EXISTS 紧急程度时间段设置 (
  名称 VARCHAR(20) COLLATE TCODE NOT NULL,
  时间长度 INTEGER,
  岗位 VARCHAR(20) COLLATE TCODE
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_紧急程度时间段_名称 ON 紧急程度时间段设置 (名称);
CREATE TABLE IF NOT EXISTS XZ文件辅助选项 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  文件编号 VARCHAR(20) COLLATE TCODE NOT NULL,
  选项 VARCHAR(200)
);
CREATE INDEX IF NOT EXISTS ix_XZ文件辅助选项_编号 ON XZ文件辅助选项 (文件编号);
