-- Employee archive: work and education history, social relations, photos
-- and the entries of the archive's pick lists.
CREATE TABLE IF NOT EXISTS 工作经历new (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  工号 TEXT COLLATE TCODE NOT NULL DEFAULT '',
  工作时间 TEXT,
  职位描述 TEXT,
  公司名称 TEXT,
  离职原因 TEXT,
  证明人 TEXT,
  Updatedate TEXT
);
CREATE TABLE IF NOT EXISTS 教育经历new (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  工号 TEXT COLLATE TCODE NOT NULL DEFAULT '',
  学习时间 TEXT,
  毕业学校 TEXT,
  专业 TEXT,
  学历 TEXT,
  Updatedate TEXT
);
CREATE TABLE IF NOT EXISTS 社会关系new (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  工号 TEXT COLLATE TCODE NOT NULL DEFAULT '',
  姓名 TEXT,
  关系 TEXT,
  职业 TEXT,
  工作单位 TEXT,
  家庭地址 TEXT,
  联系电话 TEXT,
  Updatedate TEXT
);
CREATE TABLE IF NOT EXISTS 编辑列表信息 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  NewAdd_Text TEXT,
  Index_Text TEXT
);
CREATE TABLE IF NOT EXISTS 员工照片 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  工号 TEXT COLLATE TCODE NOT NULL,
  照片 BLOB
);
CREATE INDEX IF NOT EXISTS ix_工作经历_工号 ON 工作经历new (工号);
CREATE INDEX IF NOT EXISTS ix_教育经历_工号 ON 教育经历new (工号);
CREATE INDEX IF NOT EXISTS ix_社会关系_工号 ON 社会关系new (工号);
CREATE INDEX IF NOT EXISTS ix_员工照片_工号 ON 员工照片 (工号);
