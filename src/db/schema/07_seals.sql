-- The seal register. A seal is live while 作废日期 is Null; its name is what
-- other records store, unique over live and retired seals.
CREATE TABLE IF NOT EXISTS XZ印章设置 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  编号 VARCHAR(15),
  名称 VARCHAR(50) COLLATE TCODE NOT NULL,
  文件 BLOB,
  高度 REAL,
  宽度 REAL,
  部门 VARCHAR(20) COLLATE TCODE,
  岗位 VARCHAR(20) COLLATE TCODE,
  作废日期 DATETIME,
  作废原因 VARCHAR(200),
  已销毁 INTEGER,
  销毁日期 DATETIME,
  销毁人 VARCHAR(20)
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_XZ印章设置_名称 ON XZ印章设置 (名称);
