-- Budget plan systems: a system per department category with its items,
-- the items' formulas and the approval route of its plans; 数据提供 lists
-- the figures other modules supply for an item and is only read here.
-- Start and end dates are kept as the texts written (ISO text for a date or
-- date-time value).
CREATE TABLE IF NOT EXISTS 预算体系索引 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  体系编号 VARCHAR(20) COLLATE TCODE NOT NULL,
  体系名称 VARCHAR(50) COLLATE TCODE NOT NULL,
  预算计划字 VARCHAR(20),
  部门类别代号 VARCHAR(20) COLLATE TCODE,
  预算类型 VARCHAR(20),
  预算控制 VARCHAR(20),
  备注 VARCHAR(200),
  起始日期 TEXT,
  终止日期 TEXT,
  利润计算公式 VARCHAR(2000),
  利润计算对应科目 VARCHAR(20) COLLATE TCODE,
  平行审批 INTEGER DEFAULT 0,
  updatedate VARCHAR(20),
  CzyDH VARCHAR(20) COLLATE TCODE
);
-- Code and name are each unique over live and ended systems alike.
CREATE UNIQUE INDEX IF NOT EXISTS ux_预算体系索引_编号 ON 预算体系索引 (体系编号);
CREATE UNIQUE INDEX IF NOT EXISTS ux_预算体系索引_名称 ON 预算体系索引 (体系名称);
CREATE TABLE IF NOT EXISTS 预算体系明细表 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  体系ID INTEGER NOT NULL,
  序 INTEGER,
  明细科目代号 VARCHAR(20) COLLATE TCODE,
  科目名称 VARCHAR(50),
  是否有公式 INTEGER DEFAULT 0,
  数据来源 VARCHAR(50),
  对应数据代号 VARCHAR(20) COLLATE TCODE,
  对应数据名称 VARCHAR(50),
  月度预算输入方式 VARCHAR(20),
  备注 VARCHAR(200),
  起始日期 TEXT,
  终止日期 TEXT,
  updatedate VARCHAR(20),
  CzyDH VARCHAR(20) COLLATE TCODE
);
CREATE INDEX IF NOT EXISTS ix_预算体系明细表_体系 ON 预算体系明细表 (体系ID, 序);
CREATE TABLE IF NOT EXISTS 公式表 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  体系明细ID INTEGER NOT NULL,
  公式 VARCHAR(2000),
  起始日期 TEXT,
  updatedate VARCHAR(20),
  CzyDH VARCHAR(20) COLLATE TCODE
);
CREATE INDEX IF NOT EXISTS ix_公式表_明细 ON 公式表 (体系明细ID);
CREATE TABLE IF NOT EXISTS 预算审核路径设置 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  体系ID INTEGER NOT NULL,
  环节序号 INTEGER,
  部门编号 VARCHAR(20) COLLATE TCODE,
  岗位编号 VARCHAR(20) COLLATE TCODE,
  起始日期 TEXT,
  终止日期 TEXT,
  备注 VARCHAR(200),
  czydh VARCHAR(20) COLLATE TCODE,
  updatedate VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ix_预算审核路径设置_体系 ON 预算审核路径设置 (体系ID, 环节序号);
CREATE TABLE IF NOT EXISTS 数据提供 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  提供数据编号 VARCHAR(20) COLLATE TCODE,
  提供数据名称 VARCHAR(50)
);
