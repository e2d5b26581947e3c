-- Supplier categories: a code the suppliers refer to, a name, and whether the
-- category supplies goods (物资) and services (服务).
CREATE TABLE IF NOT EXISTS 供方类别 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  供方类别编号 VARCHAR(20) COLLATE TCODE NOT NULL,
  类别名称 VARCHAR(50) COLLATE TCODE,
  物资 INTEGER DEFAULT 0,
  服务 INTEGER DEFAULT 0
);
-- Codes compare as the server compares them (letter case and trailing blanks
-- aside); a supplier's category is found by its code, so no two categories
-- share one, "QB1 " and "qb1" being "QB1".
CREATE UNIQUE INDEX IF NOT EXISTS ux_供方类别_编号 ON 供方类别 (供方类别编号);
-- The supplier register. Dates are kept as "YYYY-MM-DD" texts and compared
-- as such; a supplier is live while 结束日期 is Null or later than today.
-- The profile, services and departments of a supplier refer to it by its
-- code, which never changes once stored.
CREATE TABLE IF NOT EXISTS 供方信息 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  供应商编号 VARCHAR(20) COLLATE TCODE NOT NULL,
  供应商名称 VARCHAR(100) COLLATE TCODE NOT NULL,
  -- A category's code, compared as the categories compare theirs.
  类别 VARCHAR(20) COLLATE TCODE,
  开始日期 VARCHAR(10) NOT NULL,
  结束日期 VARCHAR(10),
  备注 VARCHAR(200)
);
-- Ended suppliers keep their codes: a code is never given twice.
CREATE UNIQUE INDEX IF NOT EXISTS ux_供方信息_编号 ON 供方信息 (供应商编号);
CREATE TABLE IF NOT EXISTS 供方单位基本信息 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  供应商编号 VARCHAR(20) COLLATE TCODE NOT NULL,
  中文名称 VARCHAR(100),
  英文名称 VARCHAR(200),
  公司所在地 VARCHAR(100),
  详细地址 VARCHAR(200),
  注册日期 DATETIME,
  注册资金 DECIMAL(18,2),
  企业类型 VARCHAR(50),
  业务范围 VARCHAR(500),
  总经理 VARCHAR(50),
  联系人 VARCHAR(50),
  联系人电话 VARCHAR(50),
  公司电话 VARCHAR(50),
  传真 VARCHAR(50),
  开户行 VARCHAR(100),
  帐号 VARCHAR(50),
  备注 VARCHAR(500)
);
-- One profile per supplier.
CREATE UNIQUE INDEX IF NOT EXISTS ux_供方单位基本信息_编号 ON 供方单位基本信息 (供应商编号);
CREATE TABLE IF NOT EXISTS 供方服务内容信息 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  供应商编号 VARCHAR(20) COLLATE TCODE NOT NULL,
  服务内容 VARCHAR(200) NOT NULL,
  开始日期 VARCHAR(10) NOT NULL,
  结束日期 VARCHAR(10),
  备注 VARCHAR(200)
);
CREATE INDEX IF NOT EXISTS ix_供方服务内容信息_编号 ON 供方服务内容信息 (供应商编号);
CREATE TABLE IF NOT EXISTS 供方对应部门 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  供应商编号 VARCHAR(20) COLLATE TCODE NOT NULL,
  职能部门编号 TEXT COLLATE TCODE NOT NULL
);
-- A supplier serves a department once.
CREATE UNIQUE INDEX IF NOT EXISTS ux_供方对应部门 ON 供方对应部门 (供应商编号, 职能部门编号);
