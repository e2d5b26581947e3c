-- Parking-lot identifiers (接口标识): per invoicing department its identifier,
-- unique over all departments (compared without trailing blanks, stored as
-- typed), what it invoices, and the two authorisation histories, which only
-- grow. 税率 is the rate box's text as the goods picker fills it.
CREATE TABLE IF NOT EXISTS 接口标识 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  开票部门 VARCHAR(20) COLLATE TCODE NOT NULL,
  标识 VARCHAR(50) COLLATE TCODE NOT NULL,
  标识说明 VARCHAR(100),
  商品名称 VARCHAR(100),
  商品编号 VARCHAR(20),
  税率 VARCHAR(20),
  收费项目 VARCHAR(5) COLLATE TCODE,
  科目编号 VARCHAR(20) COLLATE TCODE,
  对应税收科目 VARCHAR(20) COLLATE TCODE,
  收款方信息 VARCHAR(200),
  备注 VARCHAR(200),
  设置日期 DATETIME,
  授权 INTEGER,
  授权信息 TEXT,
  取消授权信息 TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_接口标识_标识 ON 接口标识 (标识);
CREATE INDEX IF NOT EXISTS ix_接口标识_开票部门 ON 接口标识 (开票部门);
