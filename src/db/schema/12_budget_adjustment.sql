-- Budget adjustments: the subject categories an adjustment path names, the
-- approval paths of a budget system's adjustments (linked to the system by
-- its code) and their steps (linked to the path by its code).
-- A category's name is compared as the server compares it (TCODE): "费用类 "
-- is "费用类".
CREATE TABLE IF NOT EXISTS 预算调整科目类别 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  科目类别 VARCHAR(50) COLLATE TCODE,
  说明 VARCHAR(200)
);
CREATE TABLE IF NOT EXISTS 预算调整审批路径设置 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  审批路径编号 VARCHAR(20) COLLATE TCODE NOT NULL,
  审批路径名称 VARCHAR(50),
  上限 FLOAT,
  下限 FLOAT,
  说明 VARCHAR(200),
  设置日期 TEXT,
  体系编号 VARCHAR(20) COLLATE TCODE,
  科目类别 VARCHAR(50),
  终止日期 TEXT
);
-- A path code is unique over every system, ended paths included.
CREATE UNIQUE INDEX IF NOT EXISTS ux_预算调整审批路径设置_编号 ON 预算调整审批路径设置 (审批路径编号);
CREATE INDEX IF NOT EXISTS ix_预算调整审批路径设置_体系 ON 预算调整审批路径设置 (体系编号);
CREATE TABLE IF NOT EXISTS 预算调整审批路径 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  审批路径编号 VARCHAR(20) COLLATE TCODE NOT NULL,
  审批序号 INTEGER,
  部门编号 VARCHAR(20) COLLATE TCODE,
  岗位编号 VARCHAR(20) COLLATE TCODE
);
CREATE INDEX IF NOT EXISTS ix_预算调整审批路径_路径 ON 预算调整审批路径 (审批路径编号, 审批序号);
