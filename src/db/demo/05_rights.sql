-- Demo special review rights and cross-department preparers.
INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('项目管理', '1', 'G001');
INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('项目管理', '21', 'G007');
INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('费用审核', '11', 'G002');
INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('费用审核', '1101', 'G003');
UPDATE 岗位信息new SET 非本部门制单 = 1 WHERE 岗位代号 IN ('G003', 'G006');
INSERT INTO 报销部门设置 (岗位编号, 部门编号) VALUES ('G003', '12');
INSERT INTO 报销部门设置 (岗位编号, 部门编号) VALUES ('G003', '21');
INSERT INTO 报销部门设置 (岗位编号, 部门编号) VALUES ('G006', '22');
