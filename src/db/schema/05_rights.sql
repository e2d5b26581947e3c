-- Special review rights by type, department and post, and the departments
-- for which a preparer post may make out reimbursement claims.
CREATE TABLE IF NOT EXISTS 专项审核权限表 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  类型 VARCHAR(50) COLLATE TCODE,
  部门代号 VARCHAR(20) COLLATE TCODE,
  岗位代号 VARCHAR(20) COLLATE TCODE
);
CREATE TABLE IF NOT EXISTS 报销部门设置 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  岗位编号 VARCHAR(20) COLLATE TCODE NOT NULL,
  部门编号 VARCHAR(20) COLLATE TCODE NOT NULL
);
CREATE INDEX IF NOT EXISTS ix_专项_类型 ON 专项审核权限表 (类型);
CREATE INDEX IF NOT EXISTS ix_专项_部门岗位 ON 专项审核权限表 (部门代号, 岗位代号);
CREATE INDEX IF NOT EXISTS ix_报销部门_岗位 ON 报销部门设置 (岗位编号);
-- A department is given to a preparer post once. Exact copies that an
-- earlier version could store carry nothing the first copy does not, and
-- would keep the index from being made.
DELETE FROM 报销部门设置 WHERE ID NOT IN (SELECT MIN(ID) FROM 报销部门设置 GROUP BY 岗位编号, 部门编号);
CREATE UNIQUE INDEX IF NOT EXISTS ux_报销部门_岗位部门 ON 报销部门设置 (岗位编号, 部门编号);
