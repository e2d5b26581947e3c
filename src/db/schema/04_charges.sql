-- Charge and deposit items in one table; 押金 = 1 marks a deposit item.
-- 终止日期 is written by other programs of the suite only.
CREATE TABLE IF NOT EXISTS SetupSFXM (
  DH VARCHAR(5) COLLATE TCODE NOT NULL,
  XM VARCHAR(50) COLLATE TCODE,
  显示名称 VARCHAR(50) COLLATE TCODE,
  收费类别 VARCHAR(20) COLLATE TCODE,
  对应科目 VARCHAR(20) COLLATE TCODE,
  票据类型 VARCHAR(10) COLLATE TCODE,
  税率 DECIMAL(9,4) DEFAULT 0,
  应税科目 VARCHAR(20) COLLATE TCODE,
  bz VARCHAR(200),
  押金 INTEGER DEFAULT 0,
  终止日期 DATETIME
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_SetupSFXM_DH ON SetupSFXM (DH);

-- Payment methods with their handling fee, the subject of each charge item
-- and receipt-period nature, and bill types.
CREATE TABLE IF NOT EXISTS 收款方式列表 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  收款方式 VARCHAR(50) NOT NULL,
  手续费 INTEGER DEFAULT 0,
  费率 DECIMAL(9,4),
  对应科目 VARCHAR(20) COLLATE TCODE,
  备注 VARCHAR(200)
);
-- Names compare exactly (case and blanks count), as the window compares them.
CREATE UNIQUE INDEX IF NOT EXISTS ux_收款方式列表_收款方式 ON 收款方式列表 (收款方式);
-- An update may repeat the (item, nature) pair of another record, so the pair has
-- no unique key; an insert checks it inside its transaction.
CREATE TABLE IF NOT EXISTS 收款年月性质对应科目设置 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  收费项目代号 VARCHAR(5) COLLATE TCODE,
  收费项目名称 VARCHAR(50) COLLATE TCODE,
  性质 VARCHAR(10) COLLATE TCODE,
  对应科目代号 VARCHAR(20) COLLATE TCODE,
  收历年 INTEGER DEFAULT 0,
  收当年 INTEGER DEFAULT 0,
  预收当年 INTEGER DEFAULT 0,
  预收明年 INTEGER DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_收款年月性质_项目 ON 收款年月性质对应科目设置 (收费项目代号, 性质);
CREATE TABLE IF NOT EXISTS 票据类型 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  票据类型代号 VARCHAR(10) NOT NULL,
  票据类型 VARCHAR(50) COLLATE TCODE,
  定额 INTEGER DEFAULT 0,
  面值 DECIMAL(12,2) DEFAULT 0,
  份数 INTEGER DEFAULT 0,
  最大额 DECIMAL(12,2) DEFAULT 0,
  说明 VARCHAR(100),
  类别 VARCHAR(20),
  行数 INTEGER DEFAULT 0,
  无票据编号 INTEGER DEFAULT 0
);
-- The code is stored untrimmed and looked up as typed.
CREATE UNIQUE INDEX IF NOT EXISTS ux_票据类型_代号 ON 票据类型 (票据类型代号);
