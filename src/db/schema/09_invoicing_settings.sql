-- The invoicing server and taxpayer: one row, no key; the window adds a row
-- only while the table is empty.
CREATE TABLE IF NOT EXISTS 开票服务器及纳税人设置 (
  开票服务器域名 VARCHAR(100),
  服务器端口号 VARCHAR(20),
  纳税人识别号 VARCHAR(20),
  纳税人名称 VARCHAR(80),
  纳税人地址电话 VARCHAR(100),
  纳税人银行账号 VARCHAR(100)
);
-- Named settings of the suite, one row per name (the interface addresses
-- among them), addressed by ID.
CREATE TABLE IF NOT EXISTS 系统设置表 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  名称 VARCHAR(50) COLLATE TCODE NOT NULL,
  值 VARCHAR(1000)
);
CREATE INDEX IF NOT EXISTS ix_系统设置表_名称 ON 系统设置表 (名称);
-- Tax-control keys per invoicing department, found by department and
-- identifier; a key is never removed, 删除日期 marks it deleted. The
-- identifier is stored half-width and trimmed, so one department never holds
-- it twice, deleted keys included.
CREATE TABLE IF NOT EXISTS 开票部门对应税控钥匙设置 (
  部门代号 TEXT COLLATE TCODE NOT NULL,
  部门名称 TEXT,
  税控钥匙标识 VARCHAR(50) COLLATE TCODE NOT NULL,
  税控钥匙密码 VARCHAR(50),
  开票机器硬盘ID VARCHAR(100),
  开票机器地点 VARCHAR(100),
  启用日期 DATETIME,
  删除日期 DATETIME,
  CzyDH VARCHAR(20),
  updatedate DATETIME
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_开票部门对应税控钥匙设置_标识 ON 开票部门对应税控钥匙设置 (部门代号, 税控钥匙标识);
