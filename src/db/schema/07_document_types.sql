-- Document types and the document kinds under them, the custom-document
-- switch, the number rule of a kind and its attachment templates.
CREATE TABLE IF NOT EXISTS XZ文件类型 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  类型编号 VARCHAR(20) COLLATE TCODE,
  类型名称 VARCHAR(50) COLLATE TCODE
);
CREATE INDEX IF NOT EXISTS ix_XZ文件类型_编号 ON XZ文件类型 (类型编号);
CREATE TABLE IF NOT EXISTS XZ文件名称 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  文件编号 VARCHAR(20) COLLATE TCODE,
  文件名称 VARCHAR(100) COLLATE TCODE,
  文件类型 VARCHAR(20) COLLATE TCODE,
  流程类型 VARCHAR(10),
  是否公告 INTEGER,
  是否通知 INTEGER,
  审批文件 INTEGER,
  公用 INTEGER,
  设置日期 DATETIME,
  修改路径 INTEGER,
  部门主管审批 INTEGER,
  印章名称 VARCHAR(50) COLLATE TCODE,
  撤消日期 DATETIME
);
-- The kind's code is its key: every other table refers to the kind by it.
CREATE UNIQUE INDEX IF NOT EXISTS ux_XZ文件名称_编号 ON XZ文件名称 (文件编号);
CREATE INDEX IF NOT EXISTS ix_XZ文件名称_类型 ON XZ文件名称 (文件类型);
CREATE TABLE IF NOT EXISTS SystemSetup (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Code VARCHAR(50) COLLATE TCODE,
  Value VARCHAR(50)
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_SystemSetup_Code ON SystemSetup (Code);
CREATE TABLE IF NOT EXISTS 编码规则 (
  UniqueID INTEGER PRIMARY KEY AUTOINCREMENT,
  编号 VARCHAR(20) COLLATE TCODE,
  名称 VARCHAR(100) COLLATE TCODE,
  文头 VARCHAR(50),
  是否部门简称 INTEGER,
  是否含年 INTEGER,
  是否含月 INTEGER,
  是否含日 INTEGER,
  间隔符 VARCHAR(10),
  流水号位数 INTEGER,
  备注 VARCHAR(200),
  能否设置日期 INTEGER,
  czydh VARCHAR(20) COLLATE TCODE,
  updatedate VARCHAR(20)
);
-- One rule per kind, found by its number and name together.
CREATE UNIQUE INDEX IF NOT EXISTS ux_编码规则_编号名称 ON 编码规则 (编号, 名称);
CREATE TABLE IF NOT EXISTS XZ文件附件模板 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  行政文件ID INTEGER,
  文件编号 VARCHAR(20) COLLATE TCODE,
  模板标题 VARCHAR(100),
  模板文件类型 VARCHAR(20),
  模板内容 BLOB,
  CzyDH VARCHAR(20) COLLATE TCODE,
  updatedate DATETIME
);
CREATE INDEX IF NOT EXISTS ix_XZ文件附件模板_编号 ON XZ文件附件模板 (文件编号);
