-- Management offices, read by the invoicing windows (which also keep the two
-- export-numbering columns), and the property-information lock of an office.
CREATE TABLE IF NOT EXISTS 设置管理处 (
  GYD_ID INTEGER PRIMARY KEY AUTOINCREMENT,
  GYD_DH VARCHAR(20) COLLATE TCODE NOT NULL,
  GYD_Name VARCHAR(100) COLLATE TCODE,
  GYD_Name_eng VARCHAR(200),
  GYD_fzrName VARCHAR(50),
  GYD_tel VARCHAR(50),
  GYD_wxtel VARCHAR(50),
  对应部门代号 VARCHAR(20) COLLATE TCODE,
  传真 VARCHAR(50),
  联系电话1 VARCHAR(50),
  联系电话2 VARCHAR(50),
  管理处基本情况 VARCHAR(2000),
  办公地址 VARCHAR(200),
  办公地址_eng VARCHAR(200),
  结帐差额基数 FLOAT,
  单位名称 VARCHAR(100),
  开户银行 VARCHAR(100),
  银行账号 VARCHAR(40),
  不动产地址 VARCHAR(200),
  不动产详细地址 VARCHAR(200),
  商用物业 INTEGER,
  接口调用 INTEGER,
  开始日期 VARCHAR(10),
  终止日期 DATETIME,
  czydh VARCHAR(20),
  Updatedate DATETIME,
  编号字 INTEGER,
  起始编号 INTEGER
);
-- The code names the office everywhere (lock rows, invoicing settings), ended
-- offices included.
CREATE UNIQUE INDEX IF NOT EXISTS ux_设置管理处_代号 ON 设置管理处 (GYD_DH);
CREATE INDEX IF NOT EXISTS ix_设置管理处_部门 ON 设置管理处 (对应部门代号);
-- At most one lock row per office.
CREATE TABLE IF NOT EXISTS 房产信息编辑设定 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  管理处 VARCHAR(20) COLLATE TCODE NOT NULL,
  锁定 INTEGER,
  日期 VARCHAR(40),
  设置人 VARCHAR(50),
  CzyDH VARCHAR(20),
  UpdateDate VARCHAR(40)
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_房产信息编辑设定_管理处 ON 房产信息编辑设定 (管理处);
