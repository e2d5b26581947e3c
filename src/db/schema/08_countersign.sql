-- Countersign paths of a contract type, their steps and the departments
-- they cover. A path's code is unique over all types.
CREATE TABLE IF NOT EXISTS 合同会签路径设置 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  路径编号 VARCHAR(30) COLLATE TCODE,
  路径名称 VARCHAR(50) COLLATE TCODE,
  合同类型编号 VARCHAR(20) COLLATE TCODE,
  路径说明 VARCHAR(200),
  单级流转 INTEGER,
  开始日期 DATETIME,
  终止日期 DATETIME,
  修改日期 DATETIME,
  修改人 VARCHAR(20) COLLATE TCODE,
  主管 INTEGER,
  印章名称 VARCHAR(50) COLLATE TCODE,
  对应行政文件编号 VARCHAR(20) COLLATE TCODE,
  对应行政文件名称 VARCHAR(100) COLLATE TCODE,
  LSH INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_合同会签路径_编号 ON 合同会签路径设置 (路径编号);
CREATE INDEX IF NOT EXISTS ix_合同会签路径_类型 ON 合同会签路径设置 (合同类型编号);
CREATE TABLE IF NOT EXISTS 合同类型流转路径设置 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  路径编号 VARCHAR(30) COLLATE TCODE,
  部门编号 VARCHAR(20) COLLATE TCODE,
  岗位编号 VARCHAR(20) COLLATE TCODE,
  决策权 INTEGER,
  环节序号 INTEGER
);
CREATE INDEX IF NOT EXISTS ix_合同流转路径_编号 ON 合同类型流转路径设置 (路径编号);
CREATE TABLE IF NOT EXISTS 合同会签路径覆盖范围 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  合同会签路径编号 VARCHAR(30) COLLATE TCODE,
  部门编号 VARCHAR(20) COLLATE TCODE,
  开始日期 DATETIME,
  终止日期 DATETIME
);
CREATE INDEX IF NOT EXISTS ix_合同覆盖范围_编号 ON 合同会签路径覆盖范围 (合同会签路径编号);
