-- Sign-report approval flows: one header per flow, its approver posts as
-- ordered steps. A flow code is used once, whether the flow is live or
-- retired; the steps name their flow by that code.
CREATE TABLE IF NOT EXISTS 签报流程 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  流程代号 VARCHAR(20) COLLATE TCODE NOT NULL,
  流程名称 VARCHAR(50) COLLATE TCODE,
  签报类别 VARCHAR(20) COLLATE TCODE,
  部门类别 VARCHAR(20) COLLATE TCODE,
  设置日期 DATETIME,
  终止日期 DATETIME,
  部门主管审批 INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_签报流程_代号 ON 签报流程 (流程代号);
CREATE INDEX IF NOT EXISTS ix_签报流程_类别 ON 签报流程 (签报类别, 流程代号);
CREATE TABLE IF NOT EXISTS 签报流程设置 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  流程代号 VARCHAR(20) COLLATE TCODE NOT NULL,
  签报类型名称 VARCHAR(20) COLLATE TCODE,
  部门编号 VARCHAR(20) COLLATE TCODE,
  岗位编号 VARCHAR(20) COLLATE TCODE,
  顺序 INTEGER,
  备注 VARCHAR(200)
);
CREATE INDEX IF NOT EXISTS ix_签报流程设置_流程 ON 签报流程设置 (流程代号, 顺序);
