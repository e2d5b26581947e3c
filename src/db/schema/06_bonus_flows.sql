-- Bonus approval flows: a generated number, the submitting departments as
-- "|code name" texts (read by other programs in that form), and the ordered
-- approver steps, which name their flow by its number.
CREATE TABLE IF NOT EXISTS 奖金类审批流程设置 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  编号 VARCHAR(20) COLLATE TCODE NOT NULL,
  提交部门 VARCHAR(4000),
  流水号 INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_奖金类审批流程设置_编号 ON 奖金类审批流程设置 (编号);
CREATE TABLE IF NOT EXISTS 奖金类审批流程详细 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  编号 VARCHAR(20) COLLATE TCODE NOT NULL,
  序 INTEGER,
  部门 VARCHAR(20) COLLATE TCODE,
  岗位 VARCHAR(20) COLLATE TCODE
);
CREATE INDEX IF NOT EXISTS ix_奖金类审批流程详细_编号 ON 奖金类审批流程详细 (编号, 序);
