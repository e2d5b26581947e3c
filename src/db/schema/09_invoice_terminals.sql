-- Invoicing terminals per invoicing department: paper and electronic
-- terminal codes and the department's data at the e-invoicing service.
-- Other programs of the suite write it; this program reads it only.
CREATE TABLE IF NOT EXISTS 开票部门对应开票终端设置 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  部门代号 VARCHAR(20) COLLATE TCODE,
  部门名称 VARCHAR(100) COLLATE TCODE,
  开票终端代码 VARCHAR(50),
  电票终端代码 VARCHAR(50),
  百望云机构代码 VARCHAR(50),
  百望云机构名称 VARCHAR(100),
  开户银行及账号 VARCHAR(200),
  营业地址及电话 VARCHAR(200)
);
