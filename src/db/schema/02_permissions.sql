-- Permission groups, their menu grants and posts, and the module catalogue.
CREATE TABLE IF NOT EXISTS [Group] (
  UniqueID INTEGER PRIMARY KEY AUTOINCREMENT,
  GroupID VARCHAR(10) COLLATE TCODE NOT NULL,
  GroupName VARCHAR(50) COLLATE TCODE,
  Memo VARCHAR(200),
  FileLevel REAL NOT NULL DEFAULT 1,
  CzyDH VARCHAR(20),
  updatedate VARCHAR(20)
);
CREATE TABLE IF NOT EXISTS GroupPrivilege (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  GroupID VARCHAR(10) COLLATE TCODE NOT NULL,
  FormName VARCHAR(50) COLLATE TCODE,
  Memo VARCHAR(50) COLLATE TCODE,
  Popedom INTEGER NOT NULL DEFAULT 0,
  czydh VARCHAR(20),
  updatedate VARCHAR(20)
);
CREATE TABLE IF NOT EXISTS ApplicationModule (
  UniqueID INTEGER PRIMARY KEY AUTOINCREMENT,
  Name VARCHAR(50) COLLATE TCODE,
  ApplicationModuleID VARCHAR(50) COLLATE TCODE,
  SuperiorModuleID VARCHAR(50) COLLATE TCODE,
  Memo VARCHAR(50) COLLATE TCODE
);
CREATE TABLE IF NOT EXISTS 岗位权限设置 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  组代号 VARCHAR(10) COLLATE TCODE NOT NULL,
  岗位代号 VARCHAR(20) COLLATE TCODE NOT NULL,
  授权 INTEGER NOT NULL DEFAULT 1
);
CREATE INDEX IF NOT EXISTS ix_gp_group ON GroupPrivilege (GroupID);
CREATE INDEX IF NOT EXISTS ix_权限_岗位 ON 岗位权限设置 (岗位代号);
-- A group code names one group; a grant is one row per group, module and
-- menu entry (the writer looks it up by all three).
CREATE UNIQUE INDEX IF NOT EXISTS ux_Group_GroupID ON [Group] (GroupID);
CREATE UNIQUE INDEX IF NOT EXISTS ux_gp_key ON GroupPrivilege (GroupID, Memo, FormName);
