-- Reimbursement approval routes: the route a claim follows, chosen by the
-- claimant department's category, the reimbursement category and an amount
-- band, and the route's ordered department-and-post steps. A route code is
-- unique among live routes only (retired routes keep theirs), which the
-- route editor checks inside the insert's transaction.
CREATE TABLE IF NOT EXISTS 报销审批路径设置 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  审批路径代号 VARCHAR(20) COLLATE TCODE NOT NULL,
  审批路径名称 VARCHAR(50) COLLATE TCODE,
  报销部门类别代号 VARCHAR(20) COLLATE TCODE,
  报销类别 VARCHAR(50) COLLATE TCODE,
  金额下限 DECIMAL(18,2),
  金额上限 DECIMAL(18,2),
  本部门主管审批 INTEGER DEFAULT 0,
  层次 VARCHAR(20),
  起始日期 DATETIME,
  终止日期 DATETIME,
  本部门审批岗位 VARCHAR(20) COLLATE TCODE,
  备注 VARCHAR(100),
  CzyDH VARCHAR(20),
  updatedate VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ix_报销路径_代号 ON 报销审批路径设置 (审批路径代号);
CREATE INDEX IF NOT EXISTS ix_报销路径_类别 ON 报销审批路径设置 (报销部门类别代号);
CREATE TABLE IF NOT EXISTS 报销审批路径 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  报销审批ID INTEGER NOT NULL,
  审批环节序号 INTEGER,
  层次 VARCHAR(20),
  部门代号 VARCHAR(20) COLLATE TCODE,
  岗位代号 VARCHAR(20) COLLATE TCODE,
  起始日期 DATETIME,
  终止日期 DATETIME,
  备注 VARCHAR(100),
  CzyDH VARCHAR(20),
  updatedate VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ix_报销环节_路径 ON 报销审批路径 (报销审批ID, 审批环节序号);
