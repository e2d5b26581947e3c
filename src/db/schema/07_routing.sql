-- The default routing path of a document kind (its ordered department-and-post
-- steps) and the departments that may use a kind.
CREATE TABLE IF NOT EXISTS XZ文件默认流转路径设置 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  文件编号 VARCHAR(20) COLLATE TCODE,
  部门编号 VARCHAR(20) COLLATE TCODE,
  岗位编号 VARCHAR(20) COLLATE TCODE,
  环节序号 INTEGER,
  单级流转 INTEGER,
  需要回复 INTEGER,
  显示序号 REAL
);
CREATE INDEX IF NOT EXISTS ix_XZ文件默认流转路径_编号 ON XZ文件默认流转路径设置 (文件编号, 环节序号);
-- A department may be listed twice for one kind: no unique key.
CREATE TABLE IF NOT EXISTS 文件使用部门设置 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  文件编号 VARCHAR(20) COLLATE TCODE,
  部门 VARCHAR(20) COLLATE TCODE
);
CREATE INDEX IF NOT EXISTS ix_文件使用部门_编号 ON 文件使用部门设置 (文件编号);
