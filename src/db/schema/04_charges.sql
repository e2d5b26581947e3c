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
