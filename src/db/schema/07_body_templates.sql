-- The body template of a document kind (HTML or RTF text as UTF-16LE
-- bytes) and the pictures of an HTML template, one row per reference.
CREATE TABLE IF NOT EXISTS XZ文件模板 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  行政文件ID INTEGER,
  文件编号 VARCHAR(20) COLLATE TCODE,
  模板标题 VARCHAR(255),
  模板文件类型 VARCHAR(20),
  模板内容 BLOB,
  czydh VARCHAR(20) COLLATE TCODE,
  updatedate VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ix_XZ文件模板_行政文件ID ON XZ文件模板 (行政文件ID);
CREATE TABLE IF NOT EXISTS XZ文件模板图片 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  TemplatID INTEGER,
  ImageName VARCHAR(500),
  Image BLOB
);
CREATE INDEX IF NOT EXISTS ix_XZ文件模板图片_TemplatID ON XZ文件模板图片 (TemplatID);
