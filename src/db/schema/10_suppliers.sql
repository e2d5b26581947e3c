-- Supplier categories: a code the suppliers refer to, a name, and whether the
-- category supplies goods (物资) and services (服务).
CREATE TABLE IF NOT EXISTS 供方类别 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  供方类别编号 VARCHAR(20) NOT NULL,
  类别名称 VARCHAR(50) COLLATE TCODE,
  物资 INTEGER DEFAULT 0,
  服务 INTEGER DEFAULT 0
);
-- Codes compare exactly (case and blanks count); a supplier's category is
-- found by its code, so no two categories share one.
CREATE UNIQUE INDEX IF NOT EXISTS ux_供方类别_编号 ON 供方类别 (供方类别编号);
