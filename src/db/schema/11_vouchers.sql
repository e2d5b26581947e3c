-- The print format of the financial voucher: one format row with the page
-- size in mm, and the lines, free texts and data fields placed on the page.
-- Every element row belongs to the one format; 格式ID records the format
-- row's ID when the element was added and is never filtered on.
CREATE TABLE IF NOT EXISTS 凭证自定义格式 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  格式代号 VARCHAR(20),
  格式名称 VARCHAR(50),
  高 DECIMAL(10,2),
  宽 DECIMAL(10,2)
);
CREATE TABLE IF NOT EXISTS 凭证自定义格式线 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  格式ID INTEGER,
  X1 DECIMAL(10,2),
  Y1 DECIMAL(10,2),
  X2 DECIMAL(10,2),
  Y2 DECIMAL(10,2),
  W INTEGER
);
CREATE TABLE IF NOT EXISTS 凭证自定义格式文字 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  格式ID INTEGER,
  内容 VARCHAR(200),
  L DECIMAL(10,2),
  T DECIMAL(10,2),
  字体 VARCHAR(50),
  字号 DECIMAL(6,2),
  粗体 INTEGER DEFAULT 0
);
CREATE TABLE IF NOT EXISTS 凭证自定义格式内容 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  格式ID INTEGER,
  内容 VARCHAR(50),
  L DECIMAL(10,2),
  T DECIMAL(10,2),
  W DECIMAL(10,2),
  行 DECIMAL(10,2),
  字体 VARCHAR(50),
  字号 DECIMAL(6,2),
  粗体 INTEGER DEFAULT 0
);
-- Bill-format lines belong to another module of the suite; read only here.
CREATE TABLE IF NOT EXISTS 票据自定义格式线 (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  格式ID INTEGER,
  X1 DECIMAL(10,2),
  X2 DECIMAL(10,2),
  Y1 DECIMAL(10,2),
  Y2 DECIMAL(10,2),
  W INTEGER
);
