-- A routing path for the multi-level kind XZ01 and for the single-level GW02,
-- and the using departments of XZ01.
INSERT INTO XZ文件默认流转路径设置 (文件编号, 部门编号, 岗位编号, 环节序号, 单级流转, 需要回复, 显示序号) VALUES ('XZ01', '11', 'G002', 1, 0, 1, 1);
INSERT INTO XZ文件默认流转路径设置 (文件编号, 部门编号, 岗位编号, 环节序号, 单级流转, 需要回复, 显示序号) VALUES ('XZ01', '1', 'G001', 2, 0, 1, 2);
INSERT INTO XZ文件默认流转路径设置 (文件编号, 部门编号, 岗位编号, 环节序号, 单级流转, 需要回复, 显示序号) VALUES ('GW02', '1', 'G001', 0, 1, 0, 1);
INSERT INTO 文件使用部门设置 (文件编号, 部门) VALUES ('XZ01', '11');
INSERT INTO 文件使用部门设置 (文件编号, 部门) VALUES ('XZ01', '12');
