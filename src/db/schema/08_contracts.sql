-- Contract types, the departments that may use a type, and the contracts
-- (written by the contract program; only their type is read here).
CREATE TABLE IF NOT EXISTS 合同类型 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  合同类型编号 VARCHAR(20) COLLATE TCODE,
  合同类型 VARCHAR(50) COLLATE TCODE,
  合同类别 VARCHAR(20) COLLATE TCODE,
  对应科目 VARCHAR(20) COLLATE TCODE,
  字 VARCHAR(20) COLLATE TCODE,
  公用 INTEGER
);
-- The type's code is its key: departments, paths and contracts refer to it.
CREATE UNIQUE INDEX IF NOT EXISTS ux_合同类型_编号 ON 合同类型 (合同类型编号);
CREATE TABLE IF NOT EXISTS 合同使用部门设置 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  合同类型编号 VARCHAR(20) COLLATE TCODE,
  部门 VARCHAR(20) COLLATE TCODE
);
CREATE INDEX IF NOT EXISTS ix_合同使用部门_编号 ON 合同使用部门设置 (合同类型编号);
CREATE TABLE IF NOT EXISTS 合同信息 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  合同类型 VARCHAR(20) COLLATE TCODE
);
CREATE INDEX IF NOT EXISTS ix_合同信息_类型 ON 合同信息 (合同类型);
